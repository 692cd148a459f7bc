#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/os.h"

namespace sorvan::os {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("This system cannot convert CP932.");
    }
    ~Converter() { iconv_close(handle_); }

    // The number of bytes written to `out`; 0 when `in` has no counterpart.
    std::size_t Convert(void* in, std::size_t in_size, void* out, std::size_t out_size) {
        char* source = static_cast<char*>(in);
        char* target = static_cast<char*>(out);
        std::size_t room = out_size;
        return iconv(handle_, &source, &in_size, &target, &room) == static_cast<std::size_t>(-1) ? 0 : out_size - room;
    }

private:
    iconv_t handle_;
};

// The parent of a file named without a folder is empty: it lies in the working folder.
const char* FolderName(const Path& folder) {
    return folder.empty() ? "." : folder.c_str();
}

bool WithFolder(const Path& folder, int (*sync)(int)) {
    const int descriptor = open(FolderName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = sync(descriptor) == 0 || errno == EINVAL;  // some file systems have nothing to sync
    close(descriptor);
    return synced;
}

// Sets errno when it isn't a regular file.
bool IsRegularFile(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return true;
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return false;
}

// A real folder of this user's that nobody else can write to.
bool IsOwnFolder(const Path& folder) {
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Offers the places for a file that only this user's processes can make or take, such as a lock or a channel, in
// turn until `take` takes one: the session's runtime folder when it is the user's own (one handed down from another
// user, as after su, is not, and can't hold the file); else a folder of the user's own in the temporary folder, which
// every user can write to, so that a name taken there first by another user can't keep the user's programs from
// starting or being called; and last the home folder. Says whether one was taken.
bool OfferPrivatePlaces(const std::string& name, const std::function<bool(const Path&)>& take) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && IsOwnFolder(runtime) && take(Path(runtime) / name)) return true;
    std::error_code error;
    Path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";  // TMPDIR names a folder that is missing
    const Path own = temporary / ("runtime-" + std::to_string(getuid()));
    mkdir(own.c_str(), 0700);
    if (IsOwnFolder(own) && take(own / name)) return true;
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' && IsOwnFolder(home) && take(Path(home) / ("." + name));
}

}  // namespace

char16_t DecodeCp932(std::uint16_t code) {
    thread_local Converter converter("UTF-16LE", "CP932");
    char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const std::size_t size = code > 0xFF ? 2 : 1;
    char16_t character = 0;
    return converter.Convert(bytes + 2 - size, size, &character, sizeof character) != 0 ? character : 0;
}

std::uint16_t EncodeCp932(char16_t character) {
    thread_local Converter converter("CP932", "UTF-16LE");
    unsigned char bytes[2] = {};
    switch (converter.Convert(&character, sizeof character, bytes, sizeof bytes)) {
        case 1: return bytes[0];
        case 2: return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        default: return 0;
    }
}

