// The outline of racing silks and the shapes of their patterns, seen from the front. A pattern may reach beyond
// the piece that it is for.
#pragma once

#include <QPainterPath>

namespace sorvan::silks_shapes {

// The side of the square that holds them. Whole coordinates fall on pixel edges at 32 and 64 pixels.
inline constexpr qreal kSide = 32;

enum class Side { Left, Right };

QPainterPath BodyOutline();
QPainterPath SleeveOutline(Side side);

// Both are empty for a number that names no pattern.
QPainterPath BodyPattern(int number);
QPainterPath SleevePattern(int number, Side side);
// A band of a three-colour body; 0 is the top one.
QPainterPath BodyThird(int index);

}  // namespace sorvan::silks_shapes
