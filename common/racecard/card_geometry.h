// The shape of the card's grids: how many columns and rows, how large, and what each cell shows.
//
// A line is what one table (or one past run) makes across all runners: a row of a vertical card, a column of a
// horizontal one. The first lines are in the fixed grid, the rest in the scrolling one. "Card coordinates" count
// the lines over both grids.
#pragma once

#include <optional>
#include <vector>

#include "common/racecard/card_layout.h"
#include "common/racecard/race_card_model.h"

namespace sorvan {

inline constexpr int kPrintedPastRuns = 5;

// SG_Info, SG_Kako, SG_Fixed and SG_Denma.
enum class CardGrid { Info, Kako, Fixed, Denma };

struct GridPlace {
    int Col = -1;
    int Row = -1;

    bool operator==(const GridPlace&) const = default;
};

struct CardCell {
    CardGrid Grid = CardGrid::Info;
    int Table = kInfoTable;
    int Position = -1;  // the runner's display position; -1 in the title line and in the race information
    int Kako = -1;      // the past run; -1 off the past-run lines
    bool InLastColumn = false;
    bool InLastRow = false;

    static CardCell RaceInfo() { return {}; }
    static CardCell Enlarged(int position, int kako) { return {CardGrid::Kako, kEnlargedKakoTable, position, kako}; }

    bool IsOnLine() const { return Grid == CardGrid::Fixed || Grid == CardGrid::Denma; }
    bool IsTitle() const { return IsOnLine() && Position < 0; }
    // The runner's slot in the model; -1 when the cell shows none.
    int Slot(const RaceCardModel& model) const;

    bool operator==(const CardCell&) const = default;
};

struct CardGeometry {
    bool Tate = false;
    bool HasTitle = false;  // a title column at the right, or a title row at the top
    int MaxKako = 0;        // past-run lines
    int KakoLine = -1;      // the first of them; -1 when the layout has no such table
    int FixedLines = 0;
    int ScrollLines = 0;
    // For each line: its table, its past run (or -1) and its breadth, which is 0 for a hidden table.
    std::vector<int> LineTable;
    std::vector<int> LineKako;
    std::vector<int> LineSizes;
    // Across the lines, in grid order: the breadths of the runners and of the title.
    std::vector<int> RunnerSizes;

    // The rest take CardGrid::Fixed or CardGrid::Denma.
    std::vector<int> ColWidths(CardGrid grid) const;
    std::vector<int> RowHeights(CardGrid grid) const;
    int FixedRows() const { return !Tate && HasTitle ? 1 : 0; }
    // The summed breadth of the fixed lines.
    int FixedExtent() const;
    // The first column of a vertical card that is scrolled to its right end, with the first runner whole.
    int OpeningLeftCol(int view_width) const;

    // Nothing for a place outside the grid.
    std::optional<CardCell> CellAt(CardGrid grid, GridPlace place) const;
    // Between a grid's own coordinates and card coordinates.
    GridPlace ToCard(CardGrid grid, GridPlace place) const;
    CardGrid GridOf(GridPlace card_place) const;
    GridPlace ToGrid(GridPlace card_place) const;
};

struct CardGridOptions {
    bool Kotei = true;        // the layout's leading lines don't scroll
    int ScrollBarWidth = 16;  // a vertical card's title column leaves room for the bar
};

CardGeometry SetDenmaGrid(const CardLayout& layout, const RaceCardModel& model, CardGridOptions options = {});
// Every line scrolls, and there are always five past runs.
CardGeometry SetDenmaGridPrint(const CardLayout& layout, const RaceCardModel& model);

}  // namespace sorvan
