#include "sorvan/shell/settings/settings_panel.h"

#include "common/controls/cell_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"

namespace sorvan {

QLabel* MakeLabel(TextView text, const QString& name) {
    auto* label = MakeNamed<QLabel>(name, ToQString(text));
    label->setTextFormat(Qt::PlainText);
    return label;
}

TGradationButton* MakeSettingsButton(const QString& name, TextView caption) {
    auto* button = MakeNamed<TGradationButton>(name, caption);
    button->SetGradationStartColor(Color{14196482});
    button->SetGradationEndColor(Color{9200665});
    button->SetLightColor(Color{16769430});
    button->SetShadowColor(Color{9200665});
    button->SetFontColor(kWhite);
    button->setFont(ToQFont({.Bold = true}));
    return button;
}

StringGrid* MakeSettingsGrid(const QString& name, const Lines& headers, std::initializer_list<int> widths) {
    auto* grid = MakeNamed<StringGrid>(name);
    grid->SetColCount(static_cast<int>(widths.size()));
    grid->SetRowCells(0, headers);
    for (int col = 0; const int width : widths) grid->SetColWidth(col++, width);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    FitGrid(*grid);
    return grid;
}

void DrawSettingsCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const CellStyle& style) {
    if (cell.Fixed) {
        DrawHeaderFace(cell.Painter, cell.Rect, palette::kSortedHeader, GradientDirection::TopToBottom);
        const Font& font = grid.CellFont().WithBold(true);
        const QPoint at(2, GetTextMargin(cell.Rect.height(), font));
        DrawTextAt(cell.Painter, at + QPoint(0, 1), grid.Cell(cell.Col, cell.Row), font, kBlack);
        DrawTextAt(cell.Painter, at, grid.Cell(cell.Col, cell.Row), font, kWhite);
        return;
    }
    DrawGridCell(grid, cell, look, style);
    const int right = cell.Rect.width() - 1;
    if (cell.Col < grid.ColCount() - 1) DrawLine(cell.Painter, {right, 0}, {right, cell.Rect.height()}, kSilver);
}

}  // namespace sorvan
