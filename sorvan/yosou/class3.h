// Class 3 races for older horses: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kClass3A;
extern const Scoring kClass3B;

namespace class3 {

inline bool IsStaleRun(const Ctx& c) {
    return c.RunClassLevel[0] >= 3 && c.Run >= 2 && c.RunClassLevel[c.Run] < 3;
}

inline bool PlacedInOpenAtTheWeights(const Ctx& c) {
    return c.RunClassLevel[c.Run] == 4 && c.RunSameSurface[c.Run] && InRange(c.RunFinish[c.Run], 1, 2) &&
           c.Weight[c.Run] >= c.WeightToday && c.Kind[c.Run] > kTwoYearOlds;
}

inline bool FanciedWithOpenForm(const Ctx& c) {
    return c.RunClassLevel[0] == 4 && InRange(c.RunNinki[0], 1, 2) && c.JockeyTier[0] <= 3 &&
           c.RunClassLevel[c.Run] == 4 && c.RunSameSurface[c.Run] && c.RunNearDist[c.Run] &&
           InRange(c.RunFinish[c.Run], 1, 3) && c.Figure[c.Run] >= c.ParFigure;
}

// clang-format off
// Three placings in a row at this level or above, each with a par figure.
inline constexpr Rule kPlacedThriceAtPar{
    [](const Ctx& c) { return c.DaysSinceRun < 50 && c.RunFinish[0] <= 2 &&
                              AllOfLatest(3, [&](int r) {
                                  return c.RunFinish[r] != 0 && c.RunFinish[r] <= 3 &&
                                         c.RunClassLevel[r] >= c.ClassLevel && c.RunSameSurface[r] &&
                                         c.Figure[r] >= c.ParFigure;
                              }); }, Times(1.1)};

// A frequent winner that was placed in open company.
inline constexpr Rule kOpenClassForm{
    [](const Ctx& c) { return c.DaysSinceRun < 150 && c.CareerWins.Today > 2; },
    FirstRun([](const Ctx& c) { return PlacedInOpenAtTheWeights(c) || FanciedWithOpenForm(c); }),
    Times([](const Ctx& c) { return PlacedInOpenAtTheWeights(c) ? 1.5 : 1.2; })};

// Placed in a graded race as one of the two favourites, and ridden by a leading jockey.
inline constexpr Rule kFanciedGradedPlacing{
    [](const Ctx& c) { return c.DaysSinceRun < 50 && c.JockeyTier[0] <= 3 && InRange(c.RunFinish[0], 1, 5); },
    FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] > 4 && c.RunSameSurface[c.Run] &&
                                       InRange(c.RunFinish[c.Run], 1, 3) && InRange(c.RunNinki[c.Run], 1, 2) &&
                                       c.Kind[c.Run] > kTwoYearOlds; }),
    Times(1.7)};
// clang-format on

}  // namespace class3
}  // namespace sorvan::yosou
