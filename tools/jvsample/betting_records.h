// The records of odds, votes and payouts.
#pragma once

#include <optional>

#include "tools/jvsample/market.h"
#include "tools/jvsample/record_writer.h"

namespace sorvan::sample {

inline constexpr int kOddsKindCount = 6;

// The values are the records' data kinds.
enum class OddsState : char { Running = '1', Settled = '4', Final = '5' };

struct OddsIssue {
    OddsState State;
    Moment When;
};

// "O1" to "O6", by `kind`.
void WriteOdds(Records& out, int kind, const Race& race, OddsIssue issue);

// "HR". Payouts are flash data on the race day itself.
void WritePayouts(Records& out, const Race& race, Date made);

// "H1", with the totals only: no program here reads it.
void WriteVotes(Records& out, const Race& race);

}  // namespace sorvan::sample
