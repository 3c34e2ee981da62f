// Unit tests of stackscan's table of paths: every test of the stage fixtures runs once for
// each set of paths this processor supports, and the probe reads what the kernel says each
// kind of processor has.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kernel_features.hpp"
#include "stackscan/cpu_paths.hpp"
#include "stackscan/platform.hpp"
#include "stackscan_every_path.hpp"

namespace {

using testing_support::Answering;
using testing_support::Formatting;
using testing_support::Reading;

std::string path_name(const testing::TestParamInfo<stackscan::PathSet>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Paths, Reading, testing::ValuesIn(stackscan::supported_paths()), path_name);
INSTANTIATE_TEST_SUITE_P(Paths, Answering, testing::ValuesIn(stackscan::supported_paths()), path_name);
INSTANTIATE_TEST_SUITE_P(Paths, Formatting, testing::ValuesIn(stackscan::supported_paths()), path_name);

// A kernel's text of /proc/cpuinfo, some features it lists and some it does not, by the
// compiler's names, and the paths it allows a build for each processor: an x86-64 build has
// no NEON entry, an arm64 one needs no feature for its NEON entry, a 32-bit arm one `neon`.
struct CpuinfoCase {
    const char* file;  // in tests/cpuinfo
    std::vector<std::string> listed;
    std::vector<std::string> not_listed;
    const char* on_x86_64;
    const char* on_arm64;
    const char* on_armhf;
};

const CpuinfoCase cpuinfo_cases[] = {
    {"x86_64_avx512.txt",
     {"avx512f", "avx512bw", "avx512vl", "avx512dq", "avx512vbmi", "avx512vbmi2", "avx2", "bmi", "sse4.1", "sse4.2"},
     {"neon"},
     "avx512", "neon", "portable"},
    // The `vmx flags` line lists features of its own, which are not the processor's.
    {"x86_64_avx2.txt", {"avx2", "bmi", "bmi2", "popcnt", "ssse3", "sse4.1", "sse4.2"}, {"avx512f", "ept_x_only"},
     "avx2", "neon", "portable"},
    {"x86_64_sse4.txt", {"ssse3", "sse4.1", "sse4.2", "popcnt"}, {"avx2", "bmi", "bmi2"}, "sse4", "neon", "portable"},
    {"arm64.txt", {"neon", "fp"}, {"asimd"}, "portable", "neon", "neon"},
    {"armhf_neon.txt", {"neon", "vfpv3"}, {}, "portable", "neon", "neon"},
    {"armhf_no_neon.txt", {"vfpv3", "vfpv3d16"}, {"neon"}, "portable", "neon", "portable"},
};

const char* allowed_here([[maybe_unused]] const CpuinfoCase& c)
{
#if defined(STACKSCAN_X86_64_PATHS)
    return c.on_x86_64;
#elif defined(STACKSCAN_NEON_PATHS) && defined(STACKSCAN_ARM64)
    return c.on_arm64;
#elif defined(STACKSCAN_NEON_PATHS)
    return c.on_armhf;
#else
    return "portable";
#endif
}

TEST(KernelFeatures, ReadsWhatEachKindOfKernelLists)
{
    for (const CpuinfoCase& c : cpuinfo_cases) {
        SCOPED_TRACE(c.file);
        std::ifstream cpuinfo(std::string(CPUINFO_FIXTURES) + "/" + c.file);
        ASSERT_TRUE(cpuinfo.is_open());
        const std::set<std::string> features = testing_support::kernel_features(cpuinfo);
        for (const std::string& feature : c.listed)
            EXPECT_EQ(features.count(feature), 1u) << feature;
        for (const std::string& feature : c.not_listed)
            EXPECT_EQ(features.count(feature), 0u) << feature;
        EXPECT_EQ(testing_support::paths_allowed(features), allowed_here(c));
    }
}

}  // namespace
