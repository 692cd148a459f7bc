// The running program: where it lies, and that it runs only once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"

namespace sorvan {

Path ExecutableFolder();
// The file of the program `name` in `folder`, with the ending that programs have on this system.
Path ProgramFile(const Path& folder, const std::string& name);

// Blocks of memory of up to tens of megabytes come from the program's heap, where a block that was freed serves the
// next one, rather than each from the system, which clears every page of it when it is first touched and takes it back
// when it is freed. For a program that reads and writes hundreds of files of a few hundred kilobytes, as downloads do.
void KeepLargeBlocksInHeap();

// Held by at most one process of the user. A process that was killed holds nothing.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsHeld() const { return lock_.has_value(); }

private:
    std::optional<std::intptr_t> lock_;
};

// Held by at most one process, of whichever user or machine, that can open `file`, which it makes when it is
// missing. A process that was killed holds nothing.
class FileLock {
public:
    explicit FileLock(const Path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return lock_.has_value(); }
    // Rather than not held because the file can't be opened.
    bool IsHeldElsewhere() const { return held_elsewhere_; }

private:
    std::optional<std::intptr_t> lock_;
    bool held_elsewhere_ = false;
};

}  // namespace sorvan
