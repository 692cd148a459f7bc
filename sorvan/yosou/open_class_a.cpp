// Open races for older horses: score A.
#include "sorvan/yosou/open_class.h"

namespace sorvan::yosou {
namespace {

using namespace open_class;

bool IsStaleRun(const Ctx& c) {
    return c.RunClassLevel[0] == 4 && c.Run > 1 && c.RunClassLevel[c.Run] < 4;
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.OnMainCourse && c.GradeLevel > 4 && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 2; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 9 &&
                               c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.CareerTop3Rate.Today < 35; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.CareerTop3Rate.All < 30; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 3 && c.RunNinki[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.RunNinki[0] > 1 && c.JockeyTier[0] > 1 &&
                               c.GradeLevel >= c.RunGradeLevel[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 && c.JockeyTier[1] <= 3 && c.RunNinki[0] > 3; }, Times(0.9)},

    // Row 11
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < 4 && c.RunFinish[c.Run] != 1 && !c.RunSameSurface[c.Run] &&
                               c.CareerTop3Rate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.RunClassLevel[c.Run] < 4 &&
                               c.Figure[c.Run] < c.ParFigure && c.Last3F[c.Run] >= 360; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < 4 && c.JockeyTier[0] > 8; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.CareerWinRate.Today == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.GradeLevel >= c.RunGradeLevel[0] && c.JockeyTier[0] > 5 &&
                               c.RunNinki[0] > 5 && c.RunSameSurface[0] && c.RunFinish[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.CareerTop3Rate.Today < 30 && c.RunNinki[0] > 5 &&
                               c.RunFinish[0] > 3; }, Times(0.7)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] >= c.GradeLevel &&
                               InRange(c.RunFinish[0], 1, 3) && InRange(c.RunNinki[0], 1, 2) && c.JockeyTier[0] <= 3; },
     Times(1.1)},
    {[](const Ctx& c) { return (c.GradeLevel != 6 || c.RunGradeLevel[0] != 6) && c.RunSameSurface[0] &&
                               c.RunNinki[0] > 9 && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.RunNinki[0] > 3 && c.CareerTop3Rate.Today < 75 &&
                               c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunTimeDiff[r] > 9; }); }, Times(0.8)},

    // Row 21
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 7 && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.DaysSinceRun > 50 && c.Figure[0] < c.ParFigure &&
                               c.CareerTop3Rate.Today < 70; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] == 4 &&
                               (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunSameSurface[0] && c.RunFinish[0] > 7 && c.RunNinki[0] > 5 && c.JockeyTier[0] > 2; },
     Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && !c.RunSameSurface[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunSameSurface[0] && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 && c.JockeyTier[0] > 6; },
     Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 4 &&
                               (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 359 && c.JockeyTier[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.JockeyTier[0] > 2 &&
                               (c.RunGradeLevel[0] != 6 || c.RunNinki[0] > 3 || c.RunFinish[0] > 3); }, Times(0.8)},
    {[](const Ctx& c) { return c.RunSameSurface[0] && c.RunNinki[0] > 9 && c.CareerTop3Rate.All < 35; }, Times(0.8)},

    // Row 31
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.CareerStarts.All > 29 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 9 && c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RaceCourseClass - c.RunCourseClass[0] > 1 &&
                               (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunSameSurface[r]; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunClassLevel[r] == 4; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunTimeDiff[r] > 9; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerWins.All == 0 && c.RunFinish[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 4 &&
                               (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 5; }, SetTo(0)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.CareerStarts.All > 29 && c.Figure[0] < c.ParFigure; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 30 && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunSameSurface[0] && c.JockeyTier[0] > 3; }, Times(0.8)},

    // Row 41
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 30; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 20 && c.CareerStarts.Today > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.RunFinish[0] >= 3 && c.RunNinki[0] > 2; },
     Times(0.5)},
    {[](const Ctx& c) { return c.RunCourseClass[c.Run] < c.RaceCourseClass && !c.RunSameSurface[c.Run] &&
                               c.RunNinki[c.Run] > 3 && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunGradeLevel[0] == c.GradeLevel &&
                               c.RunCourseClass[0] >= c.RaceCourseClass && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.RunFinish[0] == 1 && c.RunNinki[0] == 1 &&
                               c.Figure[0] >= c.ParFigure; }, Times(1.2)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 && c.RunNinki[c.Run] > 9 && c.JockeyToday == c.Jockey[c.Run] &&
                               c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.JraThirds == 0 && c.RunClassLevel[0] == -1; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 65 && c.JockeyTier[0] > 5 && c.RaceCourseClass > 4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerWins.Today == 0 && c.RunClassLevel[0] == 4 &&
                               (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) && c.RunNinki[0] > 7 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.JockeyToday == c.Jockey[c.Run] &&
                               c.Weight[0] < c.WeightToday; }, Times(0.9)},

    // Row 51
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && (c.GradeLevel == 6 || c.RunGradeLevel[0] != 6) &&
                               c.RunFinish[0] > 9 && c.RunNinki[0] > 9 && c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] < 4 && c.RunNinki[0] > 1 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.8)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 20 && c.RunGradeLevel[0] <= c.GradeLevel &&
                               c.RunFinish[0] >= 6 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunGradeLevel[0] >= c.GradeLevel && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 2) && InRange(c.RunNinki[0], 1, 2) &&
                               c.Figure[0] >= c.ParFigure && c.RunNearDist[0]; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunGradeLevel[0] >= c.GradeLevel && c.RunSameSurface[0] &&
                               c.RunFinish[0] == 1 && InRange(c.RunNinki[0], 1, 5) && c.Figure[0] >= c.ParFigure &&
                               c.RunNearDist[0]; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] < c.GradeLevel && c.RunSameSurface[0] && c.RunFinish[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop2Rate.Today == 0 && c.CareerStarts.Today > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.Figure[0] < c.ParFigure && c.WeightToday - c.Weight[0] > 29 && c.JockeyTier[0] > 5; },
     Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.RaceCourseClass > c.RunCourseClass[0] && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.RunNinki[0] > 1 && c.Figure[0] < c.ParFigure &&
                               c.RunDistDiff[0] != 0 && c.DistToday <= 1400; }, Times(0.9)},

    // Row 61
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 30 && c.RunGradeLevel[0] <= c.GradeLevel &&
                               c.RunFinish[0] >= 4 && c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.RunTimeDiff[0] > 19; }, SetTo(0)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 7 && c.CareerTop3Rate.All < 35 && c.JockeyTier[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunSameSurface[0] && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.RunTimeDiff[0] > 9 && c.Figure[0] < c.ParFigure &&
                               c.JockeyTier[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.CareerStarts.All > 19 && c.GradeLevel >= c.RunGradeLevel[0] &&
                               c.JockeyTier[0] > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[1] <= 3 && c.RunClassLevel[0] == 4 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 4 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.RunFinish[0] > 9 && c.RunTimeDiff[0] > 9 && c.CareerStarts.All > 19; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.GradeLevel < c.RunGradeLevel[0] && c.RunSameSurface[0] &&
                               InRange(c.RunNinki[0], 1, 2) && InRange(c.RunFinish[0], 1, 5) && c.JockeyTier[0] <= 3 &&
                               c.RunNearDist[0]; }, Times(1.5)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] > 39 && c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunNinki[0] > 9 && c.RunFinish[0] > 5 &&
                               c.Weight[0] <= 530; }, Times(0.5)},

    // Row 71
    {[](const Ctx& c) { return c.CareerStarts.All > 29 && c.GradeLevel >= c.RunGradeLevel[0] && c.RunFinish[0] > 7 &&
                               c.RunNinki[0] > 3 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.RunGradeLevel[0] == 6 && c.RunSameSurface[0] &&
                               c.DaysSinceRun < 50 && c.Figure[0] >= c.ParFigure - 5 && c.CareerWins.All > 2; },
     Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.Age > 6; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunFinish[r] == 1; }) &&
                               (c.GradeLevel != 6 || c.DaysSinceRun < 90) && c.RunClassLevel[0] == 4 &&
                               AllOfLatest(3, [&](int r) { return c.RunSameSurface[r]; }) && c.JockeyTier[0] <= 3; },
     Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun > 499; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 9 && c.GradeLevel >= c.RunGradeLevel[1] && c.RunFinish[1] > 5 &&
                               c.RunNinki[1] > 5 && c.RunTimeDiff[1] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel < c.RunGradeLevel[0] && c.DaysSinceRun < 50 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 5) && InRange(c.RunNinki[0], 1, 5) &&
                               c.Figure[0] >= c.ParFigure && c.JockeyTier[0] <= 3; }, Times(1.1)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 90 && c.RunClassLevel[0] == 3 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.RunFinish[0] == 1 &&
                               c.Figure[0] >= c.ParFigure && c.Figure[0] >= c.FieldTopFigure - 5 &&
                               c.WeightToday - c.Weight[0] <= 10; }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 90 && c.RunGradeLevel[0] > 4 &&
                               c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 2) && c.RunNinki[0] == 1; },
     Times(1.5)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] < 6 && c.RunGradeLevel[1] < 6 && c.RunTimeDiff[0] > 9 &&
                               c.RunTimeDiff[1] > 9 && c.Figure[0] < c.ParFigure - 10 &&
                               c.Figure[1] < c.ParFigure - 10 && c.JockeyTier[0] > 1; }, Times(0.6)},

    // Row 81
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunCourseClass[0] < c.RaceCourseClass &&
                               c.RunFinish[0] > 9 && c.RunTimeDiff[0] > 9; }, Times(0.6)},
    {[](const Ctx& c) { return c.JockeyTier[1] <= 1 && c.JockeyTier[0] > 3 && c.GradeLevel > 4; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] < 4 && c.RunFinish[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 4 && c.RunFinish[0] > 2 && c.RunNinki[0] > 1 &&
                               c.JockeyTier[0] > 1; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 3 && c.RunFinish[0] > 1 && c.RunNinki[0] > 1; },
     SetTo(0)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 5 &&
                               AllOfLatest(3, [&](int r) { return c.RunGradeLevel[r] <= c.GradeLevel; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 5; }); }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 5 && c.RunFinish[0] > 2 && c.RunNinki[0] > 2 &&
                               c.Figure[0] < c.ParFigure && c.Figure[0] < c.FieldTopFigure - 15; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 5 && c.RunFinish[0] > 5 && c.RunNinki[0] > 2 &&
                               c.RunChain == 2; }, Times(0.8)},
    {[](const Ctx& c) { return c.RaceCourseClass < 5 && c.WeightRuleToday == kHandicap && c.DaysSinceRun < 50 &&
                               c.RunFinish[0] == 1 && c.RunNinki[0] == 1 && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.Figure[0] >= c.FieldTopFigure - 10 &&
                               c.WeightToday < c.Weight[0] && c.JockeyTier[0] <= 5; }, Times(1.2)},
    {[](const Ctx& c) { return c.RaceCourseClass < 5 && c.WeightRuleToday == kHandicap && c.DaysSinceRun < 50 &&
                               InRange(c.RunFinish[0], 1, 2) && InRange(c.RunNinki[0], 1, 3) && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.Figure[0] >= c.FieldTopFigure - 5 &&
                               c.Figure[0] >= c.ParFigure && c.Weight[0] - c.WeightToday > 19 &&
                               c.JockeyTier[0] <= 5; }, Times(1.1)},

    // Row 91
    {[](const Ctx& c) { return c.RaceCourseClass < 5 && c.WeightRuleToday == kHandicap && c.DaysSinceRun < 50 &&
                               c.RunFinish[0] == 1 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] >= c.FieldTopFigure - 10 && c.Weight[0] - c.WeightToday > 19 &&
                               c.JockeyTier[0] <= 3; }, Times(1.1)},
    {[](const Ctx& c) { return c.GradeLevel < 6 && c.DaysSinceRun < 90 && c.RunSameSurface[0] && c.RunFinish[0] == 1 &&
                               c.RunClassLevel[0] == 3 && c.Figure[0] >= c.ParFigure &&
                               InRange(c.RunDistDiff[0], -200, 200) && c.JockeyTier[0] <= 5 && c.RunTimeDiff[0] < -4; },
     Times(1.1)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] < c.GradeLevel && c.RunFinish[0] > 5 && c.RunNinki[0] > 5 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.GradeLevel > 4 && c.RunSameSurface[0] &&
                               c.RunFinish[0] > 9 && c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunSameSurface[0] && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9 && c.JockeyTier[1] < c.JockeyTier[0]; },
     Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.RunSameSurface[0] && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 24; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunSameSurface[0] && c.RunNinki[0] > 7 && c.RunTimeDiff[0] > 39; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.CareerStarts.Today > 0 && c.Age > 4; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerStarts.All > 29 && c.GradeLevel > 4 && c.RunGradeLevel[0] < 5 &&
                               c.RunFinish[0] > 2 && c.RunNinki[0] > 5; }, Times(0.6)},
    {[](const Ctx& c) { return c.GradeLevel >= c.RunGradeLevel[0] && c.JockeyTier[0] > 5 && c.RunNinki[0] > 9 &&
                               c.RunFinish[0] > 5; }, Times(0.5)},

    // Row 101
    {[](const Ctx& c) { return InRange(c.RunClassLevel[0], 0, 2) && c.RunFinish[0] > 2; }, SetTo(0)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.GradeLevel == 4 && c.CareerTop3Rate.All >= 70 &&
                               c.CareerTop3Rate.Today >= 70 && c.CareerWinRate.All >= 50 && c.JockeyTier[0] <= 3 &&
                               InRange(c.RunFinish[0], 1, 5) && c.RunClassLevel[0] == 4 &&
                               InRange(c.RunNinki[0], 1, 3); }, Times(1.2)},
    {[](const Ctx& c) { return c.RunFinish[0] == 0 && c.RunNinki[1] > 7 && c.GradeLevel >= c.RunGradeLevel[1]; },
     Times(0.6)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunSameSurface[0] && c.OfficialFinish[0] == 1 &&
                               c.RunGradeLevel[0] > 4 && c.CareerTop3Rate.All > 90; }, Times(1.1)},
    {[](const Ctx& c) { return c.DistToday >= 1800 && c.Dist[0] <= 1200 && c.Dist[1] <= 1200; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.RunNinki[0] > 3 && c.RunFinish[0] > 3 &&
                               c.RunGradeLevel[0] == 4; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.Figure[0] >= c.ParFigure && c.RunTimeDiff[0] < -4 &&
                               c.RunCourseClass[0] >= c.RaceCourseClass && c.JockeyTier[0] <= 5; }, Times(1.1)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 50 && c.RunGradeLevel[0] > 4 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && InRange(c.RunFinish[0], 1, 2) &&
                               InRange(c.RunNinki[0], 1, 3) && c.JockeyTier[0] <= 3 &&
                               c.RunCourseClass[0] >= c.RaceCourseClass; }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.Figure[0] >= c.ParFigure && c.DaysSinceRun < 90 &&
                               c.RunGradeLevel[0] == 6 && c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 3) &&
                               c.WeightToday <= 580; }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < 6 && c.RunNinki[0] > 3 &&
                               c.RunFinish[0] > 3; }, Times(0.6)},

    // Row 111
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] == 6 && c.DaysSinceRun < 90 &&
                               c.RunSameSurface[0] && c.Figure[0] >= c.FieldTopFigure - 10 &&
                               (c.Symbol2Today == kFilliesAndMares || c.Symbol2[0] != kFilliesAndMares) &&
                               c.RunFinish[0] == 1 && InRange(c.RunNinki[0], 1, 2) && c.JockeyToday == c.Jockey[0] &&
                               c.JockeyTier[0] <= 4; }, Times(1.2)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.CareerStarts.All > 29 && c.RunNinki[0] > 3 &&
                               c.RunGradeLevel[0] < 6 && c.JockeyTier[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunClassLevel[0] < 4 && c.RunFinish[0] != 1; }, SetTo(0)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunClassLevel[0] < 4; },
     Times([](const Ctx& c) { return c.CareerWinRate.All == 100 ? 0.8 : 0.5; })},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < 6 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 2; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunChain > 3 && c.RunGradeLevel[0] < 6 && c.RunNinki[0] != 1 &&
                               c.RunFinish[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Weight[0] <= 540 && c.Weight[0] < c.WeightToday; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < 6 && c.RunFinish[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && (c.RunFinish[0] > 2 || c.RunGradeLevel[0] != 6) &&
                               AllOfLatest(3, [&](int r) { return std::abs(c.RunDistDiff[r]) >= 800; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Kind[0] <= kThreeYearOlds && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 2; }, Times(0.8)},

    // Row 121
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.CareerTop3Rate.Today < 50 && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 2; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < c.GradeLevel && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < c.GradeLevel && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 7; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.CareerTop3Rate.Today == 0 && c.CareerStarts.Today > 0; },
     Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && AllOfLatest(3, [&](int r) { return c.RunNinki[r] > 3; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunGradeLevel[r] < c.GradeLevel; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 1; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.DistToday >= 2000 &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunDistDiff[r] >= 400; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && AllOfLatest(kRuns, [&](int r) { return c.RunFinish[r] > 1; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunGradeLevel[r] < 6; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.CareerTop3Rate.All < 50 && c.RunGradeLevel[0] < c.GradeLevel &&
                               c.RunNinki[0] > 5 && c.RunFinish[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunCourseClass[0] <= 3 && c.RunFinish[0] > 1 &&
                               c.RunNinki[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Kind[0] <= kThreeYearOlds && c.RunNinki[0] >= 4 &&
                               c.RunGradeLevel[0] < c.GradeLevel; }, Times(0.8)},

    // Row 131
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Kind[0] <= kThreeYearOlds &&
                               !AnyOfLatest(kRuns, [&](int r) {
                                   return c.RunGradeLevel[r] == 6 && c.RunSameSurface[r] &&
                                          InRange(c.RunFinish[r], 1, 3);
                               }); }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.WeightRule[0] == kHandicap && c.RunNinki[0] > 1 &&
                               c.WeightToday - c.Weight[0] > 19; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunSameSurface[0] && c.RunNinki[0] > 9 && c.RunFinish[0] > 3; },
     Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < c.GradeLevel && c.RunNinki[0] > 7 &&
                               c.RunNinki[1] > 7; }, Times(0.8)},
};

