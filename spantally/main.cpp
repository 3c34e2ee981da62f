// spantally: reads five pairs of reals and prints the capped, adjusted and scaled tally of
// their spans.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pair_reader.hpp"
#include "tally.hpp"

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "spantally: %s\n", message.c_str());
    std::exit(1);
}

std::string describe(spantally::PairsRead read)
{
    const std::string which = "value " + std::to_string(read.value_number) + " of 10";
    switch (read.status) {
    case spantally::ReadStatus::missing:
        return which + " is missing";
    case spantally::ReadStatus::not_a_number:
        return which + " is not a real number";
    case spantally::ReadStatus::ok:
    case spantally::ReadStatus::read_error:
        break;
    }
    return std::string("read error: ") + std::strerror(read.error);
}

}  // namespace

int main()
{
    spantally::Pairs pairs;
    if (const auto read = spantally::read_pairs(stdin, pairs); read.status != spantally::ReadStatus::ok)
        fail(describe(read));
    const int printed = spantally::tally(pairs);
    if (std::printf("%d", printed) < 0 || std::fflush(stdout) != 0)
        fail(std::string("write error: ") + std::strerror(errno));
    return 0;
}
