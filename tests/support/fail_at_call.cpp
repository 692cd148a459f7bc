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
// uncounted even where they go to a file. The failing call is not passed on: nothing of it reaches the disk.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> calls{0};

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

int FailWith() {
    static const int error = static_cast<int>(Setting("SORVAN_FAIL_ERRNO", ENOSPC));
    return error;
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

// True for a call that is to fail, with errno set for it.
bool Fails(const char* call, const char* file = "") {
    const int saved = errno;
    const long count = calls.fetch_add(1) + 1;
    if (LogFile() >= 0) {
        char line[4200];
        const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", count, call, file);
        if (length > 0 && length < static_cast<int>(sizeof line))
            Next<ssize_t (*)(int, const void*, size_t)>("write")(LogFile(), line, static_cast<size_t>(length));
    }
    const bool failing = IsFailing(count);
    errno = failing ? FailWith() : saved;
    return failing;
}

// The program's own output and errors, which a test may keep in files, pass uncounted: what it says of a fault must
// reach the test.
bool IsRegularFile(int descriptor) {
    if (descriptor == STDOUT_FILENO || descriptor == STDERR_FILENO) return false;
    const int saved = errno;
    struct stat status {};
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    errno = saved;
    return regular;
}

bool MayChange(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool StreamMayChange(const char* mode) {
    return mode[0] != 'r' || mode[1] == '+' || (mode[1] != '\0' && mode[2] == '+');
}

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
        if (MayChange(flags) && Fails(#name, file)) return -1;                 \
        return Next<int (*)(const char*, int, ...)>(#name)(file, flags, mode); \
    }
#define SORVAN_OPENAT(name)                                                                 \
    extern "C" int name(int folder, const char* file, int flags, ...) {                     \
        va_list arguments;                                                                  \
        va_start(arguments, flags);                                                         \
        const mode_t mode = ModeOf(flags, arguments);                                       \
        va_end(arguments);                                                                  \
        if (MayChange(flags) && Fails(#name, file)) return -1;                              \
        return Next<int (*)(int, const char*, int, ...)>(#name)(folder, file, flags, mode); \
    }
// Calls that always change something: counted, and passed on unless they are to fail.
#define SORVAN_COUNTED(result, name, parameters, arguments, named) \
    extern "C" result name parameters {                            \
        if (Fails(#name, named)) return -1;                        \
        return Next<result(*) parameters>(#name) arguments;        \
    }

SORVAN_OPEN(open)
SORVAN_OPEN(open64)
SORVAN_OPENAT(openat)
SORVAN_OPENAT(openat64)

extern "C" ssize_t write(int descriptor, const void* buffer, size_t size) {
    if (IsRegularFile(descriptor) && Fails("write")) return -1;
    return Next<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, buffer, size);
}
extern "C" ssize_t pwrite64(int descriptor, const void* buffer, size_t size, off64_t offset) {
    if (IsRegularFile(descriptor) && Fails("write")) return -1;
    return Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(descriptor, buffer, size, offset);
}
extern "C" ssize_t pwrite(int descriptor, const void* buffer, size_t size, off_t offset) {
    if (IsRegularFile(descriptor) && Fails("write")) return -1;
    return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(descriptor, buffer, size, offset);
}
extern "C" ssize_t writev(int descriptor, const struct iovec* pieces, int count) {
    if (IsRegularFile(descriptor) && Fails("write")) return -1;
    return Next<ssize_t (*)(int, const struct iovec*, int)>("writev")(descriptor, pieces, count);
}
// The C library's streams write through calls of its own, which no preloaded library sees. A stream's write that
// fails puts the first half of its bytes on the disk first, as a disk that fills up midway would.
extern "C" size_t fwrite(const void* buffer, size_t size, size_t count, FILE* stream) {
    const auto next = Next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (IsRegularFile(fileno(stream)) && Fails("write")) {
        const int error = errno;
        if (next(buffer, 1, size * count / 2, stream) > 0) std::fflush(stream);
        errno = error;
        return 0;
    }
    return next(buffer, size, count, stream);
}
extern "C" FILE* fopen(const char* file, const char* mode) {
    if (StreamMayChange(mode) && Fails("open", file)) return nullptr;
    return Next<FILE* (*)(const char*, const char*)>("fopen")(file, mode);
}
extern "C" FILE* fopen64(const char* file, const char* mode) {
    if (StreamMayChange(mode) && Fails("open", file)) return nullptr;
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
