// Counts the regions of open cells in a 5 by 5 grid, cells that share a side being joined.
#pragma once

#include <cstdint>

namespace gridfill {

inline constexpr int side = 5;

// Row-major: grid[row][col]. 0 is open; any other value is closed, or already filled.
using Grid = std::int32_t[side][side];

// Fills the open region that holds (row, col), writing 1 into each of its cells, and returns 1;
// returns 0 and changes nothing when (row, col) is outside the grid or not open. A cell is
// filled before its neighbours are visited, so no cell is filled twice; the recursion is at
// most one level per cell, 26 deep on a grid of 25.
inline int f(int row, int col, Grid& grid)
{
    if (row < 0 || row >= side || col < 0 || col >= side)
        return 0;
    if (grid[row][col] != 0)
        return 0;
    grid[row][col] = 1;
    f(row - 1, col, grid);
    f(row, col - 1, grid);
    f(row, col + 1, grid);
    f(row + 1, col, grid);
    return 1;
}

// Visits every cell in row-major order and counts the visits that started a fill. The count
// uses the grid up: afterwards no cell is open.
inline int count_regions(Grid& grid)
{
    int regions = 0;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            regions += f(row, col, grid);
    return regions;
}

}  // namespace gridfill
