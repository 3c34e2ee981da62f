// Unit tests of the stackscan reader: what every path reads is what "%d" reads, and each
// parser keeps to its contract.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "stackscan/exact_reader.hpp"
#include "stackscan/cpu_paths.hpp"
#include "stackscan/plain_number.hpp"
#include "oracles.hpp"
#include "read_outcomes.hpp"
#include "stackscan_every_path.hpp"

// The vector paths' listing of a window's bits, compiled for the build's own target, as each
// path compiles it for its own.
namespace stackscan::listing {
#include "stackscan/generic/halves_reading.hpp"
#include "stackscan/generic/listed_reading.hpp"
}  // namespace stackscan::listing

namespace {

using stackscan::ReadStatus;
using testing_support::Reading;

// Hands out a text in chunks of at most `chunk` bytes, then the end of input (or an error),
// and counts how often it was asked.
struct ChunkedText {
    const std::string* text;
    std::size_t chunk;
    int error = 0;
    std::size_t* offset;
    int* calls;

    std::ptrdiff_t operator()(char* dst, std::size_t capacity)
    {
        ++*calls;
        const std::size_t n = std::min({chunk, capacity, text->size() - *offset});
        if (n == 0 && error != 0)
            return -error;
        std::memcpy(dst, text->data() + *offset, n);
        *offset += n;
        return static_cast<std::ptrdiff_t>(n);
    }
};

struct ValuesRead {
    std::vector<std::int32_t> values;
    ReadStatus last = ReadStatus::ok;
};

// Reads values in one call of read_values until the first status that is not ok, as the
// program reads its values.
ValuesRead read_all(const std::string& text, std::size_t chunk, std::size_t buffer_size, stackscan::PlainParser parser)
{
    std::size_t offset = 0;
    int calls = 0;
    stackscan::ExactReader reader(ChunkedText{&text, chunk, 0, &offset, &calls}, buffer_size, parser);
    // A text cannot hold more values than bytes; one more asks past its end.
    std::vector<std::int32_t> out(text.size() + 1);
    std::size_t got = 0;
    ValuesRead reading;
    reading.last = reader.read_values(out.data(), out.size(), got);
    reading.values.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got));
    return reading;
}

// Whether the values read before the first read that is not ok, and that read's outcome, are
// the oracle's.
testing::AssertionResult read_as_percent_d(const std::string& text, const ValuesRead& reading)
{
    const oracles::Reading expected = oracles::read_until_not_ok(text);
    if (reading.values != expected.values)
        return testing::AssertionFailure() << "read " << testing::PrintToString(reading.values) << ", the oracle "
                                           << testing::PrintToString(expected.values);
    if (!testing_support::same_outcome(reading.last, expected.last))
        return testing::AssertionFailure() << "last read status " << static_cast<int>(reading.last)
                                           << ", the oracle's " << static_cast<int>(expected.last);
    return testing::AssertionSuccess();
}

struct ReaderCase {
    std::string text;
    std::vector<std::int32_t> values;  // read before `last`
    ReadStatus last;
};

const std::string zeros(5000, '0');

const ReaderCase reader_cases[] = {
    {"", {}, ReadStatus::end_of_input},
    {" \t\n\v\f\r", {}, ReadStatus::end_of_input},
    {"7", {7}, ReadStatus::end_of_input},
    {" 12\t-7\n+3\r\n0007 ", {12, -7, 3, 7}, ReadStatus::end_of_input},
    {"2147483647 -2147483648", {2147483647, -2147483648}, ReadStatus::end_of_input},
    {"-0 +0", {0, 0}, ReadStatus::end_of_input},
    {zeros + "5 -" + zeros + "1", {5, -1}, ReadStatus::end_of_input},
    {"1-2+3", {1, -2, 3}, ReadStatus::end_of_input},
    {"2147483648", {}, ReadStatus::out_of_range},
    {"-2147483649", {}, ReadStatus::out_of_range},
    {"3000000000", {}, ReadStatus::out_of_range},
    {"1 " + std::string(5000, '9'), {1}, ReadStatus::out_of_range},
    {"12x", {12}, ReadStatus::not_a_number},
    {"-", {}, ReadStatus::not_a_number},
    {"+ 1", {}, ReadStatus::not_a_number},
    {"--1", {}, ReadStatus::not_a_number},
    {"1 .5", {1}, ReadStatus::not_a_number},
    {std::string("4\0" "5", 3), {4}, ReadStatus::not_a_number},
    {"\xff", {}, ReadStatus::not_a_number},
    // The bytes on either side of the digits are not digits.
    {"2 1: 3", {2, 1}, ReadStatus::not_a_number},
    {"3 5 1:2 7", {3, 5, 1}, ReadStatus::not_a_number},
    {"1/2", {1}, ReadStatus::not_a_number},
    {"2 -200000000 -123456789", {2, -200000000, -123456789}, ReadStatus::end_of_input},
    {"0000000012 00000000013 -0000000002147483648", {12, 13, INT32_MIN}, ReadStatus::end_of_input},
    {"+-3", {}, ReadStatus::not_a_number},
    {"5 -", {5}, ReadStatus::not_a_number},
    // A sign with no digit after it, between numbers.
    {"1 + 1 ", {1}, ReadStatus::not_a_number},
    {"1 - 1 ", {1}, ReadStatus::not_a_number},
    {"10 20 30 40 50 60 + 70 80 ", {10, 20, 30, 40, 50, 60}, ReadStatus::not_a_number},
    {"10 20 30 40 50 60 70 - 80 ", {10, 20, 30, 40, 50, 60, 70}, ReadStatus::not_a_number},
};

// A value out of range at each place of a run of eight numbers, which a reader may convert
// together, four or eight at a time: after none, one or five numbers before the run.
std::vector<ReaderCase> out_of_range_in_groups()
{
    std::vector<ReaderCase> cases;
    // Past 16 digits, and past 24 and 32: a reader may convert numbers up to 16 or 32 digits
    // together, the ones before the last sixteen checked to be zeros.
    // A one first, then zeros and a four, in 17, 25, 32, 33 and 40 digits: the one lies just
    // before the last sixteen digits, the last 24, the last 32 and past them.
    const auto one_then_four = [](std::size_t digits) {
        std::string text(digits, '0');
        text.front() = '1';
        text.back() = '4';
        return text;
    };
    for (const std::string& bad : {std::string("2147483648"), std::string("-2147483649"),
                                   std::string("0000004294967296"), one_then_four(17), one_then_four(25),
                                   one_then_four(32), one_then_four(33), one_then_four(40)}) {
        for (const std::string before : {"", "0 ", "0 1 2 3 4 "}) {
            for (std::size_t place = 0; place < 8; ++place) {
                ReaderCase c{before, {}, ReadStatus::out_of_range};
                for (std::int32_t k = 0; k < static_cast<std::int32_t>(before.size() / 2); ++k)
                    c.values.push_back(k);
                for (std::size_t k = 0; k < 8; ++k) {
                    c.text += k == place ? bad : std::to_string(k + 1);
                    c.text += ' ';
                    if (k < place)
                        c.values.push_back(static_cast<std::int32_t>(k + 1));
                }
                cases.push_back(c);
            }
        }
    }
    return cases;
}

