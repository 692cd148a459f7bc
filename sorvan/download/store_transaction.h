// Makes the files of a data spec and its from-time change together or not at all.
//
// Merging a record twice doesn't give what merging it once does: a nomination that was purged comes back, and an index
// gets no cell for a race that its day file already holds. So new contents wait in a staging folder until all of them
// are on the disk. A marker file then decides: with it they are moved into place, if need be by the next download;
// without it they are thrown away.
#pragma once

#include <map>
#include <unordered_map>

#include "sorvan/download/held_file.h"
#include "sorvan/state/folders.h"

namespace sorvan {

// Completes or discards what an interrupted download left. Whoever writes to the store calls it first.
// Throws FileError.
void FinishInterruptedCommit(const Folders& roots);

// Whether a file's line places (line_places.h) are staged beside it, with the stamp that it will have in place.
enum class WithPlaces : bool { No, Yes };

// One at a time. Files lie in the data root, the data folder or the program folder. All members throw FileError.
class StoreTransaction {
public:
    // Up to `memory_bytes` of what is written waits in memory, and as much again as is lent; the rest, the oldest
    // first, on the disk.
    StoreTransaction(const Folders& roots, std::size_t memory_bytes);
    // Discards what wasn't committed.
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // The file as this transaction sees it; nothing when it is missing. A version waiting in memory is shared, not
    // copied: while a held file keeps it, it weighs with that file.
    SharedContent Read(const Path& file) const;
    // Whether it sees the file otherwise than the disk does.
    bool Changes(const Path& file) const;

    // Memory that the held files leave unused, until it is lent anew; what it can't hold goes to the disk at once.
    void Lend(std::size_t bytes);
    // How much of it is in use.
    std::size_t Borrowed() const;
    void Write(const Path& file, std::string content, WithPlaces places = WithPlaces::No);
    // Accepts the writes so far. It costs next to nothing, and spares the disk the versions that later ones replace.
    void Seal();
    // Makes the sealed writes take effect and drops the others. Does nothing more after it has failed once.
    void Commit(const std::function<void()>& after_each_file = [] {});

private:
    // A path's parts, each followed by a character that no part holds: two keys compare as their paths do, part by
    // part, at the cost of one string comparison.
    using Key = Path::string_type;
    static Key KeyOf(const Path& file);

    // Which versions go to the disk first when memory runs short, each kind by age. The data spec being read goes from
    // file to file and seldom writes one of its own again, but it often replaces those of the specs before it; one that
    // it has replaced already is only kept should it stop before its seal.
    enum class SpillOrder { Unsealed, Sealed, Replaced };
    struct Version {
        Path File;
        SharedContent Content;              // null when it has been spilled
        Path Spilled;                       // where the content is instead
        std::vector<std::uint32_t> Starts;  // of its lines, when its places are to be staged
        std::uint64_t Written = 0;          // orders the versions in memory
        SpillOrder Order = SpillOrder::Unsealed;
    };
    using Versions = std::map<Key, Version>;
    struct SharedVersion {
        std::weak_ptr<const std::string> Content;
        std::size_t Size = 0;
    };

    using SpillKey = std::pair<SpillOrder, std::uint64_t>;
    static SpillKey SpillKeyOf(const Version& version) { return {version.Order, version.Written}; }
    // Of a version in memory.
    void Reorder(Version& version, SpillOrder order);
    void Drop(Versions& versions, const Key& file);
    // Of the versions in memory that no held file keeps.
    std::size_t OwnBytes() const;
    // Spills versions in their order until `bytes` more fit beside those of its own. Returns what its own then weigh at
    // most.
    std::size_t MakeRoom(std::size_t bytes);
    // The bytes that it spilled; none when no version of its own is left in memory.
    std::size_t SpillFirst();
    void Spill(Version& version);
    void Stage(const Path& file, const Version& version) const;
    Path StagedName(const Path& file) const;

    const Folders& roots_;
    std::size_t memory_bytes_;
    std::size_t lent_ = 0;
    std::size_t in_memory_ = 0;
    std::uint64_t writes_ = 0;
    // The versions that were read and may still be kept by a held file, which weighs them.
    mutable std::unordered_map<const std::string*, SharedVersion> shared_;
    Versions unsealed_;
    Versions sealed_;
    // Those of both whose content is in memory and may be spilled, in the order in which they are to be: looking
    // through all versions for the first would take longer with each file that a set-up writes.
    std::map<SpillKey, Version*> spillable_;
    int spill_count_ = 0;
    bool has_failed_ = false;
};

}  // namespace sorvan
