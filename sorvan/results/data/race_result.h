// A race with its runners, as the result displays take it from the store.
#pragma once

#include <vector>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

inline constexpr int kMaxResultRunners = 28;

struct RaceResult {
    Text ResultRace;  // with the payouts behind it
    Lines ResultUma;  // slot i holds horse number i + 1, or nothing when that line is missing

    RaceLine Race() const { return RaceLine(ResultRace); }
    // A slot that doesn't exist reads as empty.
    RunnerLine Runner(int slot) const;
    // Each followed by "*".
    Text HorseIds() const;
};

// By the data kind.
bool IsLocalOrOverseas(RecordLine race);
bool HasResult(RecordLine race);

struct FoundRace {
    Text Line;
    Text Refusal;  // why there is no result to show; empty when there is one
};
FoundRace FindResultRace(const DataStore& store, TextView race_key);

// Has a slot for every runner that the race line counts, even when the store has none of them.
RaceResult LoadRaceResult(const DataStore& store, TextView race_line);

// The slots by place, then those without one, ties by horse number. A missing line takes the row of a missing place.
std::vector<int> FinishOrder(const Lines& runners);

// The title of the result window.
Text GetResultCaption(RaceLine race);
// Whether the race is one of those that have a video or a replay.
bool HasReplay(RaceLine race);

}  // namespace sorvan
