// Races for two- or three-year-olds above maiden level: score B.
#include "sorvan/yosou/young.h"

namespace sorvan::yosou {
namespace {

using namespace young;

bool DropsFromGrade1(const Ctx& c) {
    return c.GradeCode[0] == 'A' && c.GradeToday != 'A';
}

bool IsLatestFinishExcused(const Ctx& c) {
    return DropsFromGrade1(c)
               ? c.RunClassLevel[1] >= c.ClassLevel && c.RunFinish[1] < c.RunFinish[0] && c.Figure[1] >= c.ParFigure
               : DropsToClass1AfterWorseFinish(c);
}

double OpeningScore(const Ctx& c) {
    return c.WorkFigure - c.RunFinish[IsLatestFinishExcused(c) ? 1 : 0];
}

// clang-format off
constexpr Rule kAdjustments[] = {
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.JockeyTier[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.JockeyTier[0] > 6 && c.RunTimeDiff[0] > 9 && c.RunTimeDiff[1] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.Run == 0; }, Minus(MarginAllowance)},
    {[](const Ctx& c) { return c.GradeLevel <= 4 && c.DaysSinceRun < 90 && c.Run == 0 && c.Course[0] != kNiigata &&
                               c.RunClassLevel[0] == 0 && c.RunFinish[0] == 1 && c.Dist[0] > 1599 &&
                               InRange(c.Last3F[0], 1, 339); }, Times(1.5)},
    {[](const Ctx& c) { return c.ClassLevel > 3 && c.KindToday == kTwoYearOlds && c.DistToday > 1599 &&
                               c.Dist[c.Run] <= 1200 && c.RunFinish[c.Run] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun > 49 && c.RunNinki[0] > 9 && c.RunFinish[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.JockeyTier[0] <= 3 && c.ClassLevel == 1 && c.RunClassLevel[0] == 0 &&
                               c.RunFinish[0] == 1 && c.RunTimeDiff[0] < -4 && c.RunSameSurface[0] &&
                               c.CareerWinRate.All == 100 && InRange(c.Odds[0], 10, 14); }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.Figure[0] < c.ParFigure &&
                               c.DistToday <= 1200; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.DaysSinceRun > 89 &&
                               c.JockeyTier[0] > 2; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerWins.Today > 1 && c.CareerTop3Rate.All == 100 &&
                               c.RunGradeLevel[0] > 4 && c.CareerStarts.All > 2 && c.RunTimeDiff[0] < 10; },
     Times(1.2)},

