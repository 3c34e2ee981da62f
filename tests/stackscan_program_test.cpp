// Runs the built stackscan on whole inputs and checks stdout, stderr and the exit status.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

#include "run_program.hpp"
#include "stackscan/exact_reader.hpp"
#include "stackscan_builds.hpp"

namespace {

using testing_support::ProgramInput;
using testing_support::run_program;
using testing_support::StdinKind;

using testing_support::StackscanBuild;

// Every build, each skipped where the processor lacks what it needs.
class StackscanProgram : public testing::TestWithParam<StackscanBuild> {
protected:
    void SetUp() override
    {
        // The build makes a program for every set of paths in the table.
        ASSERT_EQ(::access(program().c_str(), X_OK), 0) << "no program " << program();
        if (!GetParam().runs_here())
            GTEST_SKIP() << "the " << GetParam().name << " paths run only natively, on a processor that has them";
    }
    const std::string& program() const { return GetParam().program; }
};

std::string build_name(const testing::TestParamInfo<StackscanBuild>& build) { return build.param.name; }

INSTANTIATE_TEST_SUITE_P(Paths, StackscanProgram, testing::ValuesIn(testing_support::stackscan_builds()), build_name);

struct Case {
    std::string input;
    std::string out;  // exact bytes
};

// A long run of blanks, tabs and line breaks, as between values set far apart.
const std::string long_run = [] {
    std::string run;
    for (int k = 0; k < 3000; ++k)
        run += " \t\n\r"[k * k % 4];
    return run;
}();

const Case answer_cases[] = {
    {"6 4 1 3 2 5 5", "5 3 5 5 -1 -1 "},
    {"1 7", "-1 "},
    {"3 2 2 3", "3 3 -1 "},
    {"2 3 3", "-1 -1 "},
    {"4 1 2 3 4", "2 3 4 -1 "},
    {"6 5 4 3 2 1 6", "6 6 6 6 6 -1 "},
    {"2 -5 -1", "-1 -1 "},
    {"4 0 -1 -1 0", "-1 0 0 -1 "},
    {"2 -2147483648 2147483647", "2147483647 -1 "},
    {"0", ""},
    {"0 not read", ""},
    {"-3", ""},
    {"-2147483648 x", ""},
    {"3 1 2 3 4 5", "2 3 -1 "},
    {"3 1 2 3xyz", "2 3 -1 "},
    {"3 1 2 3 2147483648", "2 3 -1 "},
    {"\n6\n4\n1\n\n3 \t 2\r\n5\v5\f", "5 3 5 5 -1 -1 "},
    {"+3 +01 -0 0002", "2 2 -1 "},
    {std::string("2").append(3000, ' ').append(3000, '0').append("9 10"), "10 -1 "},
    {"2 -200000000 -123456789", "-123456789 -1 "},
    {"3 000000000001 -00000000000000000002 00000000000000000000000000000003", "3 3 -1 "},
    // Long runs of whitespace before the count, between the values and after the last.
    {long_run + "3" + long_run + "-1" + long_run + "+2" + long_run + "-3" + long_run, "2 -1 -1 "},
};

TEST_P(StackscanProgram, PrintsTheAnswers)
{
    for (const Case& c : answer_cases) {
        const auto run = run_program(program(), {.data = c.input});
        EXPECT_EQ(run.out, c.out) << c.input;
        EXPECT_EQ(run.err, "") << c.input;
        EXPECT_EQ(run.exit_status, 0) << c.input;
    }
}

const Case error_cases[] = {
    {"", "stackscan: count is missing\n"},
    {" \n\t ", "stackscan: count is missing\n"},
    {"x", "stackscan: count is not an integer\n"},
    {"-", "stackscan: count is not an integer\n"},
    {"2147483648 1", "stackscan: count is out of range\n"},
    {"3 1 2", "stackscan: value 3 of 3 is missing\n"},
    {"3 1 x 3", "stackscan: value 2 of 3 is not an integer\n"},
    {"3 1 2.5 3", "stackscan: value 3 of 3 is not an integer\n"},
    {"2 1 3000000000", "stackscan: value 2 of 2 is out of range\n"},
    {"2 -2147483649 1", "stackscan: value 1 of 2 is out of range\n"},
    {std::string("2 1\0 2", 6), "stackscan: value 2 of 2 is not an integer\n"},
    {"2000000000 5 4 3", "stackscan: value 4 of 2000000000 is missing\n"},
    // Sizes from the largest count overflow a 32-bit size_t unless checked.
    {"2147483647 5 4 3", "stackscan: value 4 of 2147483647 is missing\n"},
    {"2 1: 3", "stackscan: value 2 of 2 is not an integer\n"},
    {"3 5 1:2 7", "stackscan: value 3 of 3 is not an integer\n"},
    {"3 5/ 1 2", "stackscan: value 2 of 3 is not an integer\n"},
    {long_run + "2" + long_run + "1" + long_run + "x", "stackscan: value 2 of 2 is not an integer\n"},
    {"2 1" + long_run, "stackscan: value 2 of 2 is missing\n"},
};

TEST_P(StackscanProgram, RejectsInputThatPercentDCannotRead)
{
    for (const Case& c : error_cases) {
        const auto run = run_program(program(), {.data = c.input});
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_EQ(run.err, c.out) << c.input;
        EXPECT_EQ(run.exit_status, 1) << c.input;
    }
}

TEST_P(StackscanProgram, IgnoresArguments)
{
    const auto run = run_program(program(), {.data = "2 1 2", .args = {"--help", "-x", "file"}});
    EXPECT_EQ(run.out, "2 -1 ");
    EXPECT_EQ(run.exit_status, 0);
}

TEST_P(StackscanProgram, AnswersWithoutWaitingForTheEndOfInput)
{
    const auto run = run_program(program(),
                                 {.data = "3 1 2 3 4", .stdin_kind = StdinKind::pipe_left_open});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, "2 3 -1 ");
    EXPECT_EQ(run.exit_status, 0);
}

