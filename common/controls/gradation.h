// The one rule by which every gradient is painted.
#pragma once

#include <QRect>

#include <optional>

#include "common/controls/palette.h"

class QPainter;

namespace sorvan {

enum class GradientDirection { LeftToRight, TopToBottom };

// Flat bands, one pixel wider for every 255 of the length. The first `first_offset` pixels are left as they are.
void FillGradientBands(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                       int first_offset = 0);

void DrawGradation(QPainter& painter, const QRect& rect, Gradient colors, GradientDirection direction,
                   std::optional<Color> frame = {});

}  // namespace sorvan
