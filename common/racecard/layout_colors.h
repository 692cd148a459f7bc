// The roles of a layout's colours, and the colours that a new layout starts with.
#pragma once

#include "common/racecard/cde_layout.h"

namespace sorvan {

// The first entry of each group in CdeLayout::LayoutColors.
enum LayoutColorGroup : int {
    kWakuBackColors = 0,  // frames 1 to 8
    kWakuTextColors = 8,
    kSexTextColors = 16,    // colt, filly, gelding
    kTozaiTextColors = 19,  // east, west, other
    kOddsTextColors = 22,   // seven bands
    kChakuBackColors = 29,  // first to fifth, worse
    kChakuTextColors = 35,
    kTurfAgariTextColors = 41,  // six bands each
    kDirtAgariTextColors = 47,
    kKyakusituBackColors = 53,  // styles 1 to 4
    kKyakusituTextColors = 57,
    kKankakuTextColors = 61,  // eleven bands
    kRestMarkerColors = 72,   // a year, six months, three months
    kClassTextColors = 75,    // G1, G2, G3, open, three prize classes, newcomer, unraced, maiden, other
    kZougenTextColors = 86,   // none, gain, large gain, loss, large loss
    kFigureTextColors = 91,   // the best, then six bands below it
    kPaceTextColors = 98,     // high, middle, slow
    kDataKubunBackColors = 101,
    kSameJyouTextColor = 107,
    kSameTrackTextColor = 108,
    kSameKisyuTextColor = 109,
    kSameJyokenTextColor = 110,
};

// The colour of frame 1 to 8; white for any other number.
Color GetWakuColor(int wakuban);

// Writes entries 0 to 127 and leaves the rest alone.
void SetDefaultColors(CdeColors& colors);

}  // namespace sorvan
