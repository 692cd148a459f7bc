// How odds read wherever the race card shows them: the odds text, the combination and the popularity row.
#pragma once

#include "sorvan/betting/logic/bet_codes.h"

namespace sorvan {

// Right-aligned, one character longer than the odds field: "  1.2" for win odds of 1.2, "  1.5～  2.3" for a range.
// "取消" for a combination without odds, "-" for odds of 0 or an empty entry, both right-aligned.
Text OddsText(BetType type, TextView entry);
// Horse numbers two wide with a blank for a leading zero, joined by "-": " 3-12"; frames one digit each: "3-3".
Text KumiText(BetType type, TextView entry);
// Only an entry with odds gets a row in the popularity list.
bool MakesNinkiRow(TextView entry);

// A row of the popularity list. The rank column begins with a flag: '1' chosen for a bet, '0' left out.
struct NinkiRow {
    Text Rank;
    Text Kumi;
    Text Odds;
};
NinkiRow MakeNinkiRow(BetType type, TextView entry);

// The odds as a cell shows them, read back in tenths: the digits before the point and the one after. 0 for texts
// such as "取消" or "-". A range gives its lower end.
int CellOdds(TextView text);

}  // namespace sorvan
