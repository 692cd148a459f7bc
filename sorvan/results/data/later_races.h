// How a runner fared in its races after a given one.
#pragma once

#include <vector>

#include "sorvan/results/data/race_result.h"

namespace sorvan {

struct LaterRace {
    Text RaceKey;
    Text Caption;   // the trend in class, the date, the race and the outcome
    int Place = 0;  // 0 when something irregular happened
};

// The first `limit` finished races from the day after `race` on, oldest first.
std::vector<LaterRace> ListLaterRaces(const DataStore& store, RaceLine race, TextView uma_key, int limit);
// `index` counts from 0, the next race.
Text GetLaterRaceHeading(int index);

}  // namespace sorvan
