// How fast one flat race was run, against the standard for its course, distance and class.
#pragma once

#include <span>

#include "common/records/race_line.h"

namespace sorvan {

// The winner beat the bound of its class, which only a fast track allows.
inline constexpr float kFastRace = 9999;
inline constexpr float kUnmeasuredRace = 999;

// Seconds per 1000 m, positive when faster than the standard; or one of the two values above. The winner's time is
// taken per 1000 m of the whole distance, or, as the prediction was tuned, of the distance cut to whole hundreds of
// metres, a 1150 m race's over 1100 m.
float CalcBabaSa(std::span<const TextView> runner_lines, RaceLine race, bool kyori_in_whole_hundreds = false);

}  // namespace sorvan
