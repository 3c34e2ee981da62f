// Eight decimal digits at a time in one 64-bit register, both ways: digits to their value when
// reading, and a value to its digits when writing.
#pragma once

#include <bit>
#include <cstdint>

namespace stackscan {

// The digits sit one to a byte, the first in the lowest byte, as a little-endian load or store
// of the text puts them.
static_assert(std::endian::native == std::endian::little, "the digits are read and written as little-endian words");

inline constexpr std::uint64_t powers_of_ten[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000,
};

// The value of eight decimal digits, given as eight bytes of 0 to 9 with the first digit in the
// lowest byte: pairs of digits, then pairs of pairs, combined by multiplication in one register.
inline std::uint64_t eight_digits_value(std::uint64_t digits)
{
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t pair_mask = 0x000000FF000000FF;
    constexpr std::uint64_t high_pairs = 100 + (1000000ULL << 32);
    constexpr std::uint64_t low_pairs = 1 + (10000ULL << 32);
    return ((digits & pair_mask) * high_pairs + ((digits >> 16) & pair_mask) * low_pairs) >> 32;
}

// The eight decimal digits of a value below 10^8, leading zeros included, as eight bytes of
// 0 to 9 with the first digit in the lowest byte. Each step splits every lane of the register
// in two at once, with division by multiplication: 8 digits into two lanes of 4, each of
// those into two lanes of 2, and each of those into two bytes of 1.
inline std::uint64_t eight_digits(std::uint32_t value)
{
    const std::uint64_t fours = value / 10000 + (std::uint64_t{value % 10000} << 32);
    // x * 5243 >> 19 is x / 100 for x below 10^4; the mask keeps each lane's own quotient.
    const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;
    const std::uint64_t twos = hundreds + ((fours - hundreds * 100) << 16);
    // x * 103 >> 10 is x / 10 for x below 100.
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F;
    return tens + ((twos - tens * 10) << 8);
}

}  // namespace stackscan
