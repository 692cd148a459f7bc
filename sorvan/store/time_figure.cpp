#include "sorvan/store/time_figure.h"

#include <array>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "sorvan/store/kijun_time.h"

namespace sorvan {
namespace {

constexpr int kLastFlatTrack = 49;
constexpr int kDirtJumpTrack = 52;
constexpr int kHeavyGoing = 4;

// A slow day's variant is raised to a floor and then stretched, the more the slower the day.
struct VariantRule {
    float Floor;
    std::array<float, 4> Stretch;  // below each of kStretchBands
};

constexpr std::array kStretchBands{800, 850, 900, 950};
constexpr VariantRule kFirmRule{800, {1.12f, 1.08f, 1.04f, 1.02f}};
constexpr VariantRule kSoftRule{600, {1.12f, 1.08f, 1.04f, 1.02f}};
constexpr VariantRule kHeavyRule{600, {1.04f, 1.03f, 1.02f, 1.01f}};
constexpr VariantRule kUnknownGoingRule{0, {1, 1, 1, 1}};

struct MarginPenalty {
    int FromTenths;
    float Flat;
    float Jump;
};

constexpr MarginPenalty kMarginPenalties[] = {{30, 30, 4}, {20, 20, 3}, {15, 10, 2}, {10, 5, 1}};

const VariantRule& FlatRule(Surface surface, int going) {
    if (surface == Surface::Dirt || going == 1 || going == 2) return kFirmRule;
    if (going == 3) return kSoftRule;
    return going == kHeavyGoing ? kHeavyRule : kUnknownGoingRule;
}

// Seconds per 1000 m that the day's track has cost.
float TrackCorrection(const DataStore& store, TextView day, Surface surface, const VariantRule& rule) {
    const int stored = GetDayVariant(store, day, surface).value_or(0);
    float variant = std::max(static_cast<float>(stored != 0 ? stored : kStandardVariant), rule.Floor);
    const auto band = std::ranges::upper_bound(kStretchBands, static_cast<int>(variant));
    if (band != kStretchBands.end()) variant *= rule.Stretch[band - kStretchBands.begin()];
    return (860 - variant) * 0.01f;
}

// 0 when the run can have no figure.
float StandardFor(const TimeFigureKey& run) {
    return run.Time.ToInt() == 0 ? 0 : GetKijunTime({run.Kyori, run.TrackCode, RaceKeyView(run.DayJyouKey).JyouCode()});
}

float BaseFigure(float corrected_per_1000, float standard) {
    return 100 - (corrected_per_1000 - standard) * 10;
}

// The last two digits: a runner beaten by 11.0 seconds pays as one beaten by 1.0.
int MarginOf(const TimeFigureKey& run) {
    return run.Margin.Number(2, 2);
}

MarginPenalty PenaltyFor(const TimeFigureKey& run) {
    for (const MarginPenalty& penalty : kMarginPenalties) {
        if (run.KakuteiJyuni != 1 && MarginOf(run) >= penalty.FromTenths) return penalty;
    }
    return {};
}

}  // namespace

TimeFigureKey TimeFigureKey::Of(RaceLine race, RunnerLine runner) {
    return {.DayJyouKey = race.Key().DayJyouKey(),
            .Kyori = race.Kyori(),
            .TrackCode = race.TrackCode(),
            .BabaCode = race.BabaCode(),
            .Time = runner.Time(),
            .Margin = runner.TimeDiff().From(2),
            .NyusenJyuni = runner.NyusenJyuni(),
            .KakuteiJyuni = runner.KakuteiJyuni()};
}

TimeFigureKey TimeFigureKey::Of(KakoLine run) {
    // The same run makes the same key as from its runner line, so that the card shows the figure of the result.
    return {.DayJyouKey = run.DayJyouKey(),
            .Kyori = run.Kyori(),
            .TrackCode = run.TrackCode(),
            .BabaCode = run.BabaCode(),
            .Time = run.Time(),
            .Margin = run.TimeDiff().From(2),
            .NyusenJyuni = run.NyusenJyuni(),
            .KakuteiJyuni = run.KakuteiJyuni()};
}

float CalcTimeFigure(const DataStore& store, const TimeFigureKey& run) {
    const float standard = StandardFor(run);
    if (standard == 0 || run.TrackCode > kLastFlatTrack) return kNoFigure;
    const Surface surface = GetSurface(run.TrackCode);
    const int hundreds = run.Kyori / 100;  // whole hundreds: 1150 m counts as 1100
    const float per_1000 = static_cast<float>(TimeToTenths(run.Time)) / static_cast<float>(hundreds);
    const float correction = TrackCorrection(store, run.DayJyouKey, surface, FlatRule(surface, run.BabaCode));

    float figure = BaseFigure(per_1000 - correction, standard);
    if (surface == Surface::Turf && run.BabaCode == kHeavyGoing) figure -= 10;
    figure -= PenaltyFor(run).Flat;
    if (run.NyusenJyuni >= 10 && MarginOf(run) >= 10) figure -= static_cast<float>(run.NyusenJyuni);
    return std::max(figure, 0.0f);
}

float CalcTimeFigureJump(const DataStore& store, const TimeFigureKey& run) {
    const float standard = StandardFor(run);
    if (standard == 0 || !RaceLine::IsJumpTrack(run.TrackCode)) return kNoFigure;
    const int tens = run.Kyori / 10;
    const float per_1000 = static_cast<float>(TimeToTenths(run.Time)) / static_cast<float>(tens) * 10;
    const float correction = run.TrackCode == kDirtJumpTrack
                                 ? TrackCorrection(store, run.DayJyouKey, Surface::Dirt, kFirmRule)
                                 : TrackCorrection(store, run.DayJyouKey, Surface::Turf, kHeavyRule);
    return std::max(BaseFigure(per_1000 - correction, standard) - PenaltyFor(run).Jump, 0.0f);
}

std::optional<AgariBonus> GetAgariBonus(const AgariRun& run, PaceEntry pace) {
    const bool is_turf = GetSurface(run.TrackCode) == Surface::Turf;
    const int time = run.HaronTimeL3.ToInt(999);
    if (time >= (is_turf ? 360 : 380) || run.TrackCode == RaceLine::kTurfStraightTrack ||
        run.SyubetuCode >= kFirstOlderRace) {
        return std::nullopt;
    }
    if (run.HaronTimeL3 != pace.Best() || pace.SecondBest() == PaceEntry::kNoTime) return std::nullopt;

    const int lead = pace.SecondBest().ToInt() - time;
    // Under 34 seconds is remarkable anywhere but on Niigata's long straight.
    const int extra_weight = time < 340 && run.JyouCode != "04" ? 2 : 0;
    if (pace.Grade() == PaceEntry::kSlowestGrade && (is_turf || run.Kyori >= 1600)) {
        return AgariBonus{.Lead = lead, .Points = lead * (2 + extra_weight)};
    }
    if (pace.Grade() >= 5 && run.JyokenCode == kNewcomerJyokenCode && is_turf && run.Kyori <= 1600 && lead >= 10) {
        return AgariBonus{.Lead = lead / 2, .Points = lead / 2 * (1 + extra_weight)};
    }
    return std::nullopt;
}

TimeFigure GetTimeFigure(const DataStore& store, RaceLine race, RunnerLine runner, PaceEntry pace) {
    const TimeFigureKey run = TimeFigureKey::Of(race, runner);
    const auto calculate = RaceLine::IsJumpTrack(run.TrackCode) ? CalcTimeFigureJump : CalcTimeFigure;
    const auto figure = static_cast<int>(calculate(store, run));
    if (figure == kNoFigure) return {};
    const std::optional<AgariBonus> bonus = GetAgariBonus({.JyouCode = race.JyouCode(),
                                                           .Kyori = race.Kyori(),
                                                           .TrackCode = race.TrackCode(),
                                                           .SyubetuCode = race.SyubetuCode(),
                                                           .JyokenCode = race.JyokenCode(),
                                                           .HaronTimeL3 = runner.Field(RunnerLine::kHaronTimeL3)},
                                                          pace);
    return {.Figure = figure + (bonus ? bonus->Points : 0), .Adjusted = bonus.has_value()};
}

}  // namespace sorvan
