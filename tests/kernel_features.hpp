// What the kernel says the processor has, read from the text of /proc/cpuinfo apart from the
// program's own checks, by the names that stackscan's table of paths gives the features.
#pragma once

#include <istream>
#include <sstream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "stackscan/cpu_paths.hpp"

namespace testing_support {

// The features of the first processor the text lists: x86 kernels name them on a line
// `flags`, arm kernels on a line `Features`.
inline std::set<std::string> kernel_features(std::istream& cpuinfo)
{
    // The names the kernel spells otherwise than the compiler's target attribute. Advanced
    // SIMD is `neon` on 32-bit arm and `asimd` on arm64.
    const std::pair<std::string_view, std::string_view> kernel_names[] = {
        {"sse4_1", "sse4.1"}, {"sse4_2", "sse4.2"}, {"bmi1", "bmi"}, {"avx512_vbmi2", "avx512vbmi2"}, {"asimd", "neon"}};
    for (std::string line; std::getline(cpuinfo, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // The name before the colon, without the tabs that align the colons.
        std::string name = line.substr(0, colon);
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != "flags" && name != "Features")
            continue;
        std::istringstream words(line.substr(colon + 1));
        std::set<std::string> features;
        for (std::string word; words >> word;) {
            for (const auto& [kernel, compiler] : kernel_names) {
                if (word == kernel)
                    word = compiler;
            }
            features.insert(word);
        }
        return features;
    }
    return {};
}

// The last set of paths in the table whose features are all among those listed.
inline std::string paths_allowed(const std::set<std::string>& listed)
{
    std::string allowed = stackscan::all_paths[0].name;
    for (const stackscan::PathSet& paths : stackscan::all_paths) {
        if (stackscan::each_feature(paths.features, [&](std::string_view name) { return listed.count(std::string(name)) > 0; }))
            allowed = paths.name;
    }
    return allowed;
}

}  // namespace testing_support
