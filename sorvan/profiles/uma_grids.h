// The grids of the horse window and how each is painted.
#pragma once

#include "common/records/horse_line.h"
#include "platform/ui/string_grid.h"
#include "sorvan/windows/services.h"

namespace sorvan {

// The header: the name with its symbols, the profile and the parents.
void DrawUmaInfoCell(const StringGrid& grid, const CellPaint& cell, HorseLine horse);
// A line of the panel beside the pedigree: its label in a box, and the value.
void DrawUmaShousaiCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look);
// Sires on blue, dams on red, as a pedigree chart has them.
void DrawKettouCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look);
void DrawUmaSeisekiCell(const StringGrid& grid, const CellPaint& cell, const Services& services, int sort_col);
void DrawUmaShukeiCell(const StringGrid& grid, const CellPaint& cell, const Services& services, int sort_col);
void DrawKyoudaiCell(const StringGrid& grid, const CellPaint& cell, const Services& services);

}  // namespace sorvan
