// Writes a stackscan input to standard output: a count, then that many values, one a line.
//   make_input full COUNT SEED       values over the whole signed 32-bit range
//   make_input small COUNT SEED      values from 0 to 999
//   make_input falling COUNT         strictly falling values, COUNT down to 1
//   make_input paddedN COUNT SEED    full-range values zero-padded to N digits, as in fixed-width
//                                    columns (padded12, padded17, padded20, padded40)
//   make_input mixed COUNT SEED      full-range values, every other one zero-padded to 20 digits
//   make_input joined COUNT SEED     full-range values on one line, each with its sign and no blank
//   make_input columns COUNT SEED    full-range values right-aligned in columns 12 wide, 8 a line
//   make_input blanksN COUNT SEED    full-range values N bytes apart: blanks (blanks5000)
//   make_input breaksN COUNT SEED    the same with line breaks (breaks5000)
//   make_input spacesN COUNT SEED    the same with blanks, tabs and line breaks at random (spaces6000)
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
    const int width = kind.rfind("padded", 0) == 0 ? std::atoi(kind.c_str() + 6) : kind == "mixed" ? 20 : 0;
    const std::string gap_kind = kind.substr(0, 6);
    const int gap = gap_kind == "blanks" || gap_kind == "breaks" || gap_kind == "spaces" ? std::atoi(kind.c_str() + 6) : 0;
    const bool known = kind == "full" || kind == "small" || kind == "falling" || kind == "mixed" ||
                       kind == "joined" || kind == "columns" ||
                       (width > 0 && width <= 100 && kind == "padded" + std::to_string(width)) ||
                       (gap > 0 && gap <= 1000000 && kind == gap_kind + std::to_string(gap));
    if (!known || count <= 0 || count > INT32_MAX) {
        std::fprintf(stderr,
                     "usage: make_input full|small|falling|paddedN|mixed|joined|columns|blanksN|breaksN|spacesN COUNT [SEED]\n");
        return 2;
    }

    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int32_t> full(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(0, 999);
    std::uniform_int_distribution<int> space(0, 2);
    const char* const gap_bytes = gap_kind == "blanks" ? " " : gap_kind == "breaks" ? "\n" : " \t\n";
    std::printf("%ld\n", count);
    for (long k = 0; k < count; ++k) {
        const long value = kind == "small" ? small(random) : kind == "falling" ? count - k : full(random);
        if (width > 0 && (kind != "mixed" || k % 2 == 1))
            std::printf("%s%0*ld\n", value < 0 ? "-" : "", width, value < 0 ? -value : value);
        else if (kind == "joined")
            std::printf("%+ld", value);
        else if (gap > 0) {
            std::printf("%ld", value);
            for (int b = 0; b < gap; ++b)
                std::putchar(gap_bytes[gap_kind == "spaces" ? space(random) : 0]);
        } else if (kind == "columns")
            std::printf("%12ld%s", value, k % 8 == 7 ? "\n" : "");
        else
            std::printf("%ld\n", value);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
