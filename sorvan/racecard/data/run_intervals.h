// The rests between a runner's races, and whether its jockey has changed since the last one.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

// Sets RaceKankaku, KankakuWeeks, KankakuMonths, KyuuyouAke, Norikae and each past run's KankakuDays.
void SetRunIntervals(CardRunner& runner, TextView race_date);

}  // namespace sorvan
