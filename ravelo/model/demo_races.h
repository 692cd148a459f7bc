// The three races that play when there is no replay file.
#pragma once

#include <array>

#include "platform/text.h"

namespace ravelo {

struct DemoRace {
    sorvan::Text RaceLine;
    // The runner line of a simulation without its first three characters (horse number and frame).
    std::array<sorvan::Text, 18> Runners;
};

inline constexpr const char* kDemoProducer = "Ravelo.exe デモレース  Ver1.02a  ";
// Horse number and frame of slots 1 to 18.
inline constexpr const char* kDemoHeads = "011021032042053063074084095105116126137147157168178188";

const std::array<DemoRace, 3>& DemoRaces();

}  // namespace ravelo
