// Unit tests of stackscan's counts of bits, which each processor makes its own way: std's,
// in halves of 32 bits, or by a multiplication and a table where no instruction counts zeros.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "stackscan/bit_counts.hpp"

namespace {

// The counts by their definitions, a bit at a time.
template <class Word>
int trailing_zeros_by_definition(Word word)
{
    int count = 0;
    while (count < 8 * static_cast<int>(sizeof(Word)) && ((word >> count) & 1) == 0)
        ++count;
    return count;
}

int width_by_definition(std::uint32_t word)
{
    int width = 0;
    while (width < 32 && (word >> width) != 0)
        ++width;
    return width;
}

// Zero, every single bit, every run of ones from the lowest bit and from each bit to the top,
// and random words.
std::vector<std::uint64_t> words()
{
    std::vector<std::uint64_t> words = {0, ~std::uint64_t{0}};
    for (int bit = 0; bit < 64; ++bit) {
        words.push_back(std::uint64_t{1} << bit);
        words.push_back((std::uint64_t{1} << bit) - 1);
        words.push_back(~std::uint64_t{0} << bit);
    }
    std::mt19937_64 random(20270105);
    for (int k = 0; k < 2000; ++k)
        words.push_back(random() >> (random() % 64));
    return words;
}

TEST(BitCounts, CountAsTheirDefinitionsSay)
{
    using stackscan::bit_width;
    using stackscan::countr_one;
    using stackscan::countr_zero;
    for (const std::uint64_t word : words()) {
        SCOPED_TRACE(word);
        const auto half = static_cast<std::uint32_t>(word);
        EXPECT_EQ(countr_zero(word), trailing_zeros_by_definition(word));
        EXPECT_EQ(countr_one(word), trailing_zeros_by_definition(~word));
        EXPECT_EQ(countr_zero(half), trailing_zeros_by_definition(half));
        EXPECT_EQ(countr_one(half), trailing_zeros_by_definition(static_cast<std::uint32_t>(~half)));
        EXPECT_EQ(static_cast<int>(bit_width(half)), width_by_definition(half));
    }
}

}  // namespace
