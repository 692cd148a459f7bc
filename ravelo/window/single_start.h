// The rule that one replay program runs at a time.
#pragma once

#include "platform/process.h"

namespace ravelo {

inline constexpr const char* kInstanceName = "Vek_Ravelo";

// True when `instance` is held. Otherwise the user is told that a replay program runs already.
bool IsTheOnlyStart(const sorvan::SingleInstance& instance);

}  // namespace ravelo
