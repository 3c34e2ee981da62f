// Unit tests of stackscan's answering: every path gives each position the nearest strictly
// greater value to its right, or -1, as a plain stack of positions does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "stackscan/cpu_paths.hpp"
#include "oracles.hpp"
#include "stackscan_every_path.hpp"

namespace {

using testing_support::Answering;

std::vector<std::int32_t> scanned(std::vector<std::int32_t> values, const stackscan::PathSet& paths)
{
    const std::size_t count = values.size();
    values.resize(count + stackscan::answer_padding, 12345);  // the room past the values, not yet cleared
    EXPECT_TRUE(paths.answer(values.data(), count));
    values.resize(count);
    return values;
}

TEST_P(Answering, AnswersTheEdgeCases)
{
    constexpr std::int32_t min = INT32_MIN;
    constexpr std::int32_t max = INT32_MAX;
    const std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> cases = {
        {{}, {}},
        {{7}, {-1}},
        {{4, 1, 3, 2, 5, 5}, {5, 3, 5, 5, -1, -1}},
        {{2, 2, 3}, {3, 3, -1}},
        {{3, 3}, {-1, -1}},
        {{1, 2, 3, 4}, {2, 3, 4, -1}},
        {{5, 4, 3, 2, 1, 6}, {6, 6, 6, 6, 6, -1}},
        {{-5, -1}, {-1, -1}},
        {{0, -1, -1, 0}, {-1, 0, 0, -1}},
        {{min, max}, {max, -1}},
        {{max, min, max}, {-1, max, -1}},
        {{min}, {-1}},
        {{5, min, min}, {-1, -1, -1}},
    };
    for (const auto& [values, answers] : cases)
        EXPECT_EQ(scanned(values, GetParam()), answers);
    // The smallest value with nothing greater after it, where the room past the values lies in
    // its reach or in the rest of the next group: last of every count up to a few groups, after
    // smaller and equal values.
    for (std::size_t count = 1; count <= 3 * stackscan::widest_group + 1; ++count) {
        for (const std::int32_t before : {min, 0}) {
            std::vector<std::int32_t> values(count, before);
            values.back() = min;
            EXPECT_EQ(scanned(values, GetParam()), oracles::next_greater_by_definition(values))
                << count << " values, " << before << " before the last";
        }
    }
}

TEST_P(Answering, MatchesTheDefinitionOnRandomInputs)
{
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 400; ++trial) {
        // Narrow ranges make many ties and long runs; wide ones make distinct values. Lengths
        // past a few groups of 16 reach answers that come from far, through the stack.
        const std::int32_t spread = std::array{2, 5, 50, INT32_MAX}[static_cast<std::size_t>(trial % 4)];
        std::uniform_int_distribution<std::int32_t> value(-spread, spread);
        std::vector<std::int32_t> values(random() % 200);
        for (std::int32_t& v : values)
            v = value(random);
        // Some falling runs, which no reach answers.
        if (trial % 3 == 0 && !values.empty())
            std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(random() % values.size()),
                      std::greater<>());
        ASSERT_EQ(scanned(values, GetParam()), oracles::next_greater_by_definition(values)) << "trial " << trial;
    }
}

// Falling runs, whose groups wait whole, broken by one rise at each place in and across
// groups: above every waiting value, equal to the value some steps back, or just above it;
// strictly falling and falling in steps of equal values.
TEST_P(Answering, AnswersFallingRunsBrokenAnywhere)
{
    // Past the first groups, each group of a falling run is taken whole while the values keep
    // falling through the next reach: a rise anywhere in the first five reaches, from just
    // before a waiting value to two reaches and more back, must break that.
    constexpr std::size_t reach = stackscan::widest_group;  // no path's reach is wider
    for (const std::size_t equal_steps : {1u, 3u}) {
        for (std::size_t at = 0; at < 5 * reach; ++at) {
            for (std::size_t back = 0; back <= 2 * reach + 2; ++back) {
                for (const std::int32_t above : {0, 1}) {
                    std::vector<std::int32_t> values(6 * reach + 5);
                    for (std::size_t k = 0; k < values.size(); ++k)
                        values[k] = 1000 - 2 * static_cast<std::int32_t>(k / equal_steps);
                    values[at] = back == 0 || at < back ? 2000 : values[at - back] + above;
                    ASSERT_EQ(scanned(values, GetParam()), oracles::next_greater_by_definition(values))
                        << "rise at " << at << " to " << back << " back + " << above << ", steps of "
                        << equal_steps;
                }
            }
        }
    }
}

