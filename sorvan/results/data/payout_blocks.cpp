#include "sorvan/results/data/payout_blocks.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// An amount that is wider than its field is kept whole.
Text FormatAmount(PayoutKind kind, PayoutEntry entry) {
    const int wider = kind == PayoutKind::Sanrentan ? 1 : 0;
    const Text amount = Format("{:{}}", entry.Pay(), 7 + wider);
    return entry.Ninki() != 0 ? Format("{}({:{}})", amount, entry.Ninki(), 3 + wider) : amount;
}

}  // namespace

std::vector<PayoutBlock> MakePayoutBlocks(RaceLine race) {
    const PayoutTail payouts = PayoutTail::Of(race.Line());
    std::vector<PayoutBlock> blocks;
    for (int code = 0; code < kPayoutKindCount; ++code) {
        const auto kind = static_cast<PayoutKind>(code);
        if (kind > PayoutKind::Fukusho && payouts.Entry(kind, 0).Pay() == 0) continue;
        PayoutBlock& block = blocks.emplace_back(PayoutBlock{kind, {}});
        for (int slot = 0; slot < PayoutTail::EntryCount(kind); ++slot) {
            const PayoutEntry entry = payouts.Entry(kind, slot);
            if (entry.Pay() != 0) block.Paid.push_back({FormatCombination(kind, entry), FormatAmount(kind, entry)});
        }
    }
    if (std::ranges::all_of(blocks, [](const PayoutBlock& block) { return block.Paid.empty(); })) blocks.clear();
    return blocks;
}

Text FormatCombination(PayoutKind kind, PayoutEntry entry) {
    const TextView kumi = entry.Kumi();
    if (kind == PayoutKind::Wakuren) return Format(" {}- {}", kumi.Left(1), kumi.From(2));
    Text text;
    for (int position = 1; position <= kumi.Length(); position += 2) {
        if (position > 1) text += '-';
        text += ReplaceSpaceZero(Leading::ZerosToSpaces, kumi.Field(position, 2));
    }
    return text;
}

}  // namespace sorvan
