// Lets one process at a time write a store, whichever program folder, user or machine it comes from: a store shared
// with Brantic may be shared by several copies of this program too, and two writers would share the staging folder
// and the files that they merge.
#pragma once

#include "platform/process.h"
#include "sorvan/state/folders.h"

namespace sorvan {

// Taken while it lives, unless another process has it. The system lets go of it for a process that was killed. Where
// the lock can't be taken at all, as in a store that can't be written, the writes tell why they fail.
class StoreLock {
public:
    explicit StoreLock(const Folders& roots);

    bool IsHeldElsewhere() const { return lock_.IsHeldElsewhere(); }

private:
    FileLock lock_;
};

// What the user is told when another has it.
TextView StoreInUseMessage();

}  // namespace sorvan
