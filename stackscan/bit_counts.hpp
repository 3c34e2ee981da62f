// Counts of the bits of unsigned words, as countr_zero, countr_one, popcount and bit_width. A
// 64-bit processor counts them in an instruction or a few, and there these are std's own. For a
// 32-bit one the compiler calls its support library, through the procedure linkage table, a
// few dozen instructions a count and on the hottest loops of the reader; there the counts are
// made in line instead: arm has an instruction for the trailing zeros of 32 bits (rbit, clz),
// a 64-bit word is counted a half at a time, and set bits are added up in the word itself.
// A processor with no instruction for zeros at all (base RISC-V) finds them by a multiplication
// and a table. The code calls them unqualified, from within namespace stackscan.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

#include "stackscan/platform.hpp"

namespace stackscan {

#if defined(STACKSCAN_32_BIT_WORDS)
inline constexpr bool words_are_32_bits = true;
#else
inline constexpr bool words_are_32_bits = false;
#endif

#if defined(STACKSCAN_NO_ZERO_COUNTS)

// The lowest set bit of a word alone, times this de Bruijn sequence, puts in the top six bits a
// number that no other bit puts there, which the table turns back into the bit's place.
inline constexpr std::uint64_t de_bruijn_64 = 0x03F79D71B4CB0A89;
inline constexpr auto place_by_top_bits = [] {
    std::array<std::uint8_t, 64> places{};
    for (unsigned place = 0; place < 64; ++place)
        places[(de_bruijn_64 << place) >> 58] = static_cast<std::uint8_t>(place);
    return places;
}();

template <std::unsigned_integral Word>
constexpr int countr_zero(Word word)
{
    const std::uint64_t wide = word;
    return wide == 0 ? std::numeric_limits<Word>::digits : place_by_top_bits[((wide & (0 - wide)) * de_bruijn_64) >> 58];
}

template <std::unsigned_integral Word>
constexpr int countr_one(Word word)
{
    return countr_zero(static_cast<Word>(~word));
}

// One more than the place of the highest set bit, 0 for 0: every bit below it set, then the
// highest alone, which countr_zero places.
constexpr int bit_width(std::uint32_t word)
{
    std::uint64_t below = word;
    for (int shift = 1; shift < 32; shift *= 2)
        below |= below >> shift;
    return word == 0 ? 0 : countr_zero(below - (below >> 1)) + 1;
}

#else

using std::bit_width;
using std::countr_one;
using std::countr_zero;

#endif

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
