// The colours and cell faces that the result grids and lists share.
#pragma once

#include "platform/ui/string_grid.h"
#include "sorvan/windows/services.h"

namespace sorvan {

inline constexpr Color kRaceBannerColor = Rgb(25, 100, 140);

Color GetSexColor(int sex_code);
// The user's colour for the first three places, else white.
Color GetPlaceColor(const Options& settings, int place);

// Where a cell's text begins, `indent` unscaled pixels from its left.
QPoint GetTextOrigin(const StringGrid& grid, const CellPaint& cell, const GridLook& look, int indent = 2);
void DrawRaisedEdge(const CellPaint& cell);
void DrawBlueHeader(const StringGrid& grid, const CellPaint& cell, const GridLook& look);

}  // namespace sorvan