TEST_P(StackscanProgram, LeavesAFileJustPastTheLastValueUsed)
{
    // As `(stackscan; cat) < file`: what follows the last value used is left for the next
    // reader of the file, from the byte just after that value's last digit on.
    std::string many = "70000";
    for (int k = 0; k < 70'000; ++k)
        many += ' ' + std::to_string(k % 1000);
    // Text after the last value longer than several of the program's reads, so that the
    // offset is given back from where the reading stopped, not from the end of the file; and
    // the last value ending just before, on and just after the edge of its first read.
    std::string long_rest;
    while (long_rest.size() < 1'000'000)
        long_rest += " more text that follows the values\n";
    constexpr std::size_t read_size = stackscan::ExactReader<std::ptrdiff_t (*)(char*, std::size_t)>::default_buffer_size;
    const auto ending_at = [](std::size_t size) {  // "1", blanks and "42", `size` bytes in all
        std::string used(size, ' ');
        used.front() = '1';
        used.replace(size - 2, 2, "42");
        return used;
    };
    struct OffsetCase {
        std::string used;  // the text up to the end of the last value used
        std::string rest;
    };
    // Values of one digit and one byte of whitespace each, as many as a window of the
    // program's reading holds: its last read stops in the whitespace after the last value.
    const auto one_digit_values = [](int count) {
        std::string values = std::to_string(count);
        for (int k = 0; k < count; ++k)
            values.append(1, k % 2 ? ' ' : '\n').append(1, static_cast<char>('0' + k % 10));
        return values;
    };
    const OffsetCase cases[] = {
        {"2 1 2", " rest\n"},
        {one_digit_values(32), "\n"},
        {one_digit_values(4096), "\n \n\t then the rest"},
        {"2 1 2", ""},
        {"3\n1\n2\n3", "\n4\n5\n"},
        {"0", " 1 2 3"},
        {"-3", "x"},
        {"1 -0007", "\t8"},
        {many, " then the rest of a file read in several blocks"},
        {"1 5", long_rest},
        {"1\n-2147483648", long_rest},
        {ending_at(read_size - 1), long_rest},
        {ending_at(read_size), long_rest},
        {ending_at(read_size + 1), long_rest},
        {many, long_rest},
    };
    for (const OffsetCase& c : cases) {
        const std::string input = c.used + c.rest;
        const auto run = run_program(program(), {.data = input});
        EXPECT_EQ(run.exit_status, 0) << input.substr(0, 40);
        EXPECT_EQ(run.err, "") << input.substr(0, 40);
        EXPECT_EQ(run.stdin_offset, static_cast<long long>(c.used.size())) << input.substr(0, 40);
    }
}

TEST_P(StackscanProgram, ParsesNothingAfterTheLastValueFromAPipe)
{
    // A pipe cannot give back what was read ahead: the text after the last value may be
    // consumed, and is never parsed.
    const auto run = run_program(program(), {.data = "2 1 2 x -- 99999999999 \xff", .stdin_kind = StdinKind::pipe_left_open});
    EXPECT_EQ(run.out, "2 -1 ");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

TEST_P(StackscanProgram, FillsSeveralOutputBatches)
{
    // 300,000 answers, many batches of those formatted into one block and written at once,
    // with answers of every length from 1 to 10 digits: a write past the end of the block
    // shows under memcheck. The values come in pairs -a, a
    // with a rising, so -a is answered by a and a by the next pair's a.
    constexpr std::int32_t pairs = 150'000;
    const auto a = [](std::int32_t k) { return k <= 10'000 ? k : k * 14'300; };
    std::string input = std::to_string(2 * pairs) + "\n";
    std::string expected;
    for (std::int32_t k = 1; k <= pairs; ++k) {
        input += std::to_string(-a(k)) + ' ' + std::to_string(a(k)) + '\n';
        expected += std::to_string(a(k)) + ' ' + (k < pairs ? std::to_string(a(k + 1)) : "-1") + ' ';
    }
    ASSERT_GT(expected.size(), std::size_t{1} << 21);
    const auto run = run_program(program(), {.data = input});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.out == expected) << "output of " << run.out.size() << " bytes differs";
}

TEST_P(StackscanProgram, FillsWholeOutputBatchesWithTheLongestAnswers)
{
    // Rising values from the least one on: every answer but the last is the next value, a
    // minus and ten digits, as long as an answer gets. Whole batches of them, whatever the
    // batch's size up to tens of thousands of answers, and a part of one after them, fill
    // the output block to its last byte: a block made too small shows as a crash, as wrong
    // bytes or, under AddressSanitizer and memcheck, as an error on standard error.
    for (const std::int32_t count : {16'384, 100'003}) {
        std::string input = std::to_string(count) + '\n';
        std::string expected;
        for (std::int32_t k = 0; k < count; ++k) {
            input += std::to_string(INT32_MIN + k) + ' ';
            expected += k + 1 < count ? std::to_string(INT32_MIN + k + 1) + ' ' : "-1 ";
        }
        const auto run = run_program(program(), {.data = input});
        EXPECT_EQ(run.signal, 0) << count;
        EXPECT_EQ(run.exit_status, 0) << count;
        EXPECT_EQ(run.err, "") << count;
        EXPECT_TRUE(run.out == expected) << count << " answers: output of " << run.out.size() << " bytes differs";
    }
}

// Falling values from `count` down to 1: every position waits to the end, as one run.
std::string falling_values(int count)
{
    std::string input = std::to_string(count) + "\n";
    input.reserve(static_cast<std::size_t>(count) * 9);
    for (int value = count; value > 0; --value)
        (input += std::to_string(value)) += ' ';
    return input;
}

std::string repeated(const std::string& text, std::size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        all += text;
    return all;
}

TEST_P(StackscanProgram, HandlesMillionsOfFallingValues)
{
    // Every position waits on the stack until the end; far past what a 2 MiB stack could hold.
    const auto run = run_program(program(), {.data = falling_values(3'000'000)});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == repeated("-1 ", 3'000'000)) << "output of " << run.out.size() << " bytes differs";
}

