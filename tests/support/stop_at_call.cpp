// Loaded into a program through LD_PRELOAD, it stops the program dead at its k-th call that changes a file, as a kill
// or a machine that stops would: before the call, with no destructor, no flush and no cleanup run.
//
//   SORVAN_STOP_AT=k        the call to stop at, counting from 1; none stops without it
//   SORVAN_CALL_COUNT=FILE  where the count of such calls is written when the program ends by itself
//   SORVAN_CALL_LOG=FILE    a line for each such call: its number, what it is and the file it names, where it names one
//
// A stopped program ends with kStoppedCode. Counted: opens that may write or create, writes to regular files, renames,
// removals, new folders, truncations, links and syncs. Reads and writes to pipes and terminals pass uncounted.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kStoppedCode = 86;

std::atomic<long> calls{0};

long StopAt() {
    static const long at = [] {
        const char* value = std::getenv("SORVAN_STOP_AT");
        return value != nullptr ? std::atol(value) : 0L;
    }();
    return at;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int LogFile() {
    static const int descriptor = [] {
        const char* file = std::getenv("SORVAN_CALL_LOG");
        return file != nullptr ? Next<int (*)(const char*, int, ...)>("open")(
                                     file, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)
                               : -1;
    }();
    return descriptor;
}

void Count(const char* call, const char* file = "") {
    const long count = calls.fetch_add(1) + 1;
    if (count == StopAt()) _exit(kStoppedCode);
    if (LogFile() < 0) return;
    char line[4200];
    const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", count, call, file);
    if (length > 0 && length < static_cast<int>(sizeof line))
        Next<ssize_t (*)(int, const void*, size_t)>("write")(LogFile(), line, static_cast<size_t>(length));
}

bool IsRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

bool MayChange(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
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

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

#define SORVAN_OPEN(name)                                                      \
    extern "C" int name(const char* file, int flags, ...) {                    \
        va_list arguments;                                                     \
        va_start(arguments, flags);                                            \
        const mode_t mode = ModeOf(flags, arguments);                          \
        va_end(arguments);                                                     \
        if (MayChange(flags)) Count(#name, file);                              \
        return Next<int (*)(const char*, int, ...)>(#name)(file, flags, mode); \
    }
#define SORVAN_OPENAT(name)                                                                 \
    extern "C" int name(int folder, const char* file, int flags, ...) {                     \
        va_list arguments;                                                                  \
        va_start(arguments, flags);                                                         \
        const mode_t mode = ModeOf(flags, arguments);                                       \
        va_end(arguments);                                                                  \
        if (MayChange(flags)) Count(#name, file);                                           \
        return Next<int (*)(int, const char*, int, ...)>(#name)(folder, file, flags, mode); \
    }
// Calls that always change something: counted, then passed on as they are.
#define SORVAN_COUNTED(result, name, parameters, arguments, named) \
    extern "C" result name parameters {                            \
        Count(#name, named);                                       \
        return Next<result(*) parameters>(#name) arguments;        \
    }

SORVAN_OPEN(open)
SORVAN_OPEN(open64)
SORVAN_OPENAT(openat)
SORVAN_OPENAT(openat64)

extern "C" ssize_t write(int descriptor, const void* buffer, size_t size) {
    if (IsRegularFile(descriptor)) Count("write");
    return Next<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, buffer, size);
}
extern "C" ssize_t pwrite64(int descriptor, const void* buffer, size_t size, off64_t offset) {
    if (IsRegularFile(descriptor)) Count("write");
    return Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(descriptor, buffer, size, offset);
}
extern "C" ssize_t pwrite(int descriptor, const void* buffer, size_t size, off_t offset) {
    if (IsRegularFile(descriptor)) Count("write");
    return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(descriptor, buffer, size, offset);
}
extern "C" ssize_t writev(int descriptor, const struct iovec* pieces, int count) {
    if (IsRegularFile(descriptor)) Count("write");
    return Next<ssize_t (*)(int, const struct iovec*, int)>("writev")(descriptor, pieces, count);
}
// The C library's streams write through calls of its own, which no preloaded library sees.
extern "C" size_t fwrite(const void* buffer, size_t size, size_t count, FILE* stream) {
    if (IsRegularFile(fileno(stream))) Count("write");
    return Next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(buffer, size, count, stream);
}
extern "C" FILE* fopen(const char* file, const char* mode) {
    if (mode[0] != 'r' || mode[1] == '+' || (mode[1] != '\0' && mode[2] == '+')) Count("open", file);
    return Next<FILE* (*)(const char*, const char*)>("fopen")(file, mode);
}
extern "C" FILE* fopen64(const char* file, const char* mode) {
    if (mode[0] != 'r' || mode[1] == '+' || (mode[1] != '\0' && mode[2] == '+')) Count("open", file);
    return Next<FILE* (*)(const char*, const char*)>("fopen64")(file, mode);
}

SORVAN_COUNTED(int, creat, (const char* file, mode_t mode), (file, mode), file)
SORVAN_COUNTED(int, rename, (const char* from, const char* to), (from, to), to)
SORVAN_COUNTED(int, renameat, (int from_folder, const char* from, int to_folder, const char* to),
               (from_folder, from, to_folder, to), to)
SORVAN_COUNTED(int, renameat2, (int from_folder, const char* from, int to_folder, const char* to, unsigned flags),
               (from_folder, from, to_folder, to, flags), to)
SORVAN_COUNTED(int, unlink, (const char* file), (file), file)
SORVAN_COUNTED(int, unlinkat, (int folder, const char* file, int flags), (folder, file, flags), file)
SORVAN_COUNTED(int, remove, (const char* file), (file), file)
SORVAN_COUNTED(int, rmdir, (const char* folder), (folder), folder)
SORVAN_COUNTED(int, mkdir, (const char* folder, mode_t mode), (folder, mode), folder)
SORVAN_COUNTED(int, mkdirat, (int parent, const char* folder, mode_t mode), (parent, folder, mode), folder)
SORVAN_COUNTED(int, link, (const char* from, const char* to), (from, to), to)
SORVAN_COUNTED(int, symlink, (const char* from, const char* to), (from, to), to)
SORVAN_COUNTED(int, truncate, (const char* file, off_t size), (file, size), file)
SORVAN_COUNTED(int, ftruncate, (int descriptor, off_t size), (descriptor, size), "")
SORVAN_COUNTED(int, fsync, (int descriptor), (descriptor), "")
SORVAN_COUNTED(int, fdatasync, (int descriptor), (descriptor), "")
SORVAN_COUNTED(int, syncfs, (int descriptor), (descriptor), "")
