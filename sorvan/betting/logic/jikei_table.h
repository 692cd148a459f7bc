// The odds of a race over the morning, newest first, with the lowest, highest and average odds of each column.
#pragma once

#include <span>

#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/table_text.h"

namespace sorvan {

// The series of win, place and bracket quinella odds is one file, that of quinella odds another: "O1" or "O2". Later
// kinds of bet show the win series.
BetType JikeiType(BetType shown);
TextView JikeiKind(BetType shown);

struct JikeiChoice {
    BetType Type = BetType::Tansho;  // as JikeiType gives it
    int Jiku = 0;                    // the axis horse, for bracket quinella its frame; 0 for none
    int Tousu = 0;
};

// Rows 1 to 3 hold the summary and row 4 on the announcements; empty when no line belongs to the race.
TableText MakeJikeiTable(std::span<const TextView> lines, TextView race_key, const JikeiChoice& choice);
// "▲時系列オッズ（単勝）".
Text GetJikeiCaption(BetType type);

inline constexpr int kJikeiFirstRow = 4;

}  // namespace sorvan
