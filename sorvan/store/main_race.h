// Which race stands for a meeting day in the schedule.
#pragma once

#include "common/records/race_line.h"
#include "sorvan/store/nittei_line.h"

namespace sorvan {

Text MakeNitteiLine(RaceLine race);

// A jump race does only as the eleventh.
bool MayStandForDay(RaceLine race);
// Whether such a race ranks above the one that the day shows.
bool TakesTheDay(RaceLine race, NitteiLine shown);

}  // namespace sorvan
