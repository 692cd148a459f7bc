// How fast a race's laps were, against what a race of its course, distance and class is expected to show.
#pragma once

#include <optional>

#include "common/records/race_line.h"

namespace sorvan {

// Both on one scale: ten times the mean lap plus ten times the mean of the fastest laps, in tenths of a second.
// The higher, the slower.
struct LapLevel {
    int Base = 0;   // expected of the race's kind; 0 when the table has none
    int Level = 0;  // the race's own; 0 when it can't be worked out
    bool operator==(const LapLevel&) const = default;
};

LapLevel GetLapLevel(RaceLine race);
// The same, for a caller that knows the race's lap class already.
LapLevel GetLapLevel(RaceLine race, std::optional<int> lap_class);

// The table's entry, 0 where it has none. `inner` tells the inner turf course at Kyoto.
int GetBaseLapLevel(int jyou_code, bool turf, bool inner, int kyori, int lap_class);

}  // namespace sorvan
