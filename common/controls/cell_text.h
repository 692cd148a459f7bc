// Measuring and drawing the texts of cells: plain, boxed, outlined and vertical.
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

#include "platform/color.h"
#include "platform/ui/fonts.h"

namespace sorvan {

enum class TextDirection { Horizontal, Vertical };

struct OutlinedColors {
    Color Ink = kWhite;
    Color Outline = kBlack;
};

struct VerticalTextColors {
    Color Ink = kBlack;
    std::optional<Color> Outline = {};
    std::optional<Color> Box = {};
};

// A cell's font size above 72 points is read as 12.
constexpr int CappedPoints(int points) {
    return points > 72 ? 12 : points;
}

// As on the screen: a vertical text's height is its length.
QSize GetTextSize(TextView text, const FontSpec& font, TextDirection direction = TextDirection::Horizontal);
// The top that centres one line in a cell.
int GetTextMargin(int cell_height, const Font& font);

// `at` is the top left corner. Each returns the text's length in pixels. The first two draw their size capped.
int DrawCellText(QPainter& painter, QPoint at, TextView text, const FontSpec& font, Color ink,
                 std::optional<Color> box = {});
int DrawOutlineText(QPainter& painter, QPoint at, TextView text, const FontSpec& font, OutlinedColors colors = {},
                    std::optional<Color> box = {});
// The same in a font that is taken as it is, however large.
int DrawCellText(QPainter& painter, QPoint at, TextView text, const Font& font, Color ink,
                 std::optional<Color> box = {});
int DrawOutlineText(QPainter& painter, QPoint at, TextView text, const Font& font, OutlinedColors colors,
                    std::optional<Color> box = {});
int DrawVerticalText(QPainter& painter, QPoint at, TextView text, const FontSpec& font,
                     const VerticalTextColors& colors);
// The same in a font for writing downward (GetVerticalFont).
int DrawVerticalText(QPainter& painter, QPoint at, TextView text, const Font& downward,
                     const VerticalTextColors& colors);

// A control's caption over its shadow, which is black under white and white under any other colour.
void DrawShadowedText(QPainter& painter, QPoint at, TextView text, const Font& font, Color ink);
// Money is never clipped: a text wider than `room` pixels is drawn narrower, so that it ends within them.
void DrawFittedText(QPainter& painter, QPoint at, TextView text, const Font& font, Color ink, int room);
// Where `text` is centred in `area`. A text too large for it shows its end.
QPoint CenterText(QSize area, TextView text, const Font& font);

}  // namespace sorvan
