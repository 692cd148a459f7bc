// Loading the shared state at start, and saving it at the end.
#pragma once

#include "sorvan/state/app_state.h"

namespace sorvan {

// Chooses the user and reads their files over the defaults. `work_area` is where the main window goes unless its
// place is remembered. Returns the messages about damaged files.
Lines LoadSetting(AppState& state, const Bounds& work_area);
// Saves every file that it can, then throws FileError for the first that failed, with no grid widths left of another
// grid size.
void SaveSetting(const AppState& state);
// Widths that were remembered under another grid size would not fit.
void DropGridWidthsIfSizeChanged(const AppState& state);
// Removes the files of window places and column widths, where the user has switched those off.
void DropWhatIsNoLongerRemembered(const AppState& state);

// Reads the watch groups or, at the first start, writes the default ones. Returns messages like LoadSetting.
Lines LoadGroupes(AppState& state);
void SaveGroupesIfChanged(const AppState& state);

// The decimal text of the lowest byte.
Text ByteToStr(int value);

}  // namespace sorvan
