// The three races that play when there is no replay file.
#pragma once

#include <array>

#include "platform/text.h"

namespace ravelo {

// A demo race draws the field of its race line's count at random from this many runners.
inline constexpr int kDemoRunners = 18;

struct DemoRace {
    sorvan::Text RaceLine;
    // The runner line of a simulation without its first three characters (horse number and frame).
    std::array<sorvan::Text, kDemoRunners> Runners;
};

inline constexpr const char* kDemoProducer = "Ravelo.exe デモレース  Ver1.02a  ";
// Horse number and frame of slots 1 to 18.
inline constexpr const char* kDemoHeads = "011021032042053063074084095105116126137147157168178188";

const std::array<DemoRace, 3>& DemoRaces();

}  // namespace ravelo
