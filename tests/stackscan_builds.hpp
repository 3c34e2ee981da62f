// The builds of stackscan that the whole-program tests run: the program as built, which picks
// its paths from the processor, and, for each set of paths in the table, the build that takes
// it whatever the processor, which the build names stackscan_NAME beside the others.
#pragma once

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "stackscan/cpu_paths.hpp"
#include "run_program.hpp"

namespace testing_support {

struct StackscanBuild {
    std::string name;
    std::string program;  // the file to run
    const stackscan::PathSet* paths;  // the paths the build takes, or none for the program as built

    // Whether the processor the programs run on has what the build needs.
    bool runs_here() const;
};

// The names of the sets of paths that the processor the programs run on has, as the probe
// says when it runs as they do: a wrapper such as valgrind or an emulator may show the
// programs another processor than the tests run on.
inline const std::set<std::string>& paths_the_programs_run()
{
    static const std::set<std::string> names = [] {
        const ProgramRun probe = run_program(STACKSCAN_PATH_PROBE, {.args = {"--supported"}});
        std::set<std::string> found;
        std::istringstream lines(probe.out);
        for (std::string name; lines >> name;)
            found.insert(name);
        return found;
    }();
    return names;
}

inline bool StackscanBuild::runs_here() const
{
    return paths == nullptr || paths->features[0] == '\0' || paths_the_programs_run().count(paths->name) > 0;
}

// Names a build in test messages.
inline void PrintTo(const StackscanBuild& build, std::ostream* out) { *out << build.name; }

inline std::vector<StackscanBuild> stackscan_builds()
{
    std::vector<StackscanBuild> builds = {{"fastest", STACKSCAN_PROGRAM, nullptr}};
    for (const stackscan::PathSet& paths : stackscan::all_paths)
        builds.push_back({paths.name, std::string(STACKSCAN_ONE_PATH_PROGRAMS) + "/stackscan_" + paths.name, &paths});
    return builds;
}

}  // namespace testing_support
