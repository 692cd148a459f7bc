// The printing program's start: one instance a user, which the main program brings forward with a new list.
#pragma once

#include <functional>

#include "sorvanprint/main_form.h"

namespace sorvanprint {

// The name of the lock, and of the channel through which the main program calls.
inline constexpr char kPrintProgramName[] = "Quillet_Print";

// Returns the exit code: -1 for a second start. `before_start` sees the window before it is shown.
int RunSorvanPrint(int& argc, char** argv, const Path& program_folder, const PrintTarget& target = {},
                   const std::function<void(TMainForm&)>& before_start = {});

}  // namespace sorvanprint
