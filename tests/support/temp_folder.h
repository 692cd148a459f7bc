// A folder of its own for one test, removed with all that is in it.
#pragma once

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

}  // namespace sorvan
