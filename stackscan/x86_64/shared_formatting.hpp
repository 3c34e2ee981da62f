// What the x86-64 vector formatters share: compiled for SSE4, which every vector path has, the
// placing of an answer's text and the digits of four values in 128-bit lanes; and, compiled
// for AVX2, which the AVX-512 path has too, the digits of eight answers made at once in 32-bit
// and 64-bit lanes, and their counts. Digits come from multiplying by fixed-point reciprocals
// rather than dividing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/formatting.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

namespace x86_64_detail {

// Writes an answer at out from its text as the vector formatters make it, [8 low digits][2 high
// digits][blank], given its number of digits and whether it is negative, and returns its end:
// its minus where it has one, then its digits and blank, placed by one shuffle and written with
// one 16-byte store.
STACKSCAN_SSE4 inline char* place_answer(char* out, __m128i text, std::size_t length, bool negative)
{
    // The last of eight answers starts at most seven answers and a sign in.
    static_assert(7 * max_answer_length + 1 + 16 <= 8 * max_answer_length + format_padding);
    *out = '-';
    out += negative;
    const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(placing[length].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(text, shuffle));
    return out + length + 1;
}

// The digits of values below 10^4 come from quotients that are the high halves of products
// and remainders that are multiply-adds of a dividend and its quotient, each one instruction,
// where the compiler turns products by 10 and 100 into runs of shifts and additions.
// x * 41944 >> 22 is x / 100 for x below 10^4; x * 6554 >> 16 is x / 10 for x below 100.
inline constexpr int hundredth_multiplier = 41944;
inline constexpr int hundredth_shift = 6;  // after the product's high half
inline constexpr int tenth_multiplier = 6554;

// The multiply-add weights that take a dividend, in the low half of each 32-bit lane, less
// 100 or 10 times its quotient, in the high half; and of each 16-bit lane, bytes.
inline constexpr int less_hundred_times = 1 - 100 * 65536;
inline constexpr int less_ten_times = 1 - 10 * 65536;
inline constexpr short less_ten_times_bytes = 1 - 10 * 256;

// The four digits of each value below 10^4 in a 32-bit lane, as text, the first digit in the
// lowest byte.
STACKSCAN_SSE4 inline __m128i four_digit_texts(__m128i values)
{
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(values, _mm_set1_epi32(hundredth_multiplier)), hundredth_shift);
    const __m128i below_hundred =
        _mm_madd_epi16(_mm_or_si128(values, _mm_slli_epi32(hundreds, 16)), _mm_set1_epi32(less_hundred_times));
    const __m128i twos = _mm_or_si128(hundreds, _mm_slli_epi32(below_hundred, 16));
    const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(tenth_multiplier));
    const __m128i ones = _mm_maddubs_epi16(_mm_or_si128(twos, _mm_slli_epi16(tens, 8)), _mm_set1_epi16(less_ten_times_bytes));
    return _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
}

// The two digits of each value below 100, and the blank, as text in a 32-bit lane: the bytes
// from high_digits_at on of an answer's text.
STACKSCAN_SSE4 inline __m128i high_digit_texts(__m128i values)
{
    const __m128i tens = _mm_mulhi_epu16(values, _mm_set1_epi32(tenth_multiplier));
    const __m128i ones = _mm_madd_epi16(_mm_or_si128(values, _mm_slli_epi32(tens, 16)), _mm_set1_epi32(less_ten_times));
    return _mm_add_epi32(_mm_or_si128(tens, _mm_slli_epi32(ones, 8)), _mm_set1_epi32(static_cast<int>(high_digits_zeros)));
}

// x / d for eight unsigned 32-bit lanes, with the multiplier m and shift s that make
// (x * m) >> s exact for every x below 2^32.
template <std::uint32_t m, int s>
STACKSCAN_AVX2 inline __m256i divide(__m256i x)
{
    const __m256i multiplier = _mm256_set1_epi64x(m);
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(x, multiplier), s);
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), multiplier), s);
    return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

