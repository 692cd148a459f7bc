// The file in the user's folder that keeps a race's colouring mode and picks.
#pragma once

#include "common/racecard/irowake.h"
#include "sorvan/state/app_state.h"

namespace sorvan {

// What was saved for the race or else the user's default mode, with the marks worked out. Marks saved for the
// registrations don't fit the final field, and are passed over. Throws FileError.
Irowake LoadIrowake(const AppState& state, const RaceCardModel& model);
// The user's default mode with its marks worked out, as for a race without a saved colouring.
Irowake DefaultIrowake(const AppState& state, const RaceCardModel& model);
// Without colouring the file is removed. Throws FileError.
void SaveIrowake(const Folders& roots, const RaceCardModel& model, const Irowake& coloring);

}  // namespace sorvan
