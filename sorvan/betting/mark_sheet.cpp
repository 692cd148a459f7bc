#include "sorvan/betting/mark_sheet.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ui/fonts.h"

namespace sorvan {
namespace {

// The ink of a printed sheet, and the pencil's.
const QColor kSheetInk(200, 40, 90);
const QColor kPencil(40, 40, 48);
const QRect kBubble(1, 15, 12, 19);

// One cell of the sheet at the density of the device that shows it: number n in its bubble, or for 0 the pencil's
// mark alone. White where nothing is drawn.
QImage DrawCell(int number, qreal density) {
    QImage cell(static_cast<int>(std::ceil(kMarkSheetCell * density)),
                static_cast<int>(std::ceil(kMarkSheetHeight * density)), QImage::Format_RGB32);
    cell.setDevicePixelRatio(density);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    if (number == 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPencil);
        painter.drawRoundedRect(kBubble.adjusted(1, 1, -1, -1), 5, 7);
        return cell;
    }
    QFont font = GetFont(FontSpec{.Points = 7, .Bold = true}).ForWidgets();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    painter.setFont(font);
    painter.setPen(kSheetInk);
    painter.drawText(QRect(0, 0, kMarkSheetCell, 15), Qt::AlignCenter, QString::number(number));
    painter.setPen(QPen(kSheetInk, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(kBubble).adjusted(0.5, 0.5, -0.5, -0.5), 5, 7);
    // The short rules that a reading machine looks for.
    painter.drawLine(QPointF(4.5, 22.5), QPointF(9.5, 22.5));
    painter.drawLine(QPointF(4.5, 26.5), QPointF(9.5, 26.5));
    return cell;
}

QImage DrawNumber(int number, bool marked, qreal density) {
    QImage picture = DrawCell(number, density);
    if (!marked) return picture;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(0, 0, DrawCell(0, density));
    return picture;
}

}  // namespace

const QImage& GetMarkSheetNumber(int number, bool marked, qreal density) {
    using Pictures = std::array<std::array<QImage, 2>, 18>;
    static std::vector<std::pair<qreal, Pictures>> drawn;
    auto found = std::ranges::find(drawn, density, &std::pair<qreal, Pictures>::first);
    if (found == drawn.end()) {
        Pictures pictures;
        for (int n = 1; n <= 18; ++n) {
            pictures[static_cast<std::size_t>(n - 1)] = {DrawNumber(n, false, density), DrawNumber(n, true, density)};
        }
        found = drawn.insert(drawn.end(), {density, std::move(pictures)});
    }
    return found->second.at(static_cast<std::size_t>(std::clamp(number, 1, 18) - 1))[marked ? 1 : 0];
}

}  // namespace sorvan
