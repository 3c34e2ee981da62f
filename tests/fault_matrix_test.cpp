// Whatever is typed, piped or redirected, each program either prints the right answer and
// exits 0 with nothing on standard error, or prints nothing, one line "PROGRAM: ..." on
// standard error, and exits 1. It never ends on a signal.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "oracles.hpp"
#include "run_program.hpp"
#include "stackscan_builds.hpp"

namespace {

using testing_support::ProgramInput;
using testing_support::ProgramRun;
using testing_support::run_program;
using testing_support::StdinKind;
using testing_support::StdoutKind;

void expect_clean_failure(const ProgramRun& run, const std::string& program, const std::string& input)
{
    EXPECT_EQ(run.exit_status, 1) << input;
    EXPECT_EQ(run.out, "") << input;
    EXPECT_EQ(run.err.rfind(program + ": ", 0), 0u) << input << "\nstderr: " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << input << "\nstderr: " << run.err;
}

// stackscan must give exactly the answers for the values strtoll reads, or fail cleanly
// where strtoll finds no value or one out of range.
// Every build this processor runs; under a wrapper such as valgrind, which takes a second a
// run, the program as built alone (the whole-program tests run the others there).
void check_stackscan(const std::string& input)
{
    const oracles::StackscanOutcome expected = oracles::stackscan_outcome(input);
    for (const testing_support::StackscanBuild& build : testing_support::stackscan_builds()) {
        if (!build.runs_here() || (build.paths != nullptr && testing_support::runs_wrapped()))
            continue;
        SCOPED_TRACE(build.name);
        const ProgramRun run = run_program(build.program, {.data = input});
        ASSERT_EQ(run.signal, 0) << input;
        if (!expected.accepted) {
            expect_clean_failure(run, "stackscan", input);
            continue;
        }
        EXPECT_EQ(run.exit_status, 0) << input;
        EXPECT_EQ(run.out, expected.out) << input;
        EXPECT_EQ(run.err, "") << input;
    }
}

// The tally of the ten values strtof reads, or nothing when it cannot read ten.
std::optional<int> expected_tally(const std::string& input)
{
    float reals[10];
    const char* next = input.c_str();
    for (float& value : reals) {
        char* end = nullptr;
        value = std::strtof(next, &end);
        if (end == next)
            return std::nullopt;
        next = end;
    }
    return oracles::spantally_printed(reals);
}

// For clean decimal text, where strtof and "%f" agree: exactly the tally, or a clean failure.
void check_spantally_exactly(const std::string& input)
{
    const ProgramRun run = run_program(SPANTALLY_PROGRAM, {.data = input});
    ASSERT_EQ(run.signal, 0) << input;
    const std::optional<int> expected = expected_tally(input);
    if (!expected) {
        expect_clean_failure(run, "spantally", input);
        return;
    }
    EXPECT_EQ(run.exit_status, 0) << input;
    EXPECT_EQ(run.out, std::to_string(*expected)) << input;
    EXPECT_EQ(run.err, "") << input;
}

// For any bytes: a value in the tally's range, or a clean failure.
void check_spantally_in_range(const std::string& input)
{
    const ProgramRun run = run_program(SPANTALLY_PROGRAM, {.data = input});
    ASSERT_EQ(run.signal, 0) << input;
    if (run.exit_status != 0) {
        expect_clean_failure(run, "spantally", input);
        return;
    }
    EXPECT_EQ(run.err, "") << input;
    const long printed = std::strtol(run.out.c_str(), nullptr, 10);
    EXPECT_EQ(std::to_string(printed), run.out) << input;
    EXPECT_TRUE(printed == 0 || (printed >= 10500 && printed <= 237499)) << input << " printed " << printed;
}

const std::string stackscan_inputs[] = {
    "6\n4 1 3 2 5 5\n",
    "3 -2147483648 2147483647 -17",
    "5 10 200 3000 40000 5",
};

const std::string spantally_inputs[] = {
    "1.5 3.5\n2 9\n0.5 1.25\n3 7.5\n10 8\n",
    "0 5 0 5 0 5 0 5 0 1.25",
};

TEST(FaultMatrix, EveryPrefixGivesTheAnswerForWhatItHoldsOrFails)
{
    for (const std::string& input : stackscan_inputs)
        for (std::size_t length = 0; length <= input.size(); ++length)
            check_stackscan(input.substr(0, length));
    for (const std::string& input : spantally_inputs)
        for (std::size_t length = 0; length <= input.size(); ++length)
            check_spantally_exactly(input.substr(0, length));
}

// One to three bytes of a valid input replaced, each by a byte that often matters to a
// reader, or by any byte.
std::string with_flipped_bytes(std::string input, std::mt19937& random)
{
    const std::string telling = std::string("0123456789 \t\n\r-+.xe\0\xff", 22);
    const int flips = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < flips; ++k) {
        const std::size_t at = random() % input.size();
        input[at] = random() % 2 ? telling[random() % telling.size()] : static_cast<char>(random());
    }
    return input;
}

