// A folder of its own for one test, removed with all that is in it.
#pragma once

#include "platform/files.h"

namespace sorvan {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& Root() const { return root_; }
    Path operator/(const Path& name) const { return root_ / name; }

private:
    Path root_;
};

}  // namespace sorvan
