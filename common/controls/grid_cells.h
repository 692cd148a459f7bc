// The sorting and the cell painting that give all lists one behaviour and one look.
#pragma once

#include <compare>
#include <functional>

#include "common/controls/gradation.h"
#include "platform/ui/string_grid.h"

namespace sorvan {

enum class SortOrder { Ascending, Descending };

// Sorts the data rows by the text of a column. Rows with equal texts keep their order, in both directions.
void SortGrid(StringGrid& grid, int column, SortOrder order);
// The same, the texts ordered by `compare`.
using CellOrder = std::function<std::strong_ordering(TextView a, TextView b)>;
void SortGrid(StringGrid& grid, int column, SortOrder order, const CellOrder& compare);

// What the user has set for all grids.
struct GridLook {
    float GridScale = 1;
    Color SelectionColor = palette::kSelection;
};

inline constexpr int kWholeText = -1;
inline constexpr int kTextAfterBase = 10000;
// The TextMode that leaves out a cell's first bytes, such as a key that it is sorted by.
constexpr int TextAfter(int bytes) {
    return bytes > 0 ? kTextAfterBase + bytes : kWholeText;
}

struct CellStyle {
    int SortCol = -1;  // its header is blue
    Color Fill = kWhite;
    Color Ink = kBlack;
    bool HighlightSelected = true;
    bool Bold = false;
    int TextMode = kWholeText;  // or TextAfter(n), or the number of bytes to show
    bool Whole = false;         // money: a text too wide for the cell is drawn narrower rather than cut
};

// Paints a header or a data cell from the grid's paint hook.
void DrawGridCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const CellStyle& style = {});
// The gradient and raised border of a header, for owners that draw their own caption.
void DrawHeaderFace(QPainter& painter, const QRect& rect, Gradient colors = palette::kHeader,
                    GradientDirection direction = GradientDirection::LeftToRight);

}  // namespace sorvan
