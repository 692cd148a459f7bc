// The track variants and pace entries of finished race days.
#pragma once

#include "sorvan/store/time_files.h"

namespace sorvan {

// The race-day files that a year's folder holds. A month's days are looked for among them rather than opened one by
// one, as most days have no races.
class RaceDayFiles {
public:
    RaceDayFiles(const DataStore& store, TextView year);
    bool Has(const Path& file) const;

private:
    std::vector<Path::string_type>
        names_;  // in capitals, as a name may be written otherwise where names ignore case; sorted
};

// `month_key` is yyyymm and a course code, of the year of `days`. Returns the year's `entries` with those of that
// month's days added.
[[nodiscard]] TimeEntries MakeBabaHosei(const DataStore& store, TextView month_key, TimeEntries entries,
                                        const RaceDayFiles& days);

}  // namespace sorvan
