// Makes the files of a data spec and its from-time change together or not at all.
//
// Merging a record twice doesn't give what merging it once does: a nomination that was purged comes back, and an index
// gets no cell for a race that its day file already holds. So new contents wait in a staging folder until all of them
// are on the disk. A marker file then decides: with it they are moved into place, if need be by the next download;
// without it they are thrown away.
#pragma once

#include <map>
#include <set>

#include "sorvan/state/folders.h"

namespace sorvan {

// Completes or discards what an interrupted download left. Whoever writes to the store calls it first.
// Throws FileError.
void FinishInterruptedCommit(const Folders& roots);

// One at a time. Files lie in the data root, the data folder or the program folder. All members throw FileError.
class StoreTransaction {
public:
    explicit StoreTransaction(const Folders& roots);
    // Discards what wasn't committed.
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // The file as this transaction sees it; nothing when it is missing.
    std::string Read(const Path& file) const;
    void Write(const Path& file, std::string_view content);
    // Accepts the writes so far. Sealing is cheap, and spares the disk the versions that later writes replace.
    void Seal();
    // Makes the sealed writes take effect, without the others. Does nothing after a seal or a commit that failed.
    void Commit();

private:
    Path SealedName(const Path& file) const;

    const Folders& roots_;
    std::map<Path, Path> unsealed_;  // where each waits
    std::set<Path> sealed_;
    bool is_torn_ = false;  // a seal or a commit failed half-way
};

}  // namespace sorvan
