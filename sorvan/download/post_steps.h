// What follows the reading: the derived files are brought in line with the records. Each step works off its pending
// work, whichever download left it, and can safely be repeated.
#pragma once

#include "sorvan/download/download_status.h"
#include "sorvan/state/app_state.h"

namespace sorvan {

// How far the download got. The data spec of the races brings their payouts.
enum class Reading { AbortedBeforeRaces, AbortedAfterRaces, Complete };

// Sets `watched_horses_changed` as soon as that is so, since a later step may throw FileError.
void RunPostSteps(const AppState& state, Reading reading, DownloadStatus& status, bool& watched_horses_changed);

}  // namespace sorvan