// The four digits of eight values below 10^4, as text in 32-bit lanes, the first digit in
// the lowest byte.
STACKSCAN_AVX2 inline __m256i four_digit_texts(__m256i values)
{
    const __m256i hundreds =
        _mm256_srli_epi16(_mm256_mulhi_epu16(values, _mm256_set1_epi32(hundredth_multiplier)), hundredth_shift);
    const __m256i below_hundred =
        _mm256_madd_epi16(_mm256_or_si256(values, _mm256_slli_epi32(hundreds, 16)), _mm256_set1_epi32(less_hundred_times));
    const __m256i twos = _mm256_or_si256(hundreds, _mm256_slli_epi32(below_hundred, 16));
    const __m256i tens = _mm256_mulhi_epu16(twos, _mm256_set1_epi16(tenth_multiplier));
    const __m256i ones =
        _mm256_maddubs_epi16(_mm256_or_si256(twos, _mm256_slli_epi16(tens, 8)), _mm256_set1_epi16(less_ten_times_bytes));
    return _mm256_add_epi8(_mm256_or_si256(tens, _mm256_slli_epi16(ones, 8)), _mm256_set1_epi8('0'));
}

// The eight digits of four values below 10^8, in four 64-bit lanes, as text: each lane's
// first digit in its lowest byte. Each step splits every lane in two: 8 digits into two
// lanes of 4, each of those into 2 and 2, each of those into 1 and 1.
STACKSCAN_AVX2 inline __m256i eight_digit_texts(__m128i values)
{
    const __m256i wide = _mm256_cvtepu32_epi64(values);
    // x * 109951163 >> 40 is x / 10000 for x below 10^8.
    const __m256i high_fours = _mm256_srli_epi64(_mm256_mul_epu32(wide, _mm256_set1_epi64x(109951163)), 40);
    const __m256i low_fours = _mm256_sub_epi32(wide, _mm256_mul_epu32(high_fours, _mm256_set1_epi64x(10000)));
    return four_digit_texts(_mm256_or_si256(high_fours, _mm256_slli_epi64(low_fours, 32)));
}

// The two digits of eight values below 100, and the blank, as text in 32-bit lanes: the bytes
// from high_digits_at on of the 16 above.
STACKSCAN_AVX2 inline __m256i high_digit_texts(__m256i values)
{
    const __m256i tens = _mm256_mulhi_epu16(values, _mm256_set1_epi32(tenth_multiplier));
    const __m256i ones = _mm256_madd_epi16(_mm256_or_si256(values, _mm256_slli_epi32(tens, 16)), _mm256_set1_epi32(less_ten_times));
    return _mm256_add_epi32(_mm256_or_si256(tens, _mm256_slli_epi32(ones, 8)),
                            _mm256_set1_epi32(static_cast<int>(high_digits_zeros)));
}

// The number of decimal digits of each magnitude (at most 2^31), as digit_count_thresholds
// gives it.
STACKSCAN_AVX2 inline __m256i digit_counts(__m256i magnitudes)
{
    const __m256i less_one = _mm256_sub_epi32(magnitudes, _mm256_set1_epi32(1));
    __m256i count = _mm256_set1_epi32(1);
    for (const std::int32_t threshold : digit_count_thresholds) {
        // Subtracting the all-ones of a true comparison adds 1.
        count = _mm256_sub_epi32(count, _mm256_cmpgt_epi32(less_one, _mm256_set1_epi32(threshold)));
    }
    return count;
}

// The number of decimal digits of eight values below 10^4.
STACKSCAN_AVX2 inline __m256i short_digit_counts(__m256i values)
{
    // Subtracting the all-ones of a true comparison adds 1.
    const __m256i reached = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_cmpgt_epi32(values, _mm256_set1_epi32(9)), _mm256_cmpgt_epi32(values, _mm256_set1_epi32(99))),
        _mm256_cmpgt_epi32(values, _mm256_set1_epi32(999)));
    return _mm256_sub_epi32(_mm256_set1_epi32(1), reached);
}

}  // namespace x86_64_detail

}  // namespace stackscan
