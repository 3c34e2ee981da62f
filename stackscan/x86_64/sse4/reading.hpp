// The plain parser in 128-bit registers, with SSE4: the AVX2 reader's way at half its
// width. The text is classified 16 bytes at a time, where the numbers of a window lie is
// listed, and they are converted four at a time: two to a register where none has more than
// eight digits, else one to a register, whose values are then combined two to a register.
// Zero-padded numbers are read one at a time, as parse_listed_or_padded says.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "stackscan/listed_reading.hpp"
#include "stackscan/reading.hpp"
#include "stackscan/reading_tables.hpp"
#include "stackscan/x86_64/shared_reading.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

namespace sse4_detail {

using namespace x86_64_detail;

STACKSCAN_SSE4 inline __m128i load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

STACKSCAN_SSE4 inline __m128i load8(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }

// A bit for each byte of four registers whose top bit is set, the first register's in the
// lowest bits. Each movemask gives sixteen bits, the rest zero, as the instruction writes
// them: narrowing it to 16 bits would cost an instruction of its own.
STACKSCAN_SSE4 inline std::uint64_t byte_mask(const __m128i (&parts)[4])
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(parts[k]))} << (16 * k);
    return bits;
}

// Each byte's class, from two table look-ups, one by each half of the byte.
STACKSCAN_SSE4 inline __m128i byte_classes(__m128i bytes)
{
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i low_half = _mm_and_si128(bytes, nibble);
    const __m128i high_half = _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble);
    return _mm_and_si128(_mm_shuffle_epi8(load16(classes_by_low_half.data()), low_half),
                         _mm_shuffle_epi8(load16(classes_by_high_half.data()), high_half));
}

// The classes of the 64 bytes from p on, as the AVX2 reader finds them, 16 bytes at a time.
STACKSCAN_SSE4 inline ByteClasses classify(const char* p)
{
    __m128i classes[4];
    for (int k = 0; k < 4; ++k)
        classes[k] = byte_classes(load16(p + 16 * k));
    __m128i digits[4];
    __m128i signs[4];
    __m128i none[4];
    for (int k = 0; k < 4; ++k) {
        digits[k] = _mm_slli_epi16(classes[k], digit_to_top);
        signs[k] = _mm_add_epi8(classes[k], _mm_set1_epi8(sign_carry));
        none[k] = _mm_cmpeq_epi8(classes[k], _mm_setzero_si128());
    }
    return {byte_mask(digits), byte_mask(signs), byte_mask(classes), ~byte_mask(none)};
}

// Four values below 2^31 in 32-bit lanes, with all ones in the lanes of `negative` that are
// negative, stored with their signs.
STACKSCAN_SSE4 inline void store_four(std::int32_t* out, __m128i magnitudes, __m128i negative)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_sub_epi32(_mm_xor_si128(magnitudes, negative), negative));
}

// All ones in the 32-bit lanes of the four numbers from k on in the listing that are negative:
// each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
STACKSCAN_SSE4 inline __m128i negative_lanes(const ListedNumbers& listed, int k)
{
    return _mm_srai_epi32(_mm_cvtepi16_epi32(load8(listed.firsts + k)), 31);
}

// The values of pairs of fours of digits, as fours_value gives them in the 32-bit lanes of
// two registers, hence each below 10^4: each pair's first times 10^4 plus its second, the
// first register's pairs first.
STACKSCAN_SSE4 inline __m128i eights_value(__m128i fours, __m128i more_fours)
{
    return _mm_madd_epi16(_mm_packus_epi32(fours, more_fours), _mm_set1_epi32(ten_thousands_and_ones));
}

// The fours of digits of the numbers n and n + 1 in the listing, neither of more than eight
// digits, in 32-bit lanes: the eight bytes that end at each one's last digit, one number to
// each 64-bit lane. The last eight bytes of a 16-byte mask keep a number's last `length` of
// them.
STACKSCAN_SSE4 inline __m128i short_fours_of_two(const char* p, const ListedNumbers& listed, int n)
{
    const __m128i text = _mm_unpacklo_epi64(load8(p + listed.lasts[n] - 7), load8(p + listed.lasts[n + 1] - 7));
    const __m128i keep = _mm_unpacklo_epi64(load8(last_bytes_masks + 8 + listed_length(listed, n)),
                                            load8(last_bytes_masks + 8 + listed_length(listed, n + 1)));
    return fours_value(pairs_value(digits_kept(text, keep)));
}

