// The colours by which the odds grids are read: bands of low odds, the range mask and the changes over time.
#pragma once

#include <optional>

#include "platform/color.h"
#include "sorvan/betting/logic/bet_codes.h"

namespace sorvan {

// The odds of a cell in tenths, read as the texts of the kind of bet have them; 0 for a text that is no number.
int BandValue(BetType band, TextView text);
// Blue, red and green below the three limits of the kind, black above them.
Color BandInk(BetType band, int tenths);

// The items of the two boxes of the odds range: from, and up to.
Lines OddsMaskFromItems();
Lines OddsMaskToItems();
inline constexpr int kOddsMaskItems = 16;

// Inclusive limits in tenths; the boxes' first and last items mean no mask, and the last one no upper limit.
struct OddsMask {
    bool On = false;
    int Low = 0;
    int High = 0;

    static OddsMask Of(int from_item, int to_item);
    bool Hides(int tenths) const { return On && (tenths < Low || tenths > High); }
};

struct ChangeColors {
    Color Fill;
    Color Ink = kBlack;
};
// A time-series cell against the one below it, which is older; nothing where the odds stood still or are missing.
std::optional<ChangeColors> JikeiChangeColors(BetType band, int newer, int older);

}  // namespace sorvan
