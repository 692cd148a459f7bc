// Which days and races the main window's race-day downloads ask for, as the schedule and the stored races say.
#pragma once

#include <optional>

#include "platform/clock.h"
#include "sorvan/state/navigator.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// The dates and courses of the JRA's meetings, newest first: next year's of the coming few days, then this year's and
// last year's. Empty without a schedule file of this or last year.
std::optional<Lines> ListLatestMeetings(const DataStore& store, LocalTime now);

// For the command: the last meeting days, and those of their races whose odds can still change. Empty when there is
// nothing to fetch.
std::optional<RaceDayRequest> GetSokuhouNeeds(const DataStore& store, const Lines& meetings, LocalTime now);

// For the automatic download, and only on a meeting day: the recent and coming days that await final results.
Lines GetUnfinishedDates(const DataStore& store, const Lines& meetings, TextView today);

}  // namespace sorvan
