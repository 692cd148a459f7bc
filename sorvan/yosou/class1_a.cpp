// Class 1 races for older horses: score A.
#include "sorvan/yosou/class1.h"

namespace sorvan::yosou {
namespace {

using namespace class1;

bool IsStaleRun(const Ctx& c) {
    return c.Run == 4 && (!c.RunSameSurface[4] || (c.RunClassLevel[0] >= 1 && c.RunClassLevel[4] == 0));
}

// A finish in a higher class is not held against the horse.
double OpeningScore(const Ctx& c) {
    return c.RunClassLevel[0] > 1 ? c.WorkFigure : c.WorkFigure - c.RunFinish[0];
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.JockeyTier[0] > 7 &&
                               (c.CareerTop3Rate.All != 100 || c.Figure[0] < c.ParFigure); }, Times(0.8)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 2; }, Times(1.1)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.RunSameSurface[0] &&
                               c.Figure[0] <= c.ParFigure - 10; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 1 && c.RunCourseClass[0] < c.RaceCourseClass &&
                               c.Kind[0] == kThreeYearOlds; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunClassLevel[0] > 0 && c.CareerTop2Rate.All == 100 &&
                               c.CareerWins.Today > 0 && c.Figure[c.Run] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun > 119 && c.RunGradeLevel[0] < 5 && c.Figure[0] < c.ParFigure &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.JockeyTier[0] > 5 && c.RunSameSurface[0] &&
                               c.RunFinish[0] > 7 && c.RunTimeDiff[0] > 9; }, Times(0.9)},

    // Row 11
    {[](const Ctx& c) { return AllOfLatest(kRuns, [&](int r) { return c.RunFinish[r] > 5; }); }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 1 && c.CareerStarts.All > 2 &&
                               AllOfLatest(3, [&](int r) { return c.Dist[r] < c.NearDistMin; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.CareerTop3Rate.Today < 50 && c.Age > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.CareerWins.All < 2 && c.CareerTop3Rate.All < 30; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 1 && c.RunCourseClass[0] < c.RaceCourseClass &&
                               c.Figure[0] < c.FieldTopFigure - 10; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerTop2Rate.All == 100 && c.RunSameSurface[0] && c.RunClassLevel[0] >= 1 &&
                               InRange(c.RunFinish[0], 1, 3) && c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.CondCode[0] == kMaidenRace && c.RunNinki[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunFinish[0] == 0 && c.RunNinki[0] > 9 && c.RunClassLevel[0] <= 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.JockeyTier[0] > 0 && c.JockeyTier[1] == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.RunNinki[0] > 7; }, Times(0.9)},

    // Row 21
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 20 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 && c.JockeyTier[1] <= 3 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return !c.RunSameSurface[c.Run] && c.RunClassLevel[c.Run] <= 1 && c.RunFinish[c.Run] > 5; },
     Times(0.9)},
    {[](const Ctx& c) { return c.CareerStarts.All == 1 && c.CareerWinRate.All == 100 && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] >= c.ParFigure && c.RunTimeDiff[0] < -9; }, Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < 1 && c.RunFinish[c.Run] != 1 && !c.RunSameSurface[c.Run] &&
                               c.CareerTop3Rate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.RunClassLevel[c.Run] < 1 &&
                               c.Figure[c.Run] < c.ParFigure && c.Last3F[c.Run] >= 370; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < 1 && c.JockeyTier[0] > 8; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] >= 1 && c.RunFinish[0] > 9 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.95)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.CareerStarts.Today > 4 && c.CareerWinRate.Today == 0; },
     Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] <= 1 && c.JockeyTier[0] > 3 &&
                               c.RunNinki[0] > 5 && c.RunSameSurface[0] && c.RunFinish[0] > 3; }, Times(0.9)},

    // Row 31
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 20 && c.CareerStarts.Today > 19 && c.RunNinki[0] > 5 &&
                               c.RunFinish[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunSameSurface[r]; }) &&
                               AllOfLatest(3, [&](int r) { return c.Figure[r] >= c.FieldTopFigure - 5; }) &&
                               c.RunFinish[0] <= 3; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] > 0 && InRange(c.RunFinish[0], 1, 2) &&
                               InRange(c.RunNinki[0], 1, 3) && c.JockeyTier[0] <= 8 &&
                               c.WeightToday - c.Weight[0] < 20; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.RunNinki[0] > 5 && c.CareerTop3Rate.Today < 30; },
     Times(0.8)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 18 && c.RunFinish[0] > 2 && c.RunNinki[0] > 3; }, Times(0.95)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.RunFinish[0] != 1 && c.Figure[0] < c.ParFigure; },
     Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) {
                                   return c.RunClassLevel[r] == 1 && c.RunNinki[r] > 5 && c.RunTimeDiff[r] > 14;
                               }); }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.DaysSinceRun > 90 && c.Figure[0] < c.ParFigure &&
                               c.CareerTop3Rate.Today < 50; }, Times(0.9)},

    // Row 41
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && c.RunFinish[0] != 1 && c.JockeyTier[0] > 7; }, SetTo(0)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunFinish[0] > 7 &&
                               c.RunNinki[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && !c.RunSameSurface[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 359 && c.JockeyTier[0] > 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.JockeyTier[0] > 6; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.CareerStarts.All > 7 && c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.RunFinish[0] > 11 && c.RunNinki[0] > 11 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},

    // Row 51
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerTop2Rate.All == 100 && c.RunClassLevel[0] > 0 && c.JockeyTier[0] <= 5; },
     Times([](const Ctx& c) { return c.DaysSinceRun > 49 ? 1.2 : 1.5; })},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.RaceCourseClass - c.RunCourseClass[0] > 2 &&
                               c.RunClassLevel[0] <= 1 && c.RunNinki[0] != 1; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) {
                                   return c.RunSameSurface[r] && c.RunClassLevel[r] == 1 && c.RunTimeDiff[r] > 9;
                               }); }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerWins.All == 0 && c.RunFinish[0] > 5 &&
                               (c.RunTimeDiff[0] > 9 || c.RunNinki[0] > 9); }, SetTo(0)},
    {[](const Ctx& c) { return c.Dist[0] == 1000 && c.DistToday >= 1200 && c.Figure[0] < c.ParFigure &&
                               c.RunCourseClass[0] < c.RaceCourseClass && c.CareerTop3Rate.All < 50; }, Times(0.8)},
    {[](const Ctx& c) { return c.Age <= 4 && c.CareerWins.Today > 1 && c.CareerStarts.All <= 10 &&
                               c.JockeyTier[0] <= 5; }, Times(1.2)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 7 &&
                               c.RaceCourseClass > 4; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.CareerStarts.All > 19 && c.JockeyTier[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 19; }, SetTo(0)},

    // Row 61
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 && c.RunNinki[0] > 3 &&
                               c.RunTimeDiff[0] > 19; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.RunClassLevel[0] == -1 && c.RunTimeDiff[0] > 9; },
     SetTo(0)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) {
                                   return c.RunClassLevel[r] == 1 && c.RunFinish[r] > 5 && c.RunNinki[r] > 9;
                               }); }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == -1 && c.CareerWins.All == 1; }, SetTo(0)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.CareerStarts.All > 9 && c.Figure[0] < c.ParFigure; },
     Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.RunSameSurface[0] && c.DaysSinceRun > 89 &&
                               c.Figure[0] < c.ParFigure - 10; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.RunFinish[0] != 1 && c.RaceCourseClass > 4; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.RunFinish[0] > 5 && c.RunNinki[0] > 9 &&
                               c.RunClassLevel[0] == 1 && c.RunSameSurface[0]; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 12; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerStarts.All > 19 && c.DaysSinceRun > 179 && c.RunClassLevel[0] == 1 &&
                               c.JockeyTier[0] > 3; }, Times(0.9)},

    // Row 71
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunClassLevel[0] == 1 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.RunTimeDiff[0] < -4 &&
                               c.WeightToday - c.Weight[0] < 20; }, Times(1.5)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 399 && c.CareerWins.All <= 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunTimeDiff[0] > 29 &&
                               c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] == 2 && c.JockeyTier[1] > 5 &&
                               c.JockeyTier[0] <= 1; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] <= 1 && c.Weight[0] <= 490; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunCourseClass[0] < c.RaceCourseClass && c.RunNinki[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0 && c.JockeyTier[1] == 0 && c.RunFinish[0] == 1 &&
                               c.RunClassLevel[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunCourseClass[c.Run] < c.RaceCourseClass && !c.RunSameSurface[c.Run] &&
                               c.RunNinki[c.Run] > 9 && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunCourseClass[0] >= c.RaceCourseClass && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.RunFinish[0] == 1 && c.RunNinki[0] == 1 &&
                               AllOfLatest(3, [&](int r) { return c.Figure[r] >= c.ParFigure; }); }, Times(1.2)},

    // Row 81
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.CareerTop3Rate.All < 25; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.RunNinki[c.Run] > 9 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.JraThirds == 0 && c.RunClassLevel[0] == -1; },
     Times(0.5)},
    {[](const Ctx& c) { return c.Dist[0] >= 2001 && c.DistToday <= 1200; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 18 && c.JockeyTier[0] > 7 && c.RaceCourseClass > 4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop2Rate.All < 8 && c.JockeyTier[0] > 5 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerWins.Today == 0 && c.RunClassLevel[0] == 1 && c.RunNinki[0] > 7 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.Weight[0] < c.WeightToday; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunNinki[0] > 7 && c.Apprentice[0] > 2; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunNinki[0] > 7 && c.Apprentice[0] > 0 &&
                               c.Jockey[c.Run] == c.JockeyToday && c.Weight[0] < c.WeightToday; }, Times(0.9)},

    // Row 91
    {[](const Ctx& c) { return c.CareerWinRate.All >= 50 && c.CareerWinRate.Today >= 50 && c.RunClassLevel[0] > 0 &&
                               c.RunNinki[0] == 1 && c.JockeyTier[0] <= 7; }, Times(1.5)},
    {[](const Ctx& c) { return c.CareerWinRate.All >= 33 && c.CareerWinRate.Today == 100 && c.RunClassLevel[0] > 0 &&
                               c.RunNinki[0] == 1 && c.JockeyTier[0] <= 3; }, Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 0 && c.RunNinki[0] > 5 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunNinki[0] > 3 &&
                               c.RunFinish[0] > 9 && c.RunDistDiff[0] == 0 &&
                               c.RunCourseClass[0] <= c.RaceCourseClass; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunNinki[0] > 7 && c.Figure[0] < c.ParFigure &&
                               c.CareerTop3Rate.All < 50; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] > 4 && c.RunNinki[0] == 1; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 && c.RunTimeDiff[0] > 9 &&
                               c.CareerStarts.All > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerWins.Today == 2 && c.RunChain == 2 && c.RunSameSurface[0] &&
                               InRange(c.RunNinki[0], 1, 2) && InRange(c.RunFinish[0], 1, 5) &&
                               c.RunClassLevel[1] == 2; }, Times(1.2)},
    {[](const Ctx& c) { return c.CareerStarts.All > 9 && c.CareerWins.Today < 2 && c.Dist[0] <= 1200 &&
                               c.Dist[1] <= 1200 && c.DistToday > 1499; }, Times(0.9)},

    // Row 101
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 30 && c.RunClassLevel[0] <= 1 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerWins.All > 2 && c.JockeyTier[0] <= 1; }, Times(1.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 2 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 3) && InRange(c.RunNinki[0], 1, 3) &&
                               c.RunDistDiff[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.CareerTop2Rate.Today == 0 && c.CareerStarts.Today > 4; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 100 && c.CareerTop3Rate.All >= 80 && c.RunClassLevel[0] > 1; },
     Times(1.5)},
    {[](const Ctx& c) { return c.RaceCourseClass - c.RunCourseClass[0] > 2 && c.CareerTop3Rate.All < 40 &&
                               c.JockeyTier[0] > 5 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 0 && c.RunNinki[0] > 3 &&
                               c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.CareerWins.All == 1 && c.Age > 5 && c.JockeyTier[0] > 3 &&
                               c.RaceCourseClass > 4; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerWins.All > 1 && c.DaysSinceRun < 50 && c.Course[0] == c.CourseToday &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.RunFinish[0] == 2 &&
                               c.Figure[0] >= c.FieldTopFigure - 5 && c.RaceCourseClass < 4 &&
                               InRange(c.RunNinki[0], 1, 3) && c.CareerTop3Rate.Today >= 50; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunClassLevel[0] == 1 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.Course[0] == c.CourseToday &&
                               c.WeightToday - c.Weight[0] <= 10 && c.Figure[0] >= c.ParFigure + 10; }, Times(1.2)},

    // Row 111
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.CareerWins.Today > 1 && InRange(c.RunFinish[0], 1, 5) &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.Course[0] == c.CourseToday &&
                               c.Figure[0] >= c.ParFigure + 5 && c.JockeyTier[0] <= 5; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.CareerWins.All == 0 && c.CareerStarts.All > 4; }, Times(0.8)},
    {[](const Ctx& c) { return c.DistToday <= 1600 && c.Dist[c.Run] >= 2000 && c.Dist[0] >= 2000 &&
                               c.Dist[1] >= 2000; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RaceCourseClass <= 3 &&
                               c.RunCourseClass[0] > c.RaceCourseClass && InRange(c.RunFinish[0], 1, 2) &&
                               InRange(c.RunNinki[0], 1, 2) && c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RaceCourseClass <= 3 &&
                               AllOfLatest(2, [&](int r) {
                                   return c.RunClassLevel[r] == 1 && c.RunSameSurface[r] && c.RunDistDiff[r] == 0 &&
                                          c.RunFinish[r] == 2 && c.Figure[r] >= c.ParFigure &&
                                          c.Jockey[r] == c.JockeyToday;
                               }); }, Times(1.1)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] > 29 && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerStarts.Today > 2 && c.CareerTop3Rate.Today == 0 && c.CareerTop3Rate.All < 30; },
     Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunSameSurface[0] && c.RunNinki[0] > 5 &&
                               c.RunFinish[0] > 7 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 1 && c.RunSameSurface[0] &&
                               c.RunNinki[0] > 1 && c.RunTimeDiff[0] > 29; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 20 && c.CareerStarts.All > 19 && c.RunClassLevel[0] == 1 &&
                               c.RunFinish[0] > 5 && c.RunNinki[0] > 5; }, Times(0.5)},

    // Row 121
    {[](const Ctx& c) { return c.CareerWins.All == 0 && c.JockeyTier[1] < c.JockeyTier[0] && c.JockeyTier[0] > 7 &&
                               c.RunFinish[0] > 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.CareerTop3Rate.Today >= 80 && c.RunClassLevel[0] == 1 &&
                               c.RunFinish[0] == 2 && c.RunClassLevel[1] == 1 && c.RunFinish[1] == 2 &&
                               c.JockeyTier[0] <= 5 &&
                               (c.RunCourseClass[0] >= c.RaceCourseClass ||
                                c.RunCourseClass[1] >= c.RaceCourseClass); }, Times(1.2)},
    {[](const Ctx& c) { return c.RunFinish[0] > 9 && c.JockeyTier[1] < c.JockeyTier[0] && c.JockeyTier[0] > 5 &&
                               c.CareerTop3Rate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.CareerTop3Rate.Today == 0 && c.CareerStarts.Today > 0 &&
                               c.RunClassLevel[0] == 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerWinRate.Today == 0 && c.RunClassLevel[0] == 1 && !c.RunSameSurface[0] &&
                               c.RunFinish[0] > 5 && c.RunNinki[0] > 5; }, Times(0.9)},
};

