// Loaded into a program through LD_PRELOAD, it stops the program dead at its k-th call that changes a file, as a kill
// or a machine that stops would: before the call, with no destructor, no flush and no cleanup run.
//
//   SORVAN_STOP_AT=k        the call to stop at, counting from 1; none stops without it
//   SORVAN_CALL_COUNT=FILE  where the count of such calls is written when the program ends by itself
//   SORVAN_CALL_LOG=FILE    a line for each such call before the one stopped at: its number, what it is and the file it
//                           names, where it names one
//
// A stopped program ends with kStoppedCode. Every other call is passed on as it is.
#include "tests/support/counted_calls.h"

namespace {

constexpr int kStoppedCode = 86;

long StopAt() {
    static const long at = [] {
        const char* value = std::getenv("SORVAN_STOP_AT");
        return value != nullptr ? std::atol(value) : 0L;
    }();
    return at;
}

int ErrorAt(long count) {
    if (count == StopAt()) _exit(kStoppedCode);
    return 0;
}

bool CountsStandardStreams() {
    return true;
}

// Written where the program ends by itself.
struct CountReport {
    ~CountReport() {
        const char* file = std::getenv("SORVAN_CALL_COUNT");
        if (file == nullptr) return;
        const int descriptor = Next<int (*)(const char*, int, ...)>("open")(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (descriptor < 0) return;
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%ld\n", calls.load());
        if (Next<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, text, length) != length) std::abort();
        close(descriptor);
    }
} report;

}  // namespace
