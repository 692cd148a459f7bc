#include "sorvan/betting/mark_sheet.h"

#include <QPainter>

#include <algorithm>
#include <array>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// The ink of a printed sheet, and the pencil's.
const QColor kSheetInk(200, 40, 90);
const QColor kPencil(40, 40, 48);
const QRect kBubble(1, 15, 12, 19);

QImage DrawMarkSheet() {
    QImage sheet(kMarkSheetFirstNumber + 18 * kMarkSheetCell, kMarkSheetHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPencil);
    painter.drawRoundedRect(kBubble.adjusted(1, 1, -1, -1), 5, 7);

    QFont font = GetFont(FontSpec{.Points = 7, .Bold = true}).ForWidgets();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    painter.setFont(font);
    for (int n = 1; n <= 18; ++n) {
        const int left = kMarkSheetFirstNumber + kMarkSheetCell * (n - 1);
        painter.setPen(kSheetInk);
        painter.drawText(QRect(left, 0, kMarkSheetCell, 15), Qt::AlignCenter, QString::number(n));
        painter.setPen(QPen(kSheetInk, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(kBubble.translated(left, 0)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 7);
        // The short rules that a reading machine looks for.
        painter.drawLine(QPointF(left + 4.5, 22.5), QPointF(left + 9.5, 22.5));
        painter.drawLine(QPointF(left + 4.5, 26.5), QPointF(left + 9.5, 26.5));
    }
    return sheet;
}

}  // namespace

const QImage& GetMarkSheet() {
    static const QImage sheet = DrawMarkSheet();
    return sheet;
}

namespace {

QImage CutNumber(int number, bool marked) {
    const QImage& sheet = GetMarkSheet();
    QImage picture =
        sheet.copy(kMarkSheetFirstNumber + kMarkSheetCell * (number - 1), 0, kMarkSheetCell, kMarkSheetHeight);
    if (!marked) return picture;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(0, 0, sheet, 0, 0, kMarkSheetCell, kMarkSheetHeight);
    return picture;
}

}  // namespace

const QImage& GetMarkSheetNumber(int number, bool marked) {
    static const auto pictures = [] {
        std::array<std::array<QImage, 2>, 18> cut;
        for (int n = 1; n <= 18; ++n) cut[static_cast<std::size_t>(n - 1)] = {CutNumber(n, false), CutNumber(n, true)};
        return cut;
    }();
    return pictures.at(static_cast<std::size_t>(std::clamp(number, 1, 18) - 1))[marked ? 1 : 0];
}

}  // namespace sorvan
