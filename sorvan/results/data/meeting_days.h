// The list of the meeting analysis: the days of one course and year that have results, with the day's weather,
// going and the user's corrections.
#pragma once

#include "sorvan/results/data/track_corrections.h"

namespace sorvan {

namespace kaisai_column {
inline constexpr int kDate = 0;  // "_5月_3日": a day row has it, a separator row doesn't
inline constexpr int kKaisai = 1;
inline constexpr int kTenko = 2;
inline constexpr int kSiba = 3;
inline constexpr int kDirt = 4;
inline constexpr int kSibaHosei = 5;
inline constexpr int kDirtHosei = 6;
inline constexpr int kCount = 7;
}  // namespace kaisai_column

// The years of the schedule files, in the order of the listing.
Lines ListKaisaiYears(const DataStore& store);

struct MeetingDays {
    std::vector<Lines> Rows;  // the latest day first; an empty row between two meetings
    int SelectedRow = 0;      // from 0: the day of the race asked for, or else the first
};

// `jyou` is 1 to 10.
MeetingDays MakeMeetingDays(const DataStore& store, TextView year, int jyou, TextView link_race_key,
                            const TrackCorrections& corrections);

bool IsDayRow(const Lines& row);
// The day's month and day, mmdd, from its date cell; empty for a row that is no day.
Text MonthDayOf(const Lines& row);

}  // namespace sorvan
