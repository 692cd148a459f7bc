#include "sorvan/store/denma_statistics.h"

#include <algorithm>
#include <optional>

#include "common/text/race_facts.h"

namespace sorvan {
namespace {

// All amounts are in hundreds of yen. The rules for earnings changed on this day.
constexpr int kNewRulesDate = 20060617;
constexpr int kLastHalvedCrop = 2014;
constexpr int kUnplaced = 5;

void AddPrize(DenmaUmaRecord& header, PrizeKind kind, int amount) {
    header.Syoukin[kind] = static_cast<std::int32_t>(std::int64_t{header.Syoukin[kind]} + amount);
}

// Empty for a horse that didn't start.
std::optional<int> PlaceIndex(const RunnerLine& runner) {
    if (runner.KakuteiJyuni() > 0) return std::min(runner.KakuteiJyuni() - 1, kUnplaced);
    return runner.IjyouCode() > 3 ? std::optional(kUnplaced) : std::nullopt;
}

void CountPlacing(DenmaUmaRecord& header, int row, int place) {
    ++header.Chakukaisu[static_cast<std::size_t>(row)][static_cast<std::size_t>(place)];
}

int TurnRow(int track) {
    enum Turn : int { kStraight, kRight, kLeft };
    const auto row = [](int surface, int turn) { return surface + turn; };
    if (track < 10 || track > 29) return kPlacingsJump;
    if (track == RaceLine::kTurfStraightTrack) return row(kPlacingsTurfByTurn, kStraight);
    if (track <= RaceLine::kLastTurfTrack) return row(kPlacingsTurfByTurn, track <= 16 ? kLeft : kRight);
    if (track == RaceLine::kDirtStraightTrack) return row(kPlacingsDirtByTurn, kStraight);
    return row(kPlacingsDirtByTurn, track == 23 ? kLeft : kRight);
}

void CountChuoRun(DenmaUmaRecord& header, const DenmaRun& run, int place) {
    const int track = run.Race.TrackCode();
    const bool turf = track <= RaceLine::kLastTurfTrack;
    const bool jump = RaceLine::IsJumpTrack(track);

    if (const int style = run.Runner.KyakusituKubun(); style >= 1 && style <= std::ssize(header.Kyakusitu)) {
        ++header.Kyakusitu[static_cast<std::size_t>(style - 1)];
    }
    CountPlacing(header, kPlacingsCentral, place);
    CountPlacing(header, TurnRow(track), place);
    if (const int going = run.Race.BabaCode(); going >= 1 && going <= 4) {
        const int first_row = turf ? kPlacingsTurfByGoing : jump ? kPlacingsJumpByGoing : kPlacingsDirtByGoing;
        CountPlacing(header, first_row + going - 1, place);
    }
    if (!jump) {
        const int band = run.Race.Kyori() <= 1600 ? 0 : run.Race.Kyori() <= 2200 ? 1 : 2;
        CountPlacing(header, (turf ? kPlacingsTurfByDistance : kPlacingsDirtByDistance) + band, place);
    }
    AddPrize(header, jump ? kJumpMainPrize : kFlatMainPrize, run.Runner.Honsyoukin());
    AddPrize(header, jump ? kJumpAddedPrize : kFlatAddedPrize, run.Runner.Fukasyoukin());
}

int HalfPrize(int prize) {
    const int half = prize / 2;
    return half % 1000 == 500 ? half - 500 : half;
}

// The part of a run's prize that counts towards the horse's class.
class Earnings {
public:
    Earnings(const HorseLine& horse, TextView race_date, const IsChuoTrainer& is_chuo_trainer)
        : horse_(horse), race_date_(race_date.ToInt()), is_chuo_trainer_(is_chuo_trainer) {}

    void Add(DenmaUmaRecord& header, const DenmaRun& run) const {
        if (run.Runner.Honsyoukin() == 0) return;
        const int amount = AmountOf(run);
        if (IsJump(run)) {
            AddPrize(header, kJumpEarnings, amount);
        } else {
            AddPrize(header, kFlatEarnings, amount > 0 && IsHalved(run.Race.Date().ToInt()) ? amount / 2 : amount);
        }
    }

private:
    static bool IsJump(const DenmaRun& run) { return run.Race.TrackCode() >= 50; }

    int AmountOf(const DenmaRun& run) const {
        const int rank = GetClassRank(run.Race.JyokenCode(), run.Race.GradeCode(), GradedRaces::AboveOpen);
        const int place = run.Runner.KakuteiJyuni();
        if (place != 1 && !(place == 2 && rank == 5)) return 0;
        if (rank >= 4) return HalfPrize(run.Runner.Honsyoukin());
        if (IsJump(run)) return rank == 0 || rank == 1 ? 40000 : 0;
        switch (rank) {
            case 0: return 40000;
            case 1: return run.Race.Date().ToInt() >= kNewRulesDate ? 50000 : 40000;
            case 2: return 60000;
            case 3: return 90000;
            default: return UnclassedWin(run) / 1000 * 1000;
        }
    }

    int UnclassedWin(const DenmaRun& run) const {
        if (!RanAsLocalHorse(run)) {
            return run.Race.Date().ToInt() < kNewRulesDate || run.Runner.Barei() < 4 ? 40000 : 50000;
        }
        const int prize = run.Runner.Honsyoukin();
        return prize >= 120000 ? HalfPrize(prize) : std::min(prize, 40000);
    }

    bool RanAsLocalHorse(const DenmaRun& run) const {
        const bool marked_local = horse_.UmaKigouCode() >= 21 && horse_.UmaKigouCode() <= 25;
        if (!marked_local && run.Race.Hondai().Contains("中央交流"_t)) return false;
        return !is_chuo_trainer_(run.Runner.ChokyosiCode());
    }

    // In the summer in which a horse is four, what it has earned until then is halved; the rule was dropped in the
    // summer of 2019, so the crop of 2015, four that summer, and later ones keep it whole.
    bool IsHalved(int run_date) const {
        const int birth_year = horse_.BirthDate().Left(4).ToInt();
        const int race_year = race_date_ / 10000;
        if (race_date_ < kNewRulesDate || GetBarei(race_year, birth_year) < 4 || birth_year > kLastHalvedCrop) {
            return false;
        }
        if (GetBarei(kNewRulesDate / 10000, birth_year) >= 4) return run_date < kNewRulesDate;
        const int halving_date = HalvingDate(birth_year);
        return race_date_ >= halving_date && run_date < halving_date;
    }

    static int HalvingDate(int birth_year) {
        // From the crop of 2004 to that of 2007 the day moved forward by one each year.
        const int month_day = birth_year >= 2004 && birth_year <= 2007 ? 621 - (birth_year - 2004) : 616;
        return (birth_year + 4) * 10000 + month_day;
    }

    HorseLine horse_;
    int race_date_;
    const IsChuoTrainer& is_chuo_trainer_;
};

}  // namespace

void RecomputeStatistics(DenmaUmaRecord& header, const HorseLine& horse, TextView race_date,
                         std::span<const DenmaRun> runs, const IsChuoTrainer& is_chuo_trainer) {
    header.Syoukin = {};
    header.Chakukaisu = {};
    header.Kyakusitu = {};
    const Earnings earnings(horse, race_date, is_chuo_trainer);
    for (const DenmaRun& run : runs) {
        const std::optional<int> place = PlaceIndex(run.Runner);
        if (!place) continue;
        CountPlacing(header, kPlacingsAll, *place);
        if (run.Race.Key().IsChuo()) CountChuoRun(header, run, *place);
        earnings.Add(header, run);
    }
}

}  // namespace sorvan
