// spantally: reads five pairs of reals and prints the capped, adjusted and scaled tally of
// their spans.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tally.hpp"

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "spantally: %s\n", message.c_str());
    std::exit(1);
}

// "%f" is the C library's conversion to a 32-bit real, with all its forms: decimal,
// hexadecimal, "inf" and "nan", and infinity for a value too large.
void read_pairs(spantally::Pairs& pairs)
{
    int value_number = 0;
    for (auto& pair : pairs) {
        for (float& value : pair) {
            ++value_number;
            const int got = std::scanf("%f", &value);
            if (got == 1)
                continue;
            if (std::ferror(stdin))
                fail(std::string("read error: ") + std::strerror(errno));
            const std::string which = "value " + std::to_string(value_number) + " of 10";
            fail(which + (got == EOF ? " is missing" : " is not a real number"));
        }
    }
}

}  // namespace

int main()
{
    spantally::Pairs pairs;
    read_pairs(pairs);
    const int printed = spantally::tally(pairs);
    if (std::printf("%d", printed) < 0 || std::fflush(stdout) != 0)
        fail(std::string("write error: ") + std::strerror(errno));
    return 0;
}
