// Unit tests of stackscan's formatting: every path prints the answers as "%d " does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "stackscan/cpu_paths.hpp"
#include "stackscan/formatting.hpp"
#include "stackscan_every_path.hpp"

namespace {

using testing_support::Formatting;

// The answers written by the path's formatter into a heap block of exactly the size its
// contract asks for, where AddressSanitizer sees a write past it.
std::string formatted(const stackscan::PathSet& paths, const std::int32_t* answers, std::size_t count)
{
    const std::size_t room = count * stackscan::max_answer_length + stackscan::format_padding;
    const auto block = std::make_unique<char[]>(room);
    const char* const end = paths.format(block.get(), answers, count);
    return std::string(block.get(), static_cast<std::size_t>(end - block.get()));
}

TEST_P(Formatting, FormatsAsPrintfPercentDBlank)
{
    // Eight of the longest answers, whose text fills the room the contract gives for eight
    // answers: a formatter that writes past it writes past the block of eight. Then, in each
    // place of eight answers that a formatter may write together, among answers of at most
    // four digits, of five to eight and of nine or ten: the least value, which no answer can
    // be, whose magnitude does not fit a signed lane; and the values on either side of 10^4
    // and 10^8, by which a formatter may sort eight answers into shorter and longer ones.
    std::vector<std::int32_t> answers;
    for (std::int32_t k = 0; k < 8; ++k)
        answers.push_back(INT32_MIN + 12345 * k);
    for (const std::int32_t others : {1, 12345, 123456789}) {
        for (const std::int32_t odd_one : {INT32_MIN, 9999, -10000, 99999999, -99999999, 100000000, -100000000}) {
            for (std::size_t place = 0; place < 8; ++place) {
                for (std::size_t k = 0; k < 8; ++k)
                    answers.push_back(k == place ? odd_one : others * static_cast<std::int32_t>(k + 1));
            }
        }
    }
    answers.insert(answers.end(), {0,        -1,        9,         10,         -10,
                                         99999999, 100000000, -99999999, -100000000, 999999999,
                                         1000000000, INT32_MAX, INT32_MIN, INT32_MIN + 1,
                                         // a run of short ones, and a long one among them
                                         -1, 9999, -9999, 0, 42, -42, 1, -1, 5, 10000, 7});
    // Runs of -1, as where values fall, of every length around eight and at every alignment.
    for (int run = 1; run <= 18; ++run) {
        answers.insert(answers.end(), static_cast<std::size_t>(run), -1);
        answers.push_back(run);
    }
    // Every length and sign, from values of random magnitude, after eights of short ones of
    // every length and sign, as where values are small.
    std::mt19937 random(7);
    for (int k = 0; k < 20000; ++k) {
        const auto below = std::array<std::uint32_t, 4>{10, 100, 1000, 10000}[random() % 4];
        answers.push_back(static_cast<std::int32_t>(random() % below) * (random() % 2 ? 1 : -1));
    }
    for (int k = 0; k < 100000; ++k)
        answers.push_back(static_cast<std::int32_t>(random() >> (random() % 32)) * (k % 2 ? 1 : -1));
    // Around each multiple of a power of ten by 1 to 99, and at the top of the range, where
    // digits made in fixed point are the first to come out wrong when the point has too few
    // bits.
    for (std::int64_t power = 1; power <= 1000000000; power *= 10)
        for (std::int64_t multiple = power; multiple < 100 * power && multiple <= INT32_MAX; multiple += power)
            for (std::int64_t value = multiple - 2; value <= std::min<std::int64_t>(multiple + 2, INT32_MAX); ++value)
                answers.insert(answers.end(), {static_cast<std::int32_t>(value), static_cast<std::int32_t>(-value)});
    for (std::int32_t below = 0; below < 1000; ++below)
        answers.insert(answers.end(), {INT32_MAX - below, INT32_MIN + below});
    // Around each power of two, where a count of digits from a binary exponent changes, and
    // where rounding to fewer bits may carry a value up to the power.
    for (int bit = 1; bit < 31; ++bit) {
        const std::int64_t power = std::int64_t{1} << bit;
        for (std::int64_t value = std::max<std::int64_t>(0, power - 300); value <= power + 2; ++value)
            answers.insert(answers.end(), {static_cast<std::int32_t>(value), static_cast<std::int32_t>(-value)});
    }
    std::string expected;
    std::vector<std::size_t> expected_ends = {0};  // the length of the first k answers' text
    for (const std::int32_t answer : answers) {
        char text[32];
        std::snprintf(text, sizeof text, "%d ", answer);
        expected += text;
        expected_ends.push_back(expected.size());
    }
    // Every count through the cases above, then all at once.
    for (std::size_t count = 0; count <= 400; ++count)
        ASSERT_EQ(formatted(GetParam(), answers.data(), count), expected.substr(0, expected_ends[count])) << count << " answers";
    // All at once, compared answer by answer, so that a failure names the first one that
    // differs rather than printing two texts of a megabyte.
    const std::string all = formatted(GetParam(), answers.data(), answers.size());
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const std::size_t length = expected_ends[k + 1] - expected_ends[k];
        ASSERT_EQ(all.substr(expected_ends[k], length), expected.substr(expected_ends[k], length))
            << "answer " << k << " of " << answers.size() << ", " << answers[k];
    }
    ASSERT_EQ(all.size(), expected.size());
}

}  // namespace
