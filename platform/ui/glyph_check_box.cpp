#include "platform/ui/glyph_check_box.h"

#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

constexpr int kGap = 4;

int BoxSize(const Font& font) {
    return font.Height() + 2;
}

void DrawTick(QPainter& painter, const QRect& box, const QColor& color) {
    const auto at = [&](qreal x, qreal y) { return QPointF(box.x() + x * box.width(), box.y() + y * box.height()); };
    const QPointF points[] = {at(0.24, 0.52), at(0.43, 0.71), at(0.77, 0.30)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, box.width() / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points, 3);
}

}  // namespace

GlyphCheckBox::GlyphCheckBox(TextView caption, QWidget* parent) : QCheckBox(ToQString(caption), parent) {}

QSize GlyphCheckBox::sizeHint() const {
    const Font& caption_font = GetFont(font());
    const int box = BoxSize(caption_font);
    return {box + kGap + caption_font.Width(ToText(text())) + 2, box + 4};
}

void GlyphCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Font& caption_font = GetFont(font());
    const int size = BoxSize(caption_font);
    const QRect box(0, (height() - size) / 2, size, size);
    const Color ink = ToColor(palette().color(QPalette::WindowText));
    const Color fill = ToColor(palette().color(isDown() || !isEnabled() ? QPalette::Button : QPalette::Base));
    const bool keyboard_focus = ShowsFocus(*this);
    const Color outline = ToColor(palette().color(keyboard_focus ? QPalette::Highlight : QPalette::Dark));

    DrawRoundRect(painter, box, 4, {fill, outline});
    if (keyboard_focus) FrameRect(painter, box.adjusted(1, 1, -1, -1), outline);
    DrawTextAt(painter, {size + kGap, box.top() + 1}, ToText(text()), caption_font, ink);
    if (isChecked()) DrawTick(painter, box, palette().color(QPalette::Highlight));
}

}  // namespace sorvan
