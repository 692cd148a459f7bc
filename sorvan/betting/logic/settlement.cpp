#include "sorvan/betting/logic/settlement.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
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
constexpr std::int64_t kRefund = 100;
// No payout is below the stake but a special payout, made when nobody bought the winning combination of a bet type,
// to every combination of that type that stands.
constexpr std::int64_t kLeastPayout = 100;

// Who of the race didn't start, by number, and how many of each bracket's horses were entered and started.
struct Starters {
    std::array<bool, kMaxUmaban + 1> Withdrawn{};
    std::array<int, kMaxWakuban + 1> Entered{};
    std::array<int, kMaxWakuban + 1> Started{};
};

Starters StartersOf(std::span<const Text> runner_lines) {
    Starters starters;
    for (const Text& line : runner_lines) {
        if (!line.View().StartsWith("SE")) continue;
        const RunnerLine runner(line);
        const bool started = !runner.IsTorikeshi();
        const int umaban = runner.Umaban();
        if (umaban >= 1 && umaban <= kMaxUmaban) starters.Withdrawn[static_cast<std::size_t>(umaban)] = !started;
        const int wakuban = runner.Wakuban();
        if (wakuban < 1 || wakuban > kMaxWakuban) continue;
        ++starters.Entered[static_cast<std::size_t>(wakuban)];
        starters.Started[static_cast<std::size_t>(wakuban)] += started ? 1 : 0;
    }
    return starters;
}

bool IsFrame(int frame) {
    return frame >= 1 && frame <= kMaxWakuban;
}

// A bracket's pair with itself is sold only where two horses were entered in it.
bool IsNeverSold(BetType type, const Kumiban& numbers, const Starters& starters) {
    if (type != BetType::Wakuren || numbers[0] != numbers[1] || !IsFrame(numbers[0])) return false;
    return starters.Entered[static_cast<std::size_t>(numbers[0])] < 2;
}

bool IsRefunded(BetType type, const Kumiban& numbers, const Starters& starters) {
    if (type == BetType::Wakuren) {
        const auto entered = [&](int f) { return starters.Entered[static_cast<std::size_t>(f)]; };
        const auto started = [&](int f) { return starters.Started[static_cast<std::size_t>(f)]; };
        const int a = numbers[0];
        const int b = numbers[1];
        if (!IsFrame(a) || !IsFrame(b)) return false;
        if (a == b) return entered(a) >= 2 && started(a) < 2;
        return (entered(a) > 0 && started(a) == 0) || (entered(b) > 0 && started(b) == 0);
    }
    for (int place = 0; place < LegCount(type); ++place) {
        const int n = numbers[static_cast<std::size_t>(place)];
        if (n >= 1 && n <= kMaxUmaban && starters.Withdrawn[static_cast<std::size_t>(n)]) return true;
    }
    return false;
}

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

bool IsCancelled(TextView race_line) {
    return RaceLine(race_line).Kind() == "RA" && RaceLine(race_line).DataKubun() == "9";
}

// What the race's paid slots give the ticket's combinations, for one unit each.
struct SlotPayouts {
    std::int64_t Paid = 0;
    int Hits = 0;
    std::int64_t Special = 0;   // the type's special payout, 0 without one
    std::vector<bool> Matched;  // by combination
};

SlotPayouts MatchSlots(BetType type, const Lines& lines, TextView race_line) {
    const PayoutSlots& slots = kSlots[static_cast<std::size_t>(ToCode(type))];
    const int places = LegCount(type);
    SlotPayouts result{.Matched = std::vector<bool>(lines.size())};
    for (int j = 0; j < slots.Count; ++j) {
        const int at = slots.First + slots.Width * j;
        const std::int64_t paid = race_line.Number(at + slots.KumibanWidth, kPayoutWidth);
        if (paid <= 0) continue;
        if (paid < kLeastPayout) {
            result.Special = paid;
            continue;
        }
        const Kumiban slot = SlotNumbers(type, race_line.Field(at, slots.KumibanWidth));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Kumiban numbers = LineNumbers(type, lines[k]);
            if (!std::equal(slot.begin(), slot.begin() + places, numbers.begin())) continue;
            result.Paid += paid;
            ++result.Hits;
            result.Matched[k] = true;
        }
    }
    return result;
}

// The expansion lists every combination of the ticket's numbers, but the ticket counts only those that were on
// sale when it was made: a horse scratched by then, or a frame left with one starter for its pair with itself,
// took its combinations out of the stake. Those that were paid, or that stand, were bought; the rest of what the
// ticket counts are the combinations that were refunded. The result is for one unit each.
std::int64_t UnmatchedPayout(const BakenRecord& ticket, BetType type, const Lines& lines, const SlotPayouts& slots,
                             std::span<const Text> runner_lines) {
    const Starters starters = StartersOf(runner_lines);
    std::int64_t matches = 0, refundable = 0, standing = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (slots.Matched[k]) {
            ++matches;
            continue;
        }
        const Kumiban numbers = LineNumbers(type, lines[k]);
        if (IsRefunded(type, numbers, starters)) {
            ++refundable;
        } else if (!IsNeverSold(type, numbers, starters)) {
            ++standing;
        }
    }
    const std::int64_t refunds = std::clamp<std::int64_t>(ticket.Points - matches - standing, 0, refundable);
    const std::int64_t specials = std::clamp<std::int64_t>(ticket.Points - matches - refunds, 0, standing);
    return kRefund * refunds + slots.Special * specials;
}

void SetPayout(BakenRecord& ticket, int hits, std::int64_t payout) {
    ticket.Hits = hits;
    ticket.Payout = static_cast<std::int32_t>(std::clamp<std::int64_t>(payout, 0, INT32_MAX));
    ticket.Settled = 1;
}

}  // namespace

void SetBakenKekka(BakenRecord& ticket, TextView race_line, std::span<const Text> runner_lines) {
    if (IsCancelled(race_line)) {
        SetPayout(ticket, 0, ticket.Stake());
        return;
    }
    if (race_line.Length() < kPayoutLineLength) return;
    const std::optional<BetType> type = BetTypeOf(ticket.BetType);
    if (!type) return;
    const Lines lines = TicketKumiban(ticket, *type);
    const SlotPayouts slots = MatchSlots(*type, lines, race_line);
    const std::int64_t unmatched = UnmatchedPayout(ticket, *type, lines, slots, runner_lines);
    // Held before the units multiply it, as the payout is: a damaged line and ticket must not overflow the product.
    const std::int64_t per_unit = std::min<std::int64_t>(slots.Paid + unmatched, INT32_MAX);
    SetPayout(ticket, slots.Hits, per_unit * ticket.Units);
}

}  // namespace sorvan
