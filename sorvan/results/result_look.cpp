#include "sorvan/results/result_look.h"

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"

namespace sorvan {

Color GetSexColor(int sex_code) {
    constexpr Color kColors[] = {kBlue, kRed, kGreen};
    return sex_code >= 1 && sex_code <= std::ssize(kColors) ? kColors[sex_code - 1] : kBlack;
}

Color GetPlaceColor(const Options& settings, int place) {
    return place >= 1 && place <= 3 ? settings.CheckColor[static_cast<std::size_t>(place)] : kWhite;
}

QPoint GetTextOrigin(const StringGrid& grid, const CellPaint& cell, const GridLook& look, int indent) {
    return {Scaled(indent, look.GridScale), GetTextMargin(cell.Rect.height(), grid.CellFont())};
}

void DrawRaisedEdge(const CellPaint& cell) {
    const QRect& rect = cell.Rect;
    FrameRect(cell.Painter, rect, kWhite);
    FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, kBlack);
}

void DrawBlueHeader(const StringGrid& grid, const CellPaint& cell, const GridLook& look) {
    DrawGradation(cell.Painter, cell.Rect, palette::kSortedHeader, GradientDirection::TopToBottom);
    DrawRaisedEdge(cell);
    DrawShadowedText(cell.Painter, GetTextOrigin(grid, cell, look), grid.Cell(cell.Col, cell.Row),
                     grid.CellFont().WithBold(true), kWhite);
}

}  // namespace sorvan
