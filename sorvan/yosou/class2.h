// Class 2 races for older horses: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kClass2A;
extern const Scoring kClass2B;

namespace class2 {

// clang-format off
// Five placings out of five at this level or above, each with a par figure.
inline constexpr Rule kAlwaysPlacedAtPar{
    [](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] <= 2 &&
                              AllOfLatest(kRuns, [&](int r) {
                                  return c.RunFinish[r] != 0 && c.RunFinish[r] <= 3 && c.RunClassLevel[r] >= 2 &&
                                         c.RunSameSurface[r] && c.Figure[r] >= c.ParFigure;
                              }); }, Times(1.1)};

// A grade 1 placing on this surface.
inline constexpr Rule kGrade1PlacingFloor{
    [](const Ctx& c) { return c.DaysSinceRun < 90 && c.Score < 70; },
    FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] == 6 && c.RunSameSurface[c.Run] &&
                                       InRange(c.RunFinish[c.Run], 1, 3); }),
    SetTo(70)};

// Always placed, and first or second as favourite last time in a race like this one.
inline constexpr Rule kReliableFavourite{
    [](const Ctx& c) { return c.RunGradeLevel[0] == c.GradeLevel && c.DaysSinceRun < 50 && c.RunSameSurface[0] &&
                              InRange(c.RunDistDiff[0], -200, 200) && InRange(c.RunFinish[0], 1, 2) &&
                              c.RunNinki[0] == 1 && c.RunCourseClass[0] >= c.RaceCourseClass &&
                              c.Figure[0] >= c.ParFigure && c.JockeyTier[0] <= 3 && c.Weight[0] >= c.WeightToday &&
                              c.CareerTop3Rate.All >= 70 &&
                              AllOfLatest(kRuns, [&](int r) {
                                  return c.RunSameSurface[r] && c.RunFinish[r] != 0 && c.RunFinish[r] <= 3;
                              }); }, Times(1.5)};
// clang-format on

}  // namespace class2
}  // namespace sorvan::yosou
