// Starts the replay program beside this one with a replay file of its own.
#pragma once

#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

// The replay program's file in the program folder.
Path RaveloProgram(const Path& program_folder);

// Says so and returns false when the replay program isn't installed.
bool RaveloInstalled(const Path& program_folder);

// Says so and does nothing more when the replay program isn't installed, and says so when it could not be started.
void StartRavelo(const Path& program_folder, const Lines& replay_file);

}  // namespace sorvan
