#include "common/controls/gradation.h"

#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

Color ColorAt(Gradient colors, int offset, int length) {
    const auto channel = [&](int (*of)(Color)) {
        return offset * (of(colors.End) - of(colors.Start)) / length + of(colors.Start);
    };
    return Rgb(channel(RedOf), channel(GreenOf), channel(BlueOf));
}

}  // namespace

void FillGradientBands(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                       int first_offset) {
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

void DrawGradation(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                   std::optional<Color> frame) {
    FillGradientBands(painter, rect, colors, direction);
    if (frame) FrameRect(painter, rect, *frame);
}

}  // namespace sorvan
