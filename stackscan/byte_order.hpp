// Bytes moved as the words of the digit arithmetic, whose lowest byte is the first in memory,
// on a machine of either byte order, from and to any address: where the machine is
// little-endian, as on x86, arm, RISC-V, mips*el and ppc64el, the bytes as they lie; where it
// is big-endian, as on s390x, reversed as they move, which such a machine does in the load or
// store itself (s390x's load and store reversed). Where the processor moves words only at
// aligned addresses (platform.hpp), in the form that is quickest there.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stackscan/platform.hpp"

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

namespace byte_order_detail {

// The word whose bytes, the first lowest, lie from p on, or-ed together one at a time, in
// words of the processor's own size.
template <std::unsigned_integral Word>
inline Word load_by_bytes(const unsigned char* p)
{
    if constexpr (sizeof(Word) > sizeof(std::uintptr_t)) {
        static_assert(sizeof(Word) == 8 && sizeof(std::uintptr_t) == 4);
        return Word{load_by_bytes<std::uint32_t>(p)} | Word{load_by_bytes<std::uint32_t>(p + 4)} << 32;
    } else {
        Word word = 0;
#pragma GCC unroll 8
        for (std::size_t k = 0; k < sizeof word; ++k)
            word |= static_cast<Word>(Word{p[k]} << (8 * k));
        return word;
    }
}

// The word whose bytes, the first lowest, lie from p on, from the aligned words that hold its
// first and its last byte (the same one where p is aligned), shifted together. It loads up to
// sizeof(Word) - 1 bytes on either side of the word's own, which lie in those aligned words
// and so on the word's pages.
template <std::unsigned_integral Word>
inline Word load_from_aligned_words(const unsigned char* p)
{
    constexpr std::size_t size = sizeof(Word);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(p) % size;
    const unsigned char* const first_word = p - misalignment;
    const unsigned char* const last_word = first_word + size * (misalignment != 0);
    Word low = 0;
    Word high = 0;
    std::memcpy(&low, __builtin_assume_aligned(first_word, size), size);
    std::memcpy(&high, __builtin_assume_aligned(last_word, size), size);
    low = little_endian(low);
    high = little_endian(high);
    // high shifted in two steps, so that no shift is by the word's whole width where p is aligned.
    const auto shift = static_cast<unsigned>(8 * misalignment);
    return static_cast<Word>(low >> shift | (high << 1) << (8 * size - 1 - shift));
}

}  // namespace byte_order_detail

// The bytes from p on as a word, the first in its lowest byte.
template <std::unsigned_integral Word>
inline Word load_little_endian(const void* p)
{
#if defined(STACKSCAN_UNALIGNED_FROM_ALIGNED_WORDS)
    return byte_order_detail::load_from_aligned_words<Word>(static_cast<const unsigned char*>(p));
#elif defined(STACKSCAN_UNALIGNED_BY_BYTES)
    return byte_order_detail::load_by_bytes<Word>(static_cast<const unsigned char*>(p));
#else
    Word word = 0;
    std::memcpy(&word, p, sizeof word);
    return little_endian(word);
#endif
}

// Writes the word's bytes from p on, its lowest byte first.
template <std::unsigned_integral Word>
inline void store_little_endian(void* p, Word word)
{
#if defined(STACKSCAN_ALIGNED_WORDS_ONLY)
    auto* const bytes = static_cast<unsigned char*>(p);
#pragma GCC unroll 8
    for (std::size_t k = 0; k < sizeof word; ++k)
        bytes[k] = static_cast<unsigned char>(word >> (8 * k));
#else
    word = little_endian(word);
    std::memcpy(p, &word, sizeof word);
#endif
}

namespace byte_order_detail {

// The text's bytes stored one at a time, each a constant: out of line, so that the constants
// take no registers in the loops it is called from.
template <const auto& text>
[[gnu::noinline]] void store_text_by_bytes(char* p)
{
#pragma GCC unroll 64
    for (std::size_t k = 0; k < text.size(); ++k)
        p[k] = text[k];
}

}  // namespace byte_order_detail

// Stores a constant text, an array of chars, at p, at any address: where the processor moves
// words only at aligned addresses, a byte at a time, as memcpy would too, but with none of its
// bookkeeping for any length and alignment.
template <const auto& text>
[[gnu::always_inline]] inline void store_text(void* p)
{
#if defined(STACKSCAN_ALIGNED_WORDS_ONLY)
    byte_order_detail::store_text_by_bytes<text>(static_cast<char*>(p));
#else
    std::memcpy(p, text.data(), text.size());
#endif
}

}  // namespace stackscan
