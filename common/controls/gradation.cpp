#include "common/controls/gradation.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <map>
#include <tuple>

#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

Color ColorAt(Gradient colors, int offset, int length) {
    const auto channel = [&](int (*of)(Color)) {
        return offset * (of(colors.End) - of(colors.Start)) / length + of(colors.Start);
    };
    return Rgb(channel(RedOf), channel(GreenOf), channel(BlueOf));
}

// The bands of one gradient of one length, a pixel thick, which a fill then repeats across the rectangle: one fill
// where there was one a band. Made once; the cells and captions of a window come in few sizes.
const QImage& BandStrip(Gradient colors, GradientDirection direction, int length) {
    using Key = std::tuple<std::uint32_t, std::uint32_t, bool, int>;
    static std::map<Key, QImage> strips;
    const bool across = direction == GradientDirection::LeftToRight;
    const Key key{static_cast<std::uint32_t>(colors.Start), static_cast<std::uint32_t>(colors.End), across, length};
    auto found = strips.find(key);
    if (found != strips.end()) return found->second;
    if (strips.size() >= 1024) strips.clear();
    QImage strip(across ? QSize(length, 1) : QSize(1, length), QImage::Format_RGB32);
    const int band = std::max(length / 255, 1);
    for (int offset = 0; offset < length; offset += band) {
        const Color color = ColorAt(colors, offset, length);
        const QRgb rgb = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
        for (int at = offset; at < std::min(offset + band, length); ++at) {
            across ? strip.setPixel(at, 0, rgb) : strip.setPixel(0, at, rgb);
        }
    }
    return strips.emplace(key, std::move(strip)).first->second;
}

}  // namespace

void FillGradientBands(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                       int first_offset) {
    const bool across = direction == GradientDirection::LeftToRight;
    const int length = across ? rect.width() : rect.height();
    if (first_offset == 0 && length > 0 && !rect.isEmpty()) {
        QBrush bands(BandStrip(colors, direction, length));
        bands.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
        painter.fillRect(rect, bands);
        return;
    }
    const int band = std::max(length / 255, 1);
    for (int offset = first_offset; offset < length; offset += band) {
        const int size = std::min(band, length - offset);
        const QRect strip = across ? QRect(rect.left() + offset, rect.top(), size, rect.height())
                                   : QRect(rect.left(), rect.top() + offset, rect.width(), size);
        FillRect(painter, strip, ColorAt(colors, offset, length));
    }
}

void DrawGradation(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                   std::optional<Color> frame) {
    FillGradientBands(painter, rect, colors, direction);
    if (frame) FrameRect(painter, rect, *frame);
}

}  // namespace sorvan