// Converts the four numbers from k on in the listing into out, when none has more than eight
// digits, two to a register. Eight digits are always in range.
STACKSCAN_SSE4 inline void convert_four_short(const char* p, const ListedNumbers& listed, int k,
                                              std::uint64_t /*lengths_less_one*/, std::int32_t* out)
{
    store_four(out, eights_value(short_fours_of_two(p, listed, k), short_fours_of_two(p, listed, k + 2)),
               negative_lanes(listed, k));
}

// The fours of the last sixteen digits of the number n in the listing, in 32-bit lanes.
STACKSCAN_SSE4 inline __m128i fours_of(const char* p, const ListedNumbers& listed, int n)
{
    const __m128i text = load16(p + listed.lasts[n] - 15);
    const __m128i keep = load16(last_bytes_masks + std::min(listed_length(listed, n), 16));
    return fours_value(pairs_value(digits_kept(text, keep)));
}

// The values of two numbers of up to sixteen digits each, from their fours, in 64-bit lanes:
// the high eight digits times 10^8 plus the low eight.
STACKSCAN_SSE4 inline __m128i two_values(__m128i fours, __m128i more_fours)
{
    const __m128i eights = eights_value(fours, more_fours);
    return _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)), _mm_srli_epi64(eights, 32));
}

// Converts the four numbers from k on in the listing into out from their last sixteen digits,
// one number to a register: false when one is out of range.
STACKSCAN_SSE4 inline bool convert_four(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    const __m128i first_two = two_values(fours_of(p, listed, k), fours_of(p, listed, k + 1));
    const __m128i last_two = two_values(fours_of(p, listed, k + 2), fours_of(p, listed, k + 3));
    const __m128i negative = negative_lanes(listed, k);
    // The limits in 64-bit lanes: the largest magnitude is one more for a negative number.
    // Sixteen digits make less than 2^63, so the signed comparison holds.
    const __m128i limit = _mm_set1_epi64x(INT32_MAX);
    const __m128i first_limits = _mm_sub_epi64(limit, _mm_cvtepi32_epi64(negative));
    const __m128i last_limits = _mm_sub_epi64(limit, _mm_cvtepi32_epi64(_mm_srli_si128(negative, 8)));
    const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi64(first_two, first_limits), _mm_cmpgt_epi64(last_two, last_limits));
    if (_mm_testz_si128(beyond, beyond) == 0)
        return false;
    // The low halves of the four 64-bit values, in order.
    const __m128i magnitudes =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(first_two), _mm_castsi128_ps(last_two), _MM_SHUFFLE(2, 0, 2, 0)));
    store_four(out, magnitudes, negative);
    return true;
}

// Converts the four numbers from k on in the listing into out, when one has more than 16
// digits, as where zeros pad them: false when one is out of range, or has a digit other than
// zero before its last sixteen.
STACKSCAN_SSE4 inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    __m128i padding = _mm_setzero_si128();
    for (int n = k; n < k + 4; ++n)
        padding = _mm_or_si128(padding, digits_back(p + listed.lasts[n], listed_length(listed, n), 16));
    if (_mm_testz_si128(padding, padding) == 0 || !zeros_before_last_32(p, listed, k))
        return false;
    return convert_four(p, listed, k, out);
}

// The ReadingSteps of parse_listed_windows: four numbers at a time, two to a register where none
// has more than eight digits, else one.
using ReadingSteps =
    FoursReadingSteps<sse4_detail::classify, x86_64_detail::plain_value, convert_four_short, convert_four, convert_four_long>;

}  // namespace sse4_detail

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_padded does.
STACKSCAN_SSE4 inline std::size_t parse_plain_sse4(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_padded<sse4_detail::ReadingSteps, x86_64_detail::PaddedSteps>(pos, end, out, wanted);
}

}  // namespace stackscan
