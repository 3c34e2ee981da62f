// gridfill: counts the regions of open cells in a built-in 5 by 5 grid.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "region_count.hpp"

int main()
{
    // 0 open, 1 closed: fourteen open cells, all in one region.
    gridfill::Grid grid = {
        {0, 0, 0, 1, 1},
        {0, 0, 1, 1, 1},
        {0, 1, 1, 1, 1},
        {0, 1, 1, 0, 0},
        {0, 0, 0, 0, 0},
    };
    const int regions = gridfill::count_regions(grid);
    if (std::printf("%d", regions) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "gridfill: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
