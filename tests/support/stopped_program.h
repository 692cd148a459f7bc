// Runs a program with a library preloaded that stops it dead at its k-th call that changes a file
// (tests/support/stop_at_call.cpp), as a kill or a machine that stops would, or that makes that call fail.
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

// The same with a library preloaded that makes call `fail_at` fail with `error` (an errno) and lets the program go on
// (tests/support/fail_at_call.cpp), as a full disk or a failing one would. The calls are numbered as RunStopped's
// log numbers them. What the program writes to its standard error goes to `errors`, unless it is empty. A `lasting`
// fault makes every call from `fail_at` on fail, as a disk that stays full or a folder left read-only would.
int RunFailing(const Path& program, const std::vector<std::string>& arguments, long fail_at, int error,
               const Path& errors = {}, bool lasting = false);

// The calls of a whole run that a log holds.
long CountCalls(const Path& log);

// Runs `program` with `arguments` to its end, nothing stopped, with its calls logged in `log`, and gives how many calls
// that change a file it made; -1 when it did not end well.
long CallsOfAWholeRun(const Path& program, const std::vector<std::string>& arguments, const Path& log);

// A fault for RunFailing: at call `At`, with `Error`, and every call after it failing too where it is `Lasting`.
struct Fault {
    long At = 0;
    int Error = 0;
    bool Lasting = false;
};
// Each call of a run of `calls` failing alone, then each with every call after it failing too, with the errors of a
// full disk, a failing one, a read-only one and a folder that may not be written taken in turn.
std::vector<Fault> FaultsAtEveryCall(long calls);
// "failed at call 3 of 9 with 5 and on", to trace a case by.
std::string Describe(const Fault& fault, long calls);
inline int RunFailing(const Path& program, const std::vector<std::string>& arguments, const Fault& fault,
                      const Path& errors = {}) {
    return RunFailing(program, arguments, fault.At, fault.Error, errors, fault.Lasting);
}

}  // namespace sorvan
