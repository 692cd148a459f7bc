// Newcomer and maiden races: score B.
#include "sorvan/yosou/maiden.h"

namespace sorvan::yosou {
namespace {

using namespace maiden;

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.JockeyTier[0] == 0 && c.CondCode[c.Run] == kNewcomerRace && c.RunNinki[c.Run] == 1 &&
                               InRange(c.RunFinish[c.Run], 1, 5); }, Times(1.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 3 && c.CareerStarts.All == 1 && c.RunFinish[0] == 2 &&
                               InRange(c.RunNinki[0], 1, 3); }, Times(1.3)},
    {[](const Ctx& c) { return c.RunTimeDiff[0] > 39; }, Times(0.8)},
    {[](const Ctx& c) { return c.Dist[c.Run] >= 1600 && InRange(c.Last3F[c.Run], 1, 339); }, Times(1.5)},
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.JockeyTier[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.RaceCourseClass - c.RunCourseClass[0] > 2 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.RunFinish[0] == 2 && c.RunNinki[0] == 1 && c.JockeyTier[0] <= 1 &&
                               c.Figure[0] >= c.ParFigure + 5; }, Times(1.2)},
};

constexpr Condition kStops[] = {
    [](const Ctx& c) { return c.RunTimeDiff[c.Run] > 39 && c.RunSameSurface[c.Run] && c.RunNinki[c.Run] > 3; },
};

constexpr Rule kScoreRules[] = {
    {[](const Ctx& c) { return c.RaceCourseClass <= 2; },
     FirstRun([](const Ctx& c) { return c.CondCode[c.Run] == kNewcomerRace && c.RunCourseClass[c.Run] > 4 &&
                                        c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 5) &&
                                        c.Figure[c.Run] >= c.ParFigure - 10 && c.RunTimeDiff[c.Run] < 6; })
         .While([](const Ctx& c) { return c.Figure[c.Run] >= c.ParFigure - 20; }),
     Times(1.2)},
    {[](const Ctx& c) { return c.Score < 40 && c.CondCode[0] == kNewcomerRace && c.RunNinki[0] == 1; }, SetTo(40)},
    {[](const Ctx& c) { return c.Score < 30 && c.JockeyTier[0] <= 4; }, SetTo(30)},
    {[](const Ctx& c) { return c.Score < 40 && c.CondCode[0] == kNewcomerRace && InRange(c.RunNinki[0], 1, 5) &&
                               c.RunTimeDiff[0] <= 15 && c.JockeyTier[0] <= 3; }, SetTo(40)},
    {[](const Ctx& c) { return c.Score >= 40 && c.RunFinish[0] > 9 && c.RunNinki[0] > 3; }, SetTo(40)},
    {[](const Ctx& c) { return c.Score >= 30 && c.RunFinish[0] > 9 && c.RunNinki[0] > 9 && c.RunTimeDiff[0] > 19; },
     SetTo(30)},
    {[](const Ctx& c) { return AllOfLatest(kRuns, [&](int r) { return c.RunNinki[r] > 9; }) &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunFinish[r] > 7; }) &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunTimeDiff[r] > 9; }) &&
                               c.CareerTop3Rate.All == 0; }, Times(0.2)},
    {[](const Ctx& c) { return c.RunFinish[0] > 7 && c.RunNinki[0] > 13 && c.RunTimeDiff[0] > 9; }, Times(0.2)},
    {[](const Ctx& c) { return c.Score < 20 && c.RaceSurface == Surface::Dirt && c.CareerStarts.Today == 0 &&
                               c.CareerStarts.All == 1; }, SetTo(20)},
    {[](const Ctx& c) { return c.Score < 30 && c.CareerStarts.All == 1 && !c.RunSameSurface[0] &&
                               c.RaceSurface == Surface::Dirt && InRange(c.RunNinki[0], 1, 3); }, SetTo(30)},

    // Row 11
    {[](const Ctx& c) { return c.Score < 50 && c.JockeyTier[0] <= 5 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 3) && InRange(c.RunNinki[0], 1, 3); }, SetTo(50)},
    {[](const Ctx& c) { return c.Score < 35 && c.CondCode[0] == kNewcomerRace && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && InRange(c.RunNinki[0], 1, 5) && InRange(c.RunFinish[0], 1, 5) &&
                               c.JockeyTier[0] <= 5; }, SetTo(35)},
    {[](const Ctx& c) { return c.Score < 30 && c.CondCode[0] == kNewcomerRace && c.JockeyTier[1] <= 1; }, SetTo(30)},
    {[](const Ctx& c) { return 70 - c.JockeyTier[0] > c.Score && c.DaysSinceRun < 50 && c.RunSameSurface[0] &&
                               c.CondCode[0] == kNewcomerRace && c.RunDistDiff[0] == 0 && c.RunFinish[0] == 2; },
     SetTo([](const Ctx& c) { return 70 - c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.Score < 50 && c.JockeyTier[0] <= 3 && c.CondCode[0] == kNewcomerRace &&
                               c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 3) && c.RunNearDist[0] &&
                               c.Dist[0] > 1799; }, SetTo(50)},
    {[](const Ctx& c) { return c.Score < 60 && c.DaysSinceRun < 50 && c.JockeyTier[0] <= 7 && c.RunFinish[0] == 2 &&
                               InRange(c.RunNinki[0], 1, 3) && c.RunSameSurface[0] && c.RunNearDist[0]; }, SetTo(60)},
    {[](const Ctx& c) { return c.Score < 60 && c.Figure[0] >= c.ParFigure && c.DaysSinceRun < 50 &&
                               c.JockeyTier[0] <= 3 && InRange(c.RunFinish[0], 1, 3) && c.RunNinki[0] == 1 &&
                               c.RunNearDist[0]; }, SetTo(60)},
    {[](const Ctx& c) { return c.Score < 60 && c.JockeyTier[0] <= 3 && c.CondCode[0] == kNewcomerRace &&
                               InRange(c.RunNinki[0], 1, 3) && !c.RunSameSurface[0]; }, SetTo(60)},
};
// clang-format on

}  // namespace

constinit const Scoring kMaidenB{
    .Name = "maiden B",
    .EndsBefore = HasSeenEnough,
    .Excludes = IsAtFarDistance,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