constexpr Condition kStops[] = {
    [](const Ctx& c) { return c.RunFinish[c.Run] > 7 && c.RunNinki[c.Run] > 7 && c.RunTimeDiff[c.Run] > 9 &&
                              c.RunSameSurface[c.Run] && c.RunDistDiff[c.Run] == 0; },
    [](const Ctx& c) { return c.Run >= 2 &&
                              AllOfLatest(3, [&](int r) {
                                  return c.RunClassLevel[r] == 1 && c.RunFinish[r] > 7 && c.RunNinki[r] > 5;
                              }); },
    [](const Ctx& c) { return c.Run >= 1 &&
                              AllOfLatest(2, [&](int r) {
                                  return c.RunClassLevel[r] == 1 && c.RunFinish[r] > 7 && c.RunTimeDiff[r] > 19;
                              }); },
    [](const Ctx& c) { return c.Run >= 1 && c.RunClassLevel[c.Run] <= 1 && c.RunNinki[c.Run] > 5 &&
                              c.RunTimeDiff[c.Run] > 19; },
};

constexpr Rule kFigureRules[] = {
    {[](const Ctx& c) { return c.WorkFigure == 0; },
     SetTo([](const Ctx& c) { return (c.Figure[0] - c.RunFinish[0] - c.RunNinki[0]) * 0.5; })},
};

