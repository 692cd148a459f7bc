// Settles a ticket of the betting book against the payouts stored after its race's record.
#pragma once

#include <span>

#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// A race line that holds its payouts is at least this long.
inline constexpr int kPayoutLineLength = 1300;

// Fills Hits, Payout and Settled from the race line; a line without payouts leaves the ticket as it was.
// The race's runner lines tell who didn't start: a combination that names a scratched or excluded horse, or a
// bracket that none of its horses started from, is refunded, as is a bracket's pair with itself once fewer than
// two of its horses started. A cancelled race refunds the whole stake. A special payout, below the stake, goes to
// every combination of its type that is neither paid nor refunded. Refunds and special payouts count in the
// payout, not as hits, and go only to combinations that the ticket's points count: one whose horse was scratched
// before the ticket was made was never staked.
void SetBakenKekka(BakenRecord& ticket, TextView race_line, std::span<const Text> runner_lines = {});

}  // namespace sorvan
