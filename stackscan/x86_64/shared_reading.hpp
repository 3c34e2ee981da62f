// What the x86-64 vector readers share: the classification of 64 bytes of text by the tables
// of reading_tables.hpp, and the conversion of a listed number, one at a time or four of up
// to 32 digits at once, from the text that ends at its last digit. What works in 128-bit
// registers is compiled for SSE4, which every vector path has, the rest for AVX2.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "stackscan/listed_reading.hpp"
#include "stackscan/reading.hpp"
#include "stackscan/reading_tables.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

namespace x86_64_detail {

STACKSCAN_AVX2 inline std::uint64_t byte_mask_256(__m256i low, __m256i high)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// The 16 entries of a table in both 128-bit lanes, where the byte shuffle looks them up: set
// as constants, which the compiler keeps in registers across the loop that classifies.
template <std::size_t... entry>
STACKSCAN_AVX2 inline __m256i in_both_lanes(const HalfTable& table, std::index_sequence<entry...>)
{
    return _mm256_setr_epi8(static_cast<char>(table[entry])..., static_cast<char>(table[entry])...);
}

STACKSCAN_AVX2 inline __m256i in_both_lanes(const HalfTable& table)
{
    return in_both_lanes(table, std::make_index_sequence<16>());
}

// Each byte's class, from two table look-ups, one by each half of the byte.
STACKSCAN_AVX2 inline __m256i byte_classes(__m256i bytes)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low_half = _mm256_and_si256(bytes, nibble);
    const __m256i high_half = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(in_both_lanes(classes_by_low_half), low_half),
                            _mm256_shuffle_epi8(in_both_lanes(classes_by_high_half), high_half));
}

// Each class bit is moved to the top of its byte, where movemask finds it: the digit's by a
// shift of digit_to_top, either sign's by adding sign_carry, and the minus is there already.
inline constexpr int digit_to_top = 7;
inline constexpr char sign_carry = 0x40;
static_assert(digit_class << digit_to_top == 0x80 && minus_class == 0x80);
static_assert(((plus_class + sign_carry) & 0x80) != 0 && ((blank_class + sign_carry) & 0x80) == 0 &&
              ((control_space_class + sign_carry) & 0x80) == 0 && ((digit_class + sign_carry) & 0x80) == 0 &&
              ((minus_class + sign_carry) & 0x80) != 0);

STACKSCAN_AVX2 inline ByteClasses classify_256(const char* p)
{
    const __m256i low = byte_classes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    const __m256i high = byte_classes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
    const __m256i carry = _mm256_set1_epi8(sign_carry);
    const __m256i none = _mm256_setzero_si256();
    return {
        byte_mask_256(_mm256_slli_epi16(low, digit_to_top), _mm256_slli_epi16(high, digit_to_top)),
        byte_mask_256(_mm256_add_epi8(low, carry), _mm256_add_epi8(high, carry)),
        byte_mask_256(low, high),
        ~byte_mask_256(_mm256_cmpeq_epi8(low, none), _mm256_cmpeq_epi8(high, none)),
    };
}

// The text's bytes as digits 0 to 9 where `keep` has all ones, and 0 elsewhere.
STACKSCAN_SSE4 inline __m128i digits_kept(__m128i text, __m128i keep)
{
    return _mm_and_si128(_mm_sub_epi8(text, _mm_set1_epi8('0')), keep);
}

STACKSCAN_AVX2 inline __m256i digits_kept(__m256i text, __m256i keep)
{
    return _mm256_and_si256(_mm256_sub_epi8(text, _mm256_set1_epi8('0')), keep);
}

// Each two digits' value, in 16-bit lanes.
STACKSCAN_SSE4 inline __m128i pairs_value(__m128i digits)
{
    return _mm_maddubs_epi16(digits, _mm_set1_epi16(tens_and_ones));
}

STACKSCAN_AVX2 inline __m256i pairs_value(__m256i digits)
{
    return _mm256_maddubs_epi16(digits, _mm256_set1_epi16(tens_and_ones));
}

// Each two pairs' value, in 32-bit lanes.
STACKSCAN_SSE4 inline __m128i fours_value(__m128i pairs)
{
    return _mm_madd_epi16(pairs, _mm_set1_epi32(hundreds_and_ones));
}

STACKSCAN_AVX2 inline __m256i fours_value(__m256i pairs)
{
    return _mm256_madd_epi16(pairs, _mm256_set1_epi32(hundreds_and_ones));
}

