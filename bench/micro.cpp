// Micro-benchmarks of stackscan's three stages on one million values held in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "answer_format.hpp"
#include "int_reader.hpp"
#include "next_greater.hpp"

namespace {

constexpr std::size_t value_count = 1'000'000;
constexpr auto items = static_cast<std::int64_t>(value_count);

enum class Kind { full, small, falling };

std::vector<std::int32_t> make_values(Kind kind)
{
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

std::string as_text(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (const std::int32_t value : values)
        (text += std::to_string(value)) += '\n';
    return text;
}

void read_values(benchmark::State& state, Kind kind)
{
    const std::string text = as_text(make_values(kind));
    for (auto _ : state) {
        std::size_t offset = 0;
        auto source = [&](char* dst, std::size_t capacity) {
            const std::size_t n = std::min(capacity, text.size() - offset);
            std::memcpy(dst, text.data() + offset, n);
            offset += n;
            return static_cast<std::ptrdiff_t>(n);
        };
        stackscan::IntReader reader(source);
        std::int32_t value = 0;
        std::int64_t sum = 0;
        while (reader.read(value) == stackscan::ReadStatus::ok)
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * items);
}

void format_answers(benchmark::State& state, Kind kind)
{
    const std::vector<std::int32_t> answers = make_values(kind);
    const std::unique_ptr<char[]> out(new char[answers.size() * stackscan::max_answer_length]);
    for (auto _ : state) {
        char* end = out.get();
        for (const std::int32_t answer : answers)
            end = stackscan::append_answer(end, answer);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void scan_values(benchmark::State& state, Kind kind)
{
    const std::vector<std::int32_t> values = make_values(kind);
    for (auto _ : state) {
        stackscan::NextGreaterScan scan(values.size());
        for (const std::int32_t value : values)
            scan.add(value);
        benchmark::DoNotOptimize(scan.finish().data());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

BENCHMARK_CAPTURE(read_values, full, Kind::full);
BENCHMARK_CAPTURE(read_values, small, Kind::small);
BENCHMARK_CAPTURE(read_values, falling, Kind::falling);
BENCHMARK_CAPTURE(format_answers, full, Kind::full);
BENCHMARK_CAPTURE(format_answers, small, Kind::small);
BENCHMARK_CAPTURE(scan_values, full, Kind::full);
BENCHMARK_CAPTURE(scan_values, small, Kind::small);
BENCHMARK_CAPTURE(scan_values, falling, Kind::falling);

}  // namespace

BENCHMARK_MAIN();
