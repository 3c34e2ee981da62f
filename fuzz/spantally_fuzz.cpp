// Feeds arbitrary bytes to spantally's reading and tally, as its main does, and checks that
// an accepted input prints a value in the tally's range and a rejected one names a value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pair_reader.hpp"
#include "tally.hpp"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "spantally_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (in == nullptr)
        return 0;
    spantally::Pairs pairs;
    const spantally::PairsRead read = spantally::read_pairs(in, pairs);
    std::fclose(in);

    if (read.status != spantally::ReadStatus::ok) {
        if (read.value_number < 1 || read.value_number > 10)
            fault("a failed read names no value from 1 to 10");
        return 0;
    }
    // Every gain is 0 or above 1 and below 5: the total is 0 or from 1 to 25, and the printed
    // value 0 or from 10500 to 237499.
    const int printed = spantally::tally(pairs);
    if (printed != 0 && (printed < 10500 || printed > 237499))
        fault("the tally is out of its range");
    return 0;
}
