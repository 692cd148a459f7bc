#include "tools/jvsample/betting_records.h"

#include <algorithm>

namespace sorvan::sample {
namespace {

// How the odds and payouts of one kind of bet are laid out.
struct PoolLayout {
    int Numbers;
    int NumberWidth;
    int Slots;
    int OddsWidth;
    bool Range;
    int PopularityWidth;
    int PayoutSlots;

    int CombinationWidth() const { return Numbers * NumberWidth; }
    int PriceWidth() const { return OddsWidth * (Range ? 2 : 1) + PopularityWidth; }
};

constexpr PoolLayout kLayouts[] = {
    {1, 2, 28, 4, false, 2, 3}, {1, 2, 28, 4, true, 2, 5},   {2, 1, 36, 5, false, 2, 3},  {2, 2, 153, 6, false, 3, 3},
    {2, 2, 153, 5, true, 3, 7}, {2, 2, 306, 6, false, 3, 6}, {3, 2, 816, 6, false, 3, 3}, {3, 2, 4896, 7, false, 4, 6},
};

constexpr Bet kAllBets[] = {Bet::Win,  Bet::Place,  Bet::Brackets, Bet::Quinella,
                            Bet::Wide, Bet::Exacta, Bet::Trio,     Bet::Trifecta};
constexpr int kOddsLengths[kOddsKindCount] = {960, 2040, 2652, 4029, 12291, 83283};

const PoolLayout& LayoutOf(Bet bet) {
    return kLayouts[static_cast<int>(bet)];
}

void WriteCombination(RecordWriter& record, const PoolLayout& layout, const Combination& numbers) {
    for (int i = 0; i < layout.Numbers; ++i) record.Number(numbers[static_cast<std::size_t>(i)], layout.NumberWidth);
}

void WritePool(RecordWriter& record, const Market& market, Bet bet) {
    const PoolLayout& layout = LayoutOf(bet);
    const int width = layout.CombinationWidth() + layout.PriceWidth();
    int next_slot = 0;
    for (const Quote& quote : market.RankedPool(bet)) {
        if (quote.Slot > next_slot) record.Blanks((quote.Slot - next_slot) * width);
        next_slot = quote.Slot + 1;
        WriteCombination(record, layout, quote.Numbers);
        if (quote.Odds == 0) {
            record.Fill('*', layout.PriceWidth());  // withdrawn after the sale began
            continue;
        }
        record.Number(quote.Odds, layout.OddsWidth);
        if (layout.Range) record.Number(quote.OddsHigh, layout.OddsWidth);
        record.Number(quote.Popularity, layout.PopularityWidth);
    }
    record.Blanks((layout.Slots - next_slot) * width);
}

void WriteRefunds(RecordWriter& record, const Race& race, const Market& market) {
    std::string horses(28, '0');
    std::string brackets(8, '0');
    std::string same_bracket(8, '0');
    for (const Runner& runner : race.Runners) {
        if (runner.Started()) continue;
        horses[static_cast<std::size_t>(runner.Number - 1)] = '1';
        if (!market.Sells(Bet::Brackets)) continue;
        const auto left = std::ranges::count_if(
            race.Runners, [&](const Runner& other) { return other.Bracket == runner.Bracket && other.Started(); });
        if (left < 2) (left == 0 ? brackets : same_bracket)[static_cast<std::size_t>(runner.Bracket - 1)] = '1';
    }
    const bool any = race.Starters() < std::ssize(race.Runners);
    const bool any_bracket = (brackets + same_bracket).find('1') != std::string::npos;
    for (Bet bet : kAllBets) {
        if (bet == Bet::Exacta) record.Zeros(1);  // a spare kind of bet
        record.Number(bet == Bet::Brackets ? any_bracket : any, 1);
    }
    record.Narrow(TextView::FromBytes(horses + brackets + same_bracket), 44);
}

}  // namespace

void WriteOdds(Records& out, int kind, const Race& race, OddsIssue issue) {
    const bool running = issue.State == OddsState::Running;
    const Market market = running ? Market(race, issue.When) : Market(race);
    const std::vector<Bet> bets =
        kind == 1 ? std::vector{Bet::Win, Bet::Place, Bet::Brackets} : std::vector{static_cast<Bet>(kind + 1)};
    RecordWriter record(out, Format("O{}", kind), static_cast<char>(issue.State), issue.When.Day);
    record.RaceKey(race).Announced(issue.State == OddsState::Final ? Moment() : issue.When);
    record.Number(std::ssize(race.Runners), 2).Number(market.Starters(), 2);
    for (Bet bet : bets) record.Number(market.Sells(bet) ? 7 : 0, 1);
    if (kind == 1) record.Number(market.PaidPlaces(), 1);
    for (Bet bet : bets) WritePool(record, market, bet);
    for (Bet bet : bets) record.Number(market.Turnover(bet), 11);
    record.End(kOddsLengths[kind - 1]);
}

void WritePayouts(Records& out, const Race& race, Date made) {
    const Market market(race);
    RecordWriter record(out, "HR", made == race.Day ? '1' : '2', made);
    record.RaceKey(race).Number(std::ssize(race.Runners), 2).Number(race.Starters(), 2).Zeros(18);
    WriteRefunds(record, race, market);
    for (Bet bet : kAllBets) {
        if (bet == Bet::Exacta) record.Blanks(48);  // a spare kind of bet
        const PoolLayout& layout = LayoutOf(bet);
        const std::vector<Payout> payouts = market.Payouts(bet);
        for (const Payout& payout : payouts) {
            WriteCombination(record, layout, payout.Numbers);
            record.Number(payout.Yen, 9).Number(payout.Popularity, layout.PopularityWidth);
        }
        record.Blanks((layout.PayoutSlots - static_cast<int>(payouts.size())) *
                      (layout.CombinationWidth() + 9 + layout.PopularityWidth));
    }
    record.End(717);
}

void WriteVotes(Records& out, const Race& race) {
    const Market market(race);
    RecordWriter record(out, "H1", '5', race.ResultDay());
    record.RaceKey(race).Number(std::ssize(race.Runners), 2).Number(race.Starters(), 2);
    record.Fill('7', 7).Number(market.PaidPlaces(), 1).Zeros(44).Blanks(28716);
    for (Bet bet : kAllBets) {
        if (bet != Bet::Trifecta) record.Number(market.Turnover(bet), 11);
    }
    record.Zeros(7 * 11).End(28953);
}

}  // namespace sorvan::sample
