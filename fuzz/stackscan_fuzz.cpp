// Feeds arbitrary bytes to stackscan's reader and scan, as its main does, on every path the
// processor supports, and checks every outcome against the oracle's reading, strtoll after
// whitespace spelt out, and the definition of the next greater value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "stackscan/cpu_paths.hpp"
#include "stackscan/exact_reader.hpp"
#include "oracles.hpp"
#include "read_outcomes.hpp"

namespace {

// Large enough for any input libFuzzer makes, small enough for the quadratic definition.
constexpr std::int32_t most_values = 1 << 14;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "stackscan_fuzz: %s\n", what);
    std::abort();
}

template <class Reader>
void check_one_path(Reader& reader, const stackscan::PathSet& paths, std::string_view text)
{
    oracles::PercentDReader expected(text);
    std::int32_t count = 0;
    std::int32_t expected_count = 0;
    const auto status = reader.read(count);
    if (!testing_support::same_outcome(status, expected.read(expected_count)) ||
        (status == stackscan::ReadStatus::ok && count != expected_count))
        fault("the count is read differently");
    if (status != stackscan::ReadStatus::ok || count <= 0 || count > most_values)
        return;

    // As main does: all the values in one batch, room for the window past them.
    const auto size = static_cast<std::size_t>(count);
    std::vector<std::int32_t> values(size + stackscan::answer_padding);
    std::size_t got = 0;
    const auto values_status = reader.read_values(values.data(), size, got);
    for (std::size_t k = 0; k < got; ++k) {
        std::int32_t expected_value = 0;
        if (expected.read(expected_value) != oracles::Read::ok || values[k] != expected_value)
            fault("a value is read differently");
    }
    if (values_status != stackscan::ReadStatus::ok) {
        std::int32_t ignored = 0;
        if (!testing_support::same_outcome(values_status, expected.read(ignored)))
            fault("a value fails differently");
        return;
    }
    const std::vector<std::int32_t> read(values.begin(), values.begin() + count);
    if (!paths.answer(values.data(), size))
        fault("out of memory");
    values.resize(size);
    if (values != oracles::next_greater_by_definition(read))
        fault("an answer differs from the definition");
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

    // Every path reads and answers the same text; each must agree with strtoll's reading and
    // the definition, and so with the others.
    for (const stackscan::PathSet& paths : stackscan::supported_paths()) {
        std::size_t offset = 0;
        auto source = [&](char* dst, std::size_t capacity) {
            const std::size_t n = std::min({chunk, capacity, text.size() - offset});
            std::memcpy(dst, text.data() + offset, n);
            offset += n;
            return static_cast<std::ptrdiff_t>(n);
        };
        stackscan::ExactReader reader(source, reader_chunk, paths.parse);
        check_one_path(reader, paths, text);
    }
    return 0;
}