    // Row 11
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.GradeToday != 'A' && c.RunClassLevel[0] != 0 &&
                               c.CareerWinRate.All == 100 && c.CareerWinRate.Today == 100 && c.DaysSinceRun < 60 &&
                               c.Figure[0] >= c.ParFigure && InRange(c.RunNinki[0], 1, 3); }, Times(1.1)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerTop3Rate.Today == 0 && c.CareerStarts.Today > 1; },
     Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.Dist[c.Run] <= 1200 && c.DistToday >= 1600; }, Times(0.95)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.KindToday == kThreeYearOlds && c.RunClassLevel[0] < c.ClassLevel &&
                               c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.DaysSinceRun > 179 && c.RunGradeLevel[0] <= c.GradeLevel &&
                               c.RunFinish[0] != 1; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] == 4 && c.RunFinish[0] > 7 && c.RunNinki[0] > 3 &&
                               c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 4 && c.RunFinish[0] > 7 && c.RunNinki[0] > 7 &&
                               c.RunSameSurface[0] && c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.JockeyTier[1] < c.JockeyTier[0] &&
                               c.JockeyTier[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 6 && c.JockeyTier[0] > 4 &&
                               c.RunFinish[0] > 3 && c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] < 4 && c.Figure[0] < c.ParFigure &&
                               c.DistToday <= 1400 && c.CareerTop3Rate.Today < 50; }, Times(0.5)},

    // Row 21
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerTop2Rate.All < 15 && c.RunFinish[0] != 1; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.Figure[0] < c.ParFigure - 5 &&
                               c.Figure[0] <= c.FieldTopFigure - 10 && c.JockeyTier[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.DaysSinceRun < 50 && c.CareerTop2Rate.All == 100 &&
                               c.RunClassLevel[0] == c.ClassLevel && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 2) && c.RunDistDiff[0] == 0 && c.Figure[0] >= c.ParFigure &&
                               c.JockeyTier[0] <= 3; }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.DaysSinceRun > 89 && c.RunClassLevel[0] == 0 &&
                               c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerWinRate.All == 100 && c.CareerWinRate.Today == 100 &&
                               c.RunFinish[0] == 1 && c.RunGradeLevel[0] > 4; }, Times(1.1)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.Figure[0] < c.ParFigure &&
                               c.Figure[0] < c.FieldTopFigure - 10 && c.CareerTop3Rate.All != 100 &&
                               c.DaysSinceRun > 46; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.RunTimeDiff[0] >= -3 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.RunTimeDiff[0] >= -1 &&
                               c.RunNinki[0] > 3 && c.JockeyTier[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.KindToday == kTwoYearOlds && c.RunClassLevel[0] == 0 &&
                               c.RunTimeDiff[0] < -9 && c.RunDistDiff[0] == 0 && c.JockeyTier[0] <= 4; }, Times(1.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] < c.ClassLevel && !c.RunSameSurface[0] &&
                               c.Figure[0] < c.FieldTopFigure - 20 && c.CareerWins.Today == 0; }, Times(0.5)},

    // Row 31
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunFinish[0] > 5 && c.RunNinki[0] > 7 && c.RunTimeDiff[0] > 9 &&
                               c.Figure[0] < c.FieldTopFigure - 20; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerTop3Rate.Today == 0 && c.CareerTop3Rate.All != 100 &&
                               c.CareerStarts.Today > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.CareerTop3Rate.All < 35; }, Times(0.6)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CondCode[0] == kMaidenRace && c.RunNinki[0] > 5; }, Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.Dist[0] == 1000 && c.DistToday > 1199 &&
                               c.Figure[0] < c.ParFigure && c.CareerWinRate.All != 100 && c.RunTimeDiff[0] >= -4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 1 && c.RunClassLevel[4] == 1; }, Times(0.95)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 1 && c.RunClassLevel[4] == 1 &&
                               !c.RunSameSurface[0]; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunFinish[0] > 3 && c.RunClassLevel[0] < c.ClassLevel &&
                               c.CareerWins.Today == 0; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RaceCourseClass - c.RunCourseClass[0] > 1 && c.RunFinish[0] > 9 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[0] < 5 && c.RunFinish[0] > 5 && c.RunNinki[0] > 1 &&
                               c.CareerWins.All < 2; }, Times(0.8)},

    // Row 41
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RaceSurface == Surface::Dirt && c.CareerWins.Dirt > 3 &&
                               c.RunFinish[0] == 1 && c.JraFirsts > 1 && c.CareerTop3Rate.Dirt >= 80; }, Times(1.3)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel && c.RunFinish[0] > 5 && c.RunNinki[0] > 9; },
     Times(0.5)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.CareerWinRate.All == 100 && c.RunSameSurface[0] &&
                               c.RunTimeDiff[0] < -4 && InRange(c.RunDistDiff[0], -200, 200) && c.Dist[0] > 1000 &&
                               InRange(c.Last3F[0], 300, 359); }, Times(1.2)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.Dist[0] == 1000 && c.DistToday > 1199 &&
                               c.JockeyTier[0] > 7; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.ClassLevel == 1 && c.CareerWinRate.All == 100 &&
                               c.RunSameSurface[0] && c.DistToday > 1799 && c.Dist[0] > 1799 &&
                               InRange(c.Last3F[0], 300, 345) && c.Course[0] != kNiigata; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.ClassLevel == 1 && c.RunGradeLevel[0] > 4 &&
                               c.RunSameSurface[0] && InRange(c.RunFinish[0], 1, 5) && InRange(c.RunNinki[0], 1, 5); },
     Times(1.1)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunClassLevel[0] > c.ClassLevel &&
                               c.RunCourseClass[0] > c.RaceCourseClass && c.RunSameSurface[0] &&
                               c.RunDistDiff[0] == 0 && InRange(c.RunFinish[0], 1, 3) && InRange(c.RunNinki[0], 1, 3) &&
                               c.Figure[0] >= c.ParFigure; }, Times(1.5)},
    {[](const Ctx& c) { return c.RunGradeLevel[0] < 5 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.RunCourseClass[0] < c.RaceCourseClass && c.RunFinish[0] > 5 && c.RunNinki[0] > 2 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 1 && c.RunFinish[0] > 9 && c.RunNinki[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < 6 && c.DaysSinceRun > 89 &&
                               c.Weight[0] < c.WeightToday; }, Times(0.8)},

    // Row 51
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.JockeyTier[0] < 4; },
     Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.CondCode[0] == kMaidenRace &&
                               c.RunSameSurface[0] && c.RunDistDiff[0] == 0 && c.Figure[0] < c.ParFigure - 5; },
     Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.CondCode[0] == kMaidenRace &&
                               c.RunSameSurface[0] && c.Figure[0] <= c.ParFigure - 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.DaysSinceRun < 90 &&
                               c.RunClassLevel[0] < c.ClassLevel && c.RunSameSurface[0] && c.RunTimeDiff[0] < -4 &&
                               c.Figure[0] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.DaysSinceRun < 90 &&
                               c.RunClassLevel[0] > c.ClassLevel && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 5) && c.Figure[0] >= c.ParFigure; }, Times(1.2)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 &&
                               c.RunClassLevel[0] < c.ClassLevel && c.RunCourseClass[0] < c.RaceCourseClass &&
                               c.Kind[0] == kThreeYearOlds; }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 &&
                               c.RunClassLevel[0] == c.ClassLevel && c.RunTimeDiff[0] > 9 && c.RunNinki[0] > 3; },
     Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.DaysSinceRun < 90 &&
                               c.RunClassLevel[0] > 0 && c.CareerTop2Rate.All == 100 && c.CareerWins.Today > 0 &&
                               c.Figure[c.Run] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.DaysSinceRun < 90 &&
                               c.RunClassLevel[c.Run] > c.ClassLevel && c.Kind[c.Run] == kThreeYearOlds &&
                               c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 2) &&
                               c.Figure[c.Run] >= c.ParFigure; }, Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 &&
                               c.RunClassLevel[0] == c.ClassLevel && c.JockeyTier[0] > 5 && c.RunSameSurface[0] &&
                               c.RunFinish[0] > 7 && c.RunTimeDiff[0] > 9; }, Times(0.9)},

    // Row 61
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.RunClassLevel[0] == 0 &&
                               c.Weight[0] <= 500; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.GradeLevel > 4 && c.RunGradeLevel[c.Run] == 1 &&
                               c.RunNinki[c.Run] > 3 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.GradeLevel > 4 && c.RunGradeLevel[c.Run] == 4 &&
                               c.RunNinki[c.Run] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds &&
                               AllOfLatest(kRuns, [&](int r) { return c.RunFinish[r] > 5; }); }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel > 3 && c.RunClassLevel[0] < c.ClassLevel &&
                               c.Figure[0] < c.ParFigure - 5 && c.Figure[0] < c.FieldTopFigure - 10 &&
                               c.JockeyTier[1] < 3 && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.DaysSinceRun < 90 &&
                               c.RunClassLevel[0] > c.ClassLevel && InRange(c.RunFinish[0], 1, 5) &&
                               InRange(c.RunNinki[0], 1, 3) && c.RunSameSurface[0]; }, Times(1.2)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.RunClassLevel[0] < c.ClassLevel &&
                               c.CareerStarts.All > 2 &&
                               AllOfLatest(3, [&](int r) { return c.Dist[r] < c.NearDistMin; }); }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.DaysSinceRun > 199 && c.CareerTop3Rate.Today < 50; },
     Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.RunClassLevel[0] == 0 &&
                               c.Figure[0] < c.ParFigure - 10; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.DaysSinceRun < 90 && c.GradeLevel > 4 &&
                               c.CareerTop3Rate.All == 100 && c.JockeyTier[0] == 0 && c.RunFinish[0] == 1 &&
                               c.CondCode[0] != kMaidenRace && c.CareerWins.Today > 0; }, Times(1.5)},

    // Row 71
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.RunClassLevel[0] < c.ClassLevel &&
                               c.RunCourseClass[0] < c.RaceCourseClass && c.Figure[0] < c.FieldTopFigure - 10; },
     Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.GradeCode[0] != 'A' && c.RunTimeDiff[0] > 19 &&
                               c.RunFinish[0] > 9 && c.RunNinki[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.CareerTop2Rate.All == 100 && c.RunSameSurface[0] &&
                               c.RunClassLevel[0] == c.ClassLevel &&
                               ((InRange(c.RunFinish[0], 1, 3) && c.Figure[0] >= c.ParFigure) ||
                                (c.RunFinish[0] == 1 && c.Figure[0] >= c.FieldTopFigure - 10)); }, Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.DaysSinceRun < 90 && c.CareerWinRate.All == 100 &&
                               c.CareerWinRate.Today == 100 && c.RunTimeDiff[0] < -9 &&
                               c.Figure[0] >= c.FieldTopFigure - 10; }, Times(1.05)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.DaysSinceRun < 90 && c.RunTimeDiff[0] < -9 &&
                               c.Figure[0] >= c.FieldTopFigure - 10 && c.CareerTop3Rate.All == 100 &&
                               c.JockeyTier[0] == 0; }, Times(1.1)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.CondCode[0] == kMaidenRace &&
                               (c.DaysSinceRun > 179 || (c.DaysSinceRun > 89 && c.RunNinki[0] > 5)); }, Times(0.8)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.ClassLevel > 3 && c.Dist[c.Run] <= 1000 &&
                               c.DistToday > 1199; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.GradeLevel > 4 && c.RunTimeDiff[0] > 19; },
     Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kThreeYearOlds && c.GradeLevel > 4 && c.CareerTop3Rate.Today < 40 &&
                               c.RunClassLevel[0] < c.ClassLevel; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kTwoYearOlds && c.CareerTop2Rate.All == 100 && c.CareerWins.Today >= 2 &&
                               c.CareerStarts.All >= 3; }, Times(1.1)},

    // Row 81
    {[](const Ctx& c) { return c.KindToday == kTwoYearOlds && c.RunNinki[0] > 9 && c.RunTimeDiff[0] > 14; },
     Times(0.8)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.DistToday > 1199 && c.Dist[0] == 1000; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All == 0; }, Times(0.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9; },
     Times(0.1)},
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel && c.RunNinki[0] > 5 && c.Figure[0] < c.ParFigure; },
     Times(0.9)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.Figure[0] < c.ParFigure - 15 &&
                               c.Figure[0] < c.FieldTopFigure - 20; }, Times(0.9)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.Figure[0] < c.ParFigure - 8 &&
                               c.Figure[0] < c.FieldTopFigure - 15 && c.RunSameSurface[0]; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerTop3Rate.All < 30; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunGradeLevel[c.Run] == 4 && c.RunNinki[c.Run] > 9 &&
                               c.Figure[c.Run] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.RunFinish[0] == 0 && c.RunNinki[0] > 9; }, Times(0.9)},

    // Row 91
    {[](const Ctx& c) { return c.CareerStarts.Today == 0 && c.RunNinki[0] > 7; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 30 && c.RunNinki[0] > 5; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel < 5 && c.JockeyTier[0] <= 3 && c.CareerWinRate.All == 100 &&
                               c.CareerWins.Today > 1 && c.RunNinki[0] == 1 && c.RunNinki[1] == 1; }, Times(1.2)},
    {[](const Ctx& c) { return c.GradeLevel < 5 && c.GradeCode[0] == 'A' && c.Kind[0] == kThreeYearOlds &&
                               InRange(c.RunFinish[0], 1, 5); }, Times(1.2)},
    {[](const Ctx& c) { return c.DaysSinceRun > 179 && c.RunClassLevel[0] < c.ClassLevel &&
                               c.Figure[0] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerStarts.All == 1 && c.CareerWinRate.All == 100 && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] >= c.ParFigure && c.RunTimeDiff[0] < -9; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.Run == 0 && c.RunGradeLevel[0] > 4 && c.ClassLevel == 1 &&
                               c.RunSameSurface[0] && c.Figure[0] >= c.FieldTopFigure - 10 &&
                               InRange(c.RunFinish[0], 1, 5) && c.RunNinki[0] < 10; }, Times(1.5)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < c.ClassLevel && c.Figure[c.Run] < c.ParFigure - 10; },
     Times(0.9)},
    {[](const Ctx& c) { return c.RunClassLevel[c.Run] < c.ClassLevel && c.JockeyTier[0] > 8; }, Times(0.9)},
    {[](const Ctx& c) { return c.KindToday == kTwoYearOlds && c.RunClassLevel[0] == 0 && c.CareerStarts.Today >= 5; },
     Times(0.9)},

    // Row 101
    {[](const Ctx& c) { return c.CondCode[c.Run] == kMaidenRace && c.Symbol1[c.Run] == kKyushuBred; }, Times(0.95)},
    {[](const Ctx& c) { return c.ClassLevel > 3 && c.RaceSurface == Surface::Dirt &&
                               c.RunSurface[c.Run] == Surface::Turf && c.RunClassLevel[c.Run] < c.ClassLevel; },
     Times(0.95)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunNinki[0] == 1 && c.RunGradeLevel[c.Run] > 3 &&
                               c.RunSameSurface[c.Run] && c.RunNearDist[c.Run] && c.RunTimeDiff[c.Run] < -4 &&
                               c.CareerWinRate.All == 100; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] < c.GradeLevel && c.RunSameSurface[0] &&
                               c.RunNearDist[0] && c.RunTimeDiff[0] < -9 && c.Figure[0] >= c.ParFigure + 10; },
     Times(1.1)},
    {[](const Ctx& c) { return c.GradeToday == 'A' && c.JockeyTier[0] > 5; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunGradeLevel[0] > 4 && c.GradeLevel < 4 &&
                               InRange(c.RunFinish[0], 1, 3) && c.RunNearDist[0]; }, Times(1.2)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunClassLevel[0] > c.ClassLevel && c.RunDistDiff[0] == 0 &&
                               InRange(c.RunFinish[0], 1, 2) && c.Figure[0] >= c.ParFigure && c.RunSameSurface[0] &&
                               c.RunNinki[0] < 10; }, Times(1.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunClassLevel[0] == 0 && c.RunDistDiff[0] == 0 &&
                               c.RunSameSurface[0] && c.CareerWinRate.All == 100 && c.Figure[0] >= c.ParFigure + 5; },
     Times(1.2)},
    {[](const Ctx& c) { return c.CareerStarts.All > 1 && c.Dist[c.Run] <= 1200 && c.DistToday > 1799; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.CareerTop3Rate.All != 100 &&
                               c.RunNinki[0] > 3; }, Times(0.9)},

    // Row 111
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.RunClassLevel[0] == 0 && c.RunNinki[0] > 3 &&
                               c.Figure[0] < c.ParFigure; }, Times(0.9)},
    {[](const Ctx& c) { return c.DaysSinceRun < 90 && c.GradeToday != 'A' && c.RunGradeLevel[0] > 4 &&
                               InRange(c.RunFinish[0], 1, 2) && c.RunNinki[0] == 1 && c.Figure[0] >= c.ParFigure &&
                               c.RunSameSurface[0]; }, Times(1.2)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.CareerStarts.All > 2 && c.RunClassLevel[0] == 0; }, Times(0.9)},
    {[](const Ctx& c) { return c.CareerTop3Rate.All < 25 && c.RunClassLevel[0] == c.ClassLevel && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 3 && c.RunTimeDiff[0] > 9 && c.JockeyTier[0] > 1; }, Times(0.9)},
    {[](const Ctx& c) { return c.ClassLevel == 1 && c.CareerWinRate.All == 100 && c.RunSameSurface[0] &&
                               c.Figure[0] >= c.ParFigure && c.JockeyTier[0] <= 3; }, Times(1.2)},
    {[](const Ctx& c) { return c.Dist[c.Run] == 1000 && c.DistToday >= 1600 && c.RunFinish[c.Run] != 1; }, Times(0.5)},
    {[](const Ctx& c) { return c.ClassLevel > 3 && c.Course[0].ToInt() > 10 && c.RunFinish[0] > 3 &&
                               c.RunTimeDiff[0] > 9; }, Times(0.8)},
    {[](const Ctx& c) { return c.GradeToday == 'A' && c.DistToday > 1599 && c.Dist[0] <= 1200 &&
                               c.RunCourseClass[0] < c.RaceCourseClass && c.CareerTop2Rate.All != 100; }, Times(0.8)},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && !c.RunSameSurface[0] && c.Dist[0] == 1000 &&
                               c.DistToday > 1199 && c.RunCourseClass[0] < c.RaceCourseClass; }, Times(0.8)},
    {[](const Ctx& c) { return c.CondCode[0] == kMaidenRace && c.Figure[0] < c.FieldTopFigure - 20 &&
                               c.JockeyTier[0] > 1; }, Times(0.8)},

    // Row 121
    {[](const Ctx& c) { return c.RunClassLevel[0] < c.ClassLevel && c.Dist[0] <= 1200 && c.DistToday > 1699 &&
                               c.CareerStarts.All > 3 && c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 5; },
     Times(0.5)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunClassLevel[0] >= c.ClassLevel && c.RunTimeDiff[0] < 10 &&
                               c.JockeyTier[0] <= 2 && InRange(c.RunNinki[0], 1, 8); }, Times(1.1)},
    {[](const Ctx& c) { return c.Dist[0] <= 1600 && c.RunDistDiff[0] >= 700; }, Times(0.8)},
    {[](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] == 1 && c.RunDistDiff[0] == 0 &&
                               c.RunSameSurface[0] && c.Figure[0] >= c.ParFigure &&
                               c.Figure[0] >= c.FieldTopFigure - 5 && c.RunTimeDiff[0] < -4 && c.JockeyTier[0] <= 5; },
     Times(1.5)},
    {[](const Ctx& c) { return c.CareerTop2Rate.Today == 100 && c.CareerWins.Today > 2 && c.RunFinish[0] == 1 &&
                               c.JockeyTier[0] <= 3; }, Times(1.2)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunClassLevel[0] == 1 && c.RunFinish[0] > 1 &&
                               c.RunNinki[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.JockeyTier[0] > 7 &&
                               (c.Figure[0] < c.ParFigure || c.RunGradeLevel[0] < 5 || c.RunFinish[0] > 2 ||
                                c.RunNinki[0] > 2); }, Times(0.5)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] < 6 && c.RunFinish[0] > 2 &&
                               c.RunNinki[0] > 3 && c.Figure[0] < c.ParFigure - 30; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunFinish[0] > 1 && c.RunNinki[0] > 5 &&
                               c.Figure[0] < c.FieldTopFigure - 15; }, Times(0.9)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] < 5 && c.RunNinki[0] > 1 &&
                               c.RunFinish[0] > 1 && c.CareerTop3Rate.All < 50; }, Times(0.6)},

    // Row 131
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] < 5 && c.RunNinki[0] > 5 &&
                               c.RunFinish[0] > 2; }, Times(0.6)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.DaysSinceRun > 89 && c.RunClassLevel[0] < c.ClassLevel &&
                               c.RunNinki[0] > 5 && c.JockeyTier[0] > 3; }, Times(0.5)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunClassLevel[0] < 4 && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] == 6 && c.RunSameSurface[0] &&
                               c.RunNinki[0] == 1 && c.JockeyTier[0] <= 3; }, Times(1.2)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.DaysSinceRun > 89 && c.RunClassLevel[0] < 4 &&
                               c.RunFinish[0] > 2 && c.RunNinki[0] > 2; }, Times(0.6)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.JockeyTier[0] > 5 && c.JockeyTier[1] <= 1; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] <= c.GradeLevel && c.RunNinki[0] > 5 &&
                               c.Figure[0] < c.ParFigure && c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunGradeLevel[0] <= c.GradeLevel && c.RunFinish[0] > 5 &&
                               c.RunNinki[0] > 1 && c.RunGradeLevel[1] <= c.GradeLevel && c.RunFinish[1] > 5 &&
                               c.RunNinki[1] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel < 6 && c.DaysSinceRun < 90 &&
                               c.CareerWinRate.All == 100 && c.CareerWins.All > 2 && c.CareerWinRate.Today == 100 &&
                               c.RunTimeDiff[0] < -4 && c.RunTimeDiff[1] < -4 && c.JockeyTier[0] <= 5; }, Times(1.5)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunNinki[0] > 9 && c.RunGradeLevel[0] < c.GradeLevel; },
     Times(0.9)},

    // Row 141
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.RunClassLevel[0] < 4 && c.RunFinish[0] > 5 &&
                               c.RunTimeDiff[0] > 9; }, SetTo(0)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.RunGradeLevel[0] < c.GradeLevel &&
                               c.RunNinki[0] > 1 && c.RunFinish[0] > 2 && c.JockeyTier[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday < 8 &&
                               c.RunGradeLevel[0] < c.GradeLevel && c.RunNinki[0] > 2 && c.RunFinish[0] > 2; },
     Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday < 8 && c.RunGradeLevel[0] < 5 &&
                               c.RunNinki[0] > 1 && c.RunFinish[0] > 1; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday < 8 && c.CareerWins.All <= 2 &&
                               c.RunFinish[0] >= 2 && c.RunNinki[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.CareerTop3Rate.All < 50 &&
                               c.RunNinki[0] > 3; }, Times(0.8)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday < 8 && c.RunGradeLevel[0] < 6 &&
                               c.RunFinish[0] > 1 && c.CareerWins.All == 1; }, Times(0.9)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.JockeyTier[0] > 3 &&
                               c.JockeyTier[1] <= 3; }, Times(0.6)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday < 8 && c.RunGradeLevel[0] < 5 &&
                               c.RunNinki[0] > 3; }, Times(0.9)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday > 7 && c.RunClassLevel[0] < 4 &&
                               (c.RunFinish[0] > 3 || c.RunNinki[0] > 3 || c.Figure[0] < c.ParFigure) &&
                               c.JockeyTier[0] > 3; }, Times(0.5)},

    // Row 151
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday > 7 &&
                               c.CareerTop2Rate.Today == 0 &&
                               (!c.RunSameSurface[0] || c.RunFinish[0] > 1 || c.RunNinki[0] > 1 ||
                                c.RunGradeLevel[0] < 5 || c.JockeyTier[0] > 3); }, Times(0.1)},
    {[](const Ctx& c) { return IsSelectiveRace(c) && c.GradeLevel == 6 && c.MonthToday > 7 && c.RunFinish[0] > 3 &&
                               c.RunNinki[0] > 2 && c.RunFinish[1] > 3 && c.RunNinki[1] > 2; }, Times(0.9)},
    {[](const Ctx& c) { return c.GradeLevel == 6 && c.RunGradeLevel[0] < 6 && c.Figure[0] < c.ParFigure &&
                               c.DaysSinceRun > 89 && c.Weight[0] < c.WeightToday; }, Times(0.7)},
};

