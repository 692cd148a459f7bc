// The column widths of the grids, which are known by their object names: defaults, remembered widths and fitting.
#pragma once

#include "common/controls/saved_widths.h"
#include "platform/ui/string_grid.h"

namespace sorvan {

struct GridLayoutSettings {
    const SavedWidths& Widths;
    bool GridWidth = true;  // whether the remembered widths are used
    float GridScale = 1;
    int IkouSeiseki = 0;  // the number of later runs that SG_IkouSeiseki shows
};

enum class WidthSource { Remembered, Default };
enum class GridFit { WidthOnly, ScaleCells };

// Set the grid's name and column count first. Without remembered widths it gets the defaults.
void SetGridLayout(StringGrid& grid, const GridLayoutSettings& settings, WidthSource widths = WidthSource::Remembered);
// Whether SetGridLayout gives the grid the widths remembered for it, rather than its defaults.
bool TakesRememberedWidths(const StringGrid& grid, const GridLayoutSettings& settings);
// Whether the event tells the grid that its widths have just been reset, as the header's right click offers.
bool IsWidthReset(const StringGrid& grid, const QEvent& event);
// Grids of one name share their widths; one that is still as it was laid out leaves the others' changes alone.
void SaveGridWidth(const StringGrid& grid, SavedWidths& table);

// Makes the grid as wide as its columns. ScaleCells first zooms the default cell size, and keeps the rows in view.
void FitGrid(StringGrid& grid, GridFit fit = GridFit::WidthOnly, float grid_scale = 1);
// Gives both the outer width that the wider one needs.
void FitGridPair(StringGrid& first, StringGrid& second);

// A right click on the header: offers to reset the widths or, with Ctrl, hides the column. The companion's width
// then follows the grid's.
void GridHeaderMouseDown(StringGrid& grid, const GridMouse& mouse, const GridLayoutSettings& settings,
                         QWidget* companion = nullptr);

}  // namespace sorvan
