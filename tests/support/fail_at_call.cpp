// Loaded into a program through LD_PRELOAD, it makes the program's k-th call that changes a file fail, as a full disk,
// a failing disk or a folder made read-only would, and lets the program go on.
//
//   SORVAN_FAIL_AT=k        the first call that fails, counting from 1; none fails without it
//   SORVAN_FAIL_ERRNO=e     the error that it fails with (ENOSPC unless given)
//   SORVAN_FAIL_COUNT=n     how many calls fail from the k-th on (1 unless given); 0 for all, as on a full disk
//   SORVAN_CALL_LOG=FILE    a line for each such call: its number, what it is and the file it names, if any
//
// The calls are counted as the library that stops a program counts them (stop_at_call.cpp), so that the numbers of
// one's log name the same calls for the other, but for writes to the standard output and error, which this one passes
// uncounted even where they go to a file.
#include "tests/support/counted_calls.h"

namespace {

long Setting(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atol(value) : otherwise;
}

long FailAt() {
    static const long at = Setting("SORVAN_FAIL_AT", 0);
    return at;
}

bool IsFailing(long count) {
    static const long last = [] {
        const long failing = Setting("SORVAN_FAIL_COUNT", 1);
        return failing > 0 ? FailAt() + failing - 1 : -1;
    }();
    return FailAt() > 0 && count >= FailAt() && (last < 0 || count <= last);
}

int ErrorAt(long count) {
    static const int error = static_cast<int>(Setting("SORVAN_FAIL_ERRNO", ENOSPC));
    return IsFailing(count) ? error : 0;
}

// The program's own output and errors, which a test may keep in files, pass uncounted: what it says of a fault must
// reach the test.
bool CountsStandardStreams() {
    return false;
}

}  // namespace
