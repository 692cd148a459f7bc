#include "common/controls/cell_text.h"

#include <QPaintDevice>
#include <QPainter>

#include <unordered_map>

#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr QPoint kOutlineOffsets[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

const Font& CappedFont(const FontSpec& font) {
    const int points = CappedPoints(font.Points);
    return points == font.Points ? GetFont(font) : GetFont({font.Face, points, font.Bold});
}

// The outline of one character, its glyph at the four offsets on a clear ground, made once for a font, colour and
// pixel ratio. A grid of outlined ranks then blends one picture a character where it drew four glyphs.
class OutlineStamps {
public:
    struct Stamp {
        QImage Picture;
        int Margin = 0;  // the picture's left edge stands this far before the character's
    };

    const Stamp& Of(const Font& font, TextView character, Color outline, qreal ratio) {
        const std::string_view bytes = character.Bytes();
        const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.front()) << 8 |
                                                     static_cast<unsigned char>(bytes.back()));
        const Key key{&font, code, static_cast<std::uint32_t>(outline), ratio};
        auto found = stamps_.find(key);
        if (found != stamps_.end()) return found->second;
        if (stamps_.size() >= kMostStamps) stamps_.clear();
        return stamps_.emplace(key, Make(font, character, outline, ratio)).first->second;
    }

private:
    static constexpr std::size_t kMostStamps = 4096;

    struct Key {
        const Font* Face;
        std::uint16_t Character;  // its one or two bytes
        std::uint32_t Outline;
        qreal Ratio;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const Font*>()(key.Face) ^ (std::size_t{key.Character} << 32 | key.Outline);
        }
    };

    static Stamp Make(const Font& font, TextView character, Color outline, qreal ratio) {
        // Glyphs may reach beyond their advance, and the outline one pixel beyond the glyph.
        const int margin = font.Pixels() / 2 + 1;
        const QSize size(font.Width(character) + 2 * margin, font.Height() + 2);
        QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        for (const QPoint offset : kOutlineOffsets)
            DrawTextAt(painter, QPoint(margin, 1) + offset, character, font, outline);
        return {std::move(picture), margin};
    }

    std::unordered_map<Key, Stamp, KeyHash> stamps_;
};

void DrawOutline(QPainter& painter, QPoint at, TextView text, const Font& font, Color outline) {
    static OutlineStamps stamps;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    for (int position = 1; position <= text.Length();) {
        const int length = IsLeadByte(text.At(position)) && position < text.Length() ? 2 : 1;
        const TextView character = text.Field(position, length);
        if (character != " ") {
            const OutlineStamps::Stamp& stamp = stamps.Of(font, character, outline, ratio);
            painter.drawImage(QPoint(at.x() - stamp.Margin, at.y() - 1), stamp.Picture);
        }
        at.rx() += font.Width(character);
        position += length;
    }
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
    DrawOutline(painter, at, text, used, colors.Outline);
    DrawTextAt(painter, at, text, used, colors.Ink);
    return width;
}

int DrawVerticalText(QPainter& painter, QPoint at, TextView text, const FontSpec& font,
                     const VerticalTextColors& colors) {
    return DrawVerticalText(painter, at, text, GetVerticalFont(font), colors);
}

int DrawVerticalText(QPainter& painter, QPoint at, TextView text, const Font& used, const VerticalTextColors& colors) {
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

void DrawFittedText(QPainter& painter, QPoint at, TextView text, const Font& font, Color ink, int room) {
    const int width = font.Width(text);
    if (room <= 0 || width <= room) return DrawTextAt(painter, at, text, font, ink);
    painter.save();
    painter.translate(at);
    painter.scale(static_cast<qreal>(room) / width, 1);
    DrawTextAt(painter, {}, text, font, ink);
    painter.restore();
}

QPoint CenterText(QSize area, TextView text, const Font& font) {
    const auto halved = [](int room) { return room > 0 ? room / 2 : room; };
    return {halved(area.width() - font.Width(text)), halved(area.height() - font.Height())};
}

}  // namespace sorvan
