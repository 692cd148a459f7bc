// The few calls that differ between operating systems. For use inside platform/ only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/files.h"

namespace sorvan::os {

// A CP932 character is its byte, or its lead byte << 8 | its trail byte. Both return 0 for "no such character".
char16_t DecodeCp932(std::uint16_t code);
std::uint16_t EncodeCp932(char16_t character);

// The system's own words, such as its reason for a failure, in UTF-8. They come in the encoding of the locale, or of
// the ANSI code page; bytes that aren't of it are kept as they are.
std::string SystemWordsToUtf8(std::string_view words);
#ifndef _WIN32
// The same from a named encoding.
std::string ToUtf8From(const char* encoding, std::string_view text);
#endif

enum class OpenMode { Read, Replace, ReplaceOwnerOnly, Append };

// These set errno when they fail. The stream is unbuffered.
std::FILE* OpenFile(const Path& file, OpenMode mode);
bool SyncFile(std::FILE* file);
// Makes the renames within `folder` last.
bool SyncFolder(const Path& folder);
// Puts the files, which were written and closed earlier, on the disk under their names.
bool SyncFiles(const std::vector<Path>& files);

// Nothing when there is no regular file of that name, with errno telling why (EISDIR for a folder).
std::optional<FileStamp> Stamp(const Path& file);
// Of the file that the stream has open, whatever bears its name now; nothing, as above, unless it is a regular file.
std::optional<FileStamp> StampOf(std::FILE* file);
// Reads up to `size` bytes from `offset` on; where the stream's next read begins may move. Nothing on an error.
std::optional<std::size_t> ReadAt(std::FILE* file, std::uint64_t offset, char* buffer, std::size_t size);
// Since some moment before the process began, to within a few milliseconds.
std::int64_t CoarseSteadyNanoseconds();
Path ExecutablePath();

// A lock that the system releases when the process ends, however it ends.
using LockHandle = std::intptr_t;
std::optional<LockHandle> TryLock(const std::string& name);
// The same on a file that every process able to open it sees, also of another user or, on a shared folder, of another
// machine. The file is made when it is missing. errno is EWOULDBLOCK when another process holds it.
std::optional<LockHandle> TryLockFile(const Path& file);
void Unlock(LockHandle lock);

// Tells the user's own names apart from another user's on the same machine.
std::string UserTag();
// Where the user's programs listen for calls under `name`, as a local socket or pipe takes it: a place that no other
// user can take first. Empty when there is none.
std::string ChannelAddress(const std::string& name);
// Whether the program at the other end of a local socket or pipe is one of this user's, as UserTag tells users apart.
bool PeerIsThisUser(std::intptr_t connection);

// See KeepLargeBlocksInHeap() in process.h.
void KeepLargeBlocksInHeap();

}  // namespace sorvan::os
