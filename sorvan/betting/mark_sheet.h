// The mark-sheet picture of the bet panel: a mark, then the numbers 1 to 18.
#pragma once

#include <QImage>

namespace sorvan {

inline constexpr int kMarkSheetHeight = 36;
inline constexpr int kMarkSheetCell = 14;
inline constexpr int kMarkSheetFirstNumber = 28;

// The mark takes x 0 to 13, number n the 14 pixels from 28 + 14(n - 1). White where nothing is drawn.
const QImage& GetMarkSheet();

// A number's picture, and the mark combined onto it when it is taken.
const QImage& GetMarkSheetNumber(int number, bool marked);

}  // namespace sorvan
