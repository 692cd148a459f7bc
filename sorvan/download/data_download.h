// The set-up and regular download: fetches what is new through JV-Link and brings the store up to date.
#pragma once

#include "platform/http/http_get.h"
#include "sorvan/download/download_progress.h"
#include "sorvan/download/jvlink_connection.h"
#include "sorvan/state/app_state.h"

namespace sorvan {

struct DownloadRequest {
    bool IsSetup = false;    // asked for by the settings window's set-up page
    bool WholeFeed = false;  // a first set-up takes all there is, not the last KakoDataMonths
    HttpGetter Http{};       // for the version check, which is left out without it
    // For the files being merged. A quarter as much again awaits a commit, and so may what the files leave unused.
    std::size_t HeldBytes = 64 << 20;
    // Data specs that are read within this time share one commit, as they change many of the same files.
    std::chrono::seconds CommitInterval{10};
};

enum class DownloadOutcome {
    NoDiskSpace,  // nothing was touched
    NothingNew,
    Complete,
    Stopped,     // cancelled, or ended by JV-Link or a broken index
    Failed,      // a file couldn't be read or written
    StoreInUse,  // another program was writing the store; nothing was touched
};

struct DownloadResult {
    DownloadOutcome Outcome = DownloadOutcome::Failed;
    // The races of today or later whose race cards arrived. When there are some, the completion message is left to the
    // caller, who builds those cards first.
    Lines MakeDenmaKeys;
    Lines DeregisteredHorses;           // their records, up to 1000; none from a set-up
    bool SetupDone = false;             // a set-up was completed
    bool Cancelled = false;             // the user stopped it
    bool WatchedHorsesChanged = false;  // lights the watched-horse button and reloads that window

    bool Succeeded() const { return Outcome == DownloadOutcome::Complete || Outcome == DownloadOutcome::NothingNew; }
};

// JV-Link has been initialised. Tells the user of every error itself, and holds `state.Busy` meanwhile.
// However it ends, even when the process is killed, the next download leaves the store as if nothing had happened.
DownloadResult DataDownload(AppState& state, JVLinkConnection& connection, DownloadProgress& progress,
                            const DownloadRequest& request = {});

}  // namespace sorvan