// Cases that only block-wise reading can get wrong: a number, a sign or a run of whitespace
// across the edge of a 64-byte block, a bad value just past one, a block of whitespace alone.
std::vector<ReaderCase> block_edge_cases()
{
    std::vector<ReaderCase> cases;
    for (std::size_t shift = 40; shift <= 80; ++shift) {
        const std::string blanks(shift, ' ');
        cases.push_back({blanks + "-2147483648 +12\t7\n", {INT32_MIN, 12, 7}, ReadStatus::end_of_input});
        cases.push_back({blanks + "1 x", {1}, ReadStatus::not_a_number});
        cases.push_back({blanks + "1 2147483648", {1}, ReadStatus::out_of_range});
        cases.push_back({"1" + blanks + "-", {1}, ReadStatus::not_a_number});
        cases.push_back({"9" + blanks + "2147483648", {9}, ReadStatus::out_of_range});
    }
    std::string many;
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < 300; ++k) {
        const std::int32_t value = (k % 7 == 0 ? -1 : 1) * k * k * 7919;
        many += std::to_string(value) + std::string(static_cast<std::size_t>(k % 3 + 1), k % 2 ? ' ' : '\n');
        values.push_back(value);
    }
    cases.push_back({many, values, ReadStatus::end_of_input});
    cases.push_back({std::string(200, ' ') + "5", {5}, ReadStatus::end_of_input});
    cases.push_back({std::string(64, '\n'), {}, ReadStatus::end_of_input});
    return cases;
}

// Values padded with zeros to many widths, some past what a fast reader converts whole,
// across the edges of 64-byte blocks, then one that is out of range only because of a digit
// in its padding or its value.
std::string padded(std::int64_t value, std::size_t width)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    text.append(width - std::min(width, digits.size()), '0');
    return text + digits;
}

std::vector<ReaderCase> zero_padded_cases()
{
    std::vector<ReaderCase> cases;
    const std::int32_t in_range[] = {0, 7, -12, 2147483647, -2147483648, 1000000};
    for (const std::size_t width : {11u, 12u, 16u, 17u, 20u, 31u, 32u, 33u, 40u, 48u, 49u, 100u}) {
        for (std::size_t shift = 0; shift < 64; shift += 9) {
            ReaderCase good{std::string(shift, ' '), {}, ReadStatus::end_of_input};
            for (int round = 0; round < 3; ++round) {
                for (const std::int32_t value : in_range) {
                    good.text += padded(value, width) + (round == 1 ? "\n" : " ");
                    good.values.push_back(value);
                }
            }
            cases.push_back(good);
            // A digit other than zero in the padding: just before the last sixteen digits,
            // and first.
            std::string one_before_sixteen = padded(5, width);
            one_before_sixteen[width > 16 ? width - 17 : 0] = '1';
            std::string one_first = padded(5, width);
            one_first[0] = '1';
            for (const std::string& bad :
                 {padded(2147483648, width), padded(-2147483649, width), one_before_sixteen, one_first})
                cases.push_back({good.text + bad + " 1", good.values, ReadStatus::out_of_range});
        }
    }
    return cases;
}

// Two values side by side at or past the limits, at each place of a run of eight numbers of 9
// to 16 digits, which a reader converts four or eight at a time in 64-bit lanes: both lanes of
// a pair, or two pairs, over their limits at once; or both at their limits, which stand.
std::vector<ReaderCase> pairs_at_the_limits_in_groups()
{
    const std::vector<std::pair<std::string, std::string>> over = {
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"9999999999", "9999999999"},
        {"2147483648", "-2147483649"},
        {"0000002147483648", "-000009999999999"},
    };
    const std::vector<std::pair<std::int32_t, std::int32_t>> at = {
        {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}};
    // The other numbers, of 9 to 16 digits, some zero-padded.
    const auto filler = [](std::size_t k) {
        const auto value = static_cast<std::int32_t>(100000000 + 12345 * k);
        return std::pair{padded(k % 2 ? -value : value, 9 + k), k % 2 ? -value : value};
    };
    std::vector<ReaderCase> cases;
    for (const std::string before : {"", "0 ", "0 1 2 3 4 "}) {
        std::vector<std::int32_t> values_before;
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(before.size() / 2); ++k)
            values_before.push_back(k);
        for (std::size_t place = 0; place + 1 < 8; ++place) {
            const auto run = [&](const std::string& first, const std::string& second, ReadStatus last) {
                ReaderCase c{before, values_before, last};
                for (std::size_t k = 0; k < 8; ++k) {
                    const auto [text, value] = filler(k);
                    c.text += (k == place ? first : k == place + 1 ? second : text) + ' ';
                    if (last != ReadStatus::out_of_range || k < place)
                        c.values.push_back(k == place || k == place + 1 ? 0 : value);
                }
                return c;
            };
            for (const auto& [first, second] : over)
                cases.push_back(run(first, second, ReadStatus::out_of_range));
            for (const auto& [first, second] : at) {
                ReaderCase c = run(std::to_string(first), std::to_string(second), ReadStatus::end_of_input);
                c.values[values_before.size() + place] = first;
                c.values[values_before.size() + place + 1] = second;
                cases.push_back(c);
            }
        }
    }
    return cases;
}

// Numbers close together, which a fast reader may take eight at a time from one stretch of
// text, or from two, each holding four: of one, seven, eight, nine, ten and fifteen to
// seventeen digits, and zero-padded to 20, 24 and 31 to 33, zero-padded to that width or not,
// signed and not, with gaps so that eight of them, or four, just fit a stretch and just do
// not.
std::vector<ReaderCase> close_number_cases()
{
    std::vector<ReaderCase> cases;
    for (const std::size_t digits : {1u, 7u, 8u, 9u, 10u, 15u, 16u, 17u, 20u, 24u, 31u, 32u, 33u}) {
        const auto below = static_cast<std::int64_t>(std::min<std::uint64_t>(INT32_MAX, stackscan::powers_of_ten[std::min<std::size_t>(digits, 10)]));
        for (const std::size_t gap : {1u, 6u, 7u, 8u, 9u, 10u, 12u, 13u, 15u, 16u, 17u}) {
            ReaderCase c{"", {}, ReadStatus::end_of_input};
            for (std::int64_t k = 0; k < 40; ++k) {
                const std::int64_t magnitude = (k * k * 7919 + k * 104729) % below;
                const std::int64_t value = k % 3 == 1 ? -magnitude : magnitude;
                const bool pad = k % 4 == 0 || digits > 10;
                c.text += pad ? padded(value, digits) : k % 3 == 2 ? "+" : "";
                c.text += pad ? "" : std::to_string(value);
                c.text.append(gap, k % 2 == 0 ? ' ' : '\n');
                c.values.push_back(static_cast<std::int32_t>(value));
            }
            cases.push_back(c);
        }
    }
    return cases;
}

