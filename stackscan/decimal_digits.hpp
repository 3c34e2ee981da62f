// Decimal digits in 64-bit registers: eight digits to their value at once when reading, and
// the powers of ten.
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

}  // namespace stackscan
