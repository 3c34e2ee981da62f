/* gridfill the plain C way, the yardstick for start-up: a recursive fill and one printf("%d"). */
#include <stdio.h>

static int f(int row, int col, int grid[5][5])
{
    if (row < 0 || row > 4 || col < 0 || col > 4 || grid[row][col] != 0)
        return 0;
    grid[row][col] = 1;
    f(row - 1, col, grid);
    f(row, col - 1, grid);
    f(row, col + 1, grid);
    f(row + 1, col, grid);
    return 1;
}

int main(void)
{
    int grid[5][5] = {
        {0, 0, 0, 1, 1},
        {0, 0, 1, 1, 1},
        {0, 1, 1, 1, 1},
        {0, 1, 1, 0, 0},
        {0, 0, 0, 0, 0},
    };
    int regions = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            regions += f(row, col, grid);
    printf("%d", regions);
    return 0;
}