// Zero-padded numbers with gaps that repeat every eight: 1, L, L, L + 1, 1, L, L, L, where L
// is 32 less the digits, so that gaps of L, L and L + 1 make four numbers span 128
// bytes from 31 before the first one's last digit, and three of L 127. A fast reader may take
// four numbers at once from a stretch of 128 bytes that starts there: the first four of eight
// or the last just do not fit it, and the byte just past it is a digit of the number before.
std::vector<ReaderCase> uneven_gap_cases()
{
    std::vector<ReaderCase> cases;
    for (const std::size_t digits : {17u, 20u, 24u}) {
        const std::size_t long_gap = 32 - digits;
        const std::size_t gaps[] = {1, long_gap, long_gap, long_gap + 1, 1, long_gap, long_gap, long_gap};
        ReaderCase c{"", {}, ReadStatus::end_of_input};
        for (std::int64_t k = 0; k < 400; ++k) {
            const std::int64_t value = (k * k * 7919 + k * 104729) % INT32_MAX;
            c.text += padded(value, digits);
            c.text.append(gaps[k % 8], '\n');
            c.values.push_back(static_cast<std::int32_t>(value));
        }
        cases.push_back(c);
    }
    return cases;
}

// Values split across the source's chunks and across the reader's own buffer.
constexpr std::size_t source_chunks[] = {1, 2, 3, 7, 64, 1 << 20};
constexpr std::size_t buffer_sizes[] = {1, 5, 1 << 16};

TEST_P(Reading, ReadsAsPercentDDoesAtEveryChunkBoundary)
{
    std::vector<ReaderCase> cases(std::begin(reader_cases), std::end(reader_cases));
    for (ReaderCase& c : block_edge_cases())
        cases.push_back(std::move(c));
    for (ReaderCase& c : out_of_range_in_groups())
        cases.push_back(std::move(c));
    for (ReaderCase& c : pairs_at_the_limits_in_groups())
        cases.push_back(std::move(c));
    for (ReaderCase& c : zero_padded_cases())
        cases.push_back(std::move(c));
    for (ReaderCase& c : close_number_cases())
        cases.push_back(std::move(c));
    for (ReaderCase& c : uneven_gap_cases())
        cases.push_back(std::move(c));
    for (const ReaderCase& c : cases) {
        for (const std::size_t chunk : source_chunks) {
            for (const std::size_t buffer_size : buffer_sizes) {
                SCOPED_TRACE("text \"" + c.text.substr(0, 90) + "\", chunks " +
                             std::to_string(chunk) + " and " + std::to_string(buffer_size));
                const ValuesRead reading = read_all(c.text, chunk, buffer_size, GetParam().parse);
                ASSERT_EQ(reading.values, c.values);
                ASSERT_EQ(reading.last, c.last);
            }
        }
    }
}

// Texts of many windows, where a fast reader may read several runs of numbers at once and must
// stop each where "%d" would: numbers without signs, with signs mixed at random,
// all negative, padded with zeros among plain ones, padded to 40 digits, joined by their
// signs alone, and short ones with a long one now and then; short ones with signs mixed, and
// runs of short ones and of long ones in turn, which a reader may list in one way where
// numbers are many to a block and in another where they are few; then each with one bad
// token at places all through it, in either run, at their ends and across the edges of
// windows.
TEST_P(Reading, ReadsLongTextsAsPercentDDoes)
{
    std::mt19937 random(17);
    std::vector<std::vector<std::string>> texts(9);
    for (int k = 0; k < 3000; ++k) {
        const auto any = static_cast<std::int32_t>(random());
        texts[0].push_back(std::to_string(random() % 1000));
        texts[1].push_back(std::to_string(any));
        texts[2].push_back(std::to_string(-static_cast<std::int64_t>(random() % 100000)));
        texts[3].push_back(k % 3 == 0 ? padded(any, 20) : std::to_string(any));
        texts[4].push_back(padded(any, 40));
        texts[5].push_back(any < 0 ? "" : "+");
        texts[5].back() += std::to_string(any);
        texts[6].push_back(std::to_string(k % 13 == 5 ? any : any % 1000));
        texts[7].push_back(std::to_string(any % 100));
        texts[8].push_back(std::to_string(k / 300 % 2 == 0 ? any % 10 : any));
    }
    for (const std::vector<std::string>& numbers : texts) {
        const bool joined = numbers[0][0] == '+' || numbers[0][0] == '-';
        for (const std::string bad : {"", "x", "-", "2147483648", "+-1"}) {
            for (std::size_t at = 0; at < numbers.size(); at += bad.empty() ? numbers.size() : 61) {
                std::string text;
                for (std::size_t k = 0; k < numbers.size(); ++k) {
                    text += k == at ? bad + ' ' : "";
                    text += numbers[k];
                    text += joined ? "" : k % 17 == 0 ? "\n" : " ";
                }
                SCOPED_TRACE(bad + " before number " + std::to_string(at) + " of " + numbers[1]);
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
            }
        }
    }
}

// A run of whitespace of `length` bytes: blanks, line breaks, or every whitespace byte in
// turn, which no branch on one byte at a time predicts.
std::string whitespace_run(std::size_t length, int kind)
{
    static const std::string every_kind = " \t\n\v\f\r\n \t ";
    std::string run(length, kind == 0 ? ' ' : '\n');
    if (kind == 2) {
        for (std::size_t k = 0; k < length; ++k)
            run[k] = every_kind[(k * k + k / 3) % every_kind.size()];
    }
    return run;
}

// Runs of whitespace that a reader crosses without reading a number, block by block or many
// bytes at a time: of every length up to two blocks and more, so that a run ends at every
// offset of a 16, 32 and 64-byte block, and around the edges of windows from 256 bytes to
// 16 KiB; before the first value, between values and at the end of the text; followed by
// signed values, by a bad token, a value out of range, a lone sign, or nothing. The reader
// must start again exactly at what follows the run, its sign included.
TEST_P(Reading, CrossesRunsOfWhitespaceAsPercentDDoes)
{
    std::vector<std::size_t> lengths(140);
    std::iota(lengths.begin(), lengths.end(), 1);
    for (const std::size_t edge : {256u, 512u, 1024u, 2048u, 4096u, 8192u, 16384u})
        for (std::size_t length = edge - 4; length <= edge + 3; ++length)
            lengths.push_back(length);
    lengths.push_back(12345);
    const std::string followers[] = {"-12 7 +9 ", "+3 -4", "x 5", "2147483648 1", "- 1", ""};
    const std::string leads[] = {"", "5", "-6 17 +2 000000000000000000031"};
    for (const std::size_t length : lengths) {
        for (int kind = 0; kind < 3; ++kind) {
            const std::string run = whitespace_run(length, kind);
            for (const std::string& lead : leads) {
                for (const std::string& follower : followers) {
                    const std::string text = lead + run + follower + (follower.empty() ? "" : run + "8 ");
                    SCOPED_TRACE(std::to_string(length) + " bytes of kind " + std::to_string(kind) + " after \"" +
                                 lead + "\" before \"" + follower + "\"");
                    for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{7}})
                        ASSERT_TRUE(read_as_percent_d(text, read_all(text, chunk, 1 << 16, GetParam().parse)));
                }
            }
        }
    }
}

