// Newcomer and maiden races: score A.
#include "sorvan/yosou/maiden.h"

namespace sorvan::yosou {
namespace {

using namespace maiden;

bool IsUnlikeToday(const Ctx& c) {
    return !c.RunSameSurface[c.Run] || IsAtFarDistance(c) ||
           (c.KindToday != kTwoYearOlds && c.Dist[c.Run] == 1000 && c.DistToday > 1200);
}

double FallbackFigure(const Ctx& c) {
    if (c.CareerStarts.All == 1 && c.JockeyTier[0] <= 5 && c.CondCode[0] == kNewcomerRace &&
        InRange(c.RunNinki[0], 1, 3) && InRange(c.RunFinish[0], 1, 5)) {
        return c.Figure[0] - c.RunFinish[0] - c.RunNinki[0] * 0.75;
    }
    if (c.CareerTop3Rate.Today >= 50) return c.Figure[0] - c.RunFinish[0];
    const bool placed_on_debut = c.CareerStarts.All == 1 && c.CareerTop3Rate.All == 100;
    const int weight = c.RaceSurface == Surface::Dirt && placed_on_debut ? 2 : 3;
    return c.Figure[0] - weight * (c.RunFinish[0] + c.RunNinki[0]);
}

double LatestRunValue(const Ctx& c) {
    return c.CareerTop3Rate.Today >= 50 ? c.Figure[0] - c.RunFinish[0]
                                        : c.Figure[0] - 3 * c.RunFinish[0] - 3 * c.RunNinki[0];
}

double OpeningScore(const Ctx& c) {
    return c.WorkFigure - c.RunFinish[0] - c.RunFinish[1] * 0.75;
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.RunFinish[c.Run] > 2 && c.RunNinki[c.Run] > 3; },
     Minus([](const Ctx& c) { return c.RunNinki[c.Run] * 0.75; })},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0 && c.CondCode[c.Run] == kNewcomerRace && c.RunNinki[c.Run] == 1 &&
                               InRange(c.RunFinish[c.Run], 1, 5); }, Times(1.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.OnMainCourse && c.JockeyTier[0] > 8; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 2 && c.DaysSinceRun > 89 && c.CondCode[0] == kNewcomerRace &&
                               InRange(c.RunNinki[0], 1, 3) && c.RunFinish[0] == 2 && c.RunNearDist[0]; }, Times(1.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 3 &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunTimeDiff[r] > 9; }); }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 3 && c.Run == 0 && c.CondCode[0] == kNewcomerRace &&
                               c.RunFinish[0] == 2 && InRange(c.RunNinki[0], 1, 2) && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 5 && c.RunNinki[0] == 1 && c.CareerTop2Rate.Today == 100; },
     Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 3 && c.CareerStarts.All == 1 && c.RunFinish[0] == 2 &&
                               InRange(c.RunNinki[0], 1, 3); }, Times(1.3)},
    {[](const Ctx& c) { return c.RunTimeDiff[c.Run] > 9 && c.JockeyTier[0] > 8; }, Times(0.9)},

    // Row 11
    {[](const Ctx& c) { return c.RunTimeDiff[0] > 29; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 60 && c.JockeyTier[0] > 5 && c.CondCode[0] != kNewcomerRace; },
     Times(0.8)},
    {[](const Ctx& c) { return c.Dist[c.Run] >= 1600 && InRange(c.Last3F[c.Run], 1, 339); }, Times(1.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 5 && c.CareerTop3Rate.Today == 100 && c.DaysSinceRun < 50 &&
                               c.RunCourseClass[0] >= c.RaceCourseClass && c.RunSameSurface[0] && c.RunFinish[0] == 2 &&
                               c.Figure[0] >= c.FieldTopFigure - 10 && InRange(c.Last3F[0], 300, 350); }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.JockeyTier[0] <= 5 && c.RunFinish[0] == 2 &&
                               c.RunSameSurface[0] && c.Figure[0] >= c.ParFigure && c.RunSameSurface[1] &&
                               c.RunFinish[1] <= 2 && c.Figure[1] >= c.ParFigure && c.CareerTop3Rate.All >= 60; },
     Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 1 && c.JockeyTier[1] > 1 && c.RunFinish[0] == 2 &&
                               c.RunSameSurface[0] && c.Figure[0] >= c.ParFigure && c.CareerTop2Rate.All == 100; },
     Times(1.5)},
    {[](const Ctx& c) { return c.Dist[0] <= 1400 && c.DistToday >= 2000 && c.JockeyTier[0] >= 6 &&
                               c.CareerStarts.All >= 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.RunFinish[0] == 2 && c.RunNinki[0] == 1 && c.JockeyTier[0] <= 1 &&
                               c.Figure[0] >= c.ParFigure + 5; }, Times(1.2)},
    {[](const Ctx& c) { return c.Figure[0] < c.ParFigure && c.Figure[0] < c.FieldTopFigure - 10 &&
                               c.RunDistDiff[0] != 0 && c.RunNinki[0] > 3 && c.JockeyTier[0] > 3; }, Times(0.95)},
    {[](const Ctx& c) { return c.RaceCourseClass > 2 && c.RunFinish[0] > 5 && c.JockeyTier[1] <= 3 &&
                               c.JockeyTier[0] > 3; }, Times(0.9)},

    // Row 21
    {[](const Ctx& c) { return c.CareerStarts.All > 2 && c.CareerTop3Rate.All < 20 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9 && c.JockeyTier[0] > 5 &&
                               c.JockeyTier[1] < c.JockeyTier[0]; }, Times(0.8)},
    {[](const Ctx& c) { return c.DistToday >= 2000 && c.CareerStarts.All >= 3 &&
                               AllOfLatest(3, [&](int r) { return c.Dist[r] < 1600; }); }, Times(0.9)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 30 && c.RunFinish[0] >= 4 &&
                               c.CareerTop3Rate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 3; }, Times(0.8)},
};

