// Tells which of stackscan's paths the processor it runs on takes:
//   stackscan_path_probe              the name of the paths the program takes
//   stackscan_path_probe --supported  every set of paths it runs, one a line, the slowest first
//   stackscan_path_probe --check      as with no argument, and fails unless those are the paths
//                                     that /proc/cpuinfo, read apart from the program's own
//                                     checks, says the processor has every feature of
#include <cstdio>
#include <fstream>
#include <string>

#include "kernel_features.hpp"
#include "stackscan/cpu_paths.hpp"

int main(int argc, char** argv)
{
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--supported") {
        for (const stackscan::PathSet& paths : stackscan::supported_paths())
            std::printf("%s\n", paths.name);
        return 0;
    }
    const std::string taken = stackscan::fastest_paths().name;
    std::printf("%s\n", taken.c_str());
    if (option != "--check")
        return 0;
    std::ifstream cpuinfo("/proc/cpuinfo");
    const std::string allowed = testing_support::paths_allowed(testing_support::kernel_features(cpuinfo));
    if (taken != allowed) {
        std::fprintf(stderr, "stackscan_path_probe: /proc/cpuinfo allows the %s paths\n", allowed.c_str());
        return 1;
    }
    return 0;
}