// Values between runs of whitespace from one block long to eighty, which a reader may cross a
// block at a time without classifying them where values are that sparse: each run of another
// length, so that runs, and the values after them, start at every place of a block, and the
// edges of windows fall in them too; stretches of close values now and then, so that a reader
// that judges how sparse the text is must change its mind both ways. The values have 1 to 10
// digits or are zero-padded to 40 or to 200, longer than a small window, and are signed or
// not; now and then a short one comes just before a long signed one, which starts within a
// small window and runs past it. After one run, a lone sign, a bad token or a value out of
// range may stand.
TEST_P(Reading, CrossesBlocksOfWhitespaceBetweenValues)
{
    const std::string bad_tokens[] = {"- ", "+ ", "x ", "2147483648 "};
    std::size_t texts = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (const std::size_t shortest : {60u, 120u, 180u, 250u, 500u, 1000u, 3000u, 5000u}) {
            for (const std::string& bad : {std::string(), bad_tokens[texts++ % std::size(bad_tokens)]}) {
                std::string text;
                for (std::int64_t k = 0; k < 200; ++k) {
                    const std::int64_t value = (k * k * 7919 + k * 104729) % INT32_MAX;
                    text += k == 170 ? bad : "";
                    text += k % 11 == 6 ? std::to_string(k) + " -" + padded(value, 100) + " " : "";
                    text += k % 5 == 0 ? "-" : k % 5 == 1 ? "+" : "";
                    const std::size_t width = k % 23 == 11 ? 200 : k % 7 == 3 ? 40 : 0;
                    text += width > 0 ? padded(value, width) : std::to_string(k % 3 == 0 ? value % 1000 : value);
                    text += whitespace_run(shortest + static_cast<std::size_t>(k * 29 % 67), kind);
                    for (std::int64_t close = 0; k % 50 == 25 && close < 300; ++close)
                        text += std::to_string(close * 7 % 100) + ' ';
                }
                SCOPED_TRACE("runs of " + std::to_string(shortest) + " bytes and more, of kind " + std::to_string(kind) +
                             ", \"" + bad + "\" after the 170th");
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
            }
        }
    }
}

// Every byte value just after a run of whitespace long enough to be crossed many bytes at a
// time, at every place of those bytes: only the six whitespace bytes carry the run on. A run
// as long stands before a signed value first, so that where values are 64 bytes apart and
// more, and a reader reads each one alone, crossing the runs 32 bytes at a time, it
// must stop at the value's sign too. After
// the longest runs, where a reader crosses whole blocks of whitespace without classifying
// them, more whitespace follows the byte, so that only the test of a block can stop at it.
TEST_P(Reading, EndsRunsOfWhitespaceAtEveryOtherByte)
{
    std::vector<std::size_t> lengths(33);
    std::iota(lengths.begin(), lengths.end(), 8);
    for (std::size_t length = 64; length < 96; ++length)
        lengths.push_back(length);
    for (const std::size_t length : {511u, 1500u, 1531u, 1563u, 4100u, 4131u, 4163u})
        lengths.push_back(length);
    for (int byte = 0; byte < 256; ++byte) {
        for (const std::size_t length : lengths) {
            for (int kind = 0; kind < 3; ++kind) {
                std::string text = "1";
                text += whitespace_run(length, kind) + "-12";
                text += whitespace_run(length, kind);
                text += static_cast<char>(byte);
                text += length > 40 ? whitespace_run(200, kind) : "";
                text += "5 -6 ";
                SCOPED_TRACE("byte " + std::to_string(byte) + " after " + std::to_string(length) + " of kind " +
                             std::to_string(kind));
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
            }
        }
    }
}

// Runs of whitespace across the end of the reader's buffer, 256 KiB as the program reads:
// the buffer ends at every place of a block around the run's start, its middle and its end,
// and the value after the run, signed, is read whole.
TEST_P(Reading, CrossesRunsOfWhitespaceAcrossTheReadBoundary)
{
    constexpr std::size_t boundary = std::size_t{1} << 18;
    constexpr std::size_t run_length = 6000;
    std::string values;
    for (std::int32_t k = 0; values.size() < boundary - 2 * run_length; ++k)
        values += std::to_string(k * 7919 % 100000) + (k % 9 == 0 ? "\n" : " ");
    for (const std::size_t boundary_in_run : {0u, 1u, 17u, 63u, 64u, 65u, 3000u, 4095u, 4096u, 5999u}) {
        for (int kind = 0; kind < 3; ++kind) {
            std::string text = values;
            text.append(boundary - boundary_in_run - text.size(), ' ');
            text += whitespace_run(run_length, kind) + "-2147483648" + whitespace_run(run_length, kind) + "+7 -1";
            SCOPED_TRACE("the buffer ends " + std::to_string(boundary_in_run) + " bytes into the run of kind " +
                         std::to_string(kind));
            for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{4096}})
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, chunk, boundary, GetParam().parse)));
        }
    }
}

// The entries of a block's set bits, as the readers list where its digits are, from the
// mask alone: each offset from the block's base, with the flag where `flagged` has the bit.
std::vector<std::uint16_t> listed_bits(std::uint64_t bits, std::uint64_t flagged, int base)
{
    std::vector<std::uint16_t> entries;
    for (int bit = 0; bit < 64; ++bit) {
        if ((bits >> bit & 1) != 0)
            entries.push_back(static_cast<std::uint16_t>((base + bit) | static_cast<int>((flagged >> bit & 1) << 15)));
    }
    return entries;
}

