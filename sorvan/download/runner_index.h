// The runner indexes, which list a year's runs of the horses of one birth year. Both steps can safely be repeated.
#pragma once

#include "common/records/runner_line.h"
#include "sorvan/download/cell_lists.h"
#include "sorvan/download/download_status.h"
#include "sorvan/state/folders.h"

namespace sorvan {

// Month and day, course, race number, horse id and "*": a run in the runner and ride indexes.
Text RunCell(RunnerLine runner);
inline constexpr BirthYearLines::Layout kRunCellLayout{.EntryWidth = 19, .BirthYear = {9, 4}};

// The year, then the run's cell without its "*".
Text RunnerRemovalEntry(RunnerLine runner);

// For the race-day download: puts runs on the list of pending removals, and out of the work files that an unfinished
// download may have left, from which they would come back. Throws FileError.
void NoteCancelledRunners(const Folders& roots, const Lines& removal_entries);
// Works off the pending removals; a run that isn't in its index is passed over. Throws FileError.
void RemoveRunnerIndex(const Folders& roots, DownloadStatus& status);

// A download that is still to be completed needs them again after its removals.
enum class WorkFiles { Delete, Keep };
// Adds the runs of the runner work files to the indexes. Throws FileError.
void BuildRunnerIndex(const Folders& roots, WorkFiles work_files, DownloadStatus& status);

}  // namespace sorvan
