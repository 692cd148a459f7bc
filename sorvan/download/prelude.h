// The housekeeping with which every download begins.
#pragma once

#include "sorvan/download/download_status.h"
#include "sorvan/download/from_times.h"
#include "sorvan/state/options.h"

namespace sorvan {

// Copies the installed track and lap tables that the store and the user lack. A copy that fails is passed over; throws
// FileError when their folders can't be made.
void InstallDefaultTables(const Folders& roots);

// Removes old race-day files, installs the default tables that are missing, and repairs the schedule of 2007, for which
// it turns a from-time back. Throws FileError, but not for a deletion or a copy that fails.
void RunPrelude(const Folders& roots, const Options& settings, FromTimes& from_times, DownloadStatus& status);

}  // namespace sorvan
