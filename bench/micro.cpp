// Micro-benchmarks of stackscan's three stages, on every path, on one million values held in
// memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "stackscan/exact_reader.hpp"
#include "stackscan/cpu_paths.hpp"
#include "stackscan/formatting.hpp"

namespace {

// Times reading, answering and formatting separately, so a change in one stage shows without the
// others' cost. Registration pairs each supported path with the kinds of values, and the library
// then calls the three benchmark functions with those arguments. Each function prepares its input
// before its timing loop and reports items per second, which makes paths comparable whatever the
// length of the text.
constexpr std::size_t value_count = 1'000'000;
constexpr auto items = static_cast<std::int64_t>(value_count);

enum class Kind { full, small, falling };

std::vector<std::int32_t> make_values(Kind kind)
{
    // The fixed seed gives every path the same values for a kind, so differences in time come from
    // the path and not from the data.
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int32_t> full(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(0, 999);
    std::vector<std::int32_t> values(value_count);
    for (std::size_t k = 0; k < value_count; ++k) {
        values[k] = kind == Kind::full    ? full(random)
                    : kind == Kind::small ? small(random)
                                          : static_cast<std::int32_t>(value_count - k);
    }
    return values;
}

// The values a line each, their digits zero-padded to `width` as in fixed-width columns.
std::string as_text(const std::vector<std::int32_t>& values, std::size_t width = 0)
{
    std::string text;
    for (const std::int32_t value : values) {
        // Widened before negation, as -INT32_MIN does not fit in 32 bits.
        const std::string digits = std::to_string(value < 0 ? -std::int64_t{value} : value);
        if (value < 0)
            text += '-';
        // The sign is not counted in the width: -42 at width 20 becomes a minus, 18 zeros and 42.
        // The comparison keeps the unsigned subtraction from wrapping when the digits already fill
        // the width, as they do at the default 0.
        text.append(width > digits.size() ? width - digits.size() : 0, '0');
        (text += digits) += '\n';
    }
    return text;
}

void read_values(benchmark::State& state, Kind kind, std::size_t width, stackscan::PathSet paths)
{
    const std::string text = as_text(make_values(kind), width);
    std::vector<std::int32_t> values(value_count);
    for (auto _ : state) {
        std::size_t offset = 0;
        // Hands out the text piece by piece like a file, and returns 0 once it is used up.
        auto source = [&](char* dst, std::size_t capacity) {
            const std::size_t n = std::min(capacity, text.size() - offset);
            std::memcpy(dst, text.data() + offset, n);
            offset += n;
            return static_cast<std::ptrdiff_t>(n);
        };
        // A reader is built anew for each pass, along with the offset reset to 0, so its
        // construction is part of the time measured.
        stackscan::ExactReader reader(source, stackscan::ExactReader<decltype(source)>::default_buffer_size, paths.parse);
        std::size_t got = 0;
        reader.read_values(values.data(), value_count, got);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * items);
}

void format_answers(benchmark::State& state, Kind kind, stackscan::PathSet paths)
{
    const std::vector<std::int32_t> answers = make_values(kind);
    // Sized for the longest answer in every place, 12 bytes each, plus the room the formatting
    // paths may use past the end.
    std::vector<char> out(answers.size() * stackscan::max_answer_length + stackscan::format_padding);
    for (auto _ : state) {
        benchmark::DoNotOptimize(paths.format(out.data(), answers.data(), answers.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void answer_values(benchmark::State& state, Kind kind, stackscan::PathSet paths)
{
    const std::vector<std::int32_t> values = make_values(kind);
    std::vector<std::int32_t> work(values.size() + stackscan::answer_padding);
    for (auto _ : state) {
        // Answering overwrites the values in place, so each pass needs a fresh copy; without it,
        // later passes would work on answers. The copy is timed too.
        std::copy(values.begin(), values.end(), work.begin());
        paths.answer(work.data(), values.size());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// Each stage on each path this processor supports, on each kind of values, and reading the
// full range zero-padded to 20 digits.
void register_benchmarks()
{
    const std::pair<const char*, Kind> kinds[] = {{"full", Kind::full}, {"small", Kind::small}, {"falling", Kind::falling}};
    for (const stackscan::PathSet& paths : stackscan::supported_paths()) {
        for (const auto& [name, kind] : kinds) {
            const std::string suffix = std::string("/") + paths.name + "/" + name;
            benchmark::RegisterBenchmark(("read_values" + suffix).c_str(), read_values, kind, 0, paths);
            benchmark::RegisterBenchmark(("answer_values" + suffix).c_str(), answer_values, kind, paths);
            benchmark::RegisterBenchmark(("format_answers" + suffix).c_str(), format_answers, kind, paths);
        }
        benchmark::RegisterBenchmark((std::string("read_values/") + paths.name + "/padded20").c_str(), read_values,
                                     Kind::full, 20, paths);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the run, which sees only what is registered by then.
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
