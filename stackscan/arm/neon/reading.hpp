// The plain parser with NEON, arm's Advanced SIMD, as the SSE4 reader works on x86-64: the
// text is classified 16 bytes at a time, where the numbers of a window lie is listed, and they
// are converted four at a time, two to a register where none has more than eight digits, else
// one to a register. Zero-padded numbers are read one at a time, as parse_listed_or_padded says.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "stackscan/arm/targets.hpp"
#include "stackscan/bit_counts.hpp"
#include "stackscan/listed_reading.hpp"
#include "stackscan/reading.hpp"
#include "stackscan/reading_tables.hpp"

namespace stackscan {

namespace neon_detail {

using namespace arm_detail;

STACKSCAN_NEON inline uint8x16_t load16(const void* p) { return vld1q_u8(static_cast<const std::uint8_t*>(p)); }

STACKSCAN_NEON inline uint8x8_t load8(const void* p) { return vld1_u8(static_cast<const std::uint8_t*>(p)); }

// A bit for each byte of four registers of all-ones and zero bytes, the first register's in
// the lowest bits: each byte keeps its own bit of eight, and three rounds of pairwise
// additions gather each eight bytes' bits into one byte.
STACKSCAN_NEON inline std::uint64_t byte_mask(const uint8x16_t (&parts)[4])
{
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t halves = pairwise_sums(vandq_u8(parts[0], weights), vandq_u8(parts[1], weights));
    const uint8x16_t other_halves = pairwise_sums(vandq_u8(parts[2], weights), vandq_u8(parts[3], weights));
    const uint8x16_t quarters = pairwise_sums(halves, other_halves);
    return vgetq_lane_u64(vreinterpretq_u64_u8(pairwise_sums(quarters, quarters)), 0);
}

// Each byte's class, from two table look-ups, one by each half of the byte.
STACKSCAN_NEON inline uint8x16_t byte_classes(uint8x16_t bytes)
{
    return vandq_u8(look_up(load16(classes_by_low_half.data()), vandq_u8(bytes, vdupq_n_u8(0x0F))),
                    look_up(load16(classes_by_high_half.data()), vshrq_n_u8(bytes, 4)));
}

// The classes of the 64 bytes from p on, 16 bytes at a time.
STACKSCAN_NEON inline ByteClasses classify(const char* p)
{
    uint8x16_t digits[4];
    uint8x16_t signs[4];
    uint8x16_t minuses[4];
    uint8x16_t plain[4];
    for (int k = 0; k < 4; ++k) {
        const uint8x16_t classes = byte_classes(load16(p + 16 * k));
        digits[k] = vtstq_u8(classes, vdupq_n_u8(digit_class));
        signs[k] = vtstq_u8(classes, vdupq_n_u8(plus_class | minus_class));
        minuses[k] = vtstq_u8(classes, vdupq_n_u8(minus_class));
        plain[k] = vtstq_u8(classes, classes);
    }
    return {byte_mask(digits), byte_mask(signs), byte_mask(minuses), byte_mask(plain)};
}

// The text's bytes as digits 0 to 9 where `keep` has all ones, and 0 elsewhere.
STACKSCAN_NEON inline uint8x16_t digits_kept(uint8x16_t text, uint8x16_t keep) { return vandq_u8(vsubq_u8(text, vdupq_n_u8('0')), keep); }

// The digits combined pairwise, first digit first, into values of eight digits: each two
// digits' value in 16-bit lanes, each two of those in 32-bit lanes, each two of those in
// 64-bit lanes, by multiplying each by its weight and adding neighbours.
STACKSCAN_NEON inline uint64x2_t eights_value(uint8x16_t digits)
{
    const uint16x8_t pairs = vpaddlq_u8(vmulq_u8(digits, vreinterpretq_u8_u16(vdupq_n_u16(tens_and_ones))));
    const uint32x4_t fours = vpaddlq_u16(vmulq_u16(pairs, vreinterpretq_u16_u32(vdupq_n_u32(hundreds_and_ones))));
    const uint32x4_t ten_thousands_and_ones = {10000, 1, 10000, 1};
    return vpaddlq_u32(vmulq_u32(fours, ten_thousands_and_ones));
}

// The values of the last sixteen digits of two numbers, each given as its eights_value: the
// high eight digits times 10^8 plus the low eight.
STACKSCAN_NEON inline uint64x2_t two_values(uint64x2_t eights, uint64x2_t more_eights)
{
    return vmlal_n_u32(lanes_of<1>(eights, more_eights), vmovn_u64(lanes_of<0>(eights, more_eights)), 100000000);
}

// The value of the `length` digits (1 to 16) that end at last, leading zeros included.
STACKSCAN_NEON inline std::uint64_t digits_value(const char* last, int length)
{
    const uint64x2_t eights = eights_value(digits_kept(load16(last - 15), load16(last_bytes_masks + length)));
    return vgetq_lane_u64(eights, 0) * 100000000 + vgetq_lane_u64(eights, 1);
}

// The sixteen bytes that end `back` bytes before the last digit of a number with `length`
// digits that ends at last, as 0 to 9 where they are its digits and 0 elsewhere. A number no
// longer than `back` keeps none of them; its load stays within it, so as to reach no further
// back.
STACKSCAN_NEON inline uint8x16_t digits_back(const char* last, int length, int back)
{
    const uint8x16_t text = load16(last - std::min(length - 1, back) - 15);
    return digits_kept(text, load16(last_bytes_masks + std::clamp(length - back, 0, 16)));
}

// Whether the digits of a number of more than 16 digits that ends at last are zeros but for
// its last 16: checked sixteen bytes at a time, back from the last 16.
STACKSCAN_NEON inline bool leading_zeros_only(const char* last, int length)
{
    for (int back = 16; back < length; back += 16) {
        if (!all_zero(digits_back(last, length, back)))
            return false;
    }
    return true;
}

// The value of a plain number with `length` digits that end at last, when it fits in 32 bits
// with its sign; false otherwise, for the exact reader to judge.
STACKSCAN_NEON inline bool plain_value(const char* last, int length, std::uint64_t negative, std::int32_t& value)
{
    if (length > 16 && !leading_zeros_only(last, length))
        return false;
    return to_int32(digits_value(last, std::min(length, 16)), negative != 0, value);
}

// All ones in the 32-bit lanes of the four numbers from k on in the listing that are negative:
// each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
STACKSCAN_NEON inline int32x4_t negative_lanes(const ListedNumbers& listed, int k)
{
    return vshrq_n_s32(vmovl_s16(vreinterpret_s16_u16(vld1_u16(listed.firsts + k))), 31);
}

// Four magnitudes in 64-bit lanes of two registers, below 2^32, stored with their signs.
STACKSCAN_NEON inline void store_four(std::int32_t* out, uint64x2_t first_two, uint64x2_t last_two, int32x4_t negative)
{
    const int32x4_t magnitudes = vreinterpretq_s32_u32(vcombine_u32(vmovn_u64(first_two), vmovn_u64(last_two)));
    vst1q_s32(out, vsubq_s32(veorq_s32(magnitudes, negative), negative));
}

// The values of the numbers n and n + 1 in the listing, neither of more than eight digits: the
// eight bytes that end at each one's last digit, one number to each half of a register. The
// last eight bytes of a 16-byte mask keep a number's last `length` of them.
STACKSCAN_NEON inline uint64x2_t two_short_values(const char* p, const ListedNumbers& listed, int n)
{
    const uint8x16_t text = vcombine_u8(load8(p + listed.lasts[n] - 7), load8(p + listed.lasts[n + 1] - 7));
    const uint8x16_t keep = vcombine_u8(load8(last_bytes_masks + 8 + listed_length(listed, n)),
                                        load8(last_bytes_masks + 8 + listed_length(listed, n + 1)));
    return eights_value(digits_kept(text, keep));
}

// Converts the four numbers from k on in the listing into out, when none has more than eight
// digits, two to a register. Eight digits are always in range.
STACKSCAN_NEON inline void convert_four_short(const char* p, const ListedNumbers& listed, int k, std::uint64_t /*lengths_less_one*/,
                               std::int32_t* out)
{
    store_four(out, two_short_values(p, listed, k), two_short_values(p, listed, k + 2), negative_lanes(listed, k));
}

// The eights of the last sixteen digits of the number n in the listing.
STACKSCAN_NEON inline uint64x2_t eights_of(const char* p, const ListedNumbers& listed, int n)
{
    const uint8x16_t text = load16(p + listed.lasts[n] - 15);
    return eights_value(digits_kept(text, load16(last_bytes_masks + std::min(listed_length(listed, n), 16))));
}

// Converts the four numbers from k on in the listing into out from their last sixteen digits,
// one number to a register: false when one is out of range.
STACKSCAN_NEON inline bool convert_four(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    const uint64x2_t first_two = two_values(eights_of(p, listed, k), eights_of(p, listed, k + 1));
    const uint64x2_t last_two = two_values(eights_of(p, listed, k + 2), eights_of(p, listed, k + 3));
    const int32x4_t negative = negative_lanes(listed, k);
    // The largest magnitude is one more for a negative number.
    const uint64x2_t limit = vdupq_n_u64(INT32_MAX);
    const uint64x2_t first_limits = vsubq_u64(limit, vreinterpretq_u64_s64(vmovl_s32(vget_low_s32(negative))));
    const uint64x2_t last_limits = vsubq_u64(limit, vreinterpretq_u64_s64(vmovl_s32(vget_high_s32(negative))));
    // 32-bit arm has no 64-bit comparison: what a magnitude has beyond its limit, saturated.
    const uint64x2_t beyond = vorrq_u64(vqsubq_u64(first_two, first_limits), vqsubq_u64(last_two, last_limits));
    if (!all_zero(vreinterpretq_u8_u64(beyond)))
        return false;
    store_four(out, first_two, last_two, negative);
    return true;
}

// Converts the four numbers from k on in the listing into out, when one has more than 16
// digits, as where zeros pad them: false when one is out of range, or has a digit other than
// zero before its last sixteen, checked sixteen bytes at a time, four numbers at once.
STACKSCAN_NEON inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    const std::uint64_t lengths_less_one = four_lengths_less_one(listed, k);
    for (int back = 16; any_longer_than(lengths_less_one, back); back += 16) {
        uint8x16_t padding = vdupq_n_u8(0);
        for (int n = k; n < k + 4; ++n)
            padding = vorrq_u8(padding, digits_back(p + listed.lasts[n], listed_length(listed, n), back));
        if (!all_zero(padding))
            return false;
    }
    return convert_four(p, listed, k, out);
}

// Four bits for each byte of a comparison's result, in order: the bytes narrowed by a shift.
STACKSCAN_NEON inline std::uint64_t nibble_mask(uint8x16_t compared)
{
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(compared), 4)), 0);
}

