// Class 3 races for older horses: score A.
#include "sorvan/yosou/class3.h"

namespace sorvan::yosou {
namespace {

using namespace class3;

bool IsStaleOrOnOtherSurface(const Ctx& c) {
    return IsStaleRun(c) ||
           (c.RunClassLevel[0] <= c.ClassLevel && !c.RunSameSurface[c.Run] && c.DistBeforeChangeToday == 0);
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.OnMainCourse && c.JockeyTier[0] > 8; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.JockeyTier[0] < 1; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 2; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 3 &&
                               c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.CareerTop3Rate.Today < 35 && c.Age > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.CareerTop3Rate.All < 20; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 2 && c.RunNinki[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunFinish[0] == 0 && c.RunNinki[0] > 5 && c.RunClassLevel[0] <= c.ClassLevel; },
     Times(0.9)},
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.RunNinki[0] > 2; }, Times(0.9)},

    // Row 11
    {[](const Ctx& c) { return c.JockeyTier[0] > 6 && c.JockeyTier[1] <= 3 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < c.ClassLevel && c.RunFinish[c.Run] != 1 &&
                               !c.RunSameSurface[c.Run] && c.CareerTop3Rate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.RunClassLevel[c.Run] < c.ClassLevel &&
                               c.Figure[c.Run] < c.ParFigure && c.Last3F[c.Run] >= 370; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < c.ClassLevel && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] >= c.ClassLevel && c.RunFinish[0] > 9 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.95)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.CareerWinRate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] <= c.ClassLevel && c.JockeyTier[0] > 3 &&
                               c.RunNinki[0] > 5 && c.RunSameSurface[0] && c.RunFinish[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 40 && c.RunNinki[0] > 5 && c.RunFinish[0] > 3; }, Times(0.7)},
    {[](const Ctx& c) { return c.DaysSinceRun < 120 && c.RunClassLevel[0] > 2 && InRange(c.RunFinish[0], 1, 3) &&
                               InRange(c.RunNinki[0], 1, 2) && c.JockeyTier[0] <= 5; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},

    // Row 21
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.RunNinki[0] > 5 && c.JockeyTier[0] > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.RunNinki[0] > 5 && c.CareerTop3Rate.Today < 50 &&
                               c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunClassLevel[r] <= 3; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunTimeDiff[r] > 9; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 7 &&
                               c.JockeyTier[0] > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.DaysSinceRun > 50 && c.Figure[0] < c.ParFigure &&
                               c.CareerTop3Rate.Today < 70; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 3 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && !c.RunSameSurface[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 6; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 3 && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9 && c.JockeyTier[0] > 3; }, Times(0.8)},

    // Row 31
    {[](const Ctx& c) { return c.DaysSinceRun > 359 && c.JockeyTier[0] > 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.JockeyTier[0] > 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunSameSurface[0] && c.RunNinki[0] > 9 && c.JockeyTier[0] > 5 &&
                               c.CareerTop3Rate.All < 35; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.CareerStarts.All > 19 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] <= 3 && c.RunFinish[0] > 9 && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RaceCourseClass - c.RunCourseClass[0] > 2 &&
                               c.RunClassLevel[0] <= c.ClassLevel && c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunSameSurface[r]; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunClassLevel[r] == c.ClassLevel; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunTimeDiff[r] > 9; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerWins.All == 0 && c.RunFinish[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.Dist[0] == 1000 && c.DistToday > 1199 && c.JockeyTier[0] > 5; }, Times(0.8)},

    // Row 41
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == c.ClassLevel && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.CareerStarts.All > 9 && c.JockeyTier[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunNinki[0] > 5 && c.RunTimeDiff[0] > 19; },
     SetTo(0)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.CareerStarts.All > 29 && c.Figure[0] < c.ParFigure; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 50 && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] && c.JockeyTier[0] > 3; },
     Times(0.8)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 30; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 15; }, Times(0.8)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.RunClassLevel[0] == 3 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunCourseClass[c.Run] < c.RaceCourseClass && !c.RunSameSurface[c.Run] &&
                               c.RunNinki[c.Run] > 5 && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunCourseClass[0] >= c.RaceCourseClass && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.RunFinish[0] == 1 && c.RunNinki[0] == 1 &&
                               c.Figure[0] >= c.ParFigure && c.Figure[1] >= c.ParFigure; }, Times(1.2)},

    // Row 51
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 && c.RunNinki[c.Run] > 9 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.JraThirds == 0 && c.RunClassLevel[0] == -1; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 20 && c.JockeyTier[0] > 7 && c.RaceCourseClass > 4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerWins.Today == 0 && c.RunClassLevel[0] == 3 && c.RunNinki[0] > 7 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.Weight[0] < c.WeightToday; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunFinish[0] > 9 && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] < 3 && c.RunNinki[0] > 3 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.8)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 20 && c.RunClassLevel[0] <= 3 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 4 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 3) && c.RunNearDist[0]; }, Times(1.1)},
    {[](const Ctx& c) { return c.CareerTop2Rate.Today == 0; }, Times(0.9)},

    // Row 61
    {[](const Ctx& c) { return c.Figure[0] < c.ParFigure && c.WeightToday - c.Weight[0] > 29 && c.JockeyTier[0] > 5; },
     Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 2) && InRange(c.RunNinki[0], 1, 2) && c.JockeyTier[0] <= 1; },
     Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.JockeyTier[0] <= 3 && c.CareerTop2Rate.Today >= 80 &&
                               c.CareerTop3Rate.Today == 100 && c.RunTimeDiff[0] < -2 && c.RunNearDist[0]; },
     Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 && c.RaceCourseClass > c.RunCourseClass[0] && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunNinki[0] > 1 && c.Figure[0] < c.ParFigure &&
                               c.RunDistDiff[0] != 0 && c.DistToday <= 1400; }, Times(0.9)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 30 && c.RunClassLevel[0] <= 3 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 7 && c.CareerTop3Rate.All < 35 && c.JockeyTier[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunFinish[0] == 2 &&
                               c.Figure[0] >= c.ParFigure && c.RunClassLevel[1] == 3 && c.RunSameSurface[1] &&
                               c.RunFinish[1] == 2 && c.Figure[1] >= c.ParFigure && c.JockeyTier[0] <= 7; },
     Times(1.2)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 3 && c.RunSameSurface[0] && c.RunFinish[0] == 2 &&
                               c.Figure[0] >= c.ParFigure && c.CareerTop2Rate.All >= 80; }, Times(1.2)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] && c.RunFinish[0] > 7 &&
                               c.RunNinki[0] > 5 && c.RunTimeDiff[0] > 14 && c.JockeyTier[0] > 3; }, Times(0.5)},

    // Row 71
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.CareerStarts.All > 19; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[1] == 2 && c.RunClassLevel[0] > 2 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.RunFinish[0] > 9 && c.RunTimeDiff[0] > 9 && c.CareerStarts.All > 19; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] > 4 && c.RunSameSurface[0] &&
                               InRange(c.RunNinki[0], 1, 3) && c.Figure[0] >= c.ParFigure; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.CareerTop3Rate.All >= 90 && c.CareerWins.Today > 2 &&
                               c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunFinish[0] == 1 &&
                               c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.Weight[0] <= 530 && c.WeightToday - c.Weight[0] > 39; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] &&
                               c.RunCourseClass[0] >= c.RaceCourseClass && c.RunFinish[0] == 1 && c.RunNinki[0] == 1 &&
                               c.RunTimeDiff[0] < -1 && c.JockeyTier[0] <= 5; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.CareerTop3Rate.All >= 60 && c.RunSameSurface[0] &&
                               c.RunGradeLevel[0] == 6 && c.RunTimeDiff[0] < 10 && c.Figure[0] >= c.ParFigure; },
     Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel && c.CareerTop3Rate.All < 40 && c.RunNinki[0] > 5; },
     Times(0.8)},
};

