// Unit tests of the stackscan reader, scan and answer format.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "answer_format.hpp"
#include "int_reader.hpp"
#include "next_greater.hpp"
#include "oracles.hpp"

namespace {

using stackscan::ReadStatus;

// Hands out a text in chunks of at most `chunk` bytes, then the end of input (or an error),
// and counts how often it was asked.
struct ChunkedText {
    // The text, offset and calls are borrowed from the test, which must keep them alive while the
    // reader is in use. Progress and count sit behind pointers, so the test sees them however the
    // reader stores this object.
    const std::string* text;
    std::size_t chunk;
    // A positive errno value handed out once the text is used up; 0 means a plain end of input.
    int error = 0;
    std::size_t* offset;
    int* calls;

    std::ptrdiff_t operator()(char* dst, std::size_t capacity)
    {
        ++*calls;
        // The offset grows by at most what is left, so the subtraction can't wrap. Five bytes in
        // chunks of 2 come out as 2, 2, 1 and then 0.
        const std::size_t n = std::min({chunk, capacity, text->size() - *offset});
        if (n == 0 && error != 0)
            return -error;
        std::memcpy(dst, text->data() + *offset, n);
        *offset += n;
        return static_cast<std::ptrdiff_t>(n);
    }
};

struct Reading {
    std::vector<std::int32_t> values;
    // Stays ok when reading stopped because `most` values were reached.
    ReadStatus last = ReadStatus::ok;
};

// Reads until the first status that is not ok, or until `most` values.
Reading read_all(const std::string& text, std::size_t chunk, std::size_t reader_chunk,
                 std::size_t most = SIZE_MAX)
{
    std::size_t offset = 0;
    int calls = 0;
    stackscan::IntReader reader(ChunkedText{&text, chunk, 0, &offset, &calls}, reader_chunk);
    Reading reading;
    std::int32_t value = 0;
    // The count is tested first, so no read is made beyond `most`; a value is kept only if its own
    // read was ok.
    while (reading.values.size() < most && (reading.last = reader.read(value)) == ReadStatus::ok)
        reading.values.push_back(value);
    return reading;
}

struct ReaderCase {
    std::string text;
    std::vector<std::int32_t> values;  // read before `last`
    ReadStatus last;
};

// Must stand before reader_cases, whose initializers use it. It is longer than the small chunks,
// so a run of leading zeros spans many refills.
const std::string zeros(5000, '0');

// A number ends at the first byte that can't continue it, so "1-2+3" gives three values and "12x"
// yields 12 before the failure. 3000000000 would fit in 32 unsigned bits and must still be
// refused. The explicit length 3 keeps the NUL inside the string, and the split literal stops \0
// and 5 from merging into one octal escape.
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
};

// Values split across the source's chunks and across the reader's own buffer.
constexpr std::size_t source_chunks[] = {1, 2, 3, 7, 64, 1 << 20};
// The largest size holds even the longest text, 10004 bytes, in one piece.
constexpr std::size_t reader_chunks[] = {1, 5, 1 << 16};

TEST(IntReader, ReadsAsPercentDDoesAtEveryChunkBoundary)
{
    for (const ReaderCase& c : reader_cases) {
        for (const std::size_t chunk : source_chunks) {
            for (const std::size_t reader_chunk : reader_chunks) {
                // Cut to 40 characters because some texts run to thousands of digits.
                SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\", chunks " +
                             std::to_string(chunk) + " and " + std::to_string(reader_chunk));
                const Reading reading = read_all(c.text, chunk, reader_chunk);
                EXPECT_EQ(reading.values, c.values);
                EXPECT_EQ(reading.last, c.last);
            }
        }
    }
}

