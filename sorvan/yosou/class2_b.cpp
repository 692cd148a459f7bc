// Class 2 races for older horses: score B.
#include "sorvan/yosou/class2.h"

namespace sorvan::yosou {
namespace {

using namespace class2;

bool IsStaleRun(const Ctx& c) {
    return (c.Run >= 2 && !c.RunSameSurface[c.Run]) ||
           (c.Run >= 3 && c.RunClassLevel[0] > 1 && c.RunClassLevel[c.Run] < 2);
}

bool IsExcusedGrade1Failure(const Ctx& c) {
    return c.Figure[0] < c.ParFigure && c.GradeCode[0] == 'A';
}

bool PlacedInClass3AtTheWeights(const Ctx& c) {
    return c.RunClassLevel[c.Run] == 3 && c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 2) &&
           c.Weight[c.Run] >= c.WeightToday;
}

bool FanciedWithClass3Form(const Ctx& c) {
    return c.RunClassLevel[0] == 3 && InRange(c.RunNinki[0], 1, 3) && c.JockeyTier[0] <= 5 &&
           c.RunClassLevel[c.Run] == 3 && c.RunSameSurface[c.Run] && c.RunNearDist[c.Run] &&
           InRange(c.RunFinish[c.Run], 1, 5) && c.Figure[c.Run] >= c.ParFigure;
}

// Here a skipped run counts only when a later run was looked at in full.
double OpeningScore(const Ctx& c) {
    return c.SettledFigure != 0 ? c.SettledFigure : (c.Figure[0] - c.RunFinish[0] - c.RunNinki[0]) * 0.5;
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.OnMainCourse && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.JockeyTier[0] > 6 &&
                               (c.CareerTop3Rate.All != 100 || c.Figure[0] < c.ParFigure); }, Times(0.8)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 8 && c.RunTimeDiff[0] > 9 && c.RunTimeDiff[1] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 3; }, Times(1.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.CareerTop3Rate.Today < 40; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.CareerWins.All < 4 && c.CareerTop3Rate.All < 20; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop2Rate.All == 100 && c.RunSameSurface[0] && c.RunClassLevel[0] >= 2 &&
                               InRange(c.RunFinish[0], 1, 3) && c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 1 && c.RunNinki[0] > 7; }, Times(0.8)},

    // Row 11
    {[](const Ctx& c) { return c.RunFinish[0] == 0 && c.RunNinki[0] > 5 && c.RunClassLevel[0] <= 2; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 2 && c.JockeyTier[0] > 7 && c.JockeyTier[1] == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 10 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 8 && c.JockeyTier[1] <= 5 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.RunClassLevel[c.Run] < 2 &&
                               c.Figure[c.Run] < c.ParFigure && c.Last3F[c.Run] >= 360; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunNinki[0] > 9 && c.CareerStarts.Today > 7 && c.CareerWinRate.Today == 0; },
     Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] <= 2 && c.JockeyTier[0] > 5 &&
                               c.RunNinki[0] > 5 && c.RunSameSurface[0] && c.RunFinish[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today < 18 && c.CareerStarts.Today > 9 && c.RunNinki[0] > 5 &&
                               c.RunFinish[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return AllOfLatest(4, [&](int r) {
                                   return c.RunSameSurface[r] && c.Figure[r] >= c.FieldTopFigure - 5;
                               }) && c.RunFinish[0] <= 3; }, Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] > 1 && InRange(c.RunFinish[0], 1, 3) &&
                               InRange(c.RunNinki[0], 1, 5) && c.JockeyTier[0] <= 7; }, Times(1.1)},

    // Row 21
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunNinki[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 2 && c.RunNinki[0] > 3 && c.CareerTop3Rate.Today < 25; },
     Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 2 && c.DaysSinceRun > 50 && c.Figure[0] < c.ParFigure &&
                               c.CareerTop3Rate.Today < 20; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 2 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 2 && c.RunFinish[0] > 9 &&
                               c.RunNinki[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 359 && c.JockeyTier[0] > 6; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < 2 && c.CareerStarts.All > 19 && c.JockeyTier[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == -1 && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RaceCourseClass - c.RunCourseClass[0] > 2 &&
                               c.RunClassLevel[0] <= 2 && c.RunNinki[0] > 5; }, Times(0.8)},

    // Row 31
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) {
                                   return c.RunSameSurface[r] && c.RunClassLevel[r] == 2 && c.RunTimeDiff[r] > 9;
                               }); }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerWins.All == 0 && c.RunFinish[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.Age <= 4 && c.CareerWins.Today > 2 && c.CareerStarts.All <= 5 &&
                               c.JockeyTier[0] <= 5; }, Times(1.2)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunClassLevel[0] == 2 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5 && c.CareerStarts.All > 9 && c.JockeyTier[0] > 3; }, SetTo(0)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.RunClassLevel[0] == -1 && c.RunTimeDiff[0] > 9; },
     SetTo(0)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.RunFinish[0] > 5 && c.RunNinki[0] > 9 &&
                               c.RunClassLevel[0] == 2 && c.RunSameSurface[0]; }, Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 12; }, Times(0.8)},
    {[](const Ctx& c) { return c.CareerStarts.Today > 9 && c.CareerTop3Rate.Today < 10; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.RunClassLevel[0] <= 2 && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunClassLevel[0] == 2 &&
                               c.RunSameSurface[0] && c.RunNearDist[0] && c.RunTimeDiff[0] < -4; }, Times(1.5)},

    // Row 41
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.RunClassLevel[0] == 2 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 5; }, Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunTimeDiff[0] > 29 &&
                               c.JockeyTier[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunCourseClass[c.Run] < c.RaceCourseClass && !c.RunSameSurface[c.Run] &&
                               c.RunNinki[c.Run] > 5 && c.JockeyTier[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunCourseClass[0] >= c.RaceCourseClass && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && c.RunFinish[0] == 1 && c.RunNinki[0] == 1 &&
                               AllOfLatest(2, [&](int r) { return c.Figure[r] >= c.ParFigure; }); }, Times(1.2)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.CareerTop3Rate.All < 25; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 7 && c.RunNinki[c.Run] > 9 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.JraFirsts == 0 && c.JraSeconds == 0 && c.JraThirds == 0 && c.RunClassLevel[0] == -1; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 15 && c.JockeyTier[0] > 7 && c.RaceCourseClass > 4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 8 && c.Jockey[c.Run] == c.JockeyToday &&
                               c.Weight[0] < c.WeightToday; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 89 && c.RunClassLevel[0] < 2 && c.RunNinki[0] > 7 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.5)},

    // Row 51
    {[](const Ctx& c) { return c.RunGradeLevel[0] > 3 && c.RunNinki[0] == 1 && c.Kind[0] > kTwoYearOlds; }, Times(1.1)},
    {[](const Ctx& c) { return c.CareerWins.Today > 1 && c.RunChain == 2 && c.RunSameSurface[0] &&
                               InRange(c.RunNinki[0], 1, 2) && c.RunClassLevel[1] == 3; }, Times(1.2)},
    {[](const Ctx& c) { return c.CareerStarts.All > 9 && c.CareerWins.Today < 4 && c.Dist[0] <= 1200 &&
                               c.Dist[1] <= 1200 && c.DistToday > 1499; }, Times(0.9)},
    {[](const Ctx& c) { return c.WeightToday - c.Weight[0] >= 20 && c.RunClassLevel[0] <= 2 && c.RunFinish[0] > 7 &&
                               c.RunNinki[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 3 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 3) && c.RunNearDist[0]; }, Times(1.1)},
    {[](const Ctx& c) { return c.CareerTop2Rate.Today == 0 && c.CareerStarts.Today > 19; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunSameSurface[0] &&
                               c.Figure[0] >= c.ParFigure + 5 && c.RunTimeDiff[0] < -2 &&
                               c.CareerTop2Rate.Today == 100; }, Times(1.5)},
    {[](const Ctx& c) { return c.Figure[0] < c.ParFigure && c.WeightToday - c.Weight[0] > 39 && c.JockeyTier[0] > 5; },
     Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 2 && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 2) && InRange(c.RunNinki[0], 1, 2) && c.JockeyTier[0] <= 1; },
     Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.JockeyTier[0] <= 3 && c.CareerTop2Rate.Today >= 40 &&
                               c.RunTimeDiff[0] < -4; }, Times(1.1)},

    // Row 61
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.JockeyTier[0] <= 5 && c.RunTimeDiff[0] < -4 &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.Course[0] == c.CourseToday &&
                               (c.Figure[0] >= c.ParFigure || c.Figure[1] >= c.ParFigure); }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 2 && c.RunDistDiff[0] == 0 &&
                               c.RunSameSurface[0] && c.Course[0] == c.CourseToday && c.RunFinish[0] == 2 &&
                               c.JockeyTier[0] <= 3 && c.JockeyTier[0] < c.JockeyTier[1] && c.RunNinki[0] < 10; },
     Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunNinki[0] > 1 && c.Figure[0] < c.ParFigure &&
                               c.RunDistDiff[0] != 0 && c.DistToday <= 1400; }, Times(0.9)},
    {[](const Ctx& c) { return AllOfLatest(3, [&](int r) {
                                   return c.RunClassLevel[r] == 2 && c.RunSameSurface[r] && c.RunFinish[r] == 2 &&
                                          c.Figure[r] >= c.ParFigure;
                               }) && c.CareerTop3Rate.Today >= 80; }, Times(1.2)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 2 && c.RunSameSurface[0] && c.RunFinish[0] == 2 &&
                               c.Figure[0] >= c.ParFigure && c.CareerTop2Rate.All >= 60; }, Times(1.2)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] == 2 && c.RunSameSurface[0] &&
                               c.RunFinish[0] == 2 && c.CareerTop2Rate.All >= 65; }, Times(1.5)},
    {[](const Ctx& c) { return c.Weight[0] <= 500 && c.WeightToday - c.Weight[0] > 29 && c.JockeyTier[0] > 5; },
     Times(0.8)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] > 4 && c.DaysSinceRun < 90 && c.RunSameSurface[0] &&
                               c.RunTimeDiff[0] < 5 && c.Kind[0] > kTwoYearOlds && c.JockeyTier[0] <= 3; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.Weight[0] > 579 && c.WeightToday <= 570 &&
                               c.ApprenticeToday == 0; }, Times(1.1)},
};