// Listing a block's digits bit by bit takes rounds of a few steps, and the steps past the last
// set bit count the zeros of an empty word: every count from none to all 64, the top bit
// alone and with others, flags anywhere. A 32-bit processor lists each half of the word
// alone, and takes the count from its steps: bits in one half only, on either side of the
// middle, and every count in the low half, odd and even, with bits above it. Listing a byte at
// a time looks each byte's bits and their count up: the same words.
TEST(ReadingPieces, ListsEverySetBitWhateverTheCount)
{
    std::vector<std::uint64_t> masks = {0, 1, std::uint64_t{1} << 63, ~std::uint64_t{0}, (std::uint64_t{1} << 63) | 1,
                                        0x5555555555555555, 0xAAAAAAAAAAAAAAAA, std::uint64_t{1} << 31,
                                        std::uint64_t{1} << 32, 0x0000000180000000, 0xFFFFFFFF00000000,
                                        0x0000000700000007, 0x8000000000000001};
    for (int count = 1; count < 64; ++count)
        masks.push_back(~std::uint64_t{0} >> count);
    for (int count = 0; count <= 32; ++count)
        masks.push_back(0x8000000100000000 | (std::uint64_t{0xFFFFFFFF} >> count));
    std::mt19937_64 random(11);
    for (int k = 0; k < 200; ++k)
        masks.push_back(random() & random());
    constexpr int base = 64 * 5;
    for (const std::uint64_t bits : masks) {
        for (const std::uint64_t flagged : {std::uint64_t{0}, bits, static_cast<std::uint64_t>(random())}) {
            const std::vector<std::uint16_t> expected = listed_bits(bits, flagged, base);
            for (const bool by_bytes : {false, true}) {
                std::array<std::uint16_t, 64 + 8> entries{};
                const int count = by_bytes ? stackscan::listing::list_bits_by_bytes(bits, flagged, base, entries.data())
                                           : stackscan::listing::list_bits_bit_by_bit(bits, flagged, base, entries.data());
                ASSERT_EQ(static_cast<std::size_t>(count), expected.size())
                    << std::hex << bits << " by bytes " << by_bytes;
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), entries.begin())) << std::hex << bits;
            }
        }
    }
}

// The count that tells how a window's signs come: its signs, and its numbers, each starting at
// a digit after a byte that is not one, in both its forms on every build, a byte at a time and
// four bytes at once in a word (which processors without vector registers take): every class
// of byte at every place of a word, runs of digits across words, a digit just before the text,
// which starts no number in it, texts shorter than a word, and the bytes next to the signs and
// the digits, with and without the top bit, which an inexact test of a byte takes for them.
TEST(ReadingPieces, CountsSignsAndNumbersAsTheirDefinitionSays)
{
    const std::string bytes = "-+0159 \t/:,*\x80\xff\xad\xb0";
    std::mt19937 random(20261220);
    for (int trial = 0; trial < 4000; ++trial) {
        const std::size_t length = trial < 64 ? static_cast<std::size_t>(trial) : random() % 600;
        const std::size_t start = random() % 4;
        // Mostly digits or mostly others, so that runs of each cross words.
        const std::size_t digits_in_16 = random() % 17;
        std::string text(start + length, ' ');
        for (char& byte : text)
            byte = random() % 16 < digits_in_16 ? static_cast<char>('0' + random() % 10) : bytes[random() % bytes.size()];
        const char* const p = text.data() + start;
        int signs = 0;
        int numbers = 0;
        for (std::size_t k = 0; k < length; ++k) {
            const auto is_digit = [&](std::size_t at) { return p[at] >= '0' && p[at] <= '9'; };
            signs += p[k] == '-' || p[k] == '+';
            numbers += is_digit(k) && (k == 0 || !is_digit(k - 1));
        }
        for (const auto count : {stackscan::portable::count_signs_and_numbers_by_bytes,
                                 stackscan::portable::count_signs_and_numbers_by_words}) {
            const auto counted = count(p, static_cast<int>(length));
            ASSERT_EQ(counted.signs, signs) << "trial " << trial;
            ASSERT_EQ(counted.numbers, numbers) << "trial " << trial;
        }
    }
}

// Short values around `before`, a byte, and `after`, the byte at `offset` in the text, and
// enough values after it that a fast reader reads the byte's block among whole windows.
std::string with_byte_at(std::size_t offset, const std::string& before, unsigned char byte, const std::string& after,
                         const std::string& filler)
{
    std::string text;
    while (text.size() + filler.size() + 1 + before.size() <= offset)
        text += filler + ' ';
    text.append(offset - before.size() - text.size(), ' ');
    text += before;
    text += static_cast<char>(byte);
    text += after;
    for (int k = 0; k < 60; ++k)
        text += k % 2 ? " 8" : " -9";
    return text + ' ';
}

// Every byte value as whitespace would stand, between two short values, inside a zero-padded
// one, after a sign and before a value, in each 16-byte quarter of a 64-byte block: a reader
// that classifies bytes in vector lanes reads each quarter with another part of its tables.
// After short values, and after values padded with zeros, which a reader may take one at a
// time, finding each one's end from many bytes at once.
TEST_P(Reading, ReadsEveryByteAsPercentDDoes)
{
    const std::pair<std::string, std::string> around[] = {
        {"12", "34"}, {"000000000000", "0000000000000034"}, {" -", "5"}, {" ", "5"}};
    for (int byte = 0; byte < 256; ++byte) {
        for (const auto& [before, after] : around) {
            for (const std::size_t offset : {70u, 86u, 102u, 118u}) {
                for (const std::string filler : {"7", "-0000000000007"}) {
                    const std::string text = with_byte_at(offset, before, static_cast<unsigned char>(byte), after, filler);
                    SCOPED_TRACE("byte " + std::to_string(byte) + " after \"" + before + "\" at " +
                                 std::to_string(offset) + " after values " + filler);
                    ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
                }
            }
        }
    }
}

// Values zero-padded to every width from 16 to 33 digits, and around 64 and 256, where readers
// switch from one way of reading to another: zeros alone before values in range and just out of it, and a one at
// every place before a 5, which puts the value out of range up to ten places from the end.
// Each comes among others of its width, at each place of a group of eight that a reader may
// convert together, followed by a blank, and at the very end of the input.
TEST_P(Reading, ReadsZeroPaddedValuesOfEveryWidth)
{
    std::vector<std::size_t> widths(18);
    std::iota(widths.begin(), widths.end(), 16);
    widths.insert(widths.end(), {63, 64, 65, 255, 256, 257});
    for (const std::size_t width : widths) {
        std::vector<std::string> tested;
        for (const std::int64_t value : {0LL, 5LL, -5LL, 2147483647LL, -2147483648LL, 2147483648LL, -2147483649LL})
            tested.push_back(padded(value, width));
        for (std::size_t place = 0; place + 1 < width; ++place) {
            tested.push_back(padded(5, width));
            tested.back()[place] = '1';
        }
        for (std::size_t k = 0; k < tested.size(); ++k) {
            std::string before;
            for (std::size_t n = 0; n < 8 + (k + width) % 8; ++n)
                before += padded(static_cast<std::int64_t>(n * 1000003), width) + (n % 3 ? " " : "\n");
            std::string after;
            for (std::size_t n = 0; n < 9; ++n)
                after += ' ' + padded(-static_cast<std::int64_t>(n), width);
            for (const std::string& text : {before + tested[k] + after + " 1 2 3 ", before + tested[k]}) {
                SCOPED_TRACE(tested[k] + " of width " + std::to_string(width));
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 7, 5, GetParam().parse)));
            }
        }
    }
}

