// Prints the name of the paths stackscan takes on the processor it runs on. With an argument,
// also fails unless they are the fastest of the paths that processor supports.
#include <cstdio>
#include <cstring>

#include "stackscan/cpu_paths.hpp"

int main(int argc, char**)
{
    const char* const taken = stackscan::fastest_paths().name;
    std::printf("%s\n", taken);
    return argc > 1 && std::strcmp(taken, stackscan::supported_paths().back().name) != 0 ? 1 : 0;
}
