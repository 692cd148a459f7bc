// Class 1 races for older horses: the two scorings, and the rules that they have in common.
#pragma once

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

extern const Scoring kClass1A;
extern const Scoring kClass1B;

namespace class1 {

// clang-format off
// Comes from below this class, and was tailed off in one of its runs.
inline constexpr Rule kTailedOffBelowThisClass{
    [](const Ctx& c) { return c.RunClassLevel[0] < 1; },
    FirstRun([](const Ctx& c) { return c.RunFinish[c.Run] > 9 && c.RunNinki[c.Run] > 5 && c.RunTimeDiff[c.Run] > 29; }),
    Times(0.9)};
// clang-format on

}  // namespace class1
}  // namespace sorvan::yosou