constexpr Condition kStops[] = {
    [](const Ctx& c) { return c.JockeyTier[0] > 5 && c.RunSameSurface[c.Run] && c.RunTimeDiff[c.Run] > 14; },
    [](const Ctx& c) { return c.JockeyTier[0] > 3 && c.RunSameSurface[c.Run] && c.RunTimeDiff[c.Run] > 14 &&
                              c.RunFinish[c.Run] > 8; },
};

constexpr Rule kFigureRules[] = {
    {[](const Ctx& c) { return c.WorkFigure == 0; }, SetTo(FallbackFigure)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 2 && c.Style == RunningStyle::Rear &&
                               c.LateStyle == RunningStyle::Rear; }, Times(0.9)},
    {[](const Ctx& c) { return c.WorkFigure < 0; }, SetTo(0)},
};

constexpr Rule kScoreRules[] = {
    {[](const Ctx& c) { return c.Score < 1; }, RaiseTo(LatestRunValue)},
    {[](const Ctx& c) { return c.Score < 30 && c.JockeyTier[0] <= 7 && !c.RunNearDist[0] && c.CareerStarts.Today == 0 &&
                               ((c.CondCode[0] == kNewcomerRace && InRange(c.RunNinki[0], 1, 6) &&
                                 InRange(c.RunFinish[0], 1, 9)) ||
                                (c.RaceSurface == Surface::Dirt && c.CareerStarts.All <= 3 && c.RunNinki[0] <= 5)); },
     SetTo(30)},
    {[](const Ctx& c) { return 60 - c.JockeyTier[0] > c.Score && c.DaysSinceRun < 50 && c.RunSameSurface[0] &&
                               c.CourseToday == c.Course[0] && c.CondCode[0] == kNewcomerRace &&
                               c.RunDistDiff[0] == 0 && c.RunFinish[0] == 2 && InRange(c.RunNinki[0], 1, 2) &&
                               c.JockeyTier[0] <= 5 && (c.Figure[0] >= c.ParFigure || InRange(c.Last3F[0], 300, 349)) &&
                               c.CareerTop2Rate.All == 100; },
     SetTo([](const Ctx& c) { return 60 - c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.Score < 40 && c.JockeyTier[0] == 0 && c.JockeyTier[1] == 0 && c.RunNinki[0] == 1; },
     SetTo(40)},
    {[](const Ctx& c) { return c.Score < 40 && c.JockeyTier[0] <= 3 && c.CondCode[0] == kNewcomerRace &&
                               c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 3) && c.RunNearDist[0] &&
                               c.Dist[0] > 1799; }, SetTo(40)},
    {[](const Ctx& c) { return c.Score < 30 && c.JockeyTier[0] == 0 && c.CareerStarts.Today == 0; }, SetTo(30)},
    {[](const Ctx& c) { return c.Score < 40 && c.JockeyTier[0] == 0 && c.RunNinki[0] == 1 && c.CareerStarts.All == 1; },
     SetTo(40)},
};
// clang-format on

}  // namespace

constinit const Scoring kMaidenA{
    .Name = "maiden A",
    .EndsBefore = HasSeenEnough,
    .Excludes = IsUnlikeToday,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .FigureRules = kFigureRules,
    .OpeningScore = OpeningScore,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
