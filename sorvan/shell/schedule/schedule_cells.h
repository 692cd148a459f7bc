// How the cells of the schedule's two grids look.
#pragma once

#include "common/controls/grid_cells.h"
#include "sorvan/shell/schedule/race_list.h"

namespace sorvan {

void DrawMeetingDayCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, CourseView view,
                        int sort_col);

// `race` is null in the header, in the column of race numbers and in an empty cell.
void DrawRaceListCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const ListedRace* race);

}  // namespace sorvan
