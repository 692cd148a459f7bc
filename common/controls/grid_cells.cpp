#include "common/controls/grid_cells.h"

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "common/controls/zoom.h"
#include "platform/ui/canvas.h"
#include "platform/ui/wait_cursor.h"

namespace sorvan {
namespace {

TextView ShownPart(TextView text, int text_mode) {
    if (text_mode == kWholeText) return text;
    return text_mode > kTextAfterBase ? text.From(text_mode - kTextAfterBase + 1) : text.Left(text_mode);
}

}  // namespace

void SortGrid(StringGrid& grid, int column, SortOrder order) {
    SortGrid(grid, column, order, CompareIgnoringCase);
}

void SortGrid(StringGrid& grid, int column, SortOrder order, const CellOrder& compare) {
    if (column < 0 || column >= grid.ColCount()) return;
    const WaitCursor waiting;
    std::vector<int> rows;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) rows.push_back(row);
    std::ranges::stable_sort(rows, [&](int a, int b) {
        const auto comparison = compare(grid.Cell(column, a), grid.Cell(column, b));
        return order == SortOrder::Ascending ? comparison < 0 : comparison > 0;
    });

    std::vector<Lines> sorted;
    for (const int row : rows) sorted.push_back(grid.RowCells(row));
    int row = grid.FixedRows();
    for (Lines& cells : sorted) grid.SetRowCells(row++, std::move(cells));
}

void DrawHeaderFace(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction) {
    DrawGradation(painter, rect, colors, direction, kWhite);
    FillRect(painter, {rect.left(), rect.bottom(), rect.width(), 1}, kBlack);
    FillRect(painter, {rect.right(), rect.top(), 1, rect.height()}, kBlack);
}

void DrawGridCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const CellStyle& style) {
    const TextView text = grid.Cell(cell.Col, cell.Row);
    const Font& font = grid.CellFont().WithBold(cell.Fixed || style.Bold);
    const int top = GetTextMargin(cell.Rect.height(), font) + 1;
    if (cell.Fixed) {
        DrawHeaderFace(cell.Painter, cell.Rect, cell.Col == style.SortCol ? palette::kSortedHeader : palette::kHeader);
        DrawOutlineText(cell.Painter, {Scaled(2, look.GridScale), top}, text, font.Spec());
    } else {
        FillRect(cell.Painter, cell.Rect, style.HighlightSelected && cell.Selected ? look.SelectionColor : style.Fill);
        const QPoint at{Scaled(3, look.GridScale), top};
        DrawFittedText(cell.Painter, at, ShownPart(text, style.TextMode), font, style.Ink,
                       style.Whole ? cell.Rect.width() - at.x() - 1 : 0);
    }
}

}  // namespace sorvan