// Numbers about as long as the window the halves read, and longer: first in a call, where
// the window's first number is tried before its end is sought, after short ones, where the
// window ends inside the long one, and ending just before, at and just past the window's end.
TEST_P(Reading, ReadsNumbersAsLongAsTheHalvesWindowAndLonger)
{
    constexpr std::size_t window = stackscan::listing::halves::halves_window;
    for (const std::size_t width : {window - 64, window - 5, window - 1, window, window + 1, 2 * window + 7}) {
        std::vector<std::string> befores = {"", "1 2 ", std::string(8, ' ')};
        for (const std::size_t end_past_window : {0u, 1u, 2u}) {
            if (width + 4 <= window)
                befores.push_back("-3" + std::string(window - width - 4 + end_past_window, ' '));
        }
        for (const std::int64_t value : {0LL, 7LL, -2147483648LL, 2147483647LL, 2147483648LL}) {
            const std::string number = padded(value, width);
            for (const std::string& before : befores) {
                const std::string text = before + number + " 4 " + number + "\n5 ";
                SCOPED_TRACE(std::to_string(value) + " padded to " + std::to_string(width) + " after \"" +
                             before.substr(0, 8) + "\"");
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 1 << 20, 1 << 16, GetParam().parse)));
                ASSERT_TRUE(read_as_percent_d(text, read_all(text, 4096, 100, GetParam().parse)));
            }
        }
    }
}

// Where a RoomedText lies: in a heap block, where AddressSanitizer sees any read past its
// room, or with its room's first or last byte against a page that may not be read, where any
// processor faults on such a read, an emulated one included.
enum class Surroundings { heap, unreadable_before, unreadable_after };

// A text with exactly the room a parser may read on either side of it, filled as the reader's
// buffer fills it with bytes that are neither whitespace, sign nor digit.
class RoomedText {
public:
    RoomedText(const std::string& text, Surroundings surroundings) : size_(text.size())
    {
        const std::size_t room = stackscan::parse_room_before + text.size() + stackscan::parse_room_after;
        if (surroundings == Surroundings::heap) {
            heap_ = std::make_unique<char[]>(room);  // zeros
            start_ = heap_.get();
        } else {
            const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
            mapped_size_ = (room + page - 1) / page * page + 2 * page;
            void* const mapped = mmap(nullptr, mapped_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED)
                throw std::runtime_error("no memory for a guarded text");
            mapped_ = static_cast<char*>(mapped);
            mprotect(mapped_, page, PROT_NONE);
            mprotect(mapped_ + mapped_size_ - page, page, PROT_NONE);
            start_ = surroundings == Surroundings::unreadable_before ? mapped_ + page : mapped_ + mapped_size_ - page - room;
        }
        std::memcpy(begin(), text.data(), text.size());
    }
    RoomedText(const RoomedText&) = delete;
    RoomedText& operator=(const RoomedText&) = delete;
    ~RoomedText()
    {
        if (mapped_ != nullptr)
            munmap(mapped_, mapped_size_);
    }
    char* begin() { return start_ + stackscan::parse_room_before; }
    char* end() { return begin() + size_; }

private:
    std::unique_ptr<char[]> heap_;
    char* mapped_ = nullptr;  // zeros, the pages before and after unreadable
    std::size_t mapped_size_ = 0;
    char* start_ = nullptr;
    std::size_t size_;
};

inline constexpr Surroundings all_surroundings[] = {Surroundings::heap, Surroundings::unreadable_before,
                                                    Surroundings::unreadable_after};

// Parses the text, held in those surroundings, into exactly `wanted` values, calling the parser
// again from where it stopped, as the reader calls it, until it reads none: what it reads is
// what "%d" reads, `expected`, and it stops just past the last value it read, or past the
// whitespace after it where it read fewer than wanted. Counts a parse
// that read any value in any_read.
void parse_within_room(stackscan::PlainParser parse, const std::string& text, const std::vector<std::int32_t>& expected,
                       std::size_t wanted, Surroundings surroundings, int& any_read)
{
    RoomedText roomed(text, surroundings);
    const auto out = std::make_unique<std::int32_t[]>(wanted);
    const char* pos = roomed.begin();
    std::size_t got = 0;
    while (const std::size_t more = parse(pos, roomed.end(), out.get() + got, wanted - got))
        got += more;
    SCOPED_TRACE(text.substr(0, 60) + "..., " + std::to_string(wanted) + " wanted, surroundings " +
                 std::to_string(static_cast<int>(surroundings)));
    ASSERT_LE(got, wanted);
    ASSERT_EQ(std::vector<std::int32_t>(out.get(), out.get() + got),
              std::vector<std::int32_t>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(got)));
    oracles::PercentDReader reader(text);
    std::int32_t ignored = 0;
    for (std::size_t k = 0; k < got; ++k)
        reader.read(ignored);
    // A parser that stops short of `wanted` may have crossed the whitespace after its last
    // value, as any read does before the next value, but nothing else.
    const auto stopped_at = static_cast<std::size_t>(pos - roomed.begin());
    const std::size_t blank_after = text.find_first_not_of(" \t\n\v\f\r", reader.used());
    ASSERT_GE(stopped_at, reader.used());
    ASSERT_LE(stopped_at, got == wanted ? reader.used() : std::min(blank_after, text.size()));
    any_read += got > 0;
}

// Each path's parser on its own, its text held with exactly the room its contract gives it,
// against unreadable pages on either side and on the heap, and its values written into
// exactly as many as it is asked for: what it reads is what "%d"
// reads, and it stops just past the last value it read. The texts start with a one-digit
// value, whose last 32 bytes reach as far back as a parser may read, or with one padded to
// 17 digits, which a parser may read one number at a time, and end anywhere in a block, with
// values of many lengths among them, and one blank or more after the last, which a parser
// that has read all it was asked for must not cross: one-digit values with one blank after
// each fill a window with as many as it can hold.
TEST_P(Reading, ParsesWithinTheRoomItsContractGives)
{
    const std::function<std::string(std::size_t)> shapes[] = {
        [](std::size_t k) { return std::to_string(k % 10); },
        [](std::size_t k) { return std::string(k % 2 ? "-" : "+").append(std::to_string(k * 7919 % 100000)); },
        [](std::size_t k) { return padded(static_cast<std::int64_t>(k), 17); },
        [](std::size_t k) { return padded(static_cast<std::int64_t>(k) * 104729, k % 3 ? 20 : 33); },
        [](std::size_t k) { return k % 5 ? std::to_string(k) : padded(static_cast<std::int64_t>(k), 40); },
    };
    for (const auto& shape : shapes) {
        int any_read = 0;
        for (std::size_t count = 1; count <= 100; ++count) {
            for (const auto& [first, blanks, blanks_after] :
                 {std::tuple{"7", 1u, 1u}, std::tuple{"7", 1u, 2u}, std::tuple{"7", 2u, 3u},
                  std::tuple{"-00000000000000007", 1u, 2u}}) {
                std::string text = first;
                for (std::size_t k = 0; k < count; ++k)
                    text += std::string(blanks, ' ') + shape(k);
                text.append(blanks_after, ' ');
                const std::vector<std::int32_t> expected = oracles::read_until_not_ok(text).values;
                for (const std::size_t wanted : {expected.size(), std::size_t{5}, std::size_t{9}}) {
                    if (wanted > expected.size())
                        continue;
                    for (const Surroundings surroundings : all_surroundings) {
                        parse_within_room(GetParam().parse, text, expected, wanted, surroundings, any_read);
                        if (HasFatalFailure())
                            return;
                    }
                }
            }
        }
        // Parsers may leave anything to the exact reader; they must not leave everything.
        EXPECT_GT(any_read, 0) << "no text of this shape was parsed at all";
    }
}

