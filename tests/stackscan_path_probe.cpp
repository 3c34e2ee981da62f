// Tells which of stackscan's paths the processor it runs on takes:
//   stackscan_path_probe              the name of the paths the program takes
//   stackscan_path_probe --supported  every set of paths it runs, one a line, the slowest first
//   stackscan_path_probe --check      as with no argument, and fails unless those are the paths
//                                     that /proc/cpuinfo, read apart from the program's own
//                                     checks, says the processor has every feature of
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "stackscan/cpu_paths.hpp"

namespace {

// The features the kernel lists for the processor, by the names the compiler gives them.
std::set<std::string> features_the_kernel_lists()
{
    // The few names the kernel spells otherwise than the compiler's target attribute.
    const std::pair<std::string, std::string> kernel_names[] = {
        {"sse4_1", "sse4.1"}, {"sse4_2", "sse4.2"}, {"bmi1", "bmi"}, {"avx512_vbmi2", "avx512vbmi2"}};
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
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

// The last set of paths in the table whose features the kernel lists.
const char* paths_the_kernel_allows()
{
    const std::set<std::string> listed = features_the_kernel_lists();
    const char* allowed = stackscan::all_paths[0].name;
    for (const stackscan::Paths& paths : stackscan::all_paths) {
        if (stackscan::each_feature(paths.features, [&](std::string_view name) { return listed.count(std::string(name)) > 0; }))
            allowed = paths.name;
    }
    return allowed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--supported") {
        for (const stackscan::Paths& paths : stackscan::supported_paths())
            std::printf("%s\n", paths.name);
        return 0;
    }
    const char* const taken = stackscan::fastest_paths().name;
    std::printf("%s\n", taken);
    if (option != "--check")
        return 0;
    const char* const allowed = paths_the_kernel_allows();
    if (std::strcmp(taken, allowed) != 0) {
        std::fprintf(stderr, "stackscan_path_probe: /proc/cpuinfo allows the %s paths\n", allowed);
        return 1;
    }
    return 0;
}
