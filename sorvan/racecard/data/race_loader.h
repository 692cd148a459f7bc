// Brings a race from the store into a race-card model. All of these throw FileError for a file that can't be used.
#pragma once

#include <optional>

#include "common/racecard/race_card_model.h"
#include "sorvan/state/app_state.h"
#include "sorvan/store/denma_builder.h"

namespace sorvan {

struct RaceLoad {
    std::optional<RaceCardModel> Model;
    // Why there is no model; to be shown as information. Empty too for a race that is cancelled or isn't stored.
    Text Message;
    bool Damaged = false;  // the race was not refused: its card file failed
};

enum class RaceSource { RaceDay, Registrations };

// Finds the race's lines, builds it into its day's race-card file unless it is there, loads it and marks the past runs
// that have a comment. What depends on the layout is left to ApplyLayoutToRace.
[[nodiscard]] RaceLoad LoadRace(const DataStore& store, const AppState& state, TextView race_key, RaceSource source,
                                const DenmaProgress& progress = {});

// Loads a race that MakeDenmaData has built, with what the race day has changed. A damaged race-card file is
// deleted, so that the next opening builds it anew.
[[nodiscard]] RaceLoad SetDenma(const DataStore& store, const Lines& race_data, const Lines& horse_lines);

// The race line as the race card shows it: with the post time and the course that the race day has changed, unless
// the results are in. For windows that take the race of the card from the store.
[[nodiscard]] Text RaceLineAsChanged(const DataStore& store, TextView race_line);

}  // namespace sorvan
