// Hands a race to the replay program: writes its replay file and starts it beside this program.
#pragma once

#include "sorvan/windows/services.h"

namespace sorvan {

// The replay program's file in the program folder.
Path RaveloProgram(const Path& program_folder);

// Says so and does nothing more when the replay program isn't installed. A failed start is not reported.
void StartRavelo(const Path& program_folder, const Lines& replay_file);

// The replay of a stored race. Tells the user why a race can't be replayed.
void PlayReplay(const Services& services, TextView race_key);

}  // namespace sorvan
