#include "common/controls/cell_text.h"

#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr QPoint kOutlineOffsets[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

const Font& CappedFont(const FontSpec& font) {
    return font.Points > 72 ? GetFont({font.Face, 12, font.Bold}) : GetFont(font);
}

}  // namespace

QSize GetTextSize(TextView text, const FontSpec& font, TextDirection direction) {
    const bool vertical = direction == TextDirection::Vertical;
    const Font& measured = vertical ? GetVerticalFont(font) : GetFont(font);
    const QSize size(measured.Width(text), measured.Height());
    return vertical ? size.transposed() : size;
}

int GetTextMargin(int cell_height, const Font& font) {
    return std::max(cell_height - font.Height(), 0) / 2;
}

int DrawCellText(QPainter& painter, QPoint at, TextView text, const FontSpec& font, Color ink,
                 std::optional<Color> box) {
    return DrawCellText(painter, at, text, CappedFont(font), ink, box);
}

int DrawOutlineText(QPainter& painter, QPoint at, TextView text, const FontSpec& font, OutlinedColors colors,
                    std::optional<Color> box) {
    return DrawOutlineText(painter, at, text, CappedFont(font), colors, box);
}

int DrawCellText(QPainter& painter, QPoint at, TextView text, const Font& used, Color ink, std::optional<Color> box) {
    const int width = used.Width(text);
    if (box) FillRect(painter, {at, QSize(width, used.Height())}, *box);
    DrawTextAt(painter, at, text, used, ink);
    return width;
}

int DrawOutlineText(QPainter& painter, QPoint at, TextView text, const Font& used, OutlinedColors colors,
                    std::optional<Color> box) {
    const int width = used.Width(text);
    if (box) FillRect(painter, {at, QSize(width + 1, used.Height() + 1)}, *box);
    for (const QPoint offset : kOutlineOffsets) DrawTextAt(painter, at + offset, text, used, colors.Outline);
    DrawTextAt(painter, at, text, used, colors.Ink);
    return width;
}

int DrawVerticalText(QPainter& painter, QPoint at, TextView text, const FontSpec& font,
                     const VerticalTextColors& colors) {
    const Font& used = GetVerticalFont(font);
    const int length = used.Width(text);
    const int extra = colors.Outline ? 1 : 0;
    if (colors.Box) FillRect(painter, {at, QSize(used.Height() + extra, length + extra)}, *colors.Box);
    at.ry() += 1;
    if (colors.Outline) {
        for (const QPoint offset : kOutlineOffsets) DrawTextDownward(painter, at + offset, text, used, *colors.Outline);
    }
    DrawTextDownward(painter, at, text, used, colors.Ink);
    return length;
}

void DrawShadowedText(QPainter& painter, QPoint at, TextView text, const Font& font, Color ink) {
    DrawTextAt(painter, at + QPoint(1, 1), text, font, ink == kWhite ? kBlack : kWhite);
    DrawTextAt(painter, at, text, font, ink);
}

QPoint CenterText(QSize area, TextView text, const Font& font) {
    const auto halved = [](int room) { return room > 0 ? room / 2 : room; };
    return {halved(area.width() - font.Width(text)), halved(area.height() - font.Height())};
}

}  // namespace sorvan
