// Which race-day data are worth fetching before a race is shown or printed.
#pragma once

#include "sorvan/state/navigator.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// The day's news unless the results are final, and the race's odds unless they are confirmed. Throws FileError.
RaceDayRequest GetRaceDayNeeds(const DataStore& store, const RaceCardRequest& race);

}  // namespace sorvan
