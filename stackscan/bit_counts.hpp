// Counts of the bits of unsigned words. A 64-bit processor counts them in an instruction or a
// few; for a 32-bit one the compiler calls its support library, through the procedure linkage
// table, a few dozen instructions a count and on the hottest loops of the reader. There the
// counts are made in line instead: arm has an instruction for the trailing zeros of 32 bits
// (rbit, clz), a 64-bit word is counted a half at a time, and the set bits are added up a few
// at a time in the word itself.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace stackscan {

inline constexpr bool words_are_32_bits = sizeof(void*) == 4;

// The count of zeros below the lowest set bit: the word's width for 0.
template <std::unsigned_integral Word>
constexpr int trailing_zeros(Word word)
{
    if constexpr (words_are_32_bits && sizeof(Word) == 8) {
        const auto low = static_cast<std::uint32_t>(word);
        const auto high = static_cast<std::uint32_t>(word >> 32);
        return low != 0 ? std::countr_zero(low) : 32 + std::countr_zero(high);
    } else {
        return std::countr_zero(word);
    }
}

template <std::unsigned_integral Word>
constexpr int trailing_ones(Word word)
{
    return trailing_zeros(static_cast<Word>(~word));
}

// The count of set bits of 32 bits: pairs, then fours, then bytes added up in place, and the
// bytes summed by one multiplication into the top byte.
constexpr int set_bits_in_place(std::uint32_t word)
{
    word -= (word >> 1) & 0x55555555;
    word = (word & 0x33333333) + ((word >> 2) & 0x33333333);
    word = (word + (word >> 4)) & 0x0F0F0F0F;
    return static_cast<int>((word * 0x01010101) >> 24);
}

template <std::unsigned_integral Word>
constexpr int set_bits(Word word)
{
    if constexpr (!words_are_32_bits) {
        return std::popcount(word);
    } else if constexpr (sizeof(Word) == 8) {
        return set_bits_in_place(static_cast<std::uint32_t>(word)) + set_bits_in_place(static_cast<std::uint32_t>(word >> 32));
    } else {
        return set_bits_in_place(word);
    }
}

}  // namespace stackscan
