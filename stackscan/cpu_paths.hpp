// The table of paths: each set of paths, the processor features it needs and its three
// stages, in one place, and the one function that picks from it what the processor running
// the program supports. Every path gives the same results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "stackscan/platform.hpp"
#include "stackscan/portable/paths.hpp"
#include "stackscan/reading.hpp"
// The vector paths, each in a folder of its own, where platform.hpp says the build has them.
#if defined(STACKSCAN_NEON_PATHS)
#include "stackscan/arm/neon/paths.hpp"
#endif
#if defined(STACKSCAN_FEATURES_BY_AUXV)
#include <sys/auxv.h>
#endif
#if defined(STACKSCAN_X86_64_PATHS)
#include "stackscan/x86_64/avx2/paths.hpp"
#include "stackscan/x86_64/avx512/paths.hpp"
#include "stackscan/x86_64/sse4/paths.hpp"
#endif

namespace stackscan {

struct PathSet {
    const char* name;
    // The processor features the paths need, comma-separated, as the compiler's target
    // attribute names them; none for the portable paths.
    const char* features;
    PlainParser parse;
    bool (*answer)(std::int32_t* values, std::size_t count);  // values has room for `answer_padding` more
    // Writes the answers as "%d " prints them; out has room for max_answer_length bytes an
    // answer and format_padding more.
    char* (*format)(char* out, const std::int32_t* answers, std::size_t count);
};

// Every set of paths, the slowest first: the program takes the last that the processor runs.
inline constexpr PathSet all_paths[] = {
    {"portable", "", portable::parse_plain, portable::answer_in_place, portable::append_answers},
#if defined(STACKSCAN_NEON_PATHS)
    {"neon", STACKSCAN_NEON_FEATURES, neon::parse_plain, neon::answer_in_place, neon::append_answers},
#endif
#if defined(STACKSCAN_X86_64_PATHS)
    {"sse4", STACKSCAN_SSE4_FEATURES, sse4::parse_plain, sse4::answer_in_place, sse4::append_answers},
    {"avx2", STACKSCAN_AVX2_FEATURES, avx2::parse_plain, avx2::answer_in_place, avx2::append_answers},
    {"avx512", STACKSCAN_AVX512_FEATURES, avx512::parse_plain, avx512::answer_in_place, avx512::append_answers},
#endif
};

// How the program asks the processor for each feature a path may need. The compiler's
// __builtin_cpu_supports takes only a literal name, so each name has its own check.
struct FeatureCheck {
    std::string_view name;
    bool (*present)();
};

#if defined(STACKSCAN_FEATURES_BY_CPU_SUPPORTS)
#define STACKSCAN_FEATURE_CHECK(feature) FeatureCheck{feature, [] { return __builtin_cpu_supports(feature) != 0; }}
inline constexpr std::array feature_checks = {
    STACKSCAN_FEATURE_CHECK("ssse3"),    STACKSCAN_FEATURE_CHECK("sse4.1"),     STACKSCAN_FEATURE_CHECK("sse4.2"),
    STACKSCAN_FEATURE_CHECK("avx2"),     STACKSCAN_FEATURE_CHECK("bmi"),        STACKSCAN_FEATURE_CHECK("bmi2"),
    STACKSCAN_FEATURE_CHECK("popcnt"),   STACKSCAN_FEATURE_CHECK("avx512f"),    STACKSCAN_FEATURE_CHECK("avx512bw"),
    STACKSCAN_FEATURE_CHECK("avx512vl"), STACKSCAN_FEATURE_CHECK("avx512dq"),   STACKSCAN_FEATURE_CHECK("avx512vbmi"),
    STACKSCAN_FEATURE_CHECK("avx512vbmi2"),
};
#undef STACKSCAN_FEATURE_CHECK
#elif defined(STACKSCAN_FEATURES_BY_AUXV)
// The kernel reports what a 32-bit arm processor has in the auxiliary vector.
inline constexpr std::array feature_checks = {
    FeatureCheck{"neon", [] { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }},
};
#else
inline constexpr std::array<FeatureCheck, 0> feature_checks{};
#endif

// Calls `each` with every feature of a comma-separated list, until it returns false; returns
// whether none did.
template <class Each>
constexpr bool each_feature(std::string_view features, Each each)
{
    while (!features.empty()) {
        const std::size_t comma = features.find(',');
        if (!each(features.substr(0, comma)))
            return false;
        features.remove_prefix(comma == std::string_view::npos ? features.size() : comma + 1);
    }
    return true;
}

// The place of the entry of that name in a table of entries with names, or the table's size
// where none has it. A place, not an address: GCC's -fsanitize=undefined makes a comparison of
// an entry's address with null no constant expression, which the checks at compile time need.
template <class Table>
constexpr std::size_t place_named(const Table& table, std::string_view name)
{
    std::size_t place = 0;
    while (place < std::size(table) && std::string_view(table[place].name) != name)
        ++place;
    return place;
}

template <class Table>
constexpr bool has_entry_named(const Table& table, std::string_view name)
{
    return place_named(table, name) < std::size(table);
}

// A feature a path needs that the program cannot check would leave the path never taken.
static_assert([] {
    for (const PathSet& paths : all_paths) {
        if (!each_feature(paths.features, [](std::string_view name) { return has_entry_named(feature_checks, name); }))
            return false;
    }
    return true;
}(), "every feature a path needs has a check");

// Whether the processor running the program has every feature the paths need.
inline bool runs_here(const PathSet& paths)
{
    return each_feature(paths.features,
                        [](std::string_view name) { return feature_checks[place_named(feature_checks, name)].present(); });
}

// Every set of paths this processor runs, the slowest first: the tests run them all.
inline std::vector<PathSet> supported_paths()
{
    std::vector<PathSet> supported;
    for (const PathSet& paths : all_paths) {
        if (runs_here(paths))
            supported.push_back(paths);
    }
    return supported;
}

// The fastest paths this processor runs. The builds for the tests define STACKSCAN_ONE_PATH
// as the name of one set of paths, say "avx2", to run it alone whatever the processor.
inline PathSet fastest_paths()
{
#if defined(STACKSCAN_ONE_PATH)
    static_assert(has_entry_named(all_paths, STACKSCAN_ONE_PATH), "STACKSCAN_ONE_PATH names a set of paths in the table");
    return all_paths[place_named(all_paths, STACKSCAN_ONE_PATH)];
#else
    for (std::size_t k = std::size(all_paths) - 1; k > 0; --k) {
        if (runs_here(all_paths[k]))
            return all_paths[k];
    }
    return all_paths[0];
#endif
}

}  // namespace stackscan
