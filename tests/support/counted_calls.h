// The calls that change a file, wrapped for a library loaded into a program through LD_PRELOAD: each is counted and
// either passed on or made to fail, as the library that includes this decides. Included by one file of each library.
//
//   SORVAN_CALL_LOG=FILE    a line for each such call: its number, what it is and the file it names, if any
//
// Counted: opens that may write or create, writes to regular files, renames, removals, new folders, truncations, links
// and syncs. Reads and writes to pipes and terminals pass uncounted. A call that fails is not passed on: nothing of it
// reaches the disk.
#pragma once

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

// Given by the library: for the count-th call, counting from 1, 0 to pass it on or the error that it fails with.
int ErrorAt(long count);
// Given by the library: whether writes to the standard output and error count where they go to a file.
bool CountsStandardStreams();

std::atomic<long> calls{0};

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

// Counts a call; true for one that is to fail, with errno set for it.
bool Fails(const char* call, const char* file = "") {
    const int saved = errno;
    const long count = calls.fetch_add(1) + 1;
    const int error = ErrorAt(count);
    if (LogFile() >= 0) {
        char line[4200];
        const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", count, call, file);
        if (length > 0 && length < static_cast<int>(sizeof line))
            Next<ssize_t (*)(int, const void*, size_t)>("write")(LogFile(), line, static_cast<size_t>(length));
    }
    errno = error != 0 ? error : saved;
    return error != 0;
}

bool IsRegularFile(int descriptor) {
    if (!CountsStandardStreams() && (descriptor == STDOUT_FILENO || descriptor == STDERR_FILENO)) return false;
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
