// Settles a ticket of the betting book against the payouts stored after its race's record.
#pragma once

#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// A race line that holds its payouts is at least this long.
inline constexpr int kPayoutLineLength = 1300;

// Fills Hits, Payout and Settled from the race line; a line without payouts leaves the ticket as it was.
// Refunds are not counted.
void SetBakenKekka(BakenRecord& ticket, TextView race_line);

}  // namespace sorvan
