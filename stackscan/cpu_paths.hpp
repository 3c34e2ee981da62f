// The one place that picks how the reading, the answering and the formatting are done, from
// what the processor running the program supports. Every path gives the same results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stackscan/answering.hpp"
#include "stackscan/portable/answering.hpp"
#include "stackscan/portable/formatting.hpp"
#include "stackscan/portable/reading.hpp"
#include "stackscan/reading.hpp"
// The vector paths, each in a folder of its own, are x86-64 code; on any other processor the
// portable paths are all there is.
#if defined(__x86_64__)
#include "stackscan/x86_64/avx2/answering.hpp"
#include "stackscan/x86_64/avx2/formatting.hpp"
#include "stackscan/x86_64/avx2/reading.hpp"
#include "stackscan/x86_64/avx512/answering.hpp"
#include "stackscan/x86_64/avx512/formatting.hpp"
#include "stackscan/x86_64/avx512/reading.hpp"
#define STACKSCAN_X86_64_PATHS 1
#endif

namespace stackscan {

struct Paths {
    const char* name;
    BlockParser parse;
    bool (*answer)(std::int32_t* values, std::size_t count);  // values has room for `answer_padding` more
    // Writes the answers as "%d " prints them; out has room for max_answer_length bytes an
    // answer and format_padding more.
    char* (*format)(char* out, const std::int32_t* answers, std::size_t count);
};

inline constexpr Paths portable_paths{"portable", parse_block_portable, answer_in_place, append_answers};

#ifdef STACKSCAN_X86_64_PATHS
inline constexpr Paths avx2_paths{"avx2", parse_block_avx2, answer_in_place_avx2, append_answers_avx2};
inline constexpr Paths avx512_paths{"avx512", parse_block_avx512, answer_in_place_avx512, append_answers_avx512};

inline bool supports_avx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

inline bool supports_avx512()
{
    return supports_avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
}
#endif

// Every set of paths this processor runs, the portable one first: the tests run them all.
inline std::vector<Paths> supported_paths()
{
    std::vector<Paths> paths{portable_paths};
#ifdef STACKSCAN_X86_64_PATHS
    if (supports_avx2())
        paths.push_back(avx2_paths);
    if (supports_avx512())
        paths.push_back(avx512_paths);
#endif
    return paths;
}

// The fastest paths this processor runs. The builds for the tests define STACKSCAN_ONE_PATH
// as one set of paths, say avx2_paths, to run it alone whatever the processor.
inline Paths fastest_paths()
{
#if defined(STACKSCAN_ONE_PATH)
    return STACKSCAN_ONE_PATH;
#elif defined(STACKSCAN_X86_64_PATHS)
    return supports_avx512() ? avx512_paths : supports_avx2() ? avx2_paths : portable_paths;
#else
    return portable_paths;
#endif
}

}  // namespace stackscan
