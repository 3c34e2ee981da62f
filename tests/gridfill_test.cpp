// Unit tests of the region count on grids of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "region_count.hpp"

namespace {

struct GridCase {
    std::string name;
    gridfill::Grid grid;
    int regions;
};

// Regions join through shared sides alone, not corners: five open cells on the diagonal count as
// 5, and the checkerboard with an open corner as 3 + 2 + 3 + 2 + 3 = 13. In the non-zero case,
// column 1 is closed throughout and -1 cuts column 0 after its first cell, which leaves two
// regions on the left and one on the right.
const GridCase grid_cases[] = {
    {"built-in",
     {{0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 1}, {0, 1, 1, 0, 0}, {0, 0, 0, 0, 0}},
     1},
    {"main diagonal open",
     {{0, 1, 1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 0, 1}, {1, 1, 1, 1, 0}},
     5},
    {"checkerboard, corner open",
     {{0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}},
     13},
    {"checkerboard, corner closed",
     {{1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}},
     12},
    {"all open", {}, 1},
    {"all closed",
     {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
     0},
    {"any non-zero is closed",
     {{0, 7, 0, 0, 0}, {-1, 2, 0, 0, 0}, {0, 9, 0, 0, 0}, {0, 3, 0, 0, 0}, {0, -5, 0, 0, 0}},
     3},
    {"a ring around one cell",
     {{0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 1, 0, 1, 0}, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}},
     2},
};

bool all_filled(const gridfill::Grid& grid)
{
    return std::all_of(&grid[0][0], &grid[0][0] + 25, [](std::int32_t cell) { return cell != 0; });
}

TEST(RegionCount, CountsEachGridAndUsesItUp)
{
    for (const GridCase& c : grid_cases) {
        gridfill::Grid grid;
        // Counting overwrites the open cells, so each case is counted on a copy and the shared
        // table stays as written.
        std::memcpy(grid, c.grid, sizeof grid);
        EXPECT_EQ(gridfill::count_regions(grid), c.regions) << c.name;
        EXPECT_TRUE(all_filled(grid)) << c.name;
        EXPECT_EQ(gridfill::count_regions(grid), 0) << c.name << ", counted again";
    }
}

TEST(RegionCount, FillLeavesCellsOutsideOrClosedAlone)
{
    gridfill::Grid grid = {};
    grid[2][2] = 7;
    // Each pair has an index just outside 0 to 4. Rows lie next to each other in memory, so an
    // unchecked (2, 5) would reach cell (3, 0), and the comparison below would show the change.
    const int outside[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {-1, -1}, {5, 5}, {2, 5}, {5, 2}};
    for (const auto& [row, col] : outside)
        EXPECT_EQ(gridfill::f(row, col, grid), 0) << row << ", " << col;
    EXPECT_EQ(gridfill::f(2, 2, grid), 0);

    gridfill::Grid untouched = {};
    untouched[2][2] = 7;
    EXPECT_EQ(std::memcmp(grid, untouched, sizeof grid), 0);
}

TEST(RegionCount, FillMarksExactlyTheRegionItStartsIn)
{
    // The start (0, 1) reaches (1, 0) only through (0, 0), so the fill must turn a corner. The
    // three other open blocks must stay zero.
    gridfill::Grid grid = {
        {0, 0, 1, 0, 0}, {0, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0},
    };
    EXPECT_EQ(gridfill::f(0, 1, grid), 1);
    const gridfill::Grid expected = {
        {1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0},
    };
    EXPECT_EQ(std::memcmp(grid, expected, sizeof grid), 0);
}

}  // namespace