// A parser may leave any number to the exact reader, and what it reads stays right; but a
// plain number in range that it leaves costs the exact reader's slow read, and one that a
// parser leaves wherever it comes costs that for every number. Plain values zero-padded to
// every width up to 100 digits, around 256 and up to 4000, signs mixed, one width to a text:
// while many are wanted and many follow, each call of the parser, from where the last one
// stopped, reads some.
// The values at the limits, and minus zero, of every width from their own to sixteen digits:
// a parser that declined them would leave them to the exact reader, which reads them right
// too, so only a parser that reads them itself shows that its range check is right.
TEST_P(Reading, ReadsTheLimitsAndMinusZeroItself)
{
    std::string text;
    std::vector<std::int32_t> expected;
    for (std::size_t width = 1; width <= 16; ++width) {
        for (const std::int64_t value : {std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, std::int64_t{0}}) {
            expected.push_back(static_cast<std::int32_t>(value));
            if (value == 0)
                text += '-';
            text += padded(value, width) + " ";
        }
    }
    RoomedText roomed(text, Surroundings::heap);
    std::vector<std::int32_t> out(expected.size() + 4096);
    const char* pos = roomed.begin();
    std::size_t got = 0;
    // The last value is left to the exact reader: a parser stops before the end of the data.
    while (got + 1 < expected.size()) {
        const std::size_t more = GetParam().parse(pos, roomed.end(), out.data() + got, out.size() - got);
        ASSERT_GT(more, 0u) << "after " << got << " values, at \"" << std::string(pos, 24) << "\"";
        got += more;
    }
    out.resize(got);
    expected.resize(got);
    EXPECT_EQ(out, expected);
}

TEST_P(Reading, ReadsPlainValuesOfEveryWidthItself)
{
    constexpr std::size_t checked = 300;
    std::vector<std::size_t> widths(100);
    std::iota(widths.begin(), widths.end(), 1);
    widths.insert(widths.end(), {254, 255, 256, 257, 1000, 4000});
    for (const std::size_t width : widths) {
        std::string text;
        std::vector<std::int32_t> expected;
        for (std::size_t k = 0; k < 2 * checked; ++k) {
            const auto magnitude = static_cast<std::int64_t>((k * 2654435761U) % (width < 10 ? 1U << (3 * width) : 1U << 31));
            const auto value = static_cast<std::int32_t>(k % 3 == 0 ? -magnitude : magnitude);
            expected.push_back(value);
            text += padded(value, width) + (k % 2 == 0 ? " " : "\n");
        }
        RoomedText roomed(text, Surroundings::heap);
        // The parser is asked for more values than the text holds: asked for few, a parser
        // may leave them all to the exact reader.
        std::vector<std::int32_t> out(expected.size() + 4096);
        const char* pos = roomed.begin();
        std::size_t got = 0;
        while (got < checked) {
            const std::size_t more = GetParam().parse(pos, roomed.end(), out.data() + got, out.size() - got);
            ASSERT_GT(more, 0u) << "values of " << width << " digits, after " << got;
            got += more;
        }
        out.resize(got);
        expected.resize(got);
        EXPECT_EQ(out, expected) << "values of " << width << " digits";
    }
}

TEST_P(Reading, NeverAsksAgainAfterTheEndOfInput)
{
    // A terminal: "3 1 2", then one end of file, then more text if asked again. The third
    // value is missing at once.
    int calls = 0;
    auto terminal = [&calls](char* dst, std::size_t) -> std::ptrdiff_t {
        const char* typed = ++calls == 1 ? "3 1 2" : calls == 2 ? "" : "4 ";
        std::memcpy(dst, typed, std::strlen(typed));
        return static_cast<std::ptrdiff_t>(std::strlen(typed));
    };
    stackscan::ExactReader reader(terminal, stackscan::ExactReader<decltype(terminal)>::default_buffer_size, GetParam().parse);
    std::int32_t count = 0;
    ASSERT_EQ(reader.read(count), ReadStatus::ok);
    std::int32_t values[3] = {};
    std::size_t got = 0;
    EXPECT_EQ(reader.read_values(values, 3, got), ReadStatus::end_of_input);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(calls, 2);
}

TEST_P(Reading, ReadsExactlyAsManyValuesAsAsked)
{
    // 5000 short numbers: a fast reader's window holds more than it is asked for. It takes
    // exactly that many, writes nothing past them, and the next read goes on from there.
    std::string text;
    for (int k = 0; k < 5000; ++k)
        text += std::to_string(k % 10) + ' ';
    for (const std::size_t wanted : {1u, 3u, 4u, 5u, 8u, 2047u, 2048u, 2049u, 4095u, 4096u, 4097u}) {
        std::size_t offset = 0;
        int calls = 0;
        stackscan::ExactReader reader(ChunkedText{&text, text.size(), 0, &offset, &calls},
                                    stackscan::ExactReader<ChunkedText>::default_buffer_size, GetParam().parse);
        std::vector<std::int32_t> out(wanted + 64, -7);
        std::size_t got = 0;
        ASSERT_EQ(reader.read_values(out.data(), wanted, got), ReadStatus::ok) << wanted;
        ASSERT_EQ(got, wanted);
        for (std::size_t k = 0; k < out.size(); ++k)
            ASSERT_EQ(out[k], k < wanted ? static_cast<std::int32_t>(k % 10) : -7) << wanted << " asked, at " << k;
        std::int32_t next = -7;
        ASSERT_EQ(reader.read(next), ReadStatus::ok);
        EXPECT_EQ(next, static_cast<std::int32_t>(wanted % 10)) << wanted;
        ASSERT_EQ(reader.read_values(out.data(), 10, got), ReadStatus::ok);
        EXPECT_EQ(out[9], static_cast<std::int32_t>((wanted + 10) % 10)) << wanted;
    }
}

