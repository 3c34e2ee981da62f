// Runs the built stackscan on whole inputs and checks stdout, stderr and the exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"

namespace {

using testing_support::ProgramInput;
using testing_support::run_program;
using testing_support::StdinKind;

struct Case {
    std::string input;
    std::string out;  // exact bytes
};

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
};

TEST(StackscanProgram, PrintsTheAnswers)
{
    for (const Case& c : answer_cases) {
        const auto run = run_program(STACKSCAN_PATH, {.data = c.input});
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
};

TEST(StackscanProgram, RejectsInputThatPercentDCannotRead)
{
    for (const Case& c : error_cases) {
        const auto run = run_program(STACKSCAN_PATH, {.data = c.input});
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_EQ(run.err, c.out) << c.input;
        EXPECT_EQ(run.exit_status, 1) << c.input;
    }
}

TEST(StackscanProgram, IgnoresArguments)
{
    const auto run = run_program(STACKSCAN_PATH, {.data = "2 1 2", .args = {"--help", "-x", "file"}});
    EXPECT_EQ(run.out, "2 -1 ");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(StackscanProgram, AnswersWithoutWaitingForTheEndOfInput)
{
    const auto run = run_program(STACKSCAN_PATH,
                                 {.data = "3 1 2 3 4", .stdin_kind = StdinKind::pipe_left_open});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, "2 3 -1 ");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(StackscanProgram, HandlesMillionsOfFallingValues)
{
    // Every position waits on the stack until the end; far past what a 2 MiB stack could hold.
    constexpr int count = 3'000'000;
    std::string input = std::to_string(count) + "\n";
    input.reserve(static_cast<std::size_t>(count) * 9);
    for (int value = count; value > 0; --value)
        (input += std::to_string(value)) += ' ';
    std::string expected;
    for (int k = 0; k < count; ++k)
        expected += "-1 ";

    const auto run = run_program(STACKSCAN_PATH, {.data = input});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << "output of " << run.out.size() << " bytes differs";
}

TEST(StackscanProgram, ReportsRunningOutOfMemory)
{
    if (!testing_support::address_space_limits_work())
        GTEST_SKIP() << "address space limits do not apply under AddressSanitizer or valgrind";

    // 4,000,000 values need 32 MB for the values and the stack: more than the limit allows.
    constexpr int count = 4'000'000;
    std::string input = std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k)
        input += "0 ";
    const auto run = run_program(STACKSCAN_PATH, {.data = input, .address_space_limit = 24u << 20});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "stackscan: out of memory\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(StackscanProgram, AHugeCountAloneTakesNoMemory)
{
    if (!testing_support::address_space_limits_work())
        GTEST_SKIP() << "address space limits do not apply under AddressSanitizer or valgrind";

    // As `ulimit -v 2000000`: the claimed 2,000,000,000 values would need 8 GB.
    const auto run = run_program(STACKSCAN_PATH,
                                 {.data = "2000000000 5 4 3", .address_space_limit = 2'000'000ull << 10});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "stackscan: value 4 of 2000000000 is missing\n");
    EXPECT_EQ(run.exit_status, 1);
}

}  // namespace
