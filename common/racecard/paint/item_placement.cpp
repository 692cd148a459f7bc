#include "common/racecard/paint/item_placement.h"

#include "common/controls/cell_text.h"
#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr int kSymbolSize = 14;
constexpr int kSymbolStrip = 3 * kSymbolSize;

// Four or six counts, each written across and a pixel after the one before. The last takes the rate along.
std::vector<PlacedText> PlaceCounts(const CdeItemRecord& item, TextView text, QPoint at, const Font& font) {
    const int count = item.Option2 != 0 ? 6 : 4;
    std::vector<PlacedText> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TextView piece = i + 1 < count ? text.Field(2 * i + 1, 2) : text.From(2 * i + 1);
        const QSize size(font.Width(piece), font.Height());
        pieces.push_back({piece, {at, size}, CdeMuki::Horizontal, &font});
        (item.Muki == CdeMuki::Vertical ? at.ry() : at.rx()) += size.width() + 1;
    }
    return pieces;
}

}  // namespace

CellPlacement::CellPlacement(const CardLayout& layout, const CardCell& cell, const QRect& inner, double scale)
    : layout_(layout), table_(layout.Table(cell.Table)), inner_(inner), scale_(scale) {}

FontSpec CellPlacement::FontOf(int points, bool bold) const {
    // Capped alike on the screen and before a page is scaled.
    points = CappedPoints(points);
    const bool mincho = layout_.LayoutHeader.FontName == CdeFont::Mincho;
    FontSpec font{mincho ? MinchoFace() : GothicFace(), std::max(points, 1), bold};
    if (scale_ == 1.0) return font;
    // Characters stand on whole pixels. Where that rounds up, a text would outgrow its place: take the size below.
    const double room = GetFont(font).Width("0") * scale_;
    font.Points = std::max(Scaled(points), 1);
    if (font.Points > 1 && GetFont(font).Width("0") > room) --font.Points;
    return font;
}

QRect CellPlacement::ItemRect(const CdeItemRecord& item) const {
    int left = Scaled(table_.YohakuX + item.X);
    int top = Scaled(table_.YohakuY + item.Y);
    int right = left + Scaled(item.Width);
    int bottom = top + Scaled(item.Height);
    // An item that begins on the near rule may cover the far one.
    if (left < inner_.x()) {
        left = inner_.x();
    } else {
        right = std::min(right, inner_.x() + inner_.width());
    }
    if (top < inner_.y()) {
        top = inner_.y();
    } else {
        bottom = std::min(bottom, inner_.y() + inner_.height());
    }
    return RectFromEdges(left, top, right, bottom);
}

QPoint CellPlacement::TextOrigin(const CdeItemRecord& item, QSize text_size) const {
    const double share = item.Position == CdePosition::Center ? 0.5 : item.Position == CdePosition::End ? 1.0 : 0.0;
    const auto offset = [&](int room, int used) {
        return used > 0 ? static_cast<int>(std::max(room * scale_ - used, 0.0) * share) : 0;
    };
    return ItemRect(item).topLeft() +
           QPoint(offset(item.Width, text_size.width()), offset(item.Height, text_size.height()));
}

std::vector<PlacedText> CellPlacement::TextsOf(const CellItem& item) const {
    if (item.Shown.IsEmpty()) return {};
    const CdeItemRecord& record = *item.Record;
    FontSpec font = FontOf(record.FontSize, record.Bold);
    const bool vertical = record.Muki == CdeMuki::Vertical;
    const auto place = [&](const FontSpec& spec) -> PlacedText {
        const Font& used = vertical ? GetVerticalFont(spec) : GetFont(spec);
        const QSize length(used.Width(item.Shown), used.Height());
        const QSize size = vertical ? length.transposed() : length;
        return {item.Shown, {TextOrigin(record, size), size}, record.Muki, &used};
    };
    PlacedText placed = place(font);
    if (item.Role == ItemRole::Placings) return PlaceCounts(record, item.Shown, placed.Box.topLeft(), GetFont(font));
    if (vertical && scale_ != 1.0) {
        // A byte written downward is 5/7 of the points long, cut to a whole pixel, and at some scales it outgrows its
        // byte on the card scaled, which the upright pitch doesn't show. While the text then leaves the cell, take the
        // size below; once the byte is back within that room, a text still leaving is too long on the card as well.
        FontSpec card = font;
        card.Points = std::max(CappedPoints(record.FontSize), 1);
        const double room = GetVerticalFont(card).Width("0") * scale_;
        while (!inner_.contains(placed.Box) && font.Points > 1 && GetVerticalFont(font).Width("0") > room) {
            --font.Points;
            placed = place(font);
        }
    }
    return {placed};
}

QRect CellPlacement::SilksRect(const CdeItemRecord& item) const {
    const int size = layout_.FukuSize;
    QPoint at = ItemRect(item).topLeft();
    if (item.Width > size * scale_) {
        if (item.Position == CdePosition::Center) {
            at.rx() += Scaled(std::max(item.Width - size, 0) / 2);
            if (item.Height > size * scale_) at.ry() += Scaled(std::max(item.Height - size, 0) / 2);
        } else if (item.Position == CdePosition::End) {
            at += {Scaled(item.Width - size), Scaled(item.Height - size)};
        }
    }
    return {at, QSize(Scaled(size), Scaled(size))};
}

QRect CellPlacement::SymbolRect(const CdeItemRecord& item, int index, int count) const {
    const bool vertical = item.Muki == CdeMuki::Vertical;
    const int room = vertical ? item.Height : item.Width;
    const int strip_start = room > kSymbolStrip ? Scaled(room / 2 - kSymbolStrip / 2) : 0;
    const int size = Scaled(kSymbolSize);
    const int offset = strip_start + Scaled((kSymbolStrip - count * kSymbolSize) / 2) + index * size;
    return {ItemRect(item).topLeft() + (vertical ? QPoint(0, offset) : QPoint(offset, 0)), QSize(size, size)};
}

QRect GetInnerRect(const CardCell& cell, QSize size) {
    if (cell.Grid == CardGrid::Info) return {{0, 0}, size};
    if (cell.Grid == CardGrid::Kako) return RectFromEdges(2, 2, size.width() - 2, size.height() - 2);
    return RectFromEdges(1, 1, size.width() - (cell.InLastColumn ? 1 : 0), size.height() - (cell.InLastRow ? 1 : 0));
}

}  // namespace sorvan
