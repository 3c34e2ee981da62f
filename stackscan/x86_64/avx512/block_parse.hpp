// The reader's fast path with AVX-512: the text is classified as on the AVX2 path, the places
// of a window's numbers are listed first, a block at a time by byte compression, and the
// numbers are then converted four at a time, one to a 128-bit lane.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "x86_64/avx512/target.hpp"
#include "x86_64/avx2/block_parse.hpp"

STACKSCAN_AVX512_BEGIN

namespace stackscan {

namespace avx512_detail {

inline constexpr int window_blocks = 64;

// Where the numbers of a window lie, from its start: each first digit, with bit 15 set when a
// minus sign stands before it, and each last digit. A number takes at least two bytes with
// the one after it; up to 32 entries past the count are written.
struct WindowIndex {
    static constexpr int most = window_blocks * 32 + 32;
    static constexpr std::uint16_t after_minus = 0x8000;
    std::uint16_t firsts[most];
    std::uint16_t lasts[most];
};

// Writes the offsets of the set bits, from base, flagged where `flagged` has the bit too, and
// returns their count: a byte compression picks the offsets of the set bits out of 0 to 63,
// all at once. A 64-byte block holds at most 32 first or last digits, as each takes a byte
// that is not one next to it; 32 entries are written whatever the count.
STACKSCAN_AVX512 inline int flatten(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to)
{
    const __m512i offsets = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36,
        35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
        6, 5, 4, 3, 2, 1, 0);
    const __m256i picked = _mm512_castsi512_si256(_mm512_maskz_compress_epi8(bits, offsets));
    const __m256i flags = _mm512_castsi512_si256(_mm512_maskz_compress_epi8(bits, _mm512_movm_epi8(flagged)));
    const __m512i entries = _mm512_or_si512(
        _mm512_add_epi16(_mm512_cvtepu8_epi16(picked), _mm512_set1_epi16(static_cast<short>(base))),
        _mm512_and_si512(_mm512_cvtepi8_epi16(flags), _mm512_set1_epi16(static_cast<short>(WindowIndex::after_minus))));
    _mm512_storeu_si512(to, entries);
    return std::popcount(bits);
}

// Lists the numbers of up to `blocks` blocks from p, stopping at the block that holds the first
// odd byte: one that is neither whitespace, sign nor digit, or a sign not followed by a digit.
// Returns how many numbers are whole: each one's last digit is followed by a plain byte within
// the window, so it ends as "%d" would end it. The byte before p is never a digit.
STACKSCAN_AVX512 inline int index_window(const char* p, int blocks, WindowIndex& index, bool& odd_found)
{
    avx2_detail::BlockMarker marker(p);
    int first_count = 0;
    int last_count = 0;
    for (int b = 0;; ++b) {
        avx2_detail::BlockMarks marks = marker.next();
        const bool final = marks.odd != 0 || b == blocks - 1;
        if (final) {
            // The byte after a whole number's last digit lies before the odd byte, or before
            // the window's last byte.
            const int odd_at = marks.odd != 0 ? std::countr_zero(marks.odd) : 64;
            marks.lasts &= odd_at >= 2 ? (std::uint64_t{1} << (odd_at - 1)) - 1 : 0;
        }
        first_count += flatten(marks.firsts, marks.after_minus, 64 * b, index.firsts + first_count);
        last_count += flatten(marks.lasts, 0, 64 * b, index.lasts + last_count);
        if (final) {
            odd_found = marks.odd != 0;
            // When the odd byte opens the block, a last digit just before it is not whole.
            if ((marks.odd & 1) != 0 && last_count > 0 && index.lasts[last_count - 1] == 64 * b - 1)
                --last_count;
            return last_count;
        }
    }
}

// The values of four numbers, the ones from `k` on in the index, in 64-bit lanes 0, 2, 4 and
// 6, and whether each is negative (mask bits 0, 2, 4 and 6). Each number has 1 to 16 digits;
// its 16 bytes that end at its last digit are loaded into a lane of their own, the bytes
// before the number masked to zero, and the digits combined pairwise as on the AVX2 path.
STACKSCAN_AVX512 inline __m512i four_values(const char* p, const WindowIndex& index, int k)
{
    __m512i text = _mm512_setzero_si512();
    __m512i keep = _mm512_setzero_si512();
    for (int lane = 0; lane < 4; ++lane) {
        const int last = index.lasts[k + lane];
        const int length = last - (index.firsts[k + lane] & ~WindowIndex::after_minus) + 1;
        const __m128i number = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + last - 15));
        const __m128i mask =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(avx2_detail::last_bytes_masks + std::min(length, 16)));
        switch (lane) {
        case 0:
            text = _mm512_castsi128_si512(number);
            keep = _mm512_castsi128_si512(mask);
            break;
        case 1:
            text = _mm512_inserti32x4(text, number, 1);
            keep = _mm512_inserti32x4(keep, mask, 1);
            break;
        case 2:
            text = _mm512_inserti32x4(text, number, 2);
            keep = _mm512_inserti32x4(keep, mask, 2);
            break;
        default:
            text = _mm512_inserti32x4(text, number, 3);
            keep = _mm512_inserti32x4(keep, mask, 3);
            break;
        }
    }
    const __m512i digits = _mm512_and_si512(_mm512_sub_epi8(text, _mm512_set1_epi8('0')), keep);
    const __m512i pairs = _mm512_maddubs_epi16(digits, _mm512_set1_epi16(0x010A));  // bytes 10, 1
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));  // 100, 1
    const __m512i eights = _mm512_madd_epi16(_mm512_packus_epi32(fours, fours),
                                             _mm512_set4_epi32(0, 0, 0x00012710, 0x00012710));  // 10000, 1
    return _mm512_add_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi64(100000000)), _mm512_srli_epi64(eights, 32));
}

}  // namespace avx512_detail

