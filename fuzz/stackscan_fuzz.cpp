// Feeds arbitrary bytes to stackscan's reader and scan, as its main does, on every path the
// processor supports, and checks every outcome against the oracle's reading, strtoll after
// whitespace spelt out, and the definition of the next greater value; and, once all the
// values are read, that the reader stands just past the last one, where a file is left.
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

// Large enough for any input libFuzzer makes here. Up to a thousand values the answers are
// checked against the definition; past that, where it would take too long, against the stack
// of positions still waiting.
constexpr std::int32_t most_values = 1 << 14;
constexpr std::int32_t most_values_by_definition = 1000;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "stackscan_fuzz: %s\n", what);
    std::abort();
}

// `given` is how many bytes the source has handed the reader by the time it returns.
template <class Reader>
void check_one_path(Reader& reader, const std::size_t& given, const stackscan::PathSet& paths, std::string_view text)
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

    // As main does: all the values in one call, room for the answering's vectors past them.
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
    if (given - reader.unread() != expected.used())
        fault("the reader stops elsewhere than just past the last value");
    const std::vector<std::int32_t> read(values.begin(), values.begin() + count);
    if (!paths.answer(values.data(), size))
        fault("out of memory");
    values.resize(size);
    if (values != (count <= most_values_by_definition ? oracles::next_greater_by_definition(read)
                                                       : oracles::next_greater_by_stack(read)))
        fault("an answer differs from the definition");
}

// A size chosen by one byte: a power of two up to 64 KiB, or one less or one more, so
// that the source's refills and the reader's buffer end inside values, at a window's edges
// (64 bytes, 8 KiB) and past them.
std::size_t size_near_a_power_of_two(std::uint8_t choice)
{
    const std::size_t power = std::size_t{1} << (choice % 17);
    return std::max<std::size_t>(1, power + choice / 17 % 3 - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses how many bytes the source gives at a time, the second the
    // reader's buffer, the last choice being the program's own.
    const std::size_t chunk = size_near_a_power_of_two(data[0]);
    using Source = std::ptrdiff_t (*)(char*, std::size_t);
    const std::size_t buffer_size =
        data[1] == 0xFF ? stackscan::ExactReader<Source>::default_buffer_size : size_near_a_power_of_two(data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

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
        stackscan::ExactReader reader(source, buffer_size, paths.parse);
        check_one_path(reader, offset, paths, text);
    }
    return 0;
}
