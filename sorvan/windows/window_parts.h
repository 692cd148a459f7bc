// The controls and habits that tool windows with a list have in common.
#pragma once

#include <QBoxLayout>

#include <vector>

#include "common/controls/panels.h"
#include "platform/ui/string_grid.h"
#include "sorvan/windows/services.h"

class QComboBox;

namespace sorvan {

// Without margins or gaps.
QBoxLayout* MakeTightLayout(QWidget& owner, QBoxLayout::Direction direction);
// The bar at the top of a window. Its layout takes the controls from the left.
TGradationPanelN* MakeMenuStrip(const QString& object_name, int height);
// A drop-down list with room for `bytes` of text.
QComboBox* MakePicker(const QString& object_name, int bytes);
int GetScrollBarExtent(const QWidget& window);

// A list with whole-row selection and sizable columns, at the user's row height and column widths.
void SetUpList(StringGrid& grid, const QString& object_name, const Lines& headings, const Services& services);
// The last column takes what the others leave of the list's width, and never less than `least`.
void FillWithLastColumn(StringGrid& grid, int least);
// Makes each column as wide as that many half-width characters of the grid's font and `pad` pixels more, now and
// again whenever the font changes, as it does when the window is enlarged after its grids were made. A list that
// SetUpList gave the widths remembered for it keeps them, until a reset of its widths gives it these again.
void SetColumnBytes(StringGrid& grid, const Services& services, std::vector<int> bytes, int pad = 0);
// The rows under the heading, in place of those before. A list without rows keeps one empty row, where a window may
// say that it has nothing to show.
void ShowListRows(StringGrid& grid, std::vector<Lines> rows);
// Makes the data cell under the pointer current. Only the rows that change are repainted. A row that is cut off
// isn't followed: it would scroll the list away from under the pointer.
void FollowPointer(StringGrid& grid, const GridMouse& mouse);
// After the cell is painted: a rule to its right, and a black one around the whole list.
void DrawListRules(const StringGrid& grid, const CellPaint& cell);

// Without a code, the list of all jockeys.
void OpenJockey(Navigator& windows, TextView kisyu_code);

}  // namespace sorvan