constexpr Condition kStops[] = {
    [](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunGradeLevel[r] <= c.GradeLevel; }) &&
                              AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 5; }) &&
                              AllOfLatest(3, [&](int r) { return c.RunNinki[r] > 5; }); },
    [](const Ctx& c) { return c.RunClassLevel[0] == 4 && c.RunClassLevel[1] == 4 && c.RunFinish[0] >= 8 &&
                              c.RunFinish[1] >= 8 && c.RunTimeDiff[0] >= 10 && c.RunTimeDiff[1] >= 10; },
    [](const Ctx& c) { return c.RunGradeLevel[c.Run] <= c.GradeLevel && c.RunNinki[c.Run] > 2 &&
                              c.RunTimeDiff[c.Run] >= 15 && c.JockeyTier[0] > 5; },
    [](const Ctx& c) { return c.RunClassLevel[c.Run] < 4 && c.Run > 2; },
};

constexpr Rule kScoreRules[] = {
    {[](const Ctx& c) { return c.RunClassLevel[0] < 4 && c.JockeyTier[0] > 1; },
     FirstRun([](const Ctx& c) { return c.RunFinish[c.Run] > 9 && c.RunNinki[c.Run] > 7; }),
     Times(0.9)},
    kGrade2WinnerWithGrade1Form,
    kFanciedGrade1Form,
    {[](const Ctx& c) { return c.RunClassLevel[0] < 3 && c.JockeyTier[0] > 5 && c.Figure[0] < c.ParFigure - 5; },
     FirstRun([](const Ctx& c) { return c.RunClassLevel[c.Run] < 3 && c.RunSameSurface[c.Run] &&
                                        c.RunTimeDiff[c.Run] > 9; }),
     Times(0.9)},
    kNeverCloseNorFancied,
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 50 && c.RaceSurface == Surface::Turf; },
     FirstRun([](const Ctx& c) { return c.RunSameSurface[c.Run] && c.RunGradeLevel[c.Run] == 6 &&
                                        InRange(c.RunFinish[c.Run], 1, 2) && c.Figure[c.Run] > c.Score &&
                                        c.Weight[c.Run] >= c.WeightToday; }),
     SetTo([](const Ctx& c) { return c.Figure[c.Run]; })},
    {[](const Ctx& c) { return c.Score < 70 && c.DaysSinceRun < 50 && c.RunClassLevel[0] == 3 && c.GradeLevel <= 5 &&
                               c.RunDistDiff[0] == 0 && c.RunSameSurface[0] && c.RunFinish[0] == 1 &&
                               c.RunTimeDiff[0] < -2 && c.JockeyTier[0] <= 5; }, SetTo(70)},
    kFirstRunOnDirt,
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] == 6 && c.RunFinish[0] == 1 &&
                               c.RunSameSurface[0] && c.RunNearDist[0] && c.Figure[0] >= c.ParFigure &&
                               (c.Symbol2Today == kFilliesAndMares || c.Symbol2[0] != kFilliesAndMares) &&
                               c.Kind[0] > kThreeYearOlds; }, RaiseTo([](const Ctx& c) { return c.Figure[0] * 1.1; })},
    {[](const Ctx& c) { return c.RaceSurface == Surface::Dirt && (c.RunClassLevel[0] == -1 || c.Score <= 0) &&
                               c.DaysSinceRun < 90 && InRange(c.RunFinish[0], 1, 2) && InRange(c.RunNinki[0], 1, 2) &&
                               c.JockeyTier[0] <= 3; },
     FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] >= c.GradeLevel && c.RunSameSurface[c.Run] &&
                                        InRange(c.RunFinish[c.Run], 1, 2); }),
     SetTo([](const Ctx& c) { return LatestFigure(c) > 0 ? LatestFigure(c) * 1.1 : 85 - 3 * c.JockeyTier[0]; })},

    // Row 11
    {[](const Ctx& c) { return c.RaceSurface == Surface::Turf && (c.RunClassLevel[0] == -1 || c.Score <= 0) &&
                               c.DaysSinceRun < 90; },
     FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] >= c.GradeLevel && c.RunSameSurface[c.Run] &&
                                        InRange(c.RunFinish[c.Run], 1, 2); }),
     SetTo([](const Ctx& c) { return LatestFigure(c) > 0 ? LatestFigure(c) : 85 - 3 * c.JockeyTier[0]; })},
    kGrade1WinnerFloor,
    kSteadyGrade1Contender,
    kStandingGrade1Win,
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.DaysSinceRun < 50 && c.RunClassLevel[0] == 4 &&
                               InRange(c.RunFinish[0], 1, 5) && c.CareerTop3Rate.Today >= 70; },
     FirstRun([](const Ctx& c) { return c.Figure[c.Run] > c.Score && c.RunGradeLevel[c.Run] > 4 &&
                                        c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 2) &&
                                        c.RunNinki[c.Run] == 1 && c.Figure[c.Run] >= c.ParFigure; })
         .GivingUpAfter([](const Ctx& c) { return c.RunGradeLevel[c.Run] == 4 && c.RunFinish[c.Run] > 5; }),
     SetTo([](const Ctx& c) { return c.Figure[c.Run]; })},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] == 6 && c.RunFinish[0] == 1 &&
                               c.CareerTop3Rate.Today == 100 && c.Kind[0] > kThreeYearOlds; }, Times(1.5)},
    {[](const Ctx& c) { return c.Symbol2Today == kFilliesAndMares && c.DaysSinceRun < 150 && c.RunSameSurface[0] &&
                               c.GradeLevel < c.RunGradeLevel[0] && InRange(c.RunFinish[0], 1, 3); }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.RunGradeLevel[0] == 6 && c.RunSameSurface[0] &&
                               c.DaysSinceRun < 50 && c.Figure[0] >= c.ParFigure - 5; },
     RaiseTo([](const Ctx& c) { return c.Figure[0] * 0.9; })},
    {[](const Ctx& c) { return c.DaysSinceRun < 150 && c.RunGradeLevel[0] == 6 && c.RunSameSurface[0] &&
                               c.RunNearDist[0] && InRange(c.RunFinish[0], 1, 2) && c.JockeyTier[0] <= 3; },
     RaiseTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) { return c.RunFinish[r] == 1; }) &&
                               (c.GradeLevel != 6 || c.DaysSinceRun < 90) && c.RunClassLevel[0] == 4 &&
                               AllOfLatest(3, [&](int r) { return c.RunSameSurface[r]; }) && c.JockeyTier[0] <= 3; },
     RaiseTo([](const Ctx& c) { return c.Figure[0]; })},

    // Row 21
    {[](const Ctx& c) { return c.GradeLevel < 6 && c.DaysSinceRun < 360 && c.GradeCode[0] == 'A' &&
                               c.RunSameSurface[0] && c.RunFinish[0] == 1; },
     RaiseTo([](const Ctx& c) { return c.Figure[0] * 0.95; })},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0 && c.RunGradeLevel[0] >= c.GradeLevel && c.DaysSinceRun < 90 &&
                               c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 5); },
     RaiseTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.CareerWinRate.All == 100 && c.CareerWinRate.Today == 100; },
     RaiseTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.Score >= 100; }, SetTo([](const Ctx& c) { return 100 - c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunSameSurface[0] && c.RunGradeLevel[0] >= c.GradeLevel &&
                               c.RunFinish[0] == 1 && c.Figure[0] >= c.ParFigure && c.RunTimeDiff[0] < -4 &&
                               c.RunNearDist[0]; }, RaiseTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.Score >= 100 && c.DaysSinceRun > 89; },
     SetTo([](const Ctx& c) { return 100 - c.DaysSinceRun * 0.05; })},
    {[](const Ctx& c) { return c.Score >= 100 && AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 3; }) &&
                               c.Figure[0] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.Figure[0] <= c.Score && c.RunClassLevel[0] < 4 && c.GradeLevel > 4 &&
                               c.RunNinki[0] > 3 && c.Figure[0] < c.ParFigure && c.RaceCourseClass > 2; },
     SetTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.GradeLevel >= c.RunGradeLevel[0] && c.RunSameSurface[0] &&
                               c.RunFinish[0] > 5 && c.RunNinki[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.6)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && AllOfLatest(3, [&](int r) { return c.RunGradeLevel[r] != 6; }) &&
                               AllOfLatest(3, [&](int r) { return std::abs(c.RunDistDiff[r]) >= 1000; }); },
     Times(0.9)},

    // Row 31
    {[](const Ctx& c) { return c.Figure[0] < c.Score && c.WeightRuleToday == kHandicap && c.WeightToday > 580 &&
                               c.CareerTop3Rate.All < 50; }, SetTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.GradeLevel == 4 && c.RunGradeLevel[0] == 6 && c.DaysSinceRun < 360 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && InRange(c.RunFinish[0], 1, 2) &&
                               c.Figure[0] >= c.ParFigure && c.JockeyTier[0] <= 3; },
     RaiseTo([](const Ctx& c) { return c.Figure[0] * 1.2; })},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Symbol2Today != kFilliesAndMares &&
                               c.Symbol2[0] == kFilliesAndMares; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.Symbol2Today != kFilliesAndMares &&
                               c.Symbol2[0] == kFilliesAndMares && c.RunFinish[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunFinish[0] > 5 && c.RunNinki[0] > 2 && c.RunTimeDiff[0] > 9 &&
                               c.RunSameSurface[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && AllOfLatest(3, [&](int r) { return c.RunFinish[r] > 2; }) &&
                               AllOfLatest(3, [&](int r) { return c.RunNinki[r] > 3; }); }, Times(0.8)},
};
// clang-format on

}  // namespace

constinit const Scoring kOpenClassA{
    .Name = "open A",
    .EndsBefore = IsStaleRun,
    .Skips = IsExcusedGrade1Failure,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
