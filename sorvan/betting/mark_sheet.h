// The mark-sheet pictures of the bet panel: the numbers 1 to 18, each in its bubble, bare or marked.
#pragma once

#include <QImage>

namespace sorvan {

inline constexpr int kMarkSheetHeight = 36;
inline constexpr int kMarkSheetCell = 14;

// A number's picture, kMarkSheetCell by kMarkSheetHeight, and the mark combined onto it when it is taken; drawn at
// `density` device pixels to the pixel, as a scaled screen has them.
const QImage& GetMarkSheetNumber(int number, bool marked, qreal density = 1);

}  // namespace sorvan
