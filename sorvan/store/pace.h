// How a race's first half compares with its second, from its lap times. All times are in tenths of a second.
#pragma once

#include <span>

#include "common/records/race_line.h"

namespace sorvan {

struct RaceHalves {
    int Zenhan = 0;
    int Kouhan = 0;
    bool operator==(const RaceHalves&) const = default;
};

// Both 0 for a distance that has no rule.
RaceHalves CalcZenhanKouhan(RaceLine race);
// What a PaceEntry views. The stored ones come from GetPace.
Text MakePace(std::span<const TextView> runner_lines, RaceLine race);
// The sum of the early laps of a text of three-digit laps.
int GetZenhanTime(TextView laps, int kyori);
// The same of laps already read, in tenths; those beyond the last count as 0.
int GetZenhanTime(std::span<const int> laps, int kyori);

// The lap of three digits at `position` as Number reads it, without its call for the usual three digits alone.
inline int LapAt(TextView laps, int position) {
    const char a = laps.At(position);
    const char b = laps.At(position + 1);
    const char c = laps.At(position + 2);
    if (IsDigit(a) && IsDigit(b) && IsDigit(c)) return (a - '0') * 100 + (b - '0') * 10 + (c - '0');
    return laps.Number(position, 3);
}

}  // namespace sorvan
