#include "sorvan/betting/logic/settlement.h"

#include <algorithm>
#include <cstdint>

#include "sorvan/betting/logic/bet_expansion.h"

namespace sorvan {
namespace {

// Where each bet type's payout slots stand in the race line.
struct PayoutSlots {
    int First;
    int Count;
    int Width;
    int KumibanWidth;
};

constexpr std::array<PayoutSlots, kBetTypeCount> kSlots{{
    {1271, 3, 13, 2},
    {1310, 5, 13, 2},
    {1375, 3, 13, 2},
    {1414, 3, 16, 4},
    {1462, 7, 16, 4},
    {1574, 6, 16, 4},
    {1670, 3, 18, 6},
    {1724, 6, 19, 6},
}};

constexpr int kPayoutWidth = 9;

// The slot's numbers in their places; bracket quinella writes one digit a frame.
Kumiban SlotNumbers(BetType type, TextView kumiban) {
    Kumiban numbers = kNoKumiban;
    if (type == BetType::Wakuren) {
        numbers[0] = kumiban.Number(1, 1);
        numbers[1] = kumiban.Number(2, 1);
        return numbers;
    }
    for (int place = 0; place < LegCount(type); ++place) numbers[place] = kumiban.Number(place * 2 + 1, 2);
    return numbers;
}

Kumiban LineNumbers(BetType type, TextView line) {
    Kumiban numbers = kNoKumiban;
    for (int place = 0; place < LegCount(type); ++place) numbers[place] = line.Number(place * 2 + 1, 2);
    return numbers;
}

Lines TicketKumiban(const BakenRecord& ticket, BetType type) {
    if (LegCount(type) == 1) return {IntToText(100 + ticket.AxisNumber(0) % 100).View().Right(2)};
    BetSelection bet;
    bet.Type = type;
    bet.Method = BetMethodOf(ticket.BetMethod).value_or(BetMethod::Single);
    bet.Multi = ticket.Multi != 0;
    for (int leg = 0; leg < kMaxLegs; ++leg) bet.Jiku[leg] = ticket.AxisNumber(leg);
    bet.Select = ticket.Selection;
    // A frame's pair with itself is always a combination of the ticket: whether the frame had two runners is
    // the race's business, not the last race card's.
    bet.Zorome.fill(1);
    return ExpandBet(bet);
}

}  // namespace

void SetBakenKekka(BakenRecord& ticket, TextView race_line) {
    if (race_line.Length() < kPayoutLineLength) return;
    const std::optional<BetType> type = BetTypeOf(ticket.BetType);
    if (!type) return;
    const Lines lines = TicketKumiban(ticket, *type);
    const PayoutSlots& slots = kSlots[static_cast<std::size_t>(ticket.BetType)];
    const int places = *type == BetType::Tansho || *type == BetType::Fukusho ? 1 : LegCount(*type);
    std::int64_t payout = 0;
    int hits = 0;
    for (int j = 0; j < slots.Count; ++j) {
        const int at = slots.First + slots.Width * j;
        const std::int64_t paid = race_line.Number(at + slots.KumibanWidth, kPayoutWidth);
        if (paid <= 0) continue;
        const Kumiban slot = SlotNumbers(*type, race_line.Field(at, slots.KumibanWidth));
        for (const Text& line : lines) {
            const Kumiban numbers = LineNumbers(*type, line);
            if (!std::equal(slot.begin(), slot.begin() + places, numbers.begin())) continue;
            payout += paid * ticket.Units;
            ++hits;
        }
    }
    ticket.Hits = hits;
    ticket.Payout = static_cast<std::int32_t>(std::clamp<std::int64_t>(payout, 0, INT32_MAX));
    ticket.Settled = 1;
}

}  // namespace sorvan
