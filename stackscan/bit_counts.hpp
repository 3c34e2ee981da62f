// Counts of the bits of unsigned words, as countr_zero, countr_one and popcount. A 64-bit
// processor counts them in an instruction or a few, and there these are std's own. For a
// 32-bit one the compiler calls its support library, through the procedure linkage table, a
// few dozen instructions a count and on the hottest loops of the reader; there the counts are
// made in line instead: arm has an instruction for the trailing zeros of 32 bits (rbit, clz),
// a 64-bit word is counted a half at a time, and set bits are added up in the word itself.
// The code calls them unqualified, from within namespace stackscan.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "stackscan/platform.hpp"

namespace stackscan {

#if defined(STACKSCAN_32_BIT_WORDS)
inline constexpr bool words_are_32_bits = true;
#else
inline constexpr bool words_are_32_bits = false;
#endif

using std::countr_one;
using std::countr_zero;

#if defined(STACKSCAN_32_BIT_WORDS)

constexpr int countr_zero(std::uint64_t word)
{
    const auto low = static_cast<std::uint32_t>(word);
    const auto high = static_cast<std::uint32_t>(word >> 32);
    return low != 0 ? std::countr_zero(low) : 32 + std::countr_zero(high);
}

constexpr int countr_one(std::uint64_t word) { return countr_zero(~word); }

// The count of set bits of 32 bits: pairs, then fours, then bytes added up in place, and the
// bytes summed by one multiplication into the top byte.
constexpr int popcount(std::uint32_t word)
{
    word -= (word >> 1) & 0x55555555;
    word = (word & 0x33333333) + ((word >> 2) & 0x33333333);
    word = (word + (word >> 4)) & 0x0F0F0F0F;
    return static_cast<int>((word * 0x01010101) >> 24);
}

constexpr int popcount(std::uint64_t word)
{
    return popcount(static_cast<std::uint32_t>(word)) + popcount(static_cast<std::uint32_t>(word >> 32));
}

// The set bits of each byte value, looked up in one load where the sum above takes a dozen
// instructions: the listing of a dense window counts every byte of its masks.
inline constexpr auto byte_popcounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned byte = 0; byte < 256; ++byte)
        counts[byte] = static_cast<std::uint8_t>(popcount(std::uint32_t{byte}));
    return counts;
}();

constexpr int popcount(std::uint8_t word) { return byte_popcounts[word]; }

#else

using std::popcount;

#endif

}  // namespace stackscan
