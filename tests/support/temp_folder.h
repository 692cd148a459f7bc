// A folder of its own for one test, removed with all that is in it.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace sorvan {

class TempFolder {
public:
    // Memory, where the system has room for it, suits tests that sync and replace thousands of files.
    enum class Medium { Disk, Memory };

    explicit TempFolder(Medium medium);
    TempFolder() : TempFolder(Medium::Disk) {}
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& Root() const { return root_; }
    Path operator/(const Path& name) const { return root_ / name; }

private:
    Path root_;
};

// Whether names in `folder`, which exists, differ when only their case does: where they don't, a folder can't hold two
// spellings of one name.
bool NamesKeepCase(const Path& folder);

// A folder of its own that an environment variable names while the object lives; the variable is then put back.
class FolderInEnvironment {
public:
    explicit FolderInEnvironment(std::string variable);
    ~FolderInEnvironment();
    FolderInEnvironment(const FolderInEnvironment&) = delete;
    FolderInEnvironment& operator=(const FolderInEnvironment&) = delete;

    const Path& Root() const { return folder_.Root(); }

private:
    TempFolder folder_;
    std::string variable_;
    std::optional<std::string> previous_;
};

// While it lives, temporary folders are made below one whose name CP932 can't spell, as a user's folder may be named.
class ForeignTemporaryFolder {
public:
    ForeignTemporaryFolder();
    ForeignTemporaryFolder(const ForeignTemporaryFolder&) = delete;
    ForeignTemporaryFolder& operator=(const ForeignTemporaryFolder&) = delete;

private:
    FolderInEnvironment outer_{"TMPDIR"};
};

}  // namespace sorvan
