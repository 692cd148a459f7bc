// What the merges leave for the steps after the download. It lies in files that are committed with the records and
// removed only when their step is done, so no interruption can lose it.
#pragma once

#include "sorvan/store/store_paths.h"

namespace sorvan {

// Track variants are computed from this year on.
inline constexpr int kFirstVariantYear = 2007;

// A file that holds one CellList.
struct PendingList {
    Path File;
    int CellWidth;
};

// "*", year, month and course, whose track variants are to be computed.
inline PendingList PendingTrackMonths(const Folders& roots) {
    return {StorePaths(roots).PendingMonths(), 9};
}

// Runners that are to leave their runner index, as RunnerRemovalEntry gives them.
inline PendingList PendingRunnerRemovals(const Folders& roots) {
    return {StorePaths(roots).RunnerWorkFolder() / "Removals.dat", 22};
}

// The ids of the favourite horses whose records arrived, each with a "*".
inline PendingList PendingFavourites(const Folders& roots) {
    return {StorePaths(roots).RunnerWorkFolder() / "Favourites.dat", kUmaKeyLength + 1};
}

// The records that concern watched horses, one a line.
inline Path PendingWatchedRecords(const Folders& roots) {
    return StorePaths(roots).RunnerWorkFolder() / "Watched.dat";
}

// Exists from the start of a set-up until a download has completed it.
inline Path PendingSetup(const Folders& roots) {
    return StorePaths(roots).RunnerWorkFolder() / "Setup.pending";
}

// These throw FileError.
Lines ReadPendingCells(const PendingList& list);
void AddPendingCells(const PendingList& list, const Lines& cells);
// Work that stayed on the list would be done again later, and could then undo something newer.
void RemovePendingFile(const Path& file);

}  // namespace sorvan
