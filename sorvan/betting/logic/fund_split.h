// Splits a fund of 1000 units over bets so that their payouts come out as even as can be.
#pragma once

#include "platform/text.h"

namespace sorvan {

inline constexpr int kHaibunUnits = 1000;
inline constexpr long long kMaxHaibunPayout = 999'999'999;

// In: a line per bet whose first 9 characters are its odds in tenths, right-aligned. Out: 27 characters a line, odds,
// units and payout of 9 characters each, zero-padded for the lines that got units. Each unit goes to the bet that
// would pay least, the lower odds first on a tie, however far the payout passes the field. The lines come back by
// payout, not in the order they came in.
void CalcHaibun(Lines& list);
// A line's payout as its odds times its units: whole, where the line's own field stops at kMaxHaibunPayout.
long long SplitPayout(TextView line);

}  // namespace sorvan
