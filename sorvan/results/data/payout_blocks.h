// The payouts of a race as blocks of text lines, one block for each bet type.
#pragma once

#include <vector>

#include "common/records/payout_line.h"

namespace sorvan {

struct PaidCombination {
    Text Combination;
    Text Amount;  // with the popularity
};

struct PayoutBlock {
    PayoutKind Kind;
    std::vector<PaidCombination> Paid;

    // A combination of three horses has its amount on a line of its own.
    int LinesPerCombination() const { return Kind >= PayoutKind::Sanrenpuku ? 2 : 1; }
    // With the label's.
    int LineCount() const { return 1 + LinesPerCombination() * static_cast<int>(Paid.size()); }
};

// None for a race without any payout. Otherwise win and place always have a block, the other types when they paid.
std::vector<PayoutBlock> MakePayoutBlocks(RaceLine race);

// " 3-12"; brackets are spaced like horse numbers.
Text FormatCombination(PayoutKind kind, PayoutEntry entry);

}  // namespace sorvan