constexpr Condition kStops[] = {
    [](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunClassLevel[r] == c.ClassLevel; }) &&
                              AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 5; }) &&
                              AllOfLatest(3, [&](int r) { return c.RunNinki[r] > 5; }); },
    [](const Ctx& c) { return c.Run >= 1 && c.RunClassLevel[0] == c.ClassLevel && c.RunClassLevel[1] == c.ClassLevel &&
                              c.RunFinish[0] >= 8 && c.RunFinish[1] >= 8 && c.RunTimeDiff[0] >= 10 &&
                              c.RunTimeDiff[1] >= 10; },
    [](const Ctx& c) { return c.RunClassLevel[c.Run] <= c.ClassLevel && c.RunNinki[c.Run] > 5 &&
                              c.RunTimeDiff[c.Run] >= 20; },
};

constexpr Rule kScoreRules[] = {
    {[](const Ctx& c) { return c.DaysSinceRun < 50 &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunClassLevel[r] == 4; }); },
     FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] > 4 && c.RunDistDiff[c.Run] == 0 &&
                                        c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 3) &&
                                        c.Weight[c.Run] >= c.WeightToday && c.Kind[c.Run] > kThreeYearOlds; }),
     Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel; },
     FirstRun([](const Ctx& c) { return c.RunFinish[c.Run] > 9 && c.RunNinki[c.Run] > 7 &&
                                        c.RunTimeDiff[c.Run] > 19; }),
     Times(0.9)},
    kPlacedThriceAtPar,
    kOpenClassForm,
    kFanciedGradedPlacing,
};
// clang-format on

}  // namespace

constinit const Scoring kClass3A{
    .Name = "class 3 A",
    .EndsBefore = IsStaleOrOnOtherSurface,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
