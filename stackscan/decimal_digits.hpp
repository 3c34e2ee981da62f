// Decimal digits in 64-bit words, as the portable reader and the exact reader read them:
// eight bytes of text loaded at once, the digits among them found, and up to eight digits
// turned into their value at once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "stackscan/bit_counts.hpp"
#include "stackscan/powers_of_ten.hpp"

namespace stackscan {

// The digits sit one to a byte, the first in the lowest byte, as a little-endian load or store
// of the text puts them.
static_assert(std::endian::native == std::endian::little, "the digits are read and written as little-endian words");

// The value of four decimal digits, given as four bytes of 0 to 9 with the first digit in the
// lowest byte: pairs of digits, then the two pairs, combined by multiplication in 32 bits.
inline std::uint32_t four_digits_value(std::uint32_t digits)
{
    digits = digits * 10 + (digits >> 8);
    return ((digits & 0x00FF00FF) * (1 + (100 << 16))) >> 16;
}

// The value of eight decimal digits, given as eight bytes of 0 to 9 with the first digit in the
// lowest byte: pairs of digits, then pairs of pairs, combined by multiplication in one register.
// Where words are 32 bits, a 64-bit multiplication takes several instructions, and each half
// is worked on its own.
inline std::uint64_t eight_digits_value(std::uint64_t digits)
{
    if constexpr (words_are_32_bits)
        return four_digits_value(static_cast<std::uint32_t>(digits)) * 10000 +
               four_digits_value(static_cast<std::uint32_t>(digits >> 32));
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t pair_mask = 0x000000FF000000FF;
    constexpr std::uint64_t high_pairs = 100 + (1000000ULL << 32);
    constexpr std::uint64_t low_pairs = 1 + (10000ULL << 32);
    return ((digits & pair_mask) * high_pairs + ((digits >> 16) & pair_mask) * low_pairs) >> 32;
}

// A one in each of eight bytes: times a byte, that byte in each.
inline constexpr std::uint64_t each_byte = 0x0101010101010101;

// Eight bytes from p on, the first in the lowest byte, each digit turned into 0 to 9.
inline std::uint64_t load_digits(const char* p)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes ^ (each_byte * '0');
}

// The bytes among eight loaded ones (or four, in a 32-bit word) that were not digits, as the
// high nibble of each set. A digit byte became 0 to 9; any other has its high nibble set, or a
// low nibble above 9, which adding 6 carries into the high nibble.
template <class Word>
inline Word non_digits(Word loaded)
{
    constexpr auto each = static_cast<Word>(each_byte);
    return (loaded | ((loaded & (each * 0x0F)) + each * 6)) & (each * 0xF0);
}

// How many of the eight loaded bytes, from the first on, were digits.
inline int leading_digits(std::uint64_t loaded)
{
    const std::uint64_t found = non_digits(loaded);
    return found == 0 ? 8 : countr_zero(found) / 8;
}

// Whether the first `count` loaded digits, from 0 to 8, are all zeros: shifted as in value_of.
inline bool zeros_first(std::uint64_t loaded, int count)
{
    const int half_shift = 4 * (8 - count);
    return ((loaded << half_shift) << half_shift) == 0;
}

// The value of the sixteen digits from p on.
inline std::uint64_t sixteen_digits_value(const char* p)
{
    return eight_digits_value(load_digits(p)) * 100000000 + eight_digits_value(load_digits(p + 8));
}

// The value of the first `count` loaded digits, from 0 to 8. Shifting them to the top bytes
// leaves zeros in front of them; the shift is split in two halves so that count 0 shifts
// them all out. Where words are 32 bits, a shift of 64 by a variable takes eight instructions:
// there the half holding the last digit is shifted alone, and the low half's value, where the
// digits run into the high one, is scaled by the power of ten of those past it.
inline std::uint64_t value_of(std::uint64_t loaded, int count)
{
    if constexpr (words_are_32_bits) {
        const auto low = static_cast<std::uint32_t>(loaded);
        const bool in_both = count > 4;
        const std::uint32_t last_half = in_both ? static_cast<std::uint32_t>(loaded >> 32) : low;
        const int in_last_half = in_both ? count - 4 : count;
        const int half_shift = 4 * (4 - in_last_half);
        const std::uint32_t first_four = in_both ? four_digits_value(low) : 0;
        return first_four * static_cast<std::uint32_t>(powers_of_ten[in_last_half]) +
               four_digits_value((last_half << half_shift) << half_shift);
    }
    const int half_shift = 4 * (8 - count);
    return eight_digits_value((loaded << half_shift) << half_shift);
}

}  // namespace stackscan
