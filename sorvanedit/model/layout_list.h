// The list of layouts in the editor's Data folder, CDEList.dat, that the race card offers in this order.
#pragma once

#include "platform/files.h"

namespace sorvanedit {

inline constexpr int kInstalledLayouts = 8;  // the first entries, which can't be deleted

// The names without ".cde", of the listed files that exist.
sorvan::Lines ListLayouts(const sorvan::Path& data_folder);
// Adds a layout at the end unless it is listed already.
void RegisterLayout(const sorvan::Path& data_folder, sorvan::TextView name);

}  // namespace sorvanedit
