// Writes a stackscan input to standard output: a count, then that many values, one a line.
//   make_input full COUNT SEED     values over the whole signed 32-bit range
//   make_input small COUNT SEED    values from 0 to 999
//   make_input falling COUNT       strictly falling values, COUNT down to 1
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    const unsigned long seed = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1;
    if ((kind != "full" && kind != "small" && kind != "falling") || count <= 0 || count > INT32_MAX) {
        std::fprintf(stderr, "usage: make_input full|small|falling COUNT [SEED]\n");
        return 2;
    }

    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int32_t> full(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(0, 999);
    std::printf("%ld\n", count);
    for (long k = 0; k < count; ++k) {
        const long value = kind == "full" ? full(random) : kind == "small" ? small(random) : count - k;
        std::printf("%ld\n", value);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
