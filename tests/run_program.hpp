// Runs a built program as a child process with chosen standard streams and limits, and
// collects what it wrote and how it ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stackscan/address_sanitizer.hpp"

namespace testing_support {

enum class StdinKind {
    file,            // the data, from a regular file
    pipe_left_open,  // the data, through a pipe whose writer stays open until the child ends
    closed,          // no standard input at all
};

enum class StdoutKind {
    captured,  // a regular file, read back afterwards
    dev_full,  // /dev/full: every write fails with ENOSPC
    closed,    // no standard output at all
};

struct ProgramInput {
    std::string data;
    StdinKind stdin_kind = StdinKind::file;
    StdoutKind stdout_kind = StdoutKind::captured;
    std::uint64_t address_space_limit = 0;  // bytes, as `ulimit -v`; 0 for none
    std::vector<std::string> args;
};

struct ProgramRun {
    std::string out;
    std::string err;
    int exit_status = -1;  // -1 unless the program exited
    int signal = 0;        // the signal that ended it, or 0
    bool timed_out = false;
    long long stdin_offset = -1;  // where the program left the offset of a file on standard input
};

// Runs the program at path. When the environment names a wrapper in TEST_PROGRAM_WRAPPER, a
// command and its options such as "valgrind -q", the program runs under it.
ProgramRun run_program(const std::string& path, const ProgramInput& input);

// Whether programs run under such a wrapper.
bool runs_wrapped();

// An address-space limit cannot be applied under AddressSanitizer, which reserves terabytes
// of shadow memory at start-up, nor under a wrapper such as valgrind or an emulator, which
// needs its own.
inline bool address_space_limits_work() { return !stackscan::built_with_address_sanitizer && !runs_wrapped(); }
inline constexpr const char* no_address_space_limits =
    "address space limits do not apply under AddressSanitizer, valgrind or an emulator";

}  // namespace testing_support
