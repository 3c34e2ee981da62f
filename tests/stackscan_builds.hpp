// The builds of stackscan that the whole-program tests run: the program as built, which picks
// its paths from the processor, and one build for each set of paths, which takes it whatever
// the processor.
#pragma once

#include <ostream>

#include "stackscan/cpu_paths.hpp"
#include "run_program.hpp"

namespace testing_support {

struct StackscanBuild {
    const char* name;
    const char* path;
    bool (*runs_here)();  // whether the processor the programs run on has what the build needs
};

// Names a build in test messages.
inline void PrintTo(const StackscanBuild& build, std::ostream* out) { *out << build.name; }

inline bool runs_anywhere() { return true; }

#ifdef STACKSCAN_X86_64_PATHS
// A wrapper such as valgrind or an emulator may show the program another processor than the
// tests run on, so the builds that need AVX2 or AVX-512 run only unwrapped.
inline bool runs_avx2() { return !runs_wrapped() && stackscan::supports_avx2(); }
inline bool runs_avx512() { return !runs_wrapped() && stackscan::supports_avx512(); }
#endif

inline constexpr StackscanBuild stackscan_builds[] = {
    {"fastest", STACKSCAN_PATH, runs_anywhere},
    {"portable", STACKSCAN_PORTABLE_PATH, runs_anywhere},
#ifdef STACKSCAN_X86_64_PATHS
    {"avx2", STACKSCAN_AVX2_PATH, runs_avx2},
    {"avx512", STACKSCAN_AVX512_PATH, runs_avx512},
#endif
};

}  // namespace testing_support
