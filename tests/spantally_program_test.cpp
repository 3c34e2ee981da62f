// Runs the built spantally on whole inputs and checks stdout, stderr and the exit status.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"
#include "spantally_cases.hpp"

namespace {

using testing_support::ProgramInput;
using testing_support::run_program;
using testing_support::StdinKind;

TEST(SpantallyProgram, PrintsTheTallyForEveryCase)
{
    for (const TallyCase& c : tally_cases) {
        // The argument must have no effect: the values come from standard input alone. The
        // comparison below is of the whole text, so even a newline after the number would fail it.
        const auto run = run_program(SPANTALLY_PROGRAM, {.data = c.input, .args = {"ignored"}});
        EXPECT_EQ(run.out, std::to_string(c.printed)) << c.input;
        EXPECT_EQ(run.err, "") << c.input;
        EXPECT_EQ(run.exit_status, 0) << c.input;
    }
}

TEST(SpantallyProgram, ReportsWhatCannotBeRead)
{
    // Holds a full ProgramInput, so a row sets only the data and keeps the defaults: a regular
    // file as input, captured output and no memory limit.
    struct ErrorCase {
        ProgramInput input;
        std::string err;
    };
    // Missing means the input ended before the value began: "0 1 2" yields three values, so value
    // 4 is named. A lone sign has begun a value, so "0 -" is reported as not a real number even
    // though the input ends there.
    const ErrorCase cases[] = {
        {{.data = ""}, "spantally: value 1 of 10 is missing\n"},
        {{.data = "0 1 2"}, "spantally: value 4 of 10 is missing\n"},
        {{.data = "0 1 0 1 0 1 0 1 0"}, "spantally: value 10 of 10 is missing\n"},
        {{.data = "0 x 0 0 0 0 0 0 0 0"}, "spantally: value 2 of 10 is not a real number\n"},
        {{.data = "0 1 0 1 , 1 0 1 0 1"}, "spantally: value 5 of 10 is not a real number\n"},
        {{.data = "0 -"}, "spantally: value 2 of 10 is not a real number\n"},
        {{.data = "0 + 0 0 0 0 0 0 0 0"}, "spantally: value 2 of 10 is not a real number\n"},
    };
    for (const ErrorCase& c : cases) {
        const auto run = run_program(SPANTALLY_PROGRAM, c.input);
        EXPECT_EQ(run.out, "") << c.input.data;
        EXPECT_EQ(run.err, c.err) << c.input.data;
        EXPECT_EQ(run.exit_status, 1) << c.input.data;
    }
}

TEST(SpantallyProgram, ReportsRunningOutOfMemoryOnAHugeValue)
{
    if (!testing_support::address_space_limits_work())
        GTEST_SKIP() << testing_support::no_address_space_limits;

    // The C library keeps the text of a value in memory while it reads it: 64 MB of digits
    // cannot fit under a 32 MiB limit.
    const std::string input = "0 " + std::string(64'000'000, '1') + " 0 0 0 0 0 0 0 0";
    // The limit is in bytes: 32u << 20 is 33,554,432, about half of the 64,000,000 digits.
    const auto run = run_program(SPANTALLY_PROGRAM, {.data = input, .address_space_limit = 32u << 20});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "spantally: out of memory\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(SpantallyProgram, AnswersWithoutWaitingForTheEndOfInput)
{
    // The blank after the tenth value ends it; without one, a reader would have to wait for
    // another character to know the number is complete. The gains are 4 + 4 + 4 + 3 = 15, which
    // times 0.95 is 14.25, printed as 142500.
    const auto run = run_program(SPANTALLY_PROGRAM, {.data = "0 5 0 5 0 5 0 3 0 0 ",
                                                  .stdin_kind = StdinKind::pipe_left_open});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, "142500");
}

}  // namespace
