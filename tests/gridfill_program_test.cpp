// Runs the built gridfill and checks stdout, stderr and the exit status.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"

namespace {

using testing_support::ProgramInput;
using testing_support::run_program;
using testing_support::StdinKind;

TEST(GridfillProgram, PrintsOneWhateverItsInputAndArguments)
{
    // Given a pipe that stays open, a program that waited for the end of its input would never
    // reach it. run_program would kill it at its time limit and set timed_out, so a pass shows
    // that gridfill finishes without waiting.
    const ProgramInput inputs[] = {
        {},
        {.data = "5 5\n1 1 1", .args = {"--help", "grid.txt"}},
        {.stdin_kind = StdinKind::closed},
        {.stdin_kind = StdinKind::pipe_left_open},
    };
    for (const ProgramInput& input : inputs) {
        const auto run = run_program(GRIDFILL_PROGRAM, input);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.out, "1");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
