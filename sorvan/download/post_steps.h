// What follows the reading: the derived files are brought in line with the records. Each step works off its pending
// work, whichever download left it, and can safely be repeated.
#pragma once

#include "sorvan/download/download_status.h"
#include "sorvan/state/app_state.h"

namespace sorvan {

// After a download that failed or was killed: lets every lookup find the records that it had committed, so that nothing
// is derived from half of them. The next download does the rest. Throws FileError.
void SettleInterruptedDownload(const Folders& roots);

// How far the download got. The data spec of the races brings their payouts.
enum class Reading { AbortedBeforeRaces, AbortedAfterRaces, Complete };

// Sets `watched_horses_changed` as soon as that is so, since a later step may throw FileError.
void RunPostSteps(const AppState& state, Reading reading, DownloadStatus& status, bool& watched_horses_changed);

}  // namespace sorvan