TEST(IntReader, ReportsTheSourceErrorEvenMidNumber)
{
    for (const std::string text : {"", "1 ", "1 23"}) {
        std::size_t offset = 0;
        int calls = 0;
        stackscan::IntReader reader(ChunkedText{&text, 1, EIO, &offset, &calls});
        std::int32_t value = 0;
        // Both longer texts start with a complete 1. In "1 23" the error then arrives after the
        // digits 23, which must not be returned as a value.
        if (text.size() > 1) {
            ASSERT_EQ(reader.read(value), ReadStatus::ok);
        }
        EXPECT_EQ(reader.read(value), ReadStatus::source_error) << text;
        EXPECT_EQ(reader.error(), EIO);
    }
}

TEST(IntReader, StopsAskingOnceAValueIsComplete)
{
    // A pipe whose writer has sent "3 1 2 3 4" and is still open: the reader must not ask
    // for more once the byte after the last value it needs has arrived.
    const std::string text = "3 1 2 3 4";
    std::size_t offset = 0;
    int calls = 0;
    stackscan::IntReader reader(ChunkedText{&text, text.size(), 0, &offset, &calls});
    std::int32_t value = 0;
    // Takes 3, 1, 2 and 3, the last one ended by the blank before the 4. Reading the 4 as well
    // would need a second call, since no byte follows it.
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(reader.read(value), ReadStatus::ok);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(calls, 1);
}

std::vector<std::int32_t> scanned(const std::vector<std::int32_t>& values)
{
    stackscan::NextGreaterScan scan(values.size());
    for (const std::int32_t value : values)
        scan.add(value);
    const std::span<const std::int32_t> answers = scan.finish();
    // Copied into a vector because the span owns nothing and the scan ends with this function.
    return {answers.begin(), answers.end()};
}

TEST(NextGreater, AnswersTheEdgeCases)
{
    constexpr std::int32_t min = INT32_MIN;
    constexpr std::int32_t max = INT32_MAX;
    // Each answer is the first later value that is strictly greater, or -1 if there is none. In 4
    // 1 3 2 5 5 the 4 skips to 5, the 1 takes 3, and the equal fives get -1. For -5 -1 the first
    // -1 is a real value, the second means none.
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
    };
    for (const auto& [values, answers] : cases)
        EXPECT_EQ(scanned(values), answers);
}

TEST(NextGreater, MatchesTheDefinitionOnRandomInputs)
{
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 400; ++trial) {
        // Narrow ranges make many ties and long runs; wide ones make distinct values.
        const std::int32_t spread = std::array{2, 5, 50, INT32_MAX}[static_cast<std::size_t>(trial % 4)];
        // The widest range starts at -INT32_MAX, so INT32_MIN is covered only by the edge cases.
        std::uniform_int_distribution<std::int32_t> value(-spread, spread);
        // Lengths run from 0 to 59, so empty input occurs too.
        std::vector<std::int32_t> values(random() % 60);
        for (std::int32_t& v : values)
            v = value(random);
        ASSERT_EQ(scanned(values), oracles::next_greater_by_definition(values)) << "trial " << trial;
    }
}

TEST(AnswerFormat, MatchesPrintfPercentDBlank)
{
    std::vector<std::int32_t> answers = {0,        -1,        9,         10,         -10,
                                         99999999, 100000000, -99999999, -100000000, 999999999,
                                         1000000000, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    // Every length and sign, from values of random magnitude.
    std::mt19937 random(7);
    // Shifting by 0 to 31 bits varies the digit count; unshifted draws would mostly have nine or
    // ten digits.
    for (int k = 0; k < 100000; ++k)
        answers.push_back(static_cast<std::int32_t>(random() >> (random() % 32)) * (k % 2 ? 1 : -1));
    for (const std::int32_t answer : answers) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d ", answer);
        char out[stackscan::max_answer_length];
        char* end = stackscan::append_answer(out, answer);
        // The string is built from the range up to `end`, so no terminating NUL is needed, and the
        // trailing blank is compared too.
        ASSERT_EQ(std::string(out, end), expected);
    }
}

}  // namespace
