// Bytes moved as the words of the digit arithmetic, whose lowest byte is the first in memory,
// on a machine of either byte order: where it is little-endian, as on x86, arm, RISC-V,
// mips*el and ppc64el, a plain load or store; where it is big-endian, as on s390x, the bytes
// reversed as they move, which such a machine does in the load or store itself (s390x's
// load and store reversed).
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace stackscan {

template <std::unsigned_integral Word>
constexpr Word little_endian(Word word)
{
    if constexpr (std::endian::native == std::endian::little || sizeof(Word) == 1) {
        return word;
    } else if constexpr (sizeof(Word) == 2) {
        return __builtin_bswap16(word);
    } else if constexpr (sizeof(Word) == 4) {
        return __builtin_bswap32(word);
    } else {
        static_assert(sizeof(Word) == 8);
        return __builtin_bswap64(word);
    }
}

// The bytes from p on as a word, the first in its lowest byte.
template <std::unsigned_integral Word>
inline Word load_little_endian(const void* p)
{
    Word word = 0;
    std::memcpy(&word, p, sizeof word);
    return little_endian(word);
}

// Writes the word's bytes from p on, its lowest byte first.
template <std::unsigned_integral Word>
inline void store_little_endian(void* p, Word word)
{
    word = little_endian(word);
    std::memcpy(p, &word, sizeof word);
}

}  // namespace stackscan
