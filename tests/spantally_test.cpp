// Unit tests of the span tally, compiled once with optimisation and once without.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "spantally_cases.hpp"
#include "tally.hpp"

namespace {

// The same conversion as "%f": text to the nearest 32-bit real.
void parse_pairs(const char* text, spantally::Pairs& pairs)
{
    // strtof wants a char** for its end pointer, hence the cast; the text is never written. Each
    // call starts where the previous one stopped and skips leading whitespace, so the pairs fill
    // in reading order and text after the tenth value is ignored.
    char* end = const_cast<char*>(text);
    for (auto& pair : pairs)
        for (float& value : pair)
            value = std::strtof(end, &end);
}

TEST(Tally, PrintsTheExactDigitsForEveryCase)
{
    for (const TallyCase& c : tally_cases) {
        spantally::Pairs pairs;
        parse_pairs(c.input, pairs);
        EXPECT_EQ(spantally::tally(pairs), c.printed) << c.input;
    }
}

TEST(Tally, GainCountsOnlySpansAboveOneAndCapsAtFive)
{
    const float inf = std::numeric_limits<float>::infinity();
    // A span just above 1 counts whole, not just its excess over 1, and the gain drops from nearly
    // 5 to 4 once the span reaches 5.
    const std::pair<float, float> cases[] = {
        {-inf, 0.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f},
        {std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 2.0f)}, {4.5f, 4.5f},
        {std::nextafter(5.0f, 0.0f), std::nextafter(5.0f, 0.0f)}, {5.0f, 4.0f}, {100.0f, 4.0f},
        {inf, 4.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& [span, gain] : cases)
        EXPECT_EQ(spantally::gain(span), gain) << span;
}

TEST(Tally, AdjustmentThresholdsAreInclusive)
{
    // 15 becomes 14.25, while the nearest float below it stays unchanged. At 4 the product is
    // formed in 64 bits and then narrowed.
    EXPECT_EQ(spantally::adjust(15.0f), 14.25f);
    EXPECT_EQ(spantally::adjust(std::nextafter(15.0f, 0.0f)), std::nextafter(15.0f, 0.0f));
    EXPECT_EQ(spantally::adjust(4.0f), static_cast<float>(4.0 * 1.05));
    EXPECT_EQ(spantally::adjust(std::nextafter(4.0f, 5.0f)), std::nextafter(4.0f, 5.0f));
    EXPECT_EQ(spantally::adjust(0.0f), 0.0f);
}

}  // namespace
