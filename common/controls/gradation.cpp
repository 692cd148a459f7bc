#include "common/controls/gradation.h"

#include <QImage>
#include <QPaintDevice>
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

void FillBands(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction, int first_offset) {
    const bool across = direction == GradientDirection::LeftToRight;
    const int length = across ? rect.width() : rect.height();
    const int band = std::max(length / 255, 1);
    for (int offset = first_offset; offset < length; offset += band) {
        const int size = std::min(band, length - offset);
        const QRect strip = across ? QRect(rect.left() + offset, rect.top(), size, rect.height())
                                   : QRect(rect.left(), rect.top() + offset, rect.width(), size);
        FillRect(painter, strip, ColorAt(colors, offset, length));
    }
}

// Cells and captions, which come in few sizes, are not larger than this.
constexpr qint64 kRememberedPixels = 48 * 1024;
constexpr qint64 kRememberedBytes = 8 * 1024 * 1024;

// The bands of a gradient over a rectangle of one size, made once and then copied: copying a picture costs less than
// filling its bands one by one.
const QImage& BandPicture(Gradient colors, GradientDirection direction, QSize size, qreal ratio) {
    using Key = std::tuple<std::uint32_t, std::uint32_t, bool, int, int, qreal>;
    static std::map<Key, QImage> pictures;
    static qint64 bytes = 0;
    const bool across = direction == GradientDirection::LeftToRight;
    const Key key{static_cast<std::uint32_t>(colors.Start),
                  static_cast<std::uint32_t>(colors.End),
                  across,
                  size.width(),
                  size.height(),
                  ratio};
    auto found = pictures.find(key);
    if (found != pictures.end()) return found->second;
    if (bytes >= kRememberedBytes) {
        pictures.clear();
        bytes = 0;
    }
    QImage picture(size * ratio, QImage::Format_RGB32);
    bytes += picture.sizeInBytes();
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    FillBands(painter, QRect({}, size), colors, direction, 0);
    painter.end();
    return pictures.emplace(key, std::move(picture)).first->second;
}

}  // namespace

void FillGradientBands(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                       int first_offset) {
    if (first_offset != 0 || qint64{rect.width()} * rect.height() > kRememberedPixels || rect.isEmpty()) {
        return FillBands(painter, rect, colors, direction, first_offset);
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    painter.drawImage(rect.topLeft(), BandPicture(colors, direction, rect.size(), ratio));
}

void DrawGradation(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                   std::optional<Color> frame) {
    FillGradientBands(painter, rect, colors, direction);
    if (frame) FrameRect(painter, rect, *frame);
}

}  // namespace sorvan
