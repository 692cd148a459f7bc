// What can't be known when the race cards come out: the weather, and all that goes wrong.
#pragma once

#include "tools/jvsample/world.h"

namespace sorvan::sample {

// When the morning's changes are announced, and when the weather turns.
inline constexpr int kMorningNews = Clock(8, 30);
inline constexpr int kWeatherTurn = Clock(11, 45);

struct DayWeather {
    Weather Morning;
    Weather Afternoon;
};

DayWeather WeatherOf(std::uint64_t seed, const Meeting& meeting);

// Draws the race's incidents and carries out those that come before the start.
void DrawIncidents(World& world, Race& race);

// When the public learns that a runner won't start.
Moment WithdrawalTime(const Race& race, const Runner& runner);

}  // namespace sorvan::sample
