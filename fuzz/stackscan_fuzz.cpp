// Feeds arbitrary bytes to stackscan's reader and scan, as its main does, and checks every
// outcome against strtoll's reading and the definition of the next greater value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "int_reader.hpp"
#include "next_greater.hpp"
#include "oracles.hpp"

namespace {

// Large enough for any input libFuzzer makes, small enough for the quadratic definition.
constexpr std::int32_t most_values = 1 << 14;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "stackscan_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the text arrives: in chunks of 1 to 16 bytes, into a reader
    // buffer of 1 to 4 bytes or of the usual size, so values straddle every boundary.
    const std::size_t chunk = 1 + data[0] % 16;
    const std::size_t reader_chunk = data[0] & 0x80 ? 1 << 16 : 1 + (data[0] >> 4) % 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::size_t offset = 0;
    auto source = [&](char* dst, std::size_t capacity) {
        const std::size_t n = std::min({chunk, capacity, text.size() - offset});
        std::memcpy(dst, text.data() + offset, n);
        offset += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    stackscan::IntReader reader(source, reader_chunk);
    oracles::PercentDReader expected(text);

    // Reads the next value both ways; true when it was read, and then the same.
    auto read_checked = [&](std::int32_t& value) {
        std::int32_t expected_value = 0;
        const auto status = reader.read(value);
        if (status != expected.read(expected_value))
            fault("a value is read differently");
        if (status == stackscan::ReadStatus::ok && value != expected_value)
            fault("a value has a different value");
        return status == stackscan::ReadStatus::ok;
    };

    std::int32_t count = 0;
    if (!read_checked(count) || count > most_values)
        return 0;
    std::vector<std::int32_t> values;
    stackscan::NextGreaterScan scan(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t value = 0;
        if (!read_checked(value))
            return 0;
        values.push_back(value);
        scan.add(value);
    }
    const auto answers = scan.finish();
    if (std::vector<std::int32_t>(answers.begin(), answers.end()) != oracles::next_greater_by_definition(values))
        fault("an answer differs from the definition");
    return 0;
}