constexpr Rule kScoreRules[] = {
    {[](const Ctx& c) { return c.RunClassLevel[0] < 2; },
     FirstRun([](const Ctx& c) { return c.RunFinish[c.Run] > 9 && c.RunNinki[c.Run] > 7 &&
                                        c.RunTimeDiff[c.Run] > 19; }),
     Times(0.9)},
    kAlwaysPlacedAtPar,
    {Always,
     FirstRun([](const Ctx& c) { return PlacedInClass3AtTheWeights(c) || FanciedWithClass3Form(c); }),
     Times([](const Ctx& c) { return PlacedInClass3AtTheWeights(c) ? 1.1 : 1.2; })},
    {Always,
     FirstRun([](const Ctx& c) { return c.Figure[c.Run] > c.Score && c.RunGradeLevel[c.Run] > 4 &&
                                        InRange(c.RunFinish[c.Run], 1, 3); }),
     SetTo([](const Ctx& c) { return c.Figure[c.Run]; })},
    {[](const Ctx& c) { return c.DaysSinceRun < 90; },
     FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] > 2 && c.RunSameSurface[c.Run] &&
                                        (c.Figure[c.Run] > c.ParFigure || InRange(c.RunFinish[c.Run], 1, 5) ||
                                         c.RunNinki[c.Run] == 1); }),
     Times(1.1)},
    kReliableFavourite,
    {[](const Ctx& c) { return c.RaceCourseClass <= 3 && c.DaysSinceRun < 50; },
     FirstRun([](const Ctx& c) { return InRange(c.RunFinish[c.Run], 1, 3) &&
                                        c.RunCourseClass[c.Run] > c.RaceCourseClass &&
                                        c.Figure[c.Run] >= c.ParFigure; })
         .While([](const Ctx& c) { return c.RunTimeDiff[c.Run] <= 9 && c.RunClassLevel[c.Run] >= 2 &&
                                          c.RunSameSurface[c.Run] && c.RunNinki[c.Run] <= 5; }),
     Times(1.2)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50; },
     FirstRun([](const Ctx& c) { return c.RunFinish[c.Run] == 1; })
         .While([](const Ctx& c) { return c.RunClassLevel[c.Run] >= 2 && c.RunSameSurface[c.Run] &&
                                          c.RunFinish[c.Run] <= 5 && c.RunNinki[c.Run] <= 5; }),
     Times(1.2)},
    kGrade1PlacingFloor,
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.Weight[0] > 579 && c.WeightToday <= 570 &&
                               c.ApprenticeToday == 0; },
     FirstRun([](const Ctx& c) { return c.Figure[c.Run] > c.Score && c.RunClassLevel[c.Run] == 2 &&
                                        c.RunSameSurface[c.Run] && c.RunDistDiff[c.Run] == 0 &&
                                        InRange(c.RunFinish[c.Run], 1, 3) &&
                                        c.RunCourseClass[c.Run] >= c.RaceCourseClass; }),
     SetTo([](const Ctx& c) { return c.Figure[c.Run]; })},

    // Row 11
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && InRange(c.RunFinish[0], 1, 3); },
     FirstRun([](const Ctx& c) { return c.Figure[c.Run] > c.Score && c.RunClassLevel[c.Run] == 3 &&
                                        c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 2) &&
                                        c.RunDistDiff[c.Run] == 0; }),
     SetTo([](const Ctx& c) { return c.Figure[c.Run]; })},
    {[](const Ctx& c) { return c.Score > 80 && c.WeightToday >= 580 && c.RunNinki[0] != 1; }, SetTo(80)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 2; }, RaiseTo([](const Ctx& c) { return 55 - c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.Figure[0] > c.Score && c.DaysSinceRun < 360 && c.Kind[0] > kThreeYearOlds &&
                               c.RunSameSurface[0] && c.RunGradeLevel[0] > 4 && c.RunTimeDiff[0] < 10 &&
                               c.Figure[0] >= c.ParFigure && c.Weight[0] >= c.WeightToday; },
     SetTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.Figure[0] > c.Score && c.DaysSinceRun < 50 && c.RunClassLevel[0] == 2 &&
                               InRange(c.RunFinish[0], 1, 2) && c.RunNinki[0] == 1; },
     SetTo([](const Ctx& c) { return c.Figure[0]; })},
};
// clang-format on

}  // namespace

constinit const Scoring kClass2B{
    .Name = "class 2 B",
    .EndsBefore = IsStaleRun,
    .Skips = IsExcusedGrade1Failure,
    .Adjustments = kAdjustments,
    .OpeningScore = OpeningScore,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
