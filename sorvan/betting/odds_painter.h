// Paints the cells of the odds tab's three grids in the colours by which the odds are read.
#pragma once

#include "common/controls/grid_cells.h"
#include "sorvan/betting/logic/odds_colors.h"

namespace sorvan {

enum class OddsGrid { Odds, Ninki, Jikei };

// What the painter reads besides the cell.
struct OddsPaintState {
    BetType Type = BetType::Tansho;  // the tab's
    int Jiku = 0;
    OddsMask Mask;
    int NinkiSortCol = 0;
    GridLook Look;
    std::array<int, kMaxUmaban + 1> Wakuban{};  // by horse number
};

void DrawOddsCell(const StringGrid& grid, OddsGrid which, const CellPaint& cell, const OddsPaintState& state);

}  // namespace sorvan