// The value of the `length` digits (1 to 16) that end at last, leading zeros included: the 16
// bytes that end there are loaded, the bytes before the number masked to zero, and digits are
// combined pairwise, 2 into 1, 4 into 1 and 8 into 1.
STACKSCAN_SSE4 inline std::uint64_t digits_value(const char* last, int length)
{
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - 15));
    const __m128i is_digit = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last_bytes_masks + length));
    const __m128i fours = fours_value(pairs_value(digits_kept(text, is_digit)));
    const __m128i eights =
        _mm_madd_epi16(_mm_packus_epi32(fours, fours), _mm_setr_epi32(ten_thousands_and_ones, ten_thousands_and_ones, 0, 0));
    // The high eight digits times 10^8, plus the low eight.
    const __m128i value = _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)), _mm_srli_epi64(eights, 32));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(value));
}

// The sixteen bytes that end `back` bytes before the last digit of a number with `length`
// digits that ends at last, as 0 to 9 where they are its digits and 0 elsewhere. A number no
// longer than `back` keeps none of them; its load stays within it, so as to reach no further
// back.
STACKSCAN_SSE4 inline __m128i digits_back(const char* last, int length, int back)
{
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - std::min(length - 1, back) - 15));
    const __m128i mask =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(last_bytes_masks + std::clamp(length - back, 0, 16)));
    return digits_kept(text, mask);
}

// Whether the digits of a number of more than 16 digits that ends at last are zeros but for
// its last 16, so that those give its value: checked sixteen bytes at a time, back from the
// last 16.
STACKSCAN_SSE4 inline bool leading_zeros_only(const char* last, int length)
{
    for (int back = 16; back < length; back += 16) {
        const __m128i padding = digits_back(last, length, back);
        if (_mm_testz_si128(padding, padding) == 0)
            return false;
    }
    return true;
}

// The value of a plain number with `length` digits that end at last, when it fits in 32 bits
// with its sign; false otherwise, for the exact reader to judge. Sixteen digits make at most
// 10^16 - 1, which the range test sees whole; a longer number is in range only when all but
// its last sixteen digits are zeros.
STACKSCAN_SSE4 inline bool plain_value(const char* last, int length, std::uint64_t negative, std::int32_t& value)
{
    if (length > 16 && !leading_zeros_only(last, length))
        return false;
    return to_int32(digits_value(last, std::min(length, 16)), negative != 0, value);
}

// How many of the digits_seen bytes from p on are digits before the first that is not, all
// of them where all are: sixteen bytes at a time.
STACKSCAN_SSE4 inline int leading_digits(const char* p)
{
    const __m128i nine = _mm_set1_epi8(9);
    for (int count = 0; count < digits_seen; count += 16) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + count));
        const __m128i digits = _mm_sub_epi8(text, _mm_set1_epi8('0'));
        const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(digits, nine), digits)));
        if (found != 0xFFFF)
            return count + std::countr_one(found);
    }
    return digits_seen;
}

// How many of the digits_seen bytes from p on are zeros before the first that is not, all
// of them where all are: sixteen bytes at a time.
STACKSCAN_SSE4 inline int leading_zeros(const char* p)
{
    for (int count = 0; count < digits_seen; count += 16) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + count));
        const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
        if (found != 0xFFFF)
            return count + std::countr_one(found);
    }
    return digits_seen;
}

// How PaddedNumberSteps, on every x86-64 path, finds a number's digits and their value.
struct PaddedSteps {
    static constexpr auto leading_digits = x86_64_detail::leading_digits;
    static constexpr auto leading_zeros = x86_64_detail::leading_zeros;
    static constexpr auto digits_value = x86_64_detail::digits_value;
};

// The AVX2 and AVX-512 readers convert a number of up to 32 digits from the one 32-byte load
// that ends at its last digit; where a call's first or second number is longer, as where
// zeros pad numbers to a wide column, they read the numbers one at a time, as the SSE4 path
// reads numbers of 12 digits or more.
inline constexpr int fewest_digits_one_by_one_wide = 33;

// The 32 bytes that end at the last digit of the number n in the listing, as 0 to 9 where they
// are its digits and 0 elsewhere: its last 16 digits in the upper lane, the 16 before them in
// the lower one. For a number of one digit, that reaches 31 bytes before it.
STACKSCAN_AVX2 inline __m256i last_32_digits(const char* p, const ListedNumbers& listed, int n)
{
    static_assert(parse_room_before >= 31, "a number's last 32 bytes may start before the text");
    const int last = listed.lasts[n];
    const int length = std::min(listed_length(listed.firsts[n], listed.lasts[n]), 32);
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + last - 31));
    const __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last_32_bytes_masks + length));
    return digits_kept(text, keep);
}

