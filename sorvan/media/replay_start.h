// Hands a stored race to the replay program: writes its replay file and starts it beside this program.
#pragma once

#include "sorvan/windows/services.h"

namespace sorvan {

// The replay of a stored race. Tells the user why a race can't be replayed.
void PlayReplay(const Services& services, TextView race_key);

}  // namespace sorvan