constexpr Rule kScoreRules[] = {
    kTailedOffBelowThisClass,
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] <= 2 &&
                               AllOfLatest(kRuns, [&](int r) {
                                   return c.RunFinish[r] != 0 && c.RunFinish[r] <= 3 && c.RunClassLevel[r] >= 1 &&
                                          c.RunSameSurface[r] && c.Figure[r] >= c.ParFigure;
                               }); }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50; },
     FirstRun([](const Ctx& c) { return c.RunClassLevel[c.Run] == 2 && InRange(c.RunFinish[c.Run], 1, 3) &&
                                        c.RunNinki[c.Run] == 1 && c.Figure[c.Run] >= c.ParFigure &&
                                        c.RunCourseClass[c.Run] >= c.RaceCourseClass; })
         .While([](const Ctx& c) { return c.RunFinish[c.Run] <= 3 && c.RunNinki[c.Run] <= 1 &&
                                          c.RunSameSurface[c.Run]; }),
     Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RaceCourseClass <= 3; },
     FirstRun([](const Ctx& c) { return c.RunClassLevel[c.Run] == 2 && c.RunSameSurface[c.Run] &&
                                        c.RunFinish[c.Run] == 2 && c.Figure[c.Run] >= c.ParFigure &&
                                        c.RunCourseClass[c.Run] > c.RaceCourseClass; })
         .While([](const Ctx& c) { return c.RunFinish[c.Run] <= 3; }),
     Times(1.2)},
    {[](const Ctx& c) { return c.Score < 50 && c.JockeyTier[0] <= 1; }, SetTo(50)},
    {[](const Ctx& c) { return c.Score >= 70 && c.WeightToday >= 580 && c.CareerWins.Today < 3; }, SetTo(70)},
    {[](const Ctx& c) { return c.Score < 40 && c.RunNinki[0] == 1 && c.CondCode[0] == kNewcomerRace; }, SetTo(40)},
};
// clang-format on

}  // namespace

constinit const Scoring kClass1A{
    .Name = "class 1 A",
    .EndsBefore = IsStaleRun,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .FigureRules = kFigureRules,
    .OpeningScore = OpeningScore,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
