// Unit tests of the words stackscan moves to and from the text at any address, which each
// processor moves its own way: in one instruction, from the aligned words that hold them, or
// byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "stackscan/byte_order.hpp"

namespace {

// 64 bytes, none alike, within aligned words of their own.
struct alignas(8) Bytes {
    std::array<unsigned char, 64> at{};
};

Bytes distinct_bytes()
{
    Bytes bytes;
    for (std::size_t k = 0; k < bytes.at.size(); ++k)
        bytes.at[k] = static_cast<unsigned char>(0xA5 ^ (37 * k));
    return bytes;
}

template <class Word>
void loads_and_stores_at_every_address()
{
    const Bytes bytes = distinct_bytes();
    for (std::size_t offset = 0; offset + sizeof(Word) <= bytes.at.size(); ++offset) {
        SCOPED_TRACE(offset);
        Word expected = 0;  // by the definition: the first byte lowest
        for (std::size_t k = 0; k < sizeof(Word); ++k)
            expected |= static_cast<Word>(Word{bytes.at[offset + k]} << (8 * k));
        EXPECT_EQ(stackscan::load_little_endian<Word>(bytes.at.data() + offset), expected);

        Bytes stored;
        stored.at.fill(0xEE);
        stackscan::store_little_endian(stored.at.data() + offset, expected);
        for (std::size_t k = 0; k < stored.at.size(); ++k) {
            const bool in_word = k >= offset && k < offset + sizeof(Word);
            EXPECT_EQ(stored.at[k], in_word ? bytes.at[k] : 0xEE) << "byte " << k;
        }
    }
}

TEST(ByteOrder, LoadsAndStoresWordsAtEveryAddress)
{
    loads_and_stores_at_every_address<std::uint16_t>();
    loads_and_stores_at_every_address<std::uint32_t>();
    loads_and_stores_at_every_address<std::uint64_t>();
}

}  // namespace
