// The grid of reference races: a row for each runner of the card in each race, the race's columns once per race.
#pragma once

#include <array>

#include "platform/ui/string_grid.h"
#include "sorvan/racecard_panels/data/sankou.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class SankouGrid : public StringGrid {
public:
    explicit SankouGrid(const Services& services);

    // `axis` is the axis item's text, empty without one; a result opened from here marks `horse_ids`.
    void SetRows(const std::vector<const Lines*>& rows, Text axis, Text horse_ids);
    int SortCol() const { return sort_col_; }

private:
    void DrawSankouCell(const CellPaint& cell) const;
    void DrawBoxCell(const CellPaint& cell, Color fill, TextView shown, bool right_rule) const;
    void SankouMouseDown(const GridMouse& mouse);
    bool SameRaceAsAbove(int row) const;
    // The row that shows the race columns of the current row's race.
    int RaceHighlightRow() const;

    const Services services_;
    Text axis_;
    Text horse_ids_;
    int sort_col_ = -1;
    std::array<bool, sankou_column::kCount> sort_asc_{};
};

}  // namespace sorvan