// The values of two numbers' last 16 digits, one number to a 128-bit lane as 0 to 9 with its
// last digit in the lane's top byte, in 64-bit lanes 0 and 2: combined pairwise as in
// digits_value.
STACKSCAN_AVX2 inline __m256i two_values_256(__m256i digits)
{
    const __m256i fours = fours_value(pairs_value(digits));
    const __m256i eights = _mm256_madd_epi16(
        _mm256_packus_epi32(fours, fours),
        _mm256_setr_epi32(ten_thousands_and_ones, ten_thousands_and_ones, 0, 0, ten_thousands_and_ones, ten_thousands_and_ones, 0, 0));
    return _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)), _mm256_srli_epi64(eights, 32));
}

// Whether the digits of each of the four numbers from k on in the listing are zeros but for
// their last 32: checked sixteen bytes at a time back from those, four numbers at once.
STACKSCAN_SSE4 inline bool zeros_before_last_32(const char* p, const ListedNumbers& listed, int k)
{
    const std::uint64_t lengths_less_one = four_lengths_less_one(listed, k);
    for (int back = 32; any_longer_than(lengths_less_one, back); back += 16) {
        __m128i padding = _mm_setzero_si128();
        for (int n = k; n < k + 4; ++n) {
            padding = _mm_or_si128(padding, digits_back(p + listed.lasts[n], listed_length(listed, n), back));
        }
        if (_mm_testz_si128(padding, padding) == 0)
            return false;
    }
    return true;
}

// All ones in the 64-bit lanes of the four numbers from k on in the listing that are negative:
// each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
STACKSCAN_AVX2 inline __m256i negative_lanes_256(const ListedNumbers& listed, int k)
{
    std::uint64_t firsts = 0;
    std::memcpy(&firsts, listed.firsts + k, sizeof firsts);
    return _mm256_cmpgt_epi64(_mm256_setzero_si256(),
                              _mm256_cvtepi16_epi64(_mm_cvtsi64_si128(static_cast<long long>(firsts))));
}

// Stores four values, given as magnitudes in 64-bit lanes and all ones in the negative lanes.
STACKSCAN_AVX2 inline void store_four_256(std::int32_t* out, __m256i magnitudes, __m256i negative)
{
    const __m256i values = _mm256_sub_epi64(_mm256_xor_si256(magnitudes, negative), negative);
    const __m256i low_halves = _mm256_permutevar8x32_epi32(values, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(low_halves));
}

// Stores the four numbers from k on in the listing into out, given their magnitudes, the
// first two's in 64-bit lanes 0 and 2 of one register and the last two's in another: false
// when one is out of range.
STACKSCAN_AVX2 inline bool store_four_in_range(const ListedNumbers& listed, int k, __m256i first_two, __m256i last_two,
                                               std::int32_t* out)
{
    // Lanes 0, 2, 1, 3 of the four, then in order.
    const __m256i magnitudes = _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(first_two, last_two), 0xD8);
    const __m256i negative = negative_lanes_256(listed, k);
    // Sixteen digits make less than 2^63, so the signed comparison holds.
    const __m256i limits = _mm256_sub_epi64(_mm256_set1_epi64x(INT32_MAX), negative);
    if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(magnitudes, limits))) != 0)
        return false;
    store_four_256(out, magnitudes, negative);
    return true;
}

// Converts the four numbers from k on in the listing into out, when one has more than 16
// digits, as where zeros pad them: false when one is out of range, or has a digit other than
// zero before its last sixteen. Each number's last 32 bytes are loaded whole, their upper
// lanes give the values and their lower lanes must hold no digit but zeros; only numbers of
// more than 32 digits need more.
STACKSCAN_AVX2 inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    const __m256i digits[4] = {last_32_digits(p, listed, k), last_32_digits(p, listed, k + 1),
                               last_32_digits(p, listed, k + 2), last_32_digits(p, listed, k + 3)};
    const __m128i padding = _mm256_castsi256_si128(
        _mm256_or_si256(_mm256_or_si256(digits[0], digits[1]), _mm256_or_si256(digits[2], digits[3])));
    if (_mm_testz_si128(padding, padding) == 0 || !zeros_before_last_32(p, listed, k))
        return false;
    return store_four_in_range(listed, k, two_values_256(_mm256_permute2x128_si256(digits[0], digits[1], 0x31)),
                               two_values_256(_mm256_permute2x128_si256(digits[2], digits[3], 0x31)), out);
}

}  // namespace x86_64_detail

}  // namespace stackscan
