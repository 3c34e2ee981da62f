// The reader's fast path with AVX2: classifies 64 bytes of text at once and converts every
// plain number in them, up to ten digits with an optional sign, without a branch on its length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace stackscan {

#include "avx2_target.hpp"

namespace avx2_detail {

// One bit a byte for the 64 bytes at p: bit k for byte k.
struct ByteClasses {
    std::uint64_t digits;
    std::uint64_t spaces;
    std::uint64_t signs;
    std::uint64_t minuses;
};

STACKSCAN_AVX2 inline std::uint64_t bits_of(__m256i low, __m256i high)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// Signed comparisons: bytes above 0x7F are negative and fall outside every range here.
STACKSCAN_AVX2 inline __m256i in_range(__m256i bytes, char first, char last)
{
    return _mm256_andnot_si256(_mm256_or_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(first), bytes),
                                               _mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(last))),
                               _mm256_set1_epi8(-1));
}

STACKSCAN_AVX2 inline __m256i equal(__m256i bytes, char c) { return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c)); }

STACKSCAN_AVX2 inline __m256i space(__m256i bytes) { return _mm256_or_si256(equal(bytes, ' '), in_range(bytes, '\t', '\r')); }

STACKSCAN_AVX2 inline __m256i sign(__m256i bytes) { return _mm256_or_si256(equal(bytes, '-'), equal(bytes, '+')); }

STACKSCAN_AVX2 inline ByteClasses classify(const char* p)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    return {
        bits_of(in_range(low, '0', '9'), in_range(high, '0', '9')),
        bits_of(space(low), space(high)),
        bits_of(sign(low), sign(high)),
        bits_of(equal(low, '-'), equal(high, '-')),
    };
}

// The value of the `length` digits (1 to 16) that end at last, leading zeros included: the 16
// bytes that end there are loaded, the bytes before the number masked to zero, and digits are
// combined pairwise, 2 into 1, 4 into 1 and 8 into 1.
STACKSCAN_AVX2 inline std::uint64_t digits_value(const char* last, int length)
{
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - 15));
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i is_digit = _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(15 - length)));
    const __m128i digits = _mm_and_si128(_mm_sub_epi8(text, _mm_set1_epi8('0')), is_digit);
    const __m128i pairs = _mm_maddubs_epi16(digits, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours),
                                          _mm_setr_epi16(10000, 1, 10000, 1, 0, 0, 0, 0));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    return (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
}

}  // namespace avx2_detail

// Reads plain numbers from pos into out, at most `wanted`, and moves pos just past the last
// one read. A number is taken only when the byte after it has been seen; everything else (a
// byte that is neither whitespace, sign nor digit, a lone sign, more than ten digits, a value
// out of range, a number that runs past 64 bytes) stops the run there, for the exact reader to
// judge. The text must be readable from 15 bytes before pos, and past its end there must be
// 64 bytes of padding that are none of those.
STACKSCAN_AVX2 inline std::size_t parse_block_avx2(const char*& pos, std::int32_t* out, std::size_t wanted)
{
    using namespace avx2_detail;
    std::size_t read = 0;
    const char* p = pos;
    while (read < wanted) {
        const ByteClasses c = classify(p);
        const std::uint64_t odd = ~(c.digits | c.spaces | c.signs) | (c.signs & ~(c.digits >> 1));
        const int cut = std::countr_zero(odd);  // 64 when every byte is plain
        if ((c.digits | c.signs) == 0 && cut == 64) {
            p += 64;  // whitespace only
            continue;
        }
        // Last digits whose following byte lies before the cut, and the first digits.
        const std::uint64_t before_cut = cut == 0 ? 0 : (std::uint64_t{1} << (cut - 1)) - 1;
        std::uint64_t lasts = c.digits & ~(c.digits >> 1) & before_cut;
        std::uint64_t firsts = c.digits & ~(c.digits << 1);
        const std::uint64_t after_minus = c.minuses << 1;
        if (lasts == 0)
            break;
        int end = 0;  // past the last number taken from this window
        bool stopped = false;
        while (lasts != 0 && read < wanted) {
            const int first = std::countr_zero(firsts);
            const int last = std::countr_zero(lasts);
            const int length = last - first + 1;
            if (length > 10) {
                stopped = true;
                break;
            }
            const std::uint64_t magnitude = digits_value(p + last, length);
            const std::uint64_t negative = (after_minus >> first) & 1;
            if (magnitude > 0x7FFFFFFF + negative) {
                stopped = true;
                break;
            }
            out[read++] = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
            end = last + 1;
            firsts = _blsr_u64(firsts);
            lasts = _blsr_u64(lasts);
        }
        p += end;
        if (stopped || cut < 64)
            break;
    }
    pos = p;
    return read;
}

}  // namespace stackscan