// Falling values with one rise in each group of 16 positions: the position before the rise
// is answered and every other waits to the end. The waiting ones are pushed one at a time,
// each next to the one before, and join its run; the unit tests check such answers on every
// path, under every checker.
std::string falling_with_a_rise_in_each_group(int count, std::string& answers)
{
    std::string input = std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k) {
        const bool rise = k % 16 == 5;
        input += std::to_string(count - k + (rise ? 2 : 0)) + ' ';
        answers += k + 1 < count && (k + 1) % 16 == 5 ? std::to_string(count - k + 1) + ' ' : "-1 ";
    }
    return input;
}

// Every even position waits to the end, each a run of its own, apart from the next by an odd
// position that its right neighbour answers: the most waiting runs a count can have.
std::string every_other_waits(int count, std::string* answers = nullptr)
{
    std::string input = std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k) {
        input += k % 2 == 0 ? std::to_string(count - k) + ' ' : "0 ";
        if (answers != nullptr)
            *answers += k % 2 == 0 ? "-1 " : std::to_string(count - k - 1) + ' ';
    }
    return input;
}

TEST_P(StackscanProgram, AnswersWhenEveryOtherPositionWaits)
{
    // At this count the runs once filled their room exactly and the program crashed.
    std::string expected;
    const std::string input = every_other_waits(524'289, &expected);
    const auto run = run_program(program(), {.data = input});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << "output of " << run.out.size() << " bytes differs";
}

// Memory grows with the values read, 4 bytes a value and at most 4 more for the positions
// waiting: each input runs under a limit of address space that it needs no more than, or that
// it must run out of and report.
TEST_P(StackscanProgram, NeedsNoMoreMemoryThanItsValuesAndWaitingPositions)
{
    if (!testing_support::address_space_limits_work())
        GTEST_SKIP() << testing_support::no_address_space_limits;

    struct MemoryCase {
        const char* what;
        std::string input;
        std::uint64_t address_space_limit;
        std::string out;
        std::string err;
        int exit_status;
    };
    std::string rise_answers;
    const std::string rises = falling_with_a_rise_in_each_group(3'000'000, rise_answers);
    const MemoryCase cases[] = {
        {"3,000,000 values take 12 MB; all of them wait, as one run, which takes next to nothing",
         falling_values(3'000'000), 20u << 20, repeated("-1 ", 3'000'000), "", 0},
        {"3,000,000 values take 12 MB; the waiting ones, two runs in each group of 16, take 3 MB, "
         "and kept one run a position, they would take 22 MB more",
         rises, 24u << 20, rise_answers, "", 0},
        {"8,000,000 values need 32 MB for the values alone", std::to_string(8'000'000) + "\n" + repeated("0 ", 8'000'000),
         24u << 20, "", "stackscan: out of memory\n", 1},
        {"the values take 8 MB, and the million positions that wait take more than the rest",
         every_other_waits(2'000'000), 14u << 20, "", "stackscan: out of memory\n", 1},
        {"as `ulimit -v 2000000`: the claimed 2,000,000,000 values would need 8 GB", "2000000000 5 4 3",
         2'000'000ull << 10, "", "stackscan: value 4 of 2000000000 is missing\n", 1},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = run_program(program(), {.data = c.input, .address_space_limit = c.address_space_limit});
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_TRUE(run.out == c.out) << "output of " << run.out.size() << " bytes differs";
    }
}

}  // namespace
