// Open races for older horses: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kOpenClassA;
extern const Scoring kOpenClassB;

namespace open_class {

// Below par in a grade 1 race last time, with a sound run before it, and in easier company today.
inline bool IsExcusedGrade1Failure(const Ctx& c) {
    return c.GradeLevel != 6 && c.RunGradeLevel[0] == 6 && c.Figure[0] < c.ParFigure &&
           c.RunGradeLevel[1] >= c.GradeLevel && c.RunSameSurface[1] &&
           (InRange(c.RunNinki[1], 1, 2) || (c.RunGradeLevel[1] == 6 && c.Figure[1] >= c.ParFigure));
}

// Whether the run leaves an older grade 1 win over today's distance standing.
inline bool KeepsGrade1FormAlive(const Ctx& c) {
    return c.RunSameSurface[c.Run] &&
           (c.RunDistDiff[c.Run] != 0 || (c.RunFinish[c.Run] <= 1 && c.RunNinki[c.Run] <= 1)) &&
           (c.RunGradeLevel[c.Run] > 5 || c.RunFinish[c.Run] <= 1);
}

// The newest positive figure; 0 without one.
inline int LatestFigure(const Ctx& c) {
    for (const int figure : c.Figure) {
        if (figure > 0) return figure;
    }
    return 0;
}

// clang-format off
// Won a grade 2 race last time, is always placed, and was first or second in open grade 1 company.
inline constexpr Rule kGrade2WinnerWithGrade1Form{
    [](const Ctx& c) { return c.DaysSinceRun < 90 && c.RunSameSurface[0] && c.GradeCode[0] == 'B' &&
                              c.WeightRule[0] != kHandicap && c.RunFinish[0] == 1 && c.JockeyTier[0] <= 5 &&
                              AllOfLatest(kRuns, [&](int r) {
                                  return c.RunSameSurface[r] && c.RunFinish[r] <= 3 && c.RunGradeLevel[r] > 3;
                              }); },
    EveryRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] == 6 && c.RunSameSurface[c.Run] &&
                                       c.Kind[c.Run] > kThreeYearOlds && c.Symbol2[c.Run] != kFilliesAndMares &&
                                       InRange(c.RunFinish[c.Run], 1, 2); }),
    RaiseTo([](const Ctx& c) { return c.Figure[c.Run] * 1.5; })};

// Ran to its market rank in a grade 1 race and meets easier company with a leading rider.
inline constexpr Rule kFanciedGrade1Form{
    [](const Ctx& c) { return c.GradeLevel < 6 && c.JockeyTier[0] <= 3; },
    FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] == 6 && c.RunSameSurface[c.Run] &&
                                       ((c.RunNinki[c.Run] == 1 && InRange(c.RunFinish[c.Run], 1, 3) &&
                                         c.Figure[c.Run] >= c.ParFigure) ||
                                        (InRange(c.RunNinki[c.Run], 1, 2) && InRange(c.RunFinish[c.Run], 1, 2) &&
                                         c.Kind[c.Run] == kThreeYearOlds)); }),
    Times(1.5)};

// Neither in the first five nor among the five favourites in any run, and never above this level.
inline constexpr Rule kNeverCloseNorFancied{
    [](const Ctx& c) { return AllOfLatest(kRuns, [&](int r) {
                                  return c.RunGradeLevel[r] <= c.GradeLevel && !InRange(c.RunFinish[r], 1, 5) &&
                                         !InRange(c.RunNinki[r], 1, 5);
                              }); }, Times(0.2)};

// A first run on dirt is credited with most of the best figure from this level.
inline constexpr Rule kFirstRunOnDirt{
    [](const Ctx& c) { return c.DaysSinceRun < 50 && c.CareerStarts.Today == 0 && c.RaceSurface == Surface::Dirt &&
                              (InRange(c.RunFinish[0], 1, 3) || InRange(c.RunNinki[0], 1, 3) || c.Age == 3); },
    EveryRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] >= c.GradeLevel; }),
    RaiseTo([](const Ctx& c) { return c.Figure[c.Run] * 0.9; })};

// A grade 1 winner, other than at a local course, that still runs to par.
inline constexpr Rule kGrade1WinnerFloor{
    [](const Ctx& c) { return 85 - c.JockeyTier[0] > c.Score && c.Figure[0] >= c.ParFigure; },
    FirstRun([](const Ctx& c) { return c.Course[c.Run].ToInt() <= 10 && c.RunSameSurface[c.Run] &&
                                       c.RunFinish[c.Run] == 1 && c.RunGradeLevel[c.Run] == 6; }),
    SetTo([](const Ctx& c) { return 85 - c.JockeyTier[0]; })};

// First or second in a grade 1 race, and always close up and fancied.
inline constexpr Rule kSteadyGrade1Contender{
    [](const Ctx& c) { return c.DaysSinceRun < 50 && c.Figure[0] * 1.1 > c.Score &&
                              AllOfLatest(kRuns, [&](int r) {
                                  return c.RunSameSurface[r] && c.RunFinish[r] <= 5 && c.RunNinki[r] <= 5;
                              }); },
    FirstRun([](const Ctx& c) { return c.RunSameSurface[c.Run] && c.Symbol2[c.Run] != kFilliesAndMares &&
                                       c.RunGradeLevel[c.Run] == 6 && InRange(c.RunFinish[c.Run], 1, 2) &&
                                       InRange(c.RunNinki[c.Run], 1, 3); }),
    SetTo([](const Ctx& c) { return c.Figure[0] * 1.1; })};

// A grade 1 win over today's distance that no later run has put in doubt.
inline constexpr Rule kStandingGrade1Win{
    [](const Ctx& c) { return c.DaysSinceRun <= 180; },
    FirstRun([](const Ctx& c) { return c.RunSameSurface[c.Run] && c.RunGradeLevel[c.Run] == 6 &&
                                       c.RunFinish[c.Run] == 1 && c.RunDistDiff[c.Run] == 0; })
        .GivingUpAfter([](const Ctx& c) { return !KeepsGrade1FormAlive(c); }),
    RaiseTo([](const Ctx& c) { return c.Figure[c.Run]; })};
// clang-format on

}  // namespace open_class
}  // namespace sorvan::yosou
