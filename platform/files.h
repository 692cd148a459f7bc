// All file access of the programs. A save never leaves a half-written file under the real name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace sorvan {

// Joined from components: `root / "Race" / ToPath(year)`.
using Path = std::filesystem::path;

Path ToPath(TextView name);
Text ToText(const Path& path);
// A folder as files and messages spell it: with a separator at the end.
Text FolderText(const Path& folder);

// What the system refused to do with a file.
enum class FileAction { Read, Write, MakeFolder };
// A FileError's reason for it, in the user's words, with the system's own words beside them, which come in the
// system's encoding.
std::string FailureReason(FileAction action, std::string_view system_words);

// what() is UTF-8 and names the file, where there is one, and the reason, which is for the user to read.
class FileError : public std::runtime_error {
public:
    FileError(const Path& file, std::string_view reason);
    const Path& File() const { return file_; }
    const std::string& Reason() const { return reason_; }

private:
    Path file_;
    std::string reason_;
};

// What the user is told of a failure: a FileError's file and reason, or else that something failed, with the text of
// the exception beside it.
Text ErrorText(const std::exception& error);

// Differs whenever the file was changed or replaced.
struct FileStamp {
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::uint64_t Identity = 0;
    bool operator==(const FileStamp&) const = default;
};

// Empty unless `file` is a regular file; errno then tells why (ENOENT or ENOTDIR: nothing has that name).
std::optional<FileStamp> GetFileStamp(const Path& file);
bool FileExists(const Path& file);
bool FolderExists(const Path& folder);
// The names of the files and folders that match `mask` ("*" and "?", case ignored), sorted.
Lines GetFileList(const Path& folder, TextView mask = "*");
// The same as paths, in the same order: they also reach an entry whose name CP932 can't spell.
std::vector<Path> GetFilePaths(const Path& folder, TextView mask = "*");
// The same for the entries whose names `is_wanted` accepts, which it is asked first: a cheap look at a name spares the
// rest of the work for each entry of a long listing that is mostly passed over.
std::vector<Path> GetFilePaths(const Path& folder, TextView mask,
                               const std::function<bool(const Path& name)>& is_wanted);
// `folder / name`, or where nothing is spelt so, the first entry whose name differs from it only in case, as one
// brought over from a system whose names ignore case may be spelt ("LAP05.DAT", "出馬表.CDE").
Path FindFile(const Path& folder, TextView name);
// Free bytes on the volume of `path`, which need not exist yet.
std::optional<std::uint64_t> GetFreeBytes(const Path& path);

// Empty when the file is missing; throws FileError when it is there and can't be read.
std::optional<std::string> ReadFile(const Path& file);
struct StampedContent {
    std::string Content;
    FileStamp Stamp;  // of the file that was read, taken before its content
};
// The same, with the stamp.
std::optional<StampedContent> ReadStampedFile(const Path& file);
// No lines when the file is missing; throws like ReadFile.
Lines ReadLines(const Path& file);
// The same for a settings file that the user may have edited by hand: one that an editor saved in UTF-8 or UTF-16,
// with the byte order mark in front, is read too.
Lines ReadEditedLines(const Path& file);

// Lines end in CR LF, LF or CR; the last one may lack its end.
std::vector<TextView> SplitLines(std::string_view content);
// Ends every line with CR LF.
std::string JoinLines(const Lines& lines);

// Reads a file piece by piece.
class FileReader {
public:
    explicit FileReader(const Path& file);
    // Returns the number of bytes read; 0 at the end.
    std::size_t Read(char* buffer, std::size_t size);
    // The same from `offset` on, in one call to the system where it allows.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size);
    // Of the file that is open, which another may have replaced under its name since.
    FileStamp Stamp() const;

private:
    Path path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

enum class SaveMode {
    Synced,     // on the disk when the call returns: for what the user typed
    Deferred,   // on the disk after the next SyncSavedFiles(): for the store and for caches
    OwnerOnly,  // synced, and readable by nobody else
};

// These make the missing folders and throw FileError, leaving the old file whole. Only where the folder fails to be
// synced once the new file has taken its name does the new one stand, whole, though the save throws: a save that adds
// to a file reads it back before it tells the user that nothing was added.
void SaveFile(const Path& file, std::string_view content, SaveMode mode = SaveMode::Synced);
// The same. Returns the stamp that the saved file has, whatever another program may do to its name since.
FileStamp SaveStampedFile(const Path& file, std::string_view content, SaveMode mode);
void SaveLines(const Path& file, const Lines& lines, SaveMode mode = SaveMode::Synced);
// Synced saves of several files with one sync of them all, before any takes its old file's place: should one fail to be
// written, none has.
void SaveFiles(const std::vector<std::pair<Path, std::string>>& files);
void CopyFileTo(const Path& source, const Path& target, SaveMode mode = SaveMode::Synced);
void RenameFile(const Path& source, const Path& target);
// Moves a folder with all that it holds, within its volume, to a name that no folder with anything in it has.
void RenameFolder(const Path& source, const Path& target);
void MakeFolders(const Path& folder);
// For logs and journals. Unlike a save, it can leave the first part of `content` behind.
void AppendToFile(const Path& file, std::string_view content, SaveMode mode = SaveMode::Synced);
// Puts every deferred save on the disk.
void SyncSavedFiles();

// False when the file is still there, or may be: a folder that may not be searched can hold it.
bool RemoveFile(const Path& file);
bool RemoveEmptyFolder(const Path& folder);

// The bytes that this process has read and written through these functions since it started.
struct FileTraffic {
    std::uint64_t Read = 0;
    std::uint64_t Written = 0;
    FileTraffic operator-(const FileTraffic& since) const { return {Read - since.Read, Written - since.Written}; }
    FileTraffic& operator+=(const FileTraffic& more) {
        Read += more.Read;
        Written += more.Written;
        return *this;
    }
};
FileTraffic GetFileTraffic();

enum class FileAccess { Read, Write, Remove };

// While it lives, is told of each access before it happens. Caches drop their copy; tests count, or throw a
// FileError to make the access fail.
class FileWatch {
public:
    using Observer = std::function<void(FileAccess, const Path&)>;

    explicit FileWatch(Observer observer);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

private:
    Observer observer_;
};

}  // namespace sorvan
