// Runs a program with a library preloaded that stops it dead at its k-th call that changes a file
// (tests/support/stop_at_call.cpp), as a kill or a machine that stops would.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace sorvan {

// What a stopped program ends with.
inline constexpr int kStoppedCode = 86;

// The address checker's library must be loaded before any other, so none can be preloaded before it.
inline constexpr bool kCanPreload =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

// Runs `program` with `arguments`, stopped at call `stop_at` unless it is 0; `log`, unless empty, gets a line for each
// such call: its number, what it is and the file that it names. Returns the exit code, or -1 when the program could
// not be started or did not exit. Its errors go nowhere.
int RunStopped(const Path& program, const std::vector<std::string>& arguments, long stop_at, const Path& log = {});

// The calls of a whole run that a log holds.
long CountCalls(const Path& log);

}  // namespace sorvan