// Where a reader stops meets the last value wanted. A reader stops once it has all the
// values wanted, at its window's end, at its buffer's end or at a byte it cannot read; each
// row below puts one of these on the last value wanted, on the text's last byte or on a run
// of whitespace after the last value, through the exact reader with its buffer ending at
// places around that value. Asked for exactly the values the text holds up to the end of
// `used`, every path reads what "%d" reads and leaves the source just past the last value,
// where `(stackscan; cat) < file` goes on; asked for one more, it ends as "%d" does.
TEST_P(Reading, StopsJustPastTheLastValueWantedWhereverItStops)
{
    // The texts up to the last value wanted: `count` values, `value(k)` each, with the
    // whitespace `between(k)` after all but the last.
    struct UsedText {
        const char* what;
        std::size_t count;
        std::function<std::string(std::size_t)> value;
        std::function<std::string(std::size_t)> between;
    };
    const auto blank = [](std::size_t k) { return std::string(k % 2 ? "\n" : " "); };
    const auto digit = [](std::size_t k) { return std::to_string(k * 7 % 10); };
    const UsedText used_texts[] = {
        // As many values as a window can hold, two bytes each: the shortest window, one of the
        // halves' whole windows, and one value more or less.
        {"one-digit values, 64 bytes", 32, digit, blank},
        {"one-digit values, 62 bytes", 31, digit, blank},
        {"one-digit values, a halves window", 4096, digit, blank},
        {"one-digit values, past a halves window", 4097, digit, blank},
        {"one-digit values, short of a halves window", 4095, digit, blank},
        {"one-digit values joined by mixed signs", 300,
         [](std::size_t k) {
             std::string value = k == 0 ? "" : k % 3 ? "-" : "+";
             return value.append(1, static_cast<char>('0' + k % 10));
         },
         [](std::size_t) { return std::string(); }},
        {"values of one to six digits", 2000, [](std::size_t k) { return std::to_string(k * k * 7919 % 1000000); }, blank},
        // Read one at a time by the vector paths: padded to 12 digits, to 40, past what their
        // loads measure at once, and far apart.
        {"values padded to 12 digits", 60, [](std::size_t k) { return padded(static_cast<std::int64_t>(k * 104729), 12); }, blank},
        {"values padded to 40 digits", 60, [](std::size_t k) { return padded(-static_cast<std::int64_t>(k * 104729), 40); }, blank},
        {"values padded to 300 digits", 30, [](std::size_t k) { return padded(static_cast<std::int64_t>(k * 7919), 300); }, blank},
        {"values 100 bytes apart", 60, digit, [](std::size_t k) { return std::string(99, k % 2 ? '\n' : ' '); }},
    };
    // What follows the last value wanted: nothing, one whitespace byte, a run of whitespace,
    // a run and more values, a byte that no value holds, whitespace and such a byte.
    const std::string rests[] = {"", "\n", std::string(300, ' '), " \t\n\n  9 8 7 6 5 4 3 2 1", "x", "\nx\n"};
    // Where the reader's first buffer ends, in bytes from the last value's end: a whole text
    // in one, or past, on and before the value's end, and inside the values before it.
    constexpr std::ptrdiff_t whole_text = PTRDIFF_MAX;
    const std::ptrdiff_t buffer_ends[] = {whole_text, 2, 1, 0, -1, -5, -41, -97, -250};
    for (const UsedText& used_text : used_texts) {
        std::string used;
        for (std::size_t k = 0; k < used_text.count; ++k)
            used += (k > 0 ? used_text.between(k) : "") + used_text.value(k);
        for (const std::string& rest : rests) {
            const std::string text = used + rest;
            oracles::PercentDReader oracle(text);
            std::vector<std::int32_t> expected(used_text.count);
            for (std::int32_t& value : expected)
                ASSERT_EQ(oracle.read(value), oracles::Read::ok);
            ASSERT_EQ(oracle.used(), used.size()) << used_text.what;
            std::int32_t ignored = 0;
            const oracles::Read one_more = oracle.read(ignored);
            for (const std::ptrdiff_t buffer_end : buffer_ends) {
                const std::size_t buffer_size = buffer_end == whole_text
                                                     ? text.size() + 1
                                                     : static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                                                           1, static_cast<std::ptrdiff_t>(used.size()) + buffer_end));
                SCOPED_TRACE(std::string(used_text.what) + ", then \"" + rest.substr(0, 12) + "\", the buffer " +
                             std::to_string(buffer_size) + " bytes");
                for (const std::size_t wanted : {used_text.count, used_text.count + 1}) {
                    std::size_t offset = 0;
                    int calls = 0;
                    stackscan::ExactReader reader(ChunkedText{&text, text.size(), 0, &offset, &calls}, buffer_size,
                                                  GetParam().parse);
                    std::vector<std::int32_t> out(wanted);
                    std::size_t got = 0;
                    const ReadStatus status = reader.read_values(out.data(), wanted, got);
                    out.resize(got);
                    if (wanted == used_text.count) {
                        ASSERT_EQ(status, ReadStatus::ok);
                        ASSERT_EQ(out, expected);
                        ASSERT_EQ(offset - reader.unread(), used.size());
                    } else if (one_more == oracles::Read::ok) {
                        ASSERT_EQ(status, ReadStatus::ok);
                    } else {
                        ASSERT_TRUE(testing_support::same_outcome(status, one_more)) << static_cast<int>(status);
                        ASSERT_EQ(out, expected);
                    }
                }
            }
        }
    }
}

TEST_P(Reading, ReportsTheSourceErrorEvenMidNumber)
{
    for (const std::string text : {"", "1 ", "1 23"}) {
        std::size_t offset = 0;
        int calls = 0;
        stackscan::ExactReader reader(ChunkedText{&text, 1, EIO, &offset, &calls},
                                      stackscan::ExactReader<ChunkedText>::default_buffer_size, GetParam().parse);
        std::int32_t value = 0;
        if (text.size() > 1) {
            ASSERT_EQ(reader.read(value), ReadStatus::ok);
        }
        EXPECT_EQ(reader.read(value), ReadStatus::source_error) << text;
        EXPECT_EQ(reader.error(), EIO);
    }
}

TEST_P(Reading, StopsAskingOnceAValueIsComplete)
{
    // A pipe whose writer has sent "3 1 2 3 4" and is still open: the reader must not ask
    // for more once the byte after the last value it needs has arrived.
    const std::string text = "3 1 2 3 4";
    std::size_t offset = 0;
    int calls = 0;
    stackscan::ExactReader reader(ChunkedText{&text, text.size(), 0, &offset, &calls},
                                stackscan::ExactReader<ChunkedText>::default_buffer_size, GetParam().parse);
    std::int32_t count = 0;
    ASSERT_EQ(reader.read(count), ReadStatus::ok);
    std::int32_t values[3] = {};
    std::size_t got = 0;
    ASSERT_EQ(reader.read_values(values, 3, got), ReadStatus::ok);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