constexpr Rule kFigureRules[] = {
    {[](const Ctx& c) { return c.WorkFigure == 0 && IsForgivingRace(c); },
     SetTo([](const Ctx& c) { return c.Figure[0] - 3 * c.RunFinish[0] - 3 * c.RunNinki[0]; })},
    kGradedPlacingBonus,
};

constexpr Rule kScoreRules[] = {
    kNoTurnOfFootOnTurf,
    kFanciedGrade1Form,
    kFastClosingMaidenWinner,
    {[](const Ctx& c) { return c.Figure[1] > c.Score && c.DaysSinceRun < 50 && c.ClassLevel == 1 &&
                               c.RunGradeLevel[0] > 4 && c.RunFinish[0] > 5 && c.RunTimeDiff[0] > 9 &&
                               c.RunSameSurface[1] && c.RunClassLevel[1] > 0 && InRange(c.RunFinish[1], 1, 3); },
     SetTo([](const Ctx& c) { return c.Figure[1]; })},
    {[](const Ctx& c) { return c.RunClassLevel[0] == 0 && c.ClassLevel > 0 && c.CareerWinRate.All == 100 &&
                               c.CareerWinRate.Today == 100 && c.RunNinki[0] == 1; }, Plus(1)},
    {[](const Ctx& c) { return c.Score < 65 && c.JockeyTier[0] == 0; },
     SetTo([](const Ctx& c) { return 65 - c.RunFinish[0]; })},
    {[](const Ctx& c) { return c.Score < 50 && c.DaysSinceRun < 50 && c.ClassLevel == 1 && c.RunClassLevel[0] == 1 &&
                               c.RunNinki[0] == 1 && c.JockeyTier[0] <= 3; }, SetTo(50)},
    {[](const Ctx& c) { return c.ClassLevel == 1 && c.RaceSurface == Surface::Dirt && c.JraStarts == 0 &&
                               c.RunFinish[0] == 1 && c.RunNinki[0] == 1; }, SetTo(30)},
    {[](const Ctx& c) { return c.Score < 60 && c.KindToday == kTwoYearOlds && c.GradeLevel < 5 &&
                               c.RunClassLevel[0] > 0 && c.RunNinki[0] == 1 && c.RunSameSurface[0] &&
                               c.Figure[0] >= c.ParFigure - 10; }, SetTo(60)},
    {[](const Ctx& c) { return c.Score < 60 && c.ClassLevel == 1 && c.CareerStarts.Today == 0 && c.JockeyTier[0] <= 3 &&
                               InRange(c.RunNinki[0], 1, 5); }, SetTo(60)},

    // Row 11
    {[](const Ctx& c) { return c.Score < 30 &&
                               AnyOfLatest(3, [&](int r) {
                                   return c.RunSameSurface[r] && c.RunClassLevel[r] >= c.ClassLevel &&
                                          c.RunNinki[r] == 1;
                               }); }, SetTo(30)},
    {[](const Ctx& c) { return c.Score < 40 &&
                               AnyOfLatest(3, [&](int r) {
                                   return c.RunSameSurface[r] && c.RunClassLevel[r] > c.ClassLevel &&
                                          c.RunNinki[r] == 1;
                               }); }, SetTo(40)},
    {[](const Ctx& c) { return c.Score < 70 && c.GradeToday != 'A' && c.DaysSinceRun < 50; },
     FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] > 4 && c.RunSameSurface[c.Run] &&
                                        InRange(c.RunFinish[c.Run], 1, 2) && c.Figure[c.Run] >= c.ParFigure &&
                                        c.RunNearDist[c.Run]; })
         .GivingUpAfter([](const Ctx& c) { return c.GradeCode[c.Run] != 'A' &&
                                                  (c.RunFinish[c.Run] > 3 || c.RunNinki[c.Run] > 3); }),
     SetTo(70)},
    kConsistentWinnerKeepsFigure,
    {[](const Ctx& c) { return c.Figure[0] * 1.5 > c.Score && c.ClassLevel == 1 && c.DaysSinceRun < 50 &&
                               c.RunGradeLevel[0] > 4 && c.RunSameSurface[0] && InRange(c.RunNinki[0], 1, 5) &&
                               c.Figure[0] >= c.ParFigure + 5 && c.RunNearDist[0]; },
     SetTo([](const Ctx& c) { return c.Figure[0] * 1.5; })},
    {[](const Ctx& c) { return c.Score < 30 && c.DaysSinceRun < 50 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0 &&
                               c.Figure[0] >= c.ParFigure && c.Figure[0] >= c.FieldTopFigure - 5; }, SetTo(30)},
    {[](const Ctx& c) { return c.Score < 60 && c.DaysSinceRun < 50 && c.RunDistDiff[0] == 0 && c.JockeyTier[0] <= 3 &&
                               c.RunSameSurface[0] && c.RunFinish[0] == 1 &&
                               ((c.RunClassLevel[0] == 1 && c.Figure[0] >= c.FieldTopFigure - 10) ||
                                (c.RunClassLevel[0] == 0 && c.Figure[0] >= c.FieldTopFigure - 20 &&
                                 c.CareerTop2Rate.All == 100)); }, SetTo(60)},
    {[](const Ctx& c) { return c.GradeLevel > 4 && c.Symbol1[0] == kKyushuBred && c.Symbol1Today != kKyushuBred; },
     Times(0.5)},
    {[](const Ctx& c) { return c.CareerTop3Rate.Today == 0 && c.CareerStarts.Today > 2 && c.GradeLevel > 4; },
     Times(0.5)},
    {[](const Ctx& c) { return c.Score < 50 && c.RunSameSurface[0] && c.CareerTop2Rate.All == 100 &&
                               c.CareerWins.All > 2 && c.RunTimeDiff[0] < -4; }, SetTo(50)},

    // Row 21
    {[](const Ctx& c) { return 60 - c.RunNinki[0] > c.Score && c.GradeToday != 'A' && c.DaysSinceRun < 50 &&
                               c.RunGradeLevel[0] > 4 && c.RunSameSurface[0] && InRange(c.Odds[0], 10, 99) &&
                               c.JockeyTier[0] <= 3; }, SetTo([](const Ctx& c) { return 60 - c.RunNinki[0]; })},
    {[](const Ctx& c) { return c.DaysSinceRun > 45 && c.Score >= 100; },
     SetTo([](const Ctx& c) { return c.Score - c.DaysSinceRun * 0.2; })},
    {[](const Ctx& c) { return 70 - c.RunNinki[0] > c.Score && c.KindToday == kTwoYearOlds && c.DaysSinceRun < 50 &&
                               c.RunClassLevel[0] == 0 && c.RunFinish[0] == 1 && c.Dist[0] > 1599 &&
                               c.Course[0] != kNiigata && InRange(c.Last3F[0], 300, 339); },
     SetTo([](const Ctx& c) { return 70 - c.RunNinki[0]; })},
    {[](const Ctx& c) { return c.Figure[0] > c.Score && c.DaysSinceRun < 90 && c.CareerTop3Rate.All == 100 &&
                               c.RunGradeLevel[0] == c.GradeLevel && c.RunSameSurface[0] &&
                               InRange(c.RunFinish[0], 1, 3) && InRange(c.RunNinki[0], 1, 2) &&
                               c.Figure[0] >= c.ParFigure; }, SetTo([](const Ctx& c) { return c.Figure[0]; })},
    {[](const Ctx& c) { return c.Score >= 100 && c.GradeLevel == 6 && c.RunFinish[0] > 1 && c.RunNinki[0] > 1; },
     SetTo([](const Ctx& c) { return 99 - 2 * c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.Score >= 100 && c.RunNinki[0] > 3; },
     SetTo([](const Ctx& c) { return 100 - c.JockeyTier[0]; })},
    {[](const Ctx& c) { return c.JockeyTier[0] == 0 && c.DaysSinceRun < 50 && c.ClassLevel == 1 &&
                               c.CareerWinRate.All == 100 && c.RunSameSurface[0] && c.RunDistDiff[0] == 0; },
     Times(1.1)},
};
// clang-format on

}  // namespace

constinit const Scoring kYoungB{
    .Name = "young B",
    .EndsBefore = IsOutgrownMaidenRun,
    .Excludes = IsAtFarDistance,
    .Skips = DropsFromGrade1,
    .Adjustments = kAdjustments,
    .Stops = kStops,
    .FigureRules = kFigureRules,
    .OpeningScore = OpeningScore,
    .ScoreRules = kScoreRules,
};

}  // namespace sorvan::yosou
