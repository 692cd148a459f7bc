// Races for two- or three-year-olds above maiden level: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kYoungA;
extern const Scoring kYoungB;

namespace young {

// Graded races from August on and the classics, where weak form is punished hardest.
inline bool IsSelectiveRace(const Ctx& c) {
    return (c.GradeLevel > 4 && c.MonthToday > 7) || (c.GradeLevel == 6 && c.KindToday == kThreeYearOlds);
}

// Races in which the latest run may stand in for a figure that the pass did not find.
inline bool IsForgivingRace(const Ctx& c) {
    return c.GradeLevel < 5 || c.MonthToday < 8 || (c.GradeLevel == 6 && c.KindToday == kTwoYearOlds);
}

inline bool IsOutgrownMaidenRun(const Ctx& c) {
    return c.GradeLevel > 4 && c.RunClassLevel[0] != 0 && c.RunClassLevel[c.Run] == 0 && c.CareerWinRate.All != 100;
}

inline bool IsAtFarDistance(const Ctx& c) {
    return c.KindToday != kTwoYearOlds &&
           ((c.Dist[c.Run] == 1000 && c.DistToday > 1200) || std::abs(c.RunDistDiff[c.Run]) >= 800);
}

inline bool DropsToClass1AfterWorseFinish(const Ctx& c) {
    return c.KindToday == kThreeYearOlds && c.ClassLevel == 1 && c.RunClassLevel[0] > c.ClassLevel &&
           c.RunFinish[1] < c.RunFinish[0];
}

// What the margin of a latest run in a lower class takes off the figure; a winning margin is negative and so adds.
inline double MarginAllowance(const Ctx& c) {
    if (c.RunClassLevel[0] >= c.ClassLevel || !c.RunSameSurface[0]) return 0;
    const int margin = c.RunTimeDiff[0];
    if (c.JockeyTier[0] <= 3 && c.CondCode[0] == kNewcomerRace && InRange(c.RunNinki[0], 1, 3)) {
        const bool brilliant_debut = margin < -4 && c.Figure[0] >= c.ParFigure && c.CareerStarts.All == 1 &&
                                     c.Figure[0] >= c.FieldTopFigure - 10;
        return brilliant_debut ? 2 * margin : margin;
    }
    if (c.CondCode[0] == kNewcomerRace && margin < -9) return margin * 0.5;
    if (c.RunClassLevel[0] == 0 && margin < -9 && c.RunDistDiff[0] == 0 && c.Figure[0] >= c.ParFigure)
        return margin * 0.3;
    return 0;
}

// clang-format off
inline constexpr Condition kStops[] = {
    [](const Ctx& c) { return c.RunGradeLevel[c.Run] == c.GradeLevel && c.RunSameSurface[c.Run] &&
                              c.RunFinish[c.Run] > 9 && c.RunTimeDiff[c.Run] > 9; },
    [](const Ctx& c) { return c.GradeToday == 'A' && c.RunSameSurface[c.Run] && c.RunTimeDiff[c.Run] > 9 &&
                              c.RunFinish[c.Run] > 5; },
    [](const Ctx& c) { return c.RunGradeLevel[c.Run] == c.GradeLevel && c.RunFinish[c.Run] > 7 &&
                              c.RunNinki[c.Run] > 7 && c.RunTimeDiff[c.Run] > 9 && c.RunSameSurface[c.Run] &&
                              c.RunDistDiff[c.Run] == 0; },
    [](const Ctx& c) { return c.ClassLevel < 4 && c.RunClassLevel[c.Run] == c.ClassLevel && c.RunFinish[c.Run] > 9 &&
                              c.RunNinki[c.Run] > 3 && c.RunTimeDiff[c.Run] > 19; },
};

// Placed in a graded race over this trip, and now in class 1.
inline constexpr Rule kGradedPlacingBonus{
    [](const Ctx& c) { return c.ClassLevel == 1 && c.DaysSinceRun < 90; },
    FirstRun([](const Ctx& c) { return c.RunGradeLevel[c.Run] > 4 && c.RunSameSurface[c.Run] &&
                                       c.RunDistDiff[c.Run] == 0 && InRange(c.RunFinish[c.Run], 1, 3) &&
                                       c.Figure[c.Run] >= c.ParFigure + 5; }),
    Times(1.1)};

// Up from maiden level without ever closing in under 36 seconds on turf.
inline constexpr Rule kNoTurnOfFootOnTurf{
    [](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.RunClassLevel[0] == 0 && c.CareerStarts.Turf > 0 &&
                              c.DistToday > 1599 &&
                              !AnyOfLatest(kRuns, [&](int r) {
                                  return c.RunSurface[r] == Surface::Turf && InRange(c.Last3F[r], 300, 359);
                              }); }, Times(0.9)};

// First or second in a recent grade 1 race, as the market expected.
inline constexpr Rule kFanciedGrade1Form{
    Always,
    FirstRun([](const Ctx& c) { return c.GradeCode[c.Run] == 'A' && c.RunSameSurface[c.Run] &&
                                       c.Figure[c.Run] >= c.ParFigure &&
                                       ((c.RunFinish[c.Run] == 1 && InRange(c.RunNinki[c.Run], 1, 5)) ||
                                        (c.RunFinish[c.Run] == 2 && InRange(c.RunNinki[c.Run], 1, 2))); })
        .While([](const Ctx& c) { return c.Run < 3 && c.RunTimeDiff[c.Run] < 10; }),
    Times(1.5)};

// Never out of the first two, and has closed in under 34 seconds.
inline constexpr Rule kFastClosingMaidenWinner{
    [](const Ctx& c) { return c.RaceSurface == Surface::Turf && c.ClassLevel == 1 && c.RunClassLevel[0] == 0 &&
                              c.DaysSinceRun < 50 && c.CareerTop2Rate.All == 100 && c.Figure[0] >= c.ParFigure - 5 &&
                              c.JockeyTier[0] <= 5 &&
                              AnyOfLatest(kRuns, [&](int r) {
                                  return c.Course[r] != kNiigata && InRange(c.Last3F[r], 300, 339);
                              }); }, SetTo(100)};

// A winner that was never out of the first two is worth its figure.
inline constexpr Rule kConsistentWinnerKeepsFigure{
    [](const Ctx& c) { return c.ClassLevel == 1 && c.DaysSinceRun < 50 && c.CareerTop2Rate.All == 100 &&
                              c.CareerTop2Rate.Today == 100 && c.RunFinish[0] == 1; },
    FirstRun([](const Ctx& c) { return c.Figure[c.Run] > c.Score && c.RunCourseClass[c.Run] >= c.RaceCourseClass &&
                                       c.RunSameSurface[c.Run] && c.Figure[c.Run] >= c.ParFigure &&
                                       c.RunNearDist[c.Run]; }),
    SetTo([](const Ctx& c) { return c.Figure[c.Run]; })};
// clang-format on

}  // namespace young
}  // namespace sorvan::yosou
