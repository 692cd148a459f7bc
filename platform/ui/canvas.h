// Pixel-exact drawing on a QPainter. Right and bottom edges are never part of a shape.
#pragma once

#include <QPainter>
#include <QRect>

#include "platform/color.h"
#include "platform/text.h"
#include "platform/ui/fonts.h"

namespace sorvan {

// Empty, not mirrored, when the edges cross.
constexpr QRect RectFromEdges(int left, int top, int right, int bottom) {
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

struct ShapeColors {
    Color Fill;
    Color Outline;
};

void FillRect(QPainter& painter, const QRect& rect, Color color);
// The outermost pixels of `rect`.
void FrameRect(QPainter& painter, const QRect& rect, Color color);
// One pixel wide; `to` itself is not drawn.
void DrawLine(QPainter& painter, QPoint from, QPoint to, Color color);
// `corner` is the diameter of the corners' circles.
void DrawRoundRect(QPainter& painter, const QRect& rect, int corner, ShapeColors colors);

// `at` is the text's top left corner. Both leave the painter's pen in `color`.
void DrawTextAt(QPainter& painter, QPoint at, TextView text, const Font& font, Color color);
void DrawTextDownward(QPainter& painter, QPoint at, TextView text, const Font& font, Color color);

// A photograph brought to `size` on a screen of `density`: it has as many pixels as the screen has there, so that
// it stays sharp on a dense screen, and is drawn at `size` or, keeping its shape, within it.
QImage ScaledPicture(const QImage& picture, QSize size, qreal density, Qt::AspectRatioMode mode);

// Whether a control marks its focus: only once the user has moved it by keyboard.
bool ShowsFocus(const QWidget& control);

// While it lives, drawing is confined to `rect`, whose top left corner becomes (0, 0).
class PaintArea {
public:
    PaintArea(QPainter& painter, const QRect& rect);
    ~PaintArea() { painter_.restore(); }
    PaintArea(const PaintArea&) = delete;
    PaintArea& operator=(const PaintArea&) = delete;

private:
    QPainter& painter_;
};

}  // namespace sorvan
