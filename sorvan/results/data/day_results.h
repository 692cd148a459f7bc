// The list of a meeting day: for each race a row of its own, and five with its first finishers and its payouts.
#pragma once

#include <vector>

#include "sorvan/results/data/choice.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace day_column {
enum : int {
    kName,
    kSex,
    kJockey,
    kTime,
    kNinki,
    kWinAndQuinella,
    kWide,
    kExactaAndTriples,
    kPlacePayout,
    kCorners,
    kCount
};
}

inline constexpr int kListedFinishers = 5;

struct DayResultRow {
    int Finisher = 0;  // from 1; 0 in the race's own row
    Lines Cells = Lines(day_column::kCount);
    Text RaceKey = {};  // of a race's own row, unless the race was cancelled
    Text Runner = {};   // the finisher's line; empty in a spare row
};

struct DayResults {
    std::vector<DayResultRow> Rows;
    Text Refusal;  // why there is nothing to list
};

// `kaisai_keys` holds the meetings of one date, 14 characters each. They come back in the order of their courses.
Choices ListMeetings(TextView kaisai_keys);
// Races without results, and those whose runners aren't all stored, are left out.
DayResults MakeDayResults(const DataStore& store, TextView kaisai_key);

}  // namespace sorvan
