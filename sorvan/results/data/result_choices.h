// What the pickers of the result window offer: the meeting days around a race, and the races of one of them.
#pragma once

#include "sorvan/results/data/choice.h"
#include "sorvan/results/data/race_result.h"

namespace sorvan {

// The key of the race's day among those of ListResultDays: the date, and the course or "00".
Text GetResultDayKey(RaceLine race);
// Those with results within two days of the race, in its year. A race outside the JRA has only its own day.
Choices ListResultDays(const DataStore& store, RaceLine race);
// Those with results; their keys are race keys.
Choices ListResultRaces(const DataStore& store, TextView day_key);

}  // namespace sorvan
