#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/os.h"

namespace sorvan::os {
namespace {

constexpr UINT kCodePage = 932;

std::FILE* CreateOwnerOnly(const Path& file) {
    DeleteFileW(file.c_str());  // a leftover file would keep its wider permissions
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    errno = EACCES;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1,
                                                              &security.lpSecurityDescriptor, nullptr)) {
        return nullptr;
    }
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(security.lpSecurityDescriptor);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY), "wb");
}

}  // namespace

char16_t DecodeCp932(std::uint16_t code) {
    const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const int size = code > 0xFF ? 2 : 1;
    wchar_t character = 0;
    return MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes + 2 - size, size, &character, 1) ? character : 0;
}

std::uint16_t EncodeCp932(char16_t character) {
    const wchar_t wide = character;
    unsigned char bytes[2] = {};
    BOOL replaced = FALSE;
    const int size = WideCharToMultiByte(kCodePage, 0, &wide, 1, reinterpret_cast<char*>(bytes), 2, nullptr, &replaced);
    if (size == 0 || replaced) return 0;
    return static_cast<std::uint16_t>(size == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

std::string SystemWordsToUtf8(std::string_view words) {
    if (IsAscii(words)) return std::string(words);
    const int size = static_cast<int>(words.size());
    std::wstring wide(words.size(), L'\0');
    const int wide_size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, words.data(), size, wide.data(), size);
    if (wide_size == 0) return std::string(words);
    std::string utf8(static_cast<std::size_t>(wide_size) * 3, '\0');
    const int utf8_size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, utf8.data(),
                                              static_cast<int>(utf8.size()), nullptr, nullptr);
    if (utf8_size == 0) return std::string(words);
    utf8.resize(static_cast<std::size_t>(utf8_size));
    return utf8;
}

std::FILE* OpenFile(const Path& file, OpenMode mode) {
    const wchar_t* letters = mode == OpenMode::Read ? L"rbN" : mode == OpenMode::Append ? L"abN" : L"wbN";
    std::FILE* stream = mode == OpenMode::ReplaceOwnerOnly ? CreateOwnerOnly(file) : _wfopen(file.c_str(), letters);
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

bool SyncFile(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

bool SyncFolder(const Path&) {
    return true;  // the file system journals renames
}

bool SyncFiles(const std::vector<Path>& files) {
    for (const Path& file : files) {
        if (!Stamp(file)) continue;
        std::FILE* stream = OpenFile(file, OpenMode::Append);
        if (stream == nullptr) return false;
        const bool synced = SyncFile(stream);
        std::fclose(stream);
        if (!synced) return false;
    }
    return true;
}

namespace {

std::int64_t Join(DWORD high, DWORD low) {
    return std::int64_t{high} << 32 | low;
}

std::int64_t Nanoseconds(FILETIME time) {
    constexpr std::int64_t kTicksBefore1970 = 116'444'736'000'000'000;
    return (Join(time.dwHighDateTime, time.dwLowDateTime) - kTicksBefore1970) * 100;
}

}  // namespace

std::optional<FileStamp> StampOf(std::FILE* file) {
    BY_HANDLE_FILE_INFORMATION data;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &data)) return std::nullopt;
    return FileStamp{Join(data.nFileSizeHigh, data.nFileSizeLow), Nanoseconds(data.ftLastWriteTime), 0};
}

std::optional<std::size_t> ReadAt(std::FILE* file, std::uint64_t offset, char* buffer, std::size_t size) {
    if (offset > std::uint64_t{INT64_MAX} || _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) != 0) {
        return std::nullopt;
    }
    const std::size_t count = std::fread(buffer, 1, size, file);
    if (std::ferror(file)) return std::nullopt;
    return count;
}

std::optional<FileStamp> Stamp(const Path& file) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
                : error == ERROR_ACCESS_DENIED                                 ? EACCES
                                                                               : EIO;
        return std::nullopt;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return std::nullopt;
    }
    return FileStamp{Join(data.nFileSizeHigh, data.nFileSizeLow), Nanoseconds(data.ftLastWriteTime), 0};
}

std::int64_t CoarseSteadyNanoseconds() {
    return static_cast<std::int64_t>(GetTickCount64()) * 1'000'000;
}

Path ExecutablePath() {
    std::wstring name(32768, L'\0');
    name.resize(GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    return name;
}

std::optional<LockHandle> TryLock(const std::string& name) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return std::nullopt;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return reinterpret_cast<LockHandle>(mutex);
    CloseHandle(mutex);
    return std::nullopt;
}

std::optional<LockHandle> TryLockFile(const Path& file) {
    constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Another user's file may be readable only, and a lock needs no more.
    if (handle == INVALID_HANDLE_VALUE) {
        handle =
            CreateFileW(file.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EACCES;
        return std::nullopt;
    }
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        return reinterpret_cast<LockHandle>(handle);
    }
    errno = GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : EACCES;
    CloseHandle(handle);
    return std::nullopt;
}

void Unlock(LockHandle lock) {
    CloseHandle(reinterpret_cast<HANDLE>(lock));
}

std::string UserTag() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return std::to_string(session);
}

// A pipe's name is the session's own.
std::string ChannelAddress(const std::string& name) {
    return name + "-" + UserTag();
}

bool PeerIsThisUser(std::intptr_t connection) {
    ULONG peer = 0;
    DWORD own = 0;
    return GetNamedPipeServerSessionId(reinterpret_cast<HANDLE>(connection), &peer) &&
           ProcessIdToSessionId(GetCurrentProcessId(), &own) && peer == own;
}

// The system's heap keeps freed blocks of this size for the next ones by itself.
void KeepLargeBlocksInHeap() {}

}  // namespace sorvan::os
