// How the betting windows write amounts, balances and odds in their grids.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace sorvan {

// Right-aligned in `width`; a wider figure is shown whole rather than cut.
Text Figure(std::int64_t number, int width);
// "+" or "-" and the difference's magnitude in 8; "±      0" for an even one unless `even_sign`, which writes "+".
Text Balance(std::int64_t payout, std::int64_t stake, bool even_sign);
// Odds in tenths in eight characters, the point before the last digit: 123 gives "    12.3".
Text TenthsText(std::int64_t tenths);
// The odds of such a text read back in tenths, also when it is wider; 0 for an empty or unreadable one.
int TenthsOf(TextView text);

// "2025/11/ 9" and "2025/11/ 9東京11R": a leading zero of the month, day and race is a blank.
Text DayLabel(TextView race_key);
Text RaceLabel(TextView race_key);
// The bet type behind a digit that orders the rows: "0単勝" ... "7３単".
Text BakenTypeLabel(int bet_type);

}  // namespace sorvan