std::string ToUtf8From(const char* encoding, std::string_view text) {
    if (IsAscii(text)) return std::string(text);
    const iconv_t handle = iconv_open("UTF-8", encoding);
    if (handle == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string in(text);
    // A character takes up to three bytes in UTF-8 for each byte it takes here, and most take fewer.
    std::string out(in.size() * 3, '\0');
    char* source = in.data();
    std::size_t left = in.size();
    char* target = out.data();
    std::size_t room = out.size();
    const bool converted = iconv(handle, &source, &left, &target, &room) != static_cast<std::size_t>(-1);
    iconv_close(handle);
    if (!converted) return std::string(text);
    out.resize(out.size() - room);
    return out;
}

std::string SystemWordsToUtf8(std::string_view words) {
    return ToUtf8From(nl_langinfo(CODESET), words);
}

std::FILE* OpenFile(const Path& file, OpenMode mode) {
    const bool reading = mode == OpenMode::Read;
    const bool owner_only = mode == OpenMode::ReplaceOwnerOnly;
    // A leftover file would keep its wider permissions.
    if (owner_only) unlink(file.c_str());
    // Reading opens without waiting, so that a pipe under the name is refused when its stamp is taken, not waited on.
    // The flag does nothing to the reads of a regular file.
    const int flags =
        reading ? O_RDONLY | O_NONBLOCK : O_WRONLY | O_CREAT | (mode == OpenMode::Append ? O_APPEND : O_TRUNC);
    const int descriptor = open(file.c_str(), flags | O_CLOEXEC, owner_only ? 0600 : 0666);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = fdopen(descriptor, reading ? "rb" : "wb");
    if (stream == nullptr) {
        close(descriptor);
        return nullptr;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

bool SyncFile(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

bool SyncFolder(const Path& folder) {
    return WithFolder(folder, fsync);
}

// One sync for each volume costs far less than one for each file. A file lies on its folder's volume, and the files
// of a folder come one after another when they are sorted, so each folder is looked at once.
bool SyncFiles(const std::vector<Path>& files) {
    std::set<dev_t> volumes;
    std::string_view last_folder;
    for (const Path& file : files) {
        const std::string_view name = file.native();
        const std::string_view folder = name.substr(0, name.find_last_of('/') + 1);
        if (!last_folder.empty() && folder == last_folder) continue;
        last_folder = folder;
        struct stat status {};
        const Path folder_path = file.parent_path();
        if (stat(FolderName(folder_path), &status) != 0 || !volumes.insert(status.st_dev).second) {
            continue;
        }
        if (!WithFolder(folder_path, syncfs)) return false;
    }
    return true;
}

std::optional<FileStamp> Stamp(const Path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !IsRegularFile(status)) return std::nullopt;
    return FileStamp{status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec, status.st_ino};
}

std::optional<FileStamp> StampOf(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !IsRegularFile(status)) return std::nullopt;
    return FileStamp{status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec, status.st_ino};
}

// The streams are unbuffered, so a read at a place leaves them as they were.
std::optional<std::size_t> ReadAt(std::FILE* file, std::uint64_t offset, char* buffer, std::size_t size) {
    if (offset > std::uint64_t{INT64_MAX} - size) {
        errno = EINVAL;
        return std::nullopt;
    }
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t count = pread(fileno(file), buffer + filled, size - filled, static_cast<off_t>(offset + filled));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

std::int64_t CoarseSteadyNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

Path ExecutablePath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::optional<LockHandle> TryLock(const std::string& name) {
    int descriptor = -1;
    OfferPrivatePlaces(name + "-" + std::to_string(getuid()) + ".lock", [&descriptor](const Path& file) {
        descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        return descriptor >= 0;
    });
    if (descriptor < 0) return std::nullopt;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
    close(descriptor);
    return std::nullopt;
}

namespace {

// Opened without waiting, so that a pipe left under the name, which nobody may ever write into, can't hold up the
// program; the descriptor serves the lock alone. A file that a file server lends to one of its clients refuses such an
// open until the client gives it back, which it is asked to do at once: that wait is worth it, as the client may have
// long finished with the store. No pipe refuses so.
int OpenForLock(const Path& file, int flags) {
    flags |= O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = open(file.c_str(), flags | O_NONBLOCK, 0666);
    if (descriptor >= 0 || errno != EWOULDBLOCK) return descriptor;
    return open(file.c_str(), flags, 0666);
}

}  // namespace

std::optional<LockHandle> TryLockFile(const Path& file) {
    int descriptor = OpenForLock(file, O_RDWR | O_CREAT);
    // Another user's file may be readable only, and a lock needs no more.
    if (descriptor < 0) descriptor = OpenForLock(file, O_RDONLY);
    if (descriptor < 0) return std::nullopt;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
    const int error = errno;
    close(descriptor);
    errno = error;
    return std::nullopt;
}

void Unlock(LockHandle lock) {
    close(static_cast<int>(lock));
}

std::string UserTag() {
    return std::to_string(getuid());
}

std::string ChannelAddress(const std::string& name) {
    std::string address;
    OfferPrivatePlaces(name + "-" + std::to_string(getuid()), [&address](const Path& file) {
        address = file.string();
        return true;
    });
    return address;
}

bool PeerIsThisUser(std::intptr_t connection) {
#if defined(__linux__)
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return getpeereid(static_cast<int>(connection), &user, &group) == 0 && user == getuid();
#endif
}

// By itself, the allocator maps each block from 128 KiB on of its own until one is freed; it then raises that bound
// only to the largest block freed so far, so that a download's first few hundred files are each mapped, cleared and
// unmapped again. This is the bound that it would come to by itself at most.
void KeepLargeBlocksInHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace sorvan::os
