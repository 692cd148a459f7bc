#include "sorvan/yosou/picks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sorvan/yosou/order.h"

namespace sorvan::yosou {
namespace {

constexpr float kLongestOdds = 999.9f;
constexpr double kTakeout = 0.2;
constexpr std::size_t kMaxPairs = 6;

struct SupportBand {
    float FromScoreA;
    double Factor;
};
constexpr SupportBand kSupportBands[] = {{90, 1.0}, {80, 0.95}, {70, 0.9}, {60, 0.85},
                                         {50, 0.8}, {40, 0.7},  {30, 0.5}, {20, 0.4}};

Support SupportFromScores(const Ctx& c, double score_a, double score_b) {
    for (const SupportBand& band : kSupportBands) {
        if (score_a >= band.FromScoreA) return static_cast<Support>(score_b * score_a * band.Factor);
    }
    return score_b > 0 ? static_cast<Support>(10 * score_b) : 36 - c.RunNinki[0] - c.RunFinish[0];
}

// In a close call a leading jockey is preferred to a weak one.
void CorrectTopTwo(std::vector<int>& order_a, std::span<YosouUma> runners) {
    YosouUma& first = runners[order_a[0]];
    YosouUma& second = runners[order_a[1]];
    if (second.JockeyTier <= 3 && first.JockeyTier > 7 && first.ScoreA - second.ScoreA < 5) {
        std::swap(first.ScoreA, second.ScoreA);
        std::swap(order_a[0], order_a[1]);
    }
}

// Every runner gets one percent, and the rest goes by score.
void SetShares(std::span<YosouUma> runners, float YosouUma::*score, float YosouUma::*share) {
    const auto positive = [&](const YosouUma& uma) { return std::max<double>(uma.*score, 0); };
    double sum = 0;
    for (const YosouUma& uma : runners) sum += positive(uma);
    if (sum <= 0) return;
    const auto rest = static_cast<double>(100 - std::ranges::count(runners, false, &YosouUma::Scratched));
    for (YosouUma& uma : runners) uma.*share = static_cast<float>(positive(uma) / sum * rest) + 1;
}

bool IsForDebutants(const RaceFacts& race) {
    return race.CondCodeToday == kNewcomerRace || race.CondCodeToday == kUnracedRace;
}

bool HasTooManyUnknowns(std::span<const YosouUma> runners) {
    const auto no_data_top_jockeys =
        std::ranges::count_if(runners, [](const YosouUma& uma) { return uma.NoData && uma.JockeyTier <= 2; });
    return std::ssize(runners) / 3 == no_data_top_jockeys;
}

void Withdraw(const RaceFacts& race, float best_score, std::span<YosouUma> runners) {
    for (YosouUma& uma : runners) {
        if (best_score < 10 || IsForDebutants(race)) uma.NoData = true;
        if (uma.NoData) uma.ScoreA = uma.ScoreB = uma.ShareA = uma.ShareB = 0;
    }
}

bool IsWorthBacking(const RaceFacts& race, const YosouUma& best, std::size_t runners) {
    const bool big_field = runners > 16;
    if (race.ClassLevel == 0) return !big_field && best.ScoreA >= (best.JockeyTier > 3 ? 40.0f : 35.0f);

    if (race.KindToday == kTwoYearOlds) {
        const bool summer = race.MonthToday < 9 || (race.MonthToday == 9 && race.DayToday <= 9);
        return race.GradeLevel > 4 ? !summer || best.ScoreA >= 70 : !big_field;
    }
    if (race.KindToday == kThreeYearOlds) return !big_field || race.GradeLevel > 4 || race.MonthToday >= 8;
    if (race.KindToday < kTwoYearOlds) return false;

    if (race.ClassLevel == 1) return best.ScoreA >= 60;
    if (race.ClassLevel == 2) return !big_field;
    return race.ClassLevel > 2;
}

// Slots, best first.
struct Orders {
    std::vector<int> ByScoreA;
    std::vector<int> ByScoreB;
};

std::vector<UmarenPair> QuinellaPairs(const RaceFacts& race, std::span<const YosouUma> runners, const Orders& orders) {
    std::vector<UmarenPair> pairs;
    const auto add = [&](int slot, int other) {
        if (pairs.size() < kMaxPairs) pairs.push_back({std::min(slot, other) + 1, std::max(slot, other) + 1});
    };

    const std::vector<int>& top = orders.ByScoreA;
    for (const int slot : orders.ByScoreB) {
        const YosouUma& partner = runners[slot];
        if (race.GradeLevel > 4 && partner.ScoreB < (race.KindToday == kTwoYearOlds ? 10.0f : 30.0f)) break;
        const bool weak = race.KindToday > kThreeYearOlds && race.ClassLevel == 1 && partner.ScoreB < 30;
        if (slot != top[0] && partner.PseudoOdds < 300 && !weak) add(top[0], slot);
    }
    if (race.ClassLevel == 1) {
        constexpr std::pair<std::size_t, std::size_t> kSavers[] = {{1, 2}, {1, 3}, {2, 3}};
        for (const auto& [better, worse] : kSavers) {
            if (worse < top.size()) add(top[better], top[worse]);
        }
    }
    return pairs;
}

void SetPicks(const RaceFacts& race, Orders orders, Yosou& result) {
    const auto scratched = [&](int slot) { return result.Runners[slot].Scratched; };
    std::erase_if(orders.ByScoreA, scratched);
    std::erase_if(orders.ByScoreB, scratched);
    if (orders.ByScoreA.empty()) return;

    const int best = orders.ByScoreA[0];
    if (!IsWorthBacking(race, result.Runners[best], result.Runners.size())) return;
    result.TanshoPick = best + 1;
    result.UmarenPick = QuinellaPairs(race, result.Runners, orders);
}

}  // namespace

Support SupportOf(const Ctx& c, const YosouUma& uma) {
    Support support = SupportFromScores(c, uma.ScoreA, uma.ScoreB);
    const bool new_to_dirt = c.RaceSurface == Surface::Dirt && c.CareerStarts.Dirt == 0 && c.CareerStarts.All == 1;
    if (new_to_dirt && !c.RunNearDist[0] && uma.ScoreB < 20) support *= 10;

    if (c.ClassLevel == c.RunClassLevel[0]) {
        const int weight = c.JockeyTier[0] <= 3 ? 30 : 10;
        if (InRange(c.RunFinish[0], 1, 5)) support += (18 - c.RunFinish[0]) * weight;
        if (InRange(c.RunNinki[0], 1, 3)) support += (18 - c.RunNinki[0]) * weight;
    }
    return support;
}

void SetPseudoOdds(std::span<const Support> supports, std::span<YosouUma> runners) {
    const auto total = static_cast<double>(std::accumulate(supports.begin(), supports.end(), Support{0}));
    if (total == 0) return;
    const double pool = std::trunc(total - total * kTakeout);
    for (std::size_t slot = 0; slot < runners.size(); ++slot) {
        const auto support = static_cast<double>(supports[slot]);
        const float odds = pool != 0 && support > 0 ? static_cast<float>(pool / support) : kLongestOdds;
        runners[slot].PseudoOdds = std::min(odds, kLongestOdds);
    }
}

void SetSharesAndPicks(const RaceFacts& race, Yosou& result) {
    const std::span<YosouUma> runners = result.Runners;
    for (YosouUma& uma : runners) {
        if (uma.NoData) uma.ScoreA = uma.ScoreB = 0;
    }
    Orders orders{OrderBy(runners, &YosouUma::ScoreA), OrderBy(runners, &YosouUma::ScoreB)};
    CorrectTopTwo(orders.ByScoreA, runners);
    SetShares(runners, &YosouUma::ScoreA, &YosouUma::ShareA);
    SetShares(runners, &YosouUma::ScoreB, &YosouUma::ShareB);

    result.Made = !IsForDebutants(race) && !HasTooManyUnknowns(runners);
    if (result.Made) {
        SetPicks(race, std::move(orders), result);
    } else {
        Withdraw(race, runners[orders.ByScoreA[0]].ScoreA, runners);
    }
}

}  // namespace sorvan::yosou
