// Newcomer and maiden races: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kMaidenA;
extern const Scoring kMaidenB;

namespace maiden {

// Three runs are enough once there is a figure, and two after two heavy defeats unless the rider is a good one.
inline bool HasSeenEnough(const Ctx& c) {
    const bool beaten_twice = AllOfLatest(2, [&](int r) { return c.RunTimeDiff[r] >= 10 && c.RunFinish[r] > 5; });
    return (c.Run >= 3 && c.WorkFigure != 0) || (c.Run >= 2 && c.JockeyTier[0] > 5 && beaten_twice);
}

inline bool IsAtFarDistance(const Ctx& c) {
    return c.KindToday != kTwoYearOlds && std::abs(c.RunDistDiff[c.Run]) >= 1000;
}

}  // namespace maiden
}  // namespace sorvan::yosou