TEST(FaultMatrix, FlippedBytesGiveTheRightAnswerOrFail)
{
    std::mt19937 random(20261213);
    for (const std::string& input : stackscan_inputs)
        for (int trial = 0; trial < 60; ++trial)
            check_stackscan(with_flipped_bytes(input, random));
    for (const std::string& input : spantally_inputs)
        for (int trial = 0; trial < 60; ++trial)
            check_spantally_in_range(with_flipped_bytes(input, random));
}

TEST(FaultMatrix, OddBytesAndLayouts)
{
    const std::string zeros(5000, '0');
    const std::string nines(5000, '9');
    const std::string stackscan_cases[] = {
        "3\r\n1\r\n2\r\n3\r\n",
        std::string("3 1\0 2 3", 8),
        std::string("\0", 1),
        "1 " + zeros + "7",
        "2 -" + zeros + "2147483648 +" + zeros + "1",
        "1 " + nines,
        nines,
        "2 1 " + zeros,
        "3 1 2 \xff",
        "2\v1\f2",
    };
    for (const std::string& input : stackscan_cases)
        check_stackscan(input);
    // Bytes next to whitespace, signs and digits, and some past 127, each as a separator in
    // every 16-byte quarter of a 64-byte block; the unit tests read every byte on every path.
    for (const int byte : {0x00, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x1F, 0x20, 0x21, 0x2B,
                           0x2C, 0x2D, 0x2E, 0x2F, 0x3A, 0x7F, 0x80, 0x85, 0x89, 0xA0, 0xAD, 0xFF}) {
        std::string input = "60";
        for (int k = 0; k < 60; ++k)
            input += ' ' + std::to_string(k * 7 % 10);
        for (const std::size_t at : {70u, 86u, 102u, 118u})
            input[at] = static_cast<char>(byte);
        check_stackscan(input);
    }

    const std::string spantally_cases[] = {
        "0 1.5\r\n0 2\r\n0 0\r\n0 0\r\n0 0\r\n",
        std::string("0 1.5 0\0 2 0 0 0 0 0 0", 22),
        "0 " + zeros + "4.5 0 0 0 0 0 0 0 0",
        "0 0." + zeros + "1 0 0 0 0 0 0 0 0",
        "0 1" + zeros + " 0 0 0 0 0 0 0 0",
    };
    for (const std::string& input : spantally_cases)
        check_spantally_exactly(input);
}

TEST(FaultMatrix, ClosedAndFailingStreamsAreReported)
{
    struct StreamCase {
        const char* program;
        const char* name;
        ProgramInput input;
        std::string err;  // empty when the run succeeds
    };
    const StreamCase cases[] = {
        {STACKSCAN_PROGRAM, "stackscan", {.stdin_kind = StdinKind::closed},
         "stackscan: read error: Bad file descriptor\n"},
        {STACKSCAN_PROGRAM, "stackscan", {.data = "2 1 2", .stdout_kind = StdoutKind::dev_full},
         "stackscan: write error: No space left on device\n"},
        {STACKSCAN_PROGRAM, "stackscan", {.data = "2 1 2", .stdout_kind = StdoutKind::closed},
         "stackscan: write error: Bad file descriptor\n"},
        {SPANTALLY_PROGRAM, "spantally", {.stdin_kind = StdinKind::closed},
         "spantally: read error: Bad file descriptor\n"},
        {SPANTALLY_PROGRAM, "spantally", {.data = "0 1 0 1 0 1 0 1 0 1", .stdout_kind = StdoutKind::dev_full},
         "spantally: write error: No space left on device\n"},
        {SPANTALLY_PROGRAM, "spantally", {.data = "0 1 0 1 0 1 0 1 0 1", .stdout_kind = StdoutKind::closed},
         "spantally: write error: Bad file descriptor\n"},
        {GRIDFILL_PROGRAM, "gridfill", {.stdin_kind = StdinKind::closed}, ""},
        {GRIDFILL_PROGRAM, "gridfill", {.stdout_kind = StdoutKind::dev_full},
         "gridfill: write error: No space left on device\n"},
        {GRIDFILL_PROGRAM, "gridfill", {.stdout_kind = StdoutKind::closed},
         "gridfill: write error: Bad file descriptor\n"},
    };
    for (const StreamCase& c : cases) {
        const ProgramRun run = run_program(c.program, c.input);
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.exit_status, c.err.empty() ? 0 : 1) << c.name;
    }
}

}  // namespace
