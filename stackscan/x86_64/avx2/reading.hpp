// The plain parser with AVX2: classifies the text 64 bytes at a time, lists where the
// numbers of a window of up to 4 KiB lie, then converts them four at a time, all four in one
// register where none has more than eight digits, else two to a register, up to sixteen
// digits with an optional sign (longer ones when their leading digits are zeros) without a
// branch on their lengths. Numbers of more than 32 digits, which take more than one load
// each, are read one at a time, as parse_listed_or_padded says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/listed_reading.hpp"
#include "stackscan/x86_64/shared_reading.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

namespace avx2_detail {

using namespace x86_64_detail;

// Two numbers of up to 16 digits, whose entries in a listing are at firsts and lasts, one to a
// 128-bit lane: the 16 bytes that end at each one's last digit, as 0 to 9, with the bytes
// before the number cleared.
STACKSCAN_AVX2 inline __m256i two_digit_lanes(const char* p, const std::uint16_t* firsts, const std::uint16_t* lasts)
{
    const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
    const __m256i text = _mm256_inserti128_si256(_mm256_castsi128_si256(load(p + lasts[0] - 15)), load(p + lasts[1] - 15), 1);
    const __m256i keep =
        _mm256_inserti128_si256(_mm256_castsi128_si256(load(last_bytes_masks + listed_length(firsts[0], lasts[0]))),
                                load(last_bytes_masks + listed_length(firsts[1], lasts[1])), 1);
    return digits_kept(text, keep);
}

// Converts the four numbers from k on in the listing into out, none of more than 16 digits, two
// to a register: false when one is out of range.
STACKSCAN_AVX2 inline bool convert_four(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    return store_four_in_range(listed, k, two_values_256(two_digit_lanes(p, listed.firsts + k, listed.lasts + k)),
                               two_values_256(two_digit_lanes(p, listed.firsts + k + 2, listed.lasts + k + 2)), out);
}

// Converts the four numbers from k on in the listing into out, when none has more than eight
// digits, whose counts less one lengths_less_one gives in 16-bit lanes: one number to a 64-bit
// lane, the eight bytes that end at its last digit, so that a register holds all four. Eight
// digits are always in range.
STACKSCAN_AVX2 inline void convert_four_short(const char* p, const ListedNumbers& listed, int k,
                                              std::uint64_t lengths_less_one, std::int32_t* out)
{
    const auto* const lasts = listed.lasts + k;
    const __m128i first_two = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[0] - 7)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[1] - 7)));
    const __m128i last_two = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[2] - 7)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[3] - 7)));
    const __m256i text = _mm256_inserti128_si256(_mm256_castsi128_si256(first_two), last_two, 1);
    // Each lane keeps its top `length` bytes: all ones shifted up past the others.
    const __m256i lengths = _mm256_cvtepu16_epi64(_mm_cvtsi64_si128(static_cast<long long>(lengths_less_one)));
    const __m256i keep = _mm256_sllv_epi64(_mm256_set1_epi64x(-1),
                                           _mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(7), lengths), 3));
    const __m256i fours = fours_value(pairs_value(digits_kept(text, keep)));
    const __m256i magnitudes =
        _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(10000)), _mm256_srli_epi64(fours, 32));
    store_four_256(out, magnitudes, negative_lanes_256(listed, k));
}

// The ReadingSteps of parse_listed_windows: four numbers at a time, all four to a register where
// none has more than eight digits, else two.
using ReadingSteps =
    FoursReadingSteps<x86_64_detail::classify_256, x86_64_detail::plain_value, convert_four_short, convert_four, convert_four_long>;

}  // namespace avx2_detail

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_padded does,
// numbers of more than 32 digits one at a time.
STACKSCAN_AVX2 inline std::size_t parse_plain_avx2(const char*& pos, const char* end, std::int32_t* out,
                                                   std::size_t wanted)
{
    using namespace x86_64_detail;
    return parse_listed_or_padded<avx2_detail::ReadingSteps, PaddedSteps, fewest_digits_one_by_one_wide>(pos, end, out, wanted);
}

}  // namespace stackscan