// As parse_block_avx2, the same contract and results.
STACKSCAN_AVX512 inline std::size_t parse_block_avx512(const char*& pos, const char* end, std::int32_t* out,
                                                       std::size_t wanted)
{
    using namespace avx512_detail;
    WindowIndex index;
    std::size_t read = 0;
    const char* p = pos;
    int window_size = avx2_detail::first_window_blocks;
    for (; read < wanted && p < end; window_size = std::min(2 * window_size, window_blocks)) {
        const auto blocks = static_cast<int>(std::min<std::ptrdiff_t>((end - p + 63) / 64, window_size));
        bool odd_found = false;
        const int numbers = index_window(p, blocks, index, odd_found);
        int taken = 0;
        // Four at a time while all four are plain numbers of up to sixteen digits in range; the
        // rest one by one, where the first that is not stops the window.
        while (taken + 4 <= numbers && read + 4 <= wanted) {
            std::uint64_t firsts = 0;
            std::uint64_t lasts = 0;
            std::memcpy(&firsts, index.firsts + taken, sizeof firsts);
            std::memcpy(&lasts, index.lasts + taken, sizeof lasts);
            // Four lengths less one, in 16-bit lanes: no lane borrows, as every last digit
            // follows its first. A lane of 16 or more has its top bit set by adding 0x7FF0.
            constexpr std::uint64_t lanes = 0x0001000100010001;
            const std::uint64_t lengths_less_one = lasts - (firsts & (lanes * 0x7FFF));
            if (((lengths_less_one + lanes * 0x7FF0) & (lanes * 0x8000)) != 0)
                break;
            const auto negative = static_cast<__mmask8>(_pdep_u64(_pext_u64(firsts, lanes * 0x8000), 0x55));
            const __m512i magnitudes = avx512_detail::four_values(p, index, taken);
            const __m512i limits = _mm512_mask_add_epi64(_mm512_set1_epi64(0x7FFFFFFF), negative,
                                                         _mm512_set1_epi64(0x7FFFFFFF), _mm512_set1_epi64(1));
            if ((_mm512_cmpgt_epu64_mask(magnitudes, limits) & 0x55) != 0)
                break;
            const __m512i values = _mm512_mask_sub_epi64(magnitudes, negative, _mm512_setzero_si512(), magnitudes);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + read),
                             _mm512_castsi512_si128(_mm512_maskz_compress_epi32(0x1111, values)));
            read += 4;
            taken += 4;
        }
        for (; taken < numbers && read < wanted; ++taken, ++read) {
            const int first = index.firsts[taken] & ~WindowIndex::after_minus;
            const int last = index.lasts[taken];
            if (!avx2_detail::plain_value(p + last, last - first + 1, index.firsts[taken] >> 15, out[read]))
                break;
        }
        if (taken == 0)
            break;
        p += index.lasts[taken - 1] + 1;
        // Whatever stopped the window is the exact reader's; so is a window without a whole
        // number (4 KiB of whitespace or digits).
        if (taken < numbers || odd_found)
            break;
    }
    pos = p;
    return read;
}

}  // namespace stackscan

STACKSCAN_AVX512_END
