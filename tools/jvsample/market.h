// The betting on a race. Odds, popularity and payouts of all kinds follow from one set of chances.
#pragma once

#include <array>
#include <vector>

#include "tools/jvsample/world.h"

namespace sorvan::sample {

enum class Bet { Win, Place, Brackets, Quinella, Wide, Exacta, Trio, Trifecta };

using Combination = std::array<int, 3>;  // horse or bracket numbers, then zeros

struct Quote {
    Combination Numbers{};
    int Slot = 0;       // among the combinations of a full field, in the records' order
    double Chance = 0;  // 0 with a withdrawn horse
    int Odds = 0;       // in tenths; the lower end where the odds are a range
    int OddsHigh = 0;
    int Popularity = 0;
};

struct Payout {
    Combination Numbers;
    int Yen;
    int Popularity;
};

class Market {
public:
    // As it stood at the off.
    explicit Market(const Race& race);
    // As it stood before that.
    Market(const Race& race, Moment when);

    bool Sells(Bet bet) const { return bet != Bet::Brackets || count_ > 8; }
    int PaidPlaces() const { return count_ > 7 ? 3 : 2; }
    int Starters() const;
    // In hundreds of yen.
    int Turnover(Bet bet) const;

    // In the records' order.
    std::vector<Quote> RankedPool(Bet bet) const;
    std::vector<Payout> Payouts(Bet bet) const;

private:
    static constexpr int kGates = 18;

    void Normalise();
    // Runners are counted from 0.
    double Exacta(int a, int b) const;
    double Trifecta(int a, int b, int c) const;
    double Trio(int a, int b, int c) const;
    std::vector<Quote> SinglePool(Bet bet) const;
    std::vector<Quote> BracketPool() const;
    std::vector<Quote> PairPool(Bet bet) const;
    std::vector<Quote> TriplePool(Bet bet) const;
    std::vector<Quote> Pool(Bet bet) const;

    const Race& race_;
    int count_;
    double progress_ = 1;  // the share of the money that is in
    // The chance of each runner to be first, and its strength in the fight for second and for third.
    double first_[kGates] = {};
    double second_[kGates] = {};
    double third_[kGates] = {};
};

}  // namespace sorvan::sample
