// How fast one flat race was run, against the standard for its course, distance and class.
#pragma once

#include <span>

#include "common/records/race_line.h"

namespace sorvan {

// The winner beat the bound of its class, which only a fast track allows.
inline constexpr float kFastRace = 9999;
inline constexpr float kUnmeasuredRace = 999;

// Seconds per 1000 m, positive when faster than the standard; or one of the two values above.
float CalcBabaSa(std::span<const TextView> runner_lines, RaceLine race);

}  // namespace sorvan
