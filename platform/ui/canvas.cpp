#include "platform/ui/canvas.h"

#include <QWidget>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

void UsePen(QPainter& painter, Color color) {
    const QColor wanted = ToQColor(color);
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.color() != wanted) painter.setPen(wanted);
}

// Curves and slants are smoothed, with the pen on the middle of the pixels.
template <class Draw>
void DrawSmoothly(QPainter& painter, ShapeColors colors, Draw draw) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    painter.setPen(ToQColor(colors.Outline));
    painter.setBrush(ToQColor(colors.Fill));
    draw();
    painter.restore();
}

}  // namespace

void FillRect(QPainter& painter, const QRect& rect, Color color) {
    if (!rect.isEmpty()) painter.fillRect(rect, ToQColor(color));
}

void FrameRect(QPainter& painter, const QRect& rect, Color color) {
    if (rect.isEmpty()) return;
    FillRect(painter, {rect.left(), rect.top(), rect.width(), 1}, color);
    FillRect(painter, {rect.left(), rect.bottom(), rect.width(), 1}, color);
    FillRect(painter, {rect.left(), rect.top(), 1, rect.height()}, color);
    FillRect(painter, {rect.right(), rect.top(), 1, rect.height()}, color);
}

void DrawLine(QPainter& painter, QPoint from, QPoint to, Color color) {
    const QPoint span = to - from;
    const int steps = std::max(std::abs(span.x()), std::abs(span.y()));
    if (steps == 0) return;
    const QPoint last = to - span / steps;
    if (span.x() == 0 || span.y() == 0) {
        FillRect(painter, QRect::span(from, last), color);
    } else {
        DrawSmoothly(painter, {color, color}, [&] { painter.drawLine(from, last); });
    }
}

void DrawRoundRect(QPainter& painter, const QRect& rect, int corner, ShapeColors colors) {
    if (rect.isEmpty()) return;
    const qreal radius = corner / 2.0;
    DrawSmoothly(painter, colors, [&] { painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), radius, radius); });
}

void DrawTextAt(QPainter& painter, QPoint at, TextView text, const Font& font, Color color) {
    UsePen(painter, color);
    font.Draw(painter, at, text);
}

void DrawTextDownward(QPainter& painter, QPoint at, TextView text, const Font& font, Color color) {
    UsePen(painter, color);
    font.DrawDownward(painter, at, text);
}

QImage ScaledPicture(const QImage& picture, QSize size, qreal density, Qt::AspectRatioMode mode) {
    QImage scaled = picture.scaled((QSizeF(size) * density).toSize(), mode, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(density);
    return scaled;
}

bool ShowsFocus(const QWidget& control) {
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

PaintArea::PaintArea(QPainter& painter, const QRect& rect) : painter_(painter) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.topLeft());
}

}  // namespace sorvan
