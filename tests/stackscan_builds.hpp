// The builds of stackscan that the whole-program tests run: the program as built, which picks
// its paths from the processor, and, for each set of paths in the table, the build that takes
// it whatever the processor, which the build names stackscan_NAME beside the others.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "stackscan/cpu_paths.hpp"
#include "run_program.hpp"

namespace testing_support {

struct StackscanBuild {
    std::string name;
    std::string program;  // the file to run
    const stackscan::Paths* paths;  // the paths the build takes, or none for the program as built

    // Whether the processor the programs run on has what the build needs. A wrapper such as
    // valgrind or an emulator may show the program another processor than the tests run on,
    // so a build whose paths need features runs only unwrapped.
    bool runs_here() const
    {
        return paths == nullptr || paths->features[0] == '\0' || (!runs_wrapped() && stackscan::runs_here(*paths));
    }
};

// Names a build in test messages.
inline void PrintTo(const StackscanBuild& build, std::ostream* out) { *out << build.name; }

inline std::vector<StackscanBuild> stackscan_builds()
{
    std::vector<StackscanBuild> builds = {{"fastest", STACKSCAN_PROGRAM, nullptr}};
    for (const stackscan::Paths& paths : stackscan::all_paths)
        builds.push_back({paths.name, std::string(STACKSCAN_ONE_PATH_PROGRAMS) + "/stackscan_" + paths.name, &paths});
    return builds;
}

}  // namespace testing_support
