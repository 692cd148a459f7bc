#include "tools/jvsample/market.h"

#include <algorithm>
#include <cmath>

#include "tools/jvsample/incidents.h"

namespace sorvan::sample {
namespace {

struct BetTerms {
    double Returned;  // the share of the pool that is paid out
    int HighestOdds;
    int UsualTurnover;
};

constexpr BetTerms kTerms[] = {
    {0.8, 9999, 160'000},     {0.8, 9999, 250'000},     {0.775, 99'999, 110'000}, {0.775, 999'999, 430'000},
    {0.775, 99'999, 190'000}, {0.75, 999'999, 260'000}, {0.75, 999'999, 540'000}, {0.725, 9'999'999, 980'000},
};

bool HasRange(Bet bet) {
    return bet == Bet::Place || bet == Bet::Wide;
}

void Price(Quote& quote, Bet bet) {
    if (quote.Chance <= 0) return;
    const BetTerms& terms = kTerms[static_cast<int>(bet)];
    const auto tenths = [&](double odds) {
        return static_cast<int>(std::clamp(odds * 10, 10.0, 1.0 * terms.HighestOdds));
    };
    const double fair = terms.Returned / quote.Chance;
    const double range = bet == Bet::Place ? 0.2 : bet == Bet::Wide ? 0.05 : 0;
    quote.Odds = tenths(fair * (1 - range));
    quote.OddsHigh = tenths(fair * (1 + range));
}

// The place of a < b among the pairs of `count` things.
int PairSlot(int a, int b, int count) {
    return a * (2 * count - a - 1) / 2 + b - a - 1;
}

int Triples(int count) {
    return count * (count - 1) * (count - 2) / 6;
}

using Podium = std::array<const Runner*, 3>;

// One order of the first three; two after a dead heat among them.
std::vector<Podium> PodiumsOf(const Race& race) {
    std::vector<const Runner*> placed = race.Placed;
    std::vector<Podium> podiums{{placed[0], placed[1], placed[2]}};
    const auto tied = std::ranges::find_if(placed, &Runner::DeadHeat);
    if (tied != placed.end()) {
        std::iter_swap(tied, tied + 1);
        podiums.push_back({placed[0], placed[1], placed[2]});
    }
    return podiums;
}

std::vector<Combination> WinnersOf(Bet bet, const Podium& podium, int paid_places) {
    const int a = podium[0]->Number;
    const int b = podium[1]->Number;
    const int c = podium[2]->Number;
    const auto pair = [](int x, int y) { return Combination{std::min(x, y), std::max(x, y), 0}; };
    switch (bet) {
        case Bet::Win: return {{a, 0, 0}};
        case Bet::Place:
            if (paid_places == 2) return {{a, 0, 0}, {b, 0, 0}};
            return {{a, 0, 0}, {b, 0, 0}, {c, 0, 0}};
        case Bet::Brackets: return {pair(podium[0]->Bracket, podium[1]->Bracket)};
        case Bet::Quinella: return {pair(a, b)};
        case Bet::Wide: return {pair(a, b), pair(a, c), pair(b, c)};
        case Bet::Exacta: return {{a, b, 0}};
        case Bet::Trio: {
            Combination sorted{a, b, c};
            std::ranges::sort(sorted);
            return {sorted};
        }
        case Bet::Trifecta: break;
    }
    return {{a, b, c}};
}

// Equal chances rank in the records' order.
bool IsMorePopular(const Quote& a, const Quote& b) {
    return a.Chance != b.Chance ? a.Chance > b.Chance : a.Slot < b.Slot;
}

}  // namespace

Market::Market(const Race& race) : race_(race), count_(static_cast<int>(race.Runners.size())) {
    for (const Runner& runner : race.Runners) first_[runner.Number - 1] = runner.Started() ? runner.Support : 0;
    Normalise();
}

Market::Market(const Race& race, Moment when) : race_(race), count_(static_cast<int>(race.Runners.size())) {
    const int minutes_left = (race.Day - when.Day) * Clock(24, 0) + race.PlannedPost + 10 - when.Time;
    progress_ = 25.0 / (25 + minutes_left);
    for (const Runner& runner : race.Runners) {
        if (!runner.Started() && WithdrawalTime(race, runner) <= when) continue;
        // Early money has its own opinion, which fades as the pool grows.
        Random opinion(static_cast<std::uint64_t>(race.Serial), {runner.Number});
        Random jitter(opinion.Next(), {minutes_left});
        const double drift = opinion.Normal(0.12) * std::log1p(minutes_left / 30.0) + jitter.Normal(0.04);
        first_[runner.Number - 1] = runner.Support * std::exp(drift);
    }
    Normalise();
}

void Market::Normalise() {
    const auto scale = [&](double* values) {
        double total = 0;
        for (int i = 0; i < count_; ++i) total += values[i];
        for (int i = 0; i < count_; ++i) values[i] /= total;
    };
    scale(first_);
    for (int i = 0; i < count_; ++i) {
        // Somebody backs even the most hopeless horse.
        if (first_[i] > 0) first_[i] += 0.002;
        second_[i] = std::pow(first_[i], 0.85);
        third_[i] = std::pow(first_[i], 0.7);
    }
    scale(first_);
    scale(second_);
    scale(third_);
}

int Market::Starters() const {
    return static_cast<int>(std::count_if(first_, first_ + count_, [](double chance) { return chance > 0; }));
}

int Market::Turnover(Bet bet) const {
    if (!Sells(bet)) return 0;
    const double interest = std::pow(race_.Prize(1) / 50'000.0, 1.2) *
                            Random(static_cast<std::uint64_t>(race_.Serial), {}).Between(80, 120) / 100;
    return static_cast<int>(kTerms[static_cast<int>(bet)].UsualTurnover * interest * progress_);
}

double Market::Exacta(int a, int b) const {
    return first_[a] * second_[b] / (1 - second_[a]);
}

double Market::Trifecta(int a, int b, int c) const {
    return Exacta(a, b) * third_[c] / (1 - third_[a] - third_[b]);
}

double Market::Trio(int a, int b, int c) const {
    return Trifecta(a, b, c) + Trifecta(a, c, b) + Trifecta(b, a, c) + Trifecta(b, c, a) + Trifecta(c, a, b) +
           Trifecta(c, b, a);
}

std::vector<Quote> Market::SinglePool(Bet bet) const {
    double chances[kGates] = {};
    if (bet == Bet::Win) {
        std::copy_n(first_, count_, chances);
    } else {
        for (const Quote& quote : PaidPlaces() == 2 ? PairPool(Bet::Quinella) : TriplePool(Bet::Trio)) {
            for (int number : quote.Numbers) {
                if (number != 0) chances[number - 1] += quote.Chance;
            }
        }
    }
    std::vector<Quote> pool;
    for (int a = 0; a < count_; ++a) pool.push_back({{a + 1, 0, 0}, a, chances[a]});
    return pool;
}

std::vector<Quote> Market::BracketPool() const {
    std::map<int, Quote> by_slot;
    for (const Quote& pair : PairPool(Bet::Quinella)) {
        const int a = race_.Runners[static_cast<std::size_t>(pair.Numbers[0] - 1)].Bracket;
        const int b = race_.Runners[static_cast<std::size_t>(pair.Numbers[1] - 1)].Bracket;
        const int slot = PairSlot(a - 1, b, 9);
        by_slot.try_emplace(slot, Quote{{a, b, 0}, slot}).first->second.Chance += pair.Chance;
    }
    std::vector<Quote> pool;
    for (const auto& [slot, quote] : by_slot) pool.push_back(quote);
    return pool;
}

std::vector<Quote> Market::PairPool(Bet bet) const {
    std::vector<Quote> pool;
    for (int a = 0; a < count_; ++a) {
        for (int b = bet == Bet::Exacta ? 0 : a + 1; b < count_; ++b) {
            if (b == a) continue;
            Quote quote{{a + 1, b + 1, 0},
                        bet == Bet::Exacta ? a * (kGates - 1) + b - (b > a) : PairSlot(a, b, kGates)};
            if (bet == Bet::Wide) {
                for (int c = 0; c < count_; ++c) quote.Chance += c == a || c == b ? 0 : Trio(a, b, c);
            } else {
                quote.Chance = Exacta(a, b) + (bet == Bet::Quinella ? Exacta(b, a) : 0);
            }
            pool.push_back(quote);
        }
    }
    return pool;
}

std::vector<Quote> Market::TriplePool(Bet bet) const {
    const bool ordered = bet == Bet::Trifecta;
    std::vector<Quote> pool;
    pool.reserve(static_cast<std::size_t>(Triples(count_) * (ordered ? 6 : 1)));
    for (int a = 0; a < count_; ++a) {
        for (int b = ordered ? 0 : a + 1; b < count_; ++b) {
            for (int c = ordered ? 0 : b + 1; c < count_; ++c) {
                if (a == b || a == c || b == c) continue;
                const int slot =
                    ordered ? (a * (kGates - 1) + b - (b > a)) * (kGates - 2) + c - (c > a) - (c > b)
                            : Triples(kGates) - Triples(kGates - a) + PairSlot(b - a - 1, c - a - 1, kGates - a - 1);
                pool.push_back({{a + 1, b + 1, c + 1}, slot, ordered ? Trifecta(a, b, c) : Trio(a, b, c)});
            }
        }
    }
    return pool;
}

std::vector<Quote> Market::Pool(Bet bet) const {
    if (!Sells(bet)) return {};
    return bet <= Bet::Place      ? SinglePool(bet)
           : bet == Bet::Brackets ? BracketPool()
           : bet <= Bet::Exacta   ? PairPool(bet)
                                  : TriplePool(bet);
}

std::vector<Quote> Market::RankedPool(Bet bet) const {
    std::vector<Quote> pool = Pool(bet);
    std::vector<Quote*> order;
    for (Quote& quote : pool) {
        Price(quote, bet);
        if (quote.Chance > 0) order.push_back(&quote);
    }
    std::sort(order.data(), order.data() + order.size(),
              [](const Quote* a, const Quote* b) { return IsMorePopular(*a, *b); });
    for (int rank = 0; Quote * quote : order) quote->Popularity = ++rank;
    return pool;
}

std::vector<Payout> Market::Payouts(Bet bet) const {
    if (!Sells(bet)) return {};
    std::vector<Combination> winners;
    for (const Podium& podium : PodiumsOf(race_)) {
        for (const Combination& numbers : WinnersOf(bet, podium, PaidPlaces())) {
            if (std::ranges::find(winners, numbers) == winners.end()) winners.push_back(numbers);
        }
    }
    const std::vector<Quote> pool = Pool(bet);
    Random company(static_cast<std::uint64_t>(race_.Serial), {static_cast<int>(bet)});
    std::vector<Payout> payouts;
    for (const Combination& numbers : winners) {
        Quote quote = *std::lower_bound(pool.begin(), pool.end(), numbers,
                                        [](const Quote& q, const Combination& n) { return q.Numbers < n; });
        Price(quote, bet);
        int popularity = 1;
        for (const Quote& other : pool) popularity += IsMorePopular(other, quote);
        // The winners of a dead heat share the pool.
        const int odds =
            HasRange(bet) ? company.Between(quote.Odds, quote.OddsHigh) : quote.Odds / static_cast<int>(winners.size());
        payouts.push_back({numbers, std::max(odds, 10) * 10, popularity});
    }
    return payouts;
}

}  // namespace sorvan::sample
