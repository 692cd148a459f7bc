// The race-day download: results, payouts, odds, body weights and changes as they are announced.
#pragma once

#include "sorvan/download/data_download.h"
#include "sorvan/state/navigator.h"

namespace sorvan {

struct SokuhouResult {
    DownloadOutcome Outcome = DownloadOutcome::Failed;
    bool Changed = false;  // change information arrived
};

// JV-Link has been initialised, and the busy flags are the caller's. Tells the user of every error itself, and leaves
// the keys of cancelled races in `state.SokuhouRaceKeys`.
SokuhouResult SokuhouDownload(AppState& state, JVLinkConnection& connection, DownloadProgress& progress,
                              const RaceDayRequest& request);

}  // namespace sorvan