// A position that finds no greater value in its reach looks on through the rest of the next
// group before it waits: its answer exactly at the reach's edge, just past it, anywhere in the
// rest of that group, at its end or after it, from every place of a group; with values equal to
// the waiting one in between, which are not greater, and a second position waiting inside the
// first one's span, which the same answer or one before it must find.
TEST_P(Answering, AnswersWaitingPositionsFromJustPastTheirReach)
{
    constexpr std::size_t reach = stackscan::widest_group;  // no path's reach is wider
    for (std::size_t at = 0; at < 2 * reach; ++at) {
        for (std::size_t distance = 1; distance < 3 * reach + 2; ++distance) {
            for (const int between : {0, 1, 2}) {
                std::vector<std::int32_t> values(at + distance + 3, 0);
                values[at] = 100;
                values[at + distance] = 101;
                const std::size_t inside = at + distance / 2;
                if (between == 1 && inside > at)
                    values[inside] = 100;  // a tie, not an answer
                if (between == 2 && inside > at)
                    values[inside] = 99;  // waits too, for the same answer
                ASSERT_EQ(scanned(values, GetParam()), oracles::next_greater_by_definition(values))
                    << "waiting at " << at << ", answered " << distance << " later, between " << between;
            }
        }
    }
}

// Two greater values in one reach, at every pair of distances from every place of a group, the
// nearer one the smaller: it answers, wherever in the reach, or in which part of it, either
// lies, as where a reach is worked in parts and the nearest part's answer must win.
TEST_P(Answering, AnswersWithTheNearerOfTwoGreaterValues)
{
    constexpr std::size_t reach = stackscan::widest_group;  // no path's reach is wider
    for (std::size_t at = 0; at < reach; ++at) {
        for (std::size_t nearer = 1; nearer <= reach; ++nearer) {
            for (std::size_t farther = nearer + 1; farther <= reach + 1; ++farther) {
                std::vector<std::int32_t> values(at + farther + 2, 0);
                values[at] = 100;
                values[at + nearer] = 101;
                values[at + farther] = 102;
                ASSERT_EQ(scanned(values, GetParam()), oracles::next_greater_by_definition(values))
                    << "at " << at << ", greater values " << nearer << " and " << farther << " later";
            }
        }
    }
}

// Values where many positions wait apart from each other, which the waiting runs must hold,
// at counts around each power of two where the sizes of their storage change.
std::vector<std::int32_t> waiting_apart(std::size_t count, std::size_t shape, std::mt19937& random)
{
    std::vector<std::int32_t> values(count);
    for (std::size_t k = 0; k < count; ++k) {
        const auto falling = static_cast<std::int32_t>(count - k);
        switch (shape) {
        case 0:  // every 2nd, 3rd and 17th position waits to the end, the rest are answered
        case 1:
        case 2: {
            const std::size_t every = std::array<std::size_t, 3>{2, 3, 17}[shape];
            values[k] = k % every == 0 ? falling : 0;
            break;
        }
        default:  // a falling run with random dips, which wait but for the next value
            values[k] = random() % 4 == 0 ? falling - static_cast<std::int32_t>(random() % 3) - 1 : falling;
            break;
        }
    }
    return values;
}

TEST_P(Answering, AnswersWhenManyPositionsWaitApart)
{
    std::mt19937 random(15);
    std::vector<std::size_t> counts = {524'289, 600'001, 1'048'593};
    for (std::size_t power = 4; power <= 20; ++power)
        for (const std::size_t above : {0u, 1u, 2u, 18u})
            counts.push_back((std::size_t{1} << power) + above - 1);
    for (const std::size_t count : counts) {
        for (std::size_t shape = 0; shape < 4; ++shape) {
            const std::vector<std::int32_t> values = waiting_apart(count, shape, random);
            ASSERT_EQ(scanned(values, GetParam()), oracles::next_greater_by_stack(values))
                << count << " values of shape " << shape;
        }
    }
}

}  // namespace