// How many of the digits_seen bytes from p on are digits before the first that is not, all
// of them where all are: sixteen bytes at a time.
STACKSCAN_NEON inline int leading_digits(const char* p)
{
    for (int count = 0; count < digits_seen; count += 16) {
        const std::uint64_t found = nibble_mask(vcltq_u8(vsubq_u8(load16(p + count), vdupq_n_u8('0')), vdupq_n_u8(10)));
        if (found != ~std::uint64_t{0})
            return count + trailing_ones(found) / 4;
    }
    return digits_seen;
}

// How many of the digits_seen bytes from p on are zeros before the first that is not, all
// of them where all are: sixteen bytes at a time.
STACKSCAN_NEON inline int leading_zeros(const char* p)
{
    for (int count = 0; count < digits_seen; count += 16) {
        const std::uint64_t found = nibble_mask(vceqq_u8(load16(p + count), vdupq_n_u8('0')));
        if (found != ~std::uint64_t{0})
            return count + trailing_ones(found) / 4;
    }
    return digits_seen;
}

// How PaddedNumberSteps finds a number's digits and their value.
struct PaddedSteps {
    static constexpr auto leading_digits = neon_detail::leading_digits;
    static constexpr auto leading_zeros = neon_detail::leading_zeros;
    static constexpr auto digits_value = neon_detail::digits_value;
};

// The ReadingSteps of parse_listed_windows: four numbers at a time, two to a register where none
// has more than eight digits, else one.
using ReadingSteps =
    FoursReadingSteps<neon_detail::classify, neon_detail::plain_value, convert_four_short, convert_four, convert_four_long>;

}  // namespace neon_detail

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_padded does.
STACKSCAN_NEON inline std::size_t parse_plain_neon(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_padded<neon_detail::ReadingSteps, neon_detail::PaddedSteps>(pos, end, out, wanted);
}

}  // namespace stackscan
