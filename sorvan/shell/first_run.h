// What is left of the installation for the program's first start.
#pragma once

#include "sorvan/state/folders.h"

namespace sorvan {

// If the installer's marker is there: puts the default tables in place, opens the manual and removes the marker.
void FinishInstallation(const Folders& roots);

}  // namespace sorvan
