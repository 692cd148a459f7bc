// Fonts by face, size and weight. Each is made once and draws CP932 text on a whole-pixel pitch.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRawFont>

#include <array>
#include <memory>

#include "platform/text.h"

class QPainter;

namespace sorvan {

TextView GothicFace();  // "ＭＳ ゴシック"
TextView MinchoFace();  // "ＭＳ 明朝"

// A face that isn't installed is replaced by a fixed-pitch stand-in.
struct FontSpec {
    Text Face = GothicFace();
    int Points = 9;  // at 96 dpi: 9 is 12 pixels, 10 is 13, 12 is 16
    bool Bold = false;
};

// In a fixed-pitch face every byte of a text is equally wide, bold or not.
class Font {
public:
    Font(FontSpec spec, int pixels);

    const FontSpec& Spec() const { return spec_; }
    const QFont& ForWidgets() const { return font_; }
    const Font& WithBold(bool bold) const;

    int Pixels() const { return pixels_; }
    int Height() const { return height_; }
    int Width(TextView text) const;

    // Both draw in the painter's pen colour, from the text's top left corner.
    void Draw(QPainter& painter, QPoint at, TextView text) const;
    // Top to bottom in a column Height() wide: full-width characters upright, half-width ones on their side.
    void DrawDownward(QPainter& painter, QPoint at, TextView text) const;

private:
    struct Glyph {
        quint32 Index = 0;
        int Advance = -1;
        char16_t Character = u' ';
    };
    using GlyphPage = std::array<Glyph, 256>;

    const Glyph& GlyphOf(TextView character) const;

    FontSpec spec_;
    int pixels_;
    QFont font_;
    QRawFont raw_;
    int height_ = 0;
    int ascent_ = 0;
    int pitch_ = 0;            // 0 in a proportional face
    bool overstrike_ = false;  // Qt doesn't embolden a fixed-pitch face that has no bold style
    mutable std::array<std::unique_ptr<GlyphPage>, 256> glyphs_;  // by lead byte
};

// The fonts live as long as the program.
const Font& GetFont(const FontSpec& spec = {});
const Font& GetFont(const QFont& widget_font);
// For DrawDownward: a byte is 5/7 of the points long, and the column twice as wide.
const Font& GetVerticalFont(const FontSpec& spec);

// widget->setFont(ToQFont({.Points = 10, .Bold = true}))
QFont ToQFont(const FontSpec& spec);

}  // namespace sorvan
