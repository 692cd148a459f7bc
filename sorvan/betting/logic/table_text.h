// The texts and column widths of a grid, worked out before any grid is there.
#pragma once

#include <vector>

#include "platform/text.h"

namespace sorvan {

struct TableText {
    int ColCount = 0;
    int RowCount = 0;
    int FixedCols = 0;
    std::vector<int> Widths;   // base pixels, before the zoom
    std::vector<Lines> Cells;  // by row, then column

    TableText() = default;
    TableText(int cols, int rows, int fixed_cols = 0);

    // Beyond the counts too, as the grid allows.
    void Put(int col, int row, Text text);
    const Text& At(int col, int row) const;
};

}  // namespace sorvan
