#include "sorvan/betting/logic/fund_split.h"

#include <queue>

#include <algorithm>
#include <tuple>

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

struct Share {
    long long Payout = 0;
    long long Odds = 0;
    long long Units = 0;
    std::size_t Line = 0;  // in the order by odds

    // The order of the zero-padded texts: payout, then odds, then units.
    auto Key() const { return std::tie(Payout, Odds, Units); }
};

Text Digits(long long value) {
    return Format("{:09}", value);
}

// Whole: the units are levelled by what the bets would pay, also beyond the field. Only the field is held at its cap,
// where every payout above it would tie and hand the rest of the units to the lowest odds.
long long PayoutOf(long long units, long long odds) {
    return units * odds;
}

Text PayoutField(long long payout) {
    return Digits(payout > kMaxHaibunPayout || payout < 0 ? kMaxHaibunPayout : payout);
}

Text ShareLine(const Share& share) {
    return Digits(share.Odds) + Digits(share.Units) + PayoutField(share.Payout);
}

}  // namespace

long long SplitPayout(TextView line) {
    return PayoutOf(line.Field(10, 9).Trim().ToInt(), line.Left(9).Trim().ToInt());
}

void CalcHaibun(Lines& list) {
    if (list.empty()) return;
    for (Text& line : list) line = PadSpace(Pad::Left, 9, line.View().Left(9)) + Text(17, ' ') + "0";
    std::ranges::stable_sort(list, [](const Text& a, const Text& b) { return a.View().Left(9) < b.View().Left(9); });

    const std::size_t first_units = std::min<std::size_t>(list.size(), kHaibunUnits);
    std::vector<Share> shares;
    for (std::size_t i = 0; i < first_units; ++i) {
        const long long odds = list[i].View().Left(9).ToInt();
        shares.push_back({PayoutOf(1, odds), odds, 1, i});
    }
    long long left = kHaibunUnits - static_cast<long long>(first_units);
    if (left == 0) {
        for (const Share& share : shares) list[share.Line] = ShareLine(share);
        return;
    }

    // All but the last unit through a queue; the last one goes to the first line of the sorted list, which is the
    // order the lines come back in.
    const auto later = [](const Share& a, const Share& b) { return a.Key() > b.Key(); };
    std::priority_queue<Share, std::vector<Share>, decltype(later)> queue(later, std::move(shares));
    for (; left > 1; --left) {
        Share share = queue.top();
        queue.pop();
        ++share.Units;
        share.Payout = PayoutOf(share.Units, share.Odds);
        queue.push(share);
    }
    std::vector<Share> sorted;
    for (; !queue.empty(); queue.pop()) sorted.push_back(queue.top());
    Share& least = sorted.front();
    ++least.Units;
    least.Payout = PayoutOf(least.Units, least.Odds);

    Lines result;
    for (const Share& share : sorted) result.push_back(ShareLine(share));
    list = std::move(result);
}

}  // namespace sorvan
