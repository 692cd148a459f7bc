// The track variants and pace entries of finished race days.
#pragma once

#include "sorvan/store/time_files.h"

namespace sorvan {

// `month_key` is yyyymm and a course code. Returns the year's `entries` with those of that month's days added.
[[nodiscard]] TimeEntries MakeBabaHosei(const DataStore& store, TextView month_key, TimeEntries entries);

}  // namespace sorvan
