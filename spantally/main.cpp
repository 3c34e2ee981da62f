// spantally: reads five pairs of reals and prints the capped, adjusted and scaled tally of
// their spans.
//
// Only the C runtime is used here, so the program loads no C++ runtime library at start-up.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pair_reader.hpp"
#include "tally.hpp"

namespace {

[[noreturn]] void fail(const char* what, const char* detail = "")
{
    std::fprintf(stderr, "spantally: %s%s\n", what, detail);
    std::exit(1);
}

[[noreturn]] void fail_read(spantally::PairsRead read)
{
    switch (read.status) {
    case spantally::ReadStatus::missing:
        std::fprintf(stderr, "spantally: value %d of 10 is missing\n", read.value_number);
        std::exit(1);
    case spantally::ReadStatus::not_a_number:
        std::fprintf(stderr, "spantally: value %d of 10 is not a real number\n", read.value_number);
        std::exit(1);
    case spantally::ReadStatus::out_of_memory:
        fail("out of memory");
    case spantally::ReadStatus::ok:
    case spantally::ReadStatus::read_error:
        break;
    }
    fail("read error: ", std::strerror(read.error));
}

}  // namespace

int main()
{
    spantally::Pairs pairs;
    if (const auto read = spantally::read_pairs(stdin, pairs); read.status != spantally::ReadStatus::ok)
        fail_read(read);
    const int printed = spantally::tally(pairs);
    if (std::printf("%d", printed) < 0 || std::fflush(stdout) != 0)
        fail("write error: ", std::strerror(errno));
    return 0;
}
