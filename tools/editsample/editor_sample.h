// The sample race of the layout editor's display check, taken from a store: the text lines of the race and the
// race-card file that holds only that race.
#pragma once

#include "sorvan/store/data_store.h"

namespace sorvan {

struct EditorSample {
    Lines RaceLines;  // the race line, two course records, the runner lines, a horse line for each
    std::string CardFile;
};

// The race with the most runners between the two days (yyyymmdd), the latest of them where they tie. Throws
// std::runtime_error when the store has none, and FileError when a file can't be used.
EditorSample MakeEditorSample(const DataStore& store, TextView first_day, TextView last_day);

// Writes the pair as the editor reads it from its Data folder.
void SaveEditorSample(const EditorSample& sample, const Path& editor_data_folder);

}  // namespace sorvan
