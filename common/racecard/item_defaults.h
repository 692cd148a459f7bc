// What a new layout item of each code starts with.
#pragma once

#include "common/racecard/cde_layout.h"

namespace sorvan {

// Sets the length and its bounds, turns on the code's usual switches and gives a marker its text.
void SetItemDefaults(CdeItemRecord& item, TextView code);

}  // namespace sorvan
