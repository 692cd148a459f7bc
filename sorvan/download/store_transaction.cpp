#include "sorvan/download/store_transaction.h"

#include <array>
#include <utility>

#include "sorvan/download/pending_work.h"
#include "sorvan/store/line_places.h"

namespace sorvan {
namespace {

// The staging folder mirrors each root. It names no path, so a damaged one can't lead a write astray.
struct Area {
    const char* Name;
    Path Folders::*Root;
};

constexpr Area kStore{"Store", &Folders::DataRoot};
constexpr Area kProgram{"Program", &Folders::ProgramFolder};
constexpr Area kOwnData{"Data", &Folders::DataFolder};

Path StagingFolder(const Folders& roots) {
    return roots.DataRoot / "Staging";
}

Path Marker(const Folders& roots) {
    return StagingFolder(roots) / "Committed";
}

// The staging folder starts empty, and nothing in it counts before the marker, so a save's precautions are wasted here.
void WriteNew(const Path& file, std::string_view content) {
    AppendToFile(file, content, SaveMode::Deferred);
}

std::string ReadSpilled(const Path& file) {
    std::optional<std::string> content = ReadFile(file);
    if (!content) throw FileError(file, "ファイルが見つかりません。");
    return std::move(*content);
}

// Only the store is sure to lie on the staging folder's volume.
void CopyAndRemove(const Path& source, const Path& target) {
    CopyFileTo(source, target);
    RemovePendingFile(source);
}

// How the staged files of an area reach its root.
struct Mover {
    void (*MoveFile)(const Path&, const Path&);
    // For a folder that the root lacks, all at once, as a set-up's are; none where the root may lie on another volume.
    void (*MoveFolder)(const Path&, const Path&) = nullptr;
};

// Folders before files, which puts the from-times at the top of a root last.
void MoveTree(const Path& source, const Path& target, const Mover& mover) {
    std::vector<Path> files;
    for (const Text& entry : GetFileList(source)) {
        const Path name = ToPath(entry);
        if (name.has_extension() || !FolderExists(source / name)) {
            files.push_back(name);
        } else if (mover.MoveFolder && !FolderExists(target / name)) {
            mover.MoveFolder(source / name, target / name);
        } else {
            MoveTree(source / name, target / name, mover);
        }
    }
    for (const Path& name : files) mover.MoveFile(source / name, target / name);
    // A folder that can't be listed looks empty.
    if (FolderExists(source) && !RemoveEmptyFolder(source)) throw FileError(source, "フォルダを空にできません。");
}

void RemoveTree(const Path& folder) {
    for (const Text& entry : GetFileList(folder)) {
        const Path path = folder / ToPath(entry);
        if (FolderExists(path)) {
            RemoveTree(path);
        } else {
            RemovePendingFile(path);
        }
    }
    RemoveEmptyFolder(folder);
}

// The from-times come last.
void MoveIntoPlace(const Folders& roots) {
    const Path staging = StagingFolder(roots);
    MoveTree(staging / kProgram.Name, roots.*kProgram.Root, {CopyAndRemove});
    MoveTree(staging / kStore.Name, roots.*kStore.Root, {RenameFile, RenameFolder});
    MoveTree(staging / kOwnData.Name, roots.*kOwnData.Root, {CopyAndRemove});
    SyncSavedFiles();
    RemovePendingFile(Marker(roots));
}

}  // namespace

void FinishInterruptedCommit(const Folders& roots) {
    if (FileExists(Marker(roots))) MoveIntoPlace(roots);
    RemoveTree(StagingFolder(roots));
}

StoreTransaction::StoreTransaction(const Folders& roots, std::size_t memory_bytes)
    : roots_(roots), memory_bytes_(memory_bytes) {
    FinishInterruptedCommit(roots_);
}

StoreTransaction::~StoreTransaction() {
    try {
        if (!FileExists(Marker(roots_))) RemoveTree(StagingFolder(roots_));
    } catch (const FileError&) {
        // The next transaction begins by trying again.
    }
}

Path StoreTransaction::StagedName(const Path& file) const {
    for (const Area& area : std::array{kStore, kOwnData, kProgram}) {
        const Path inside = file.lexically_relative(roots_.*area.Root);
        if (!inside.empty() && *inside.begin() != "..") return StagingFolder(roots_) / area.Name / inside;
    }
    throw FileError(file, "データを保存できるフォルダの外にあります。");
}

StoreTransaction::Key StoreTransaction::KeyOf(const Path& file) {
    Key key;
    for (const Path& part : file) {
        key += part.native();
        key += Path::value_type();
    }
    return key;
}

bool StoreTransaction::Changes(const Path& file) const {
    const Key key = KeyOf(file);
    return unsealed_.contains(key) || sealed_.contains(key);
}

SharedContent StoreTransaction::Read(const Path& file) const {
    const Key key = KeyOf(file);
    for (const Versions* const versions : {&unsealed_, &sealed_}) {
        const auto found = versions->find(key);
        if (found == versions->end()) continue;
        const Version& version = found->second;
        if (!version.Content) return std::make_shared<const std::string>(ReadSpilled(version.Spilled));
        // A reader that let go of it may have left it listed, and it must weigh only once.
        if (version.Content.use_count() == 1)
            shared_.insert_or_assign(version.Content.get(), SharedVersion{version.Content, version.Content->size()});
        return version.Content;
    }
    return std::make_shared<const std::string>(ReadFile(file).value_or(""));
}

std::size_t StoreTransaction::Borrowed() const {
    if (in_memory_ <= memory_bytes_) return 0;
    const std::size_t own = OwnBytes();
    return own > memory_bytes_ ? own - memory_bytes_ : 0;
}

// A version that was read is kept by a held file too, until that is let go of. Then only the version, or only the held
// file, keeps it.
std::size_t StoreTransaction::OwnBytes() const {
    std::erase_if(shared_, [](const auto& listed) { return listed.second.Content.use_count() < 2; });
    std::size_t bytes = in_memory_;
    for (const auto& [content, version] : shared_) bytes -= version.Size;
    return bytes;
}

void StoreTransaction::Reorder(Version& version, SpillOrder order) {
    const auto listed = spillable_.extract(SpillKeyOf(version));
    version.Order = order;
    if (listed) spillable_.emplace(SpillKeyOf(version), &version);
}

void StoreTransaction::Drop(Versions& versions, const Key& file) {
    const auto dropped = versions.extract(file);
    if (!dropped) return;
    if (dropped.mapped().Content) {
        in_memory_ -= dropped.mapped().Content->size();
        spillable_.erase(SpillKeyOf(dropped.mapped()));
    }
    // Should it stay, it goes with the staging folder.
    if (!dropped.mapped().Spilled.empty()) RemoveFile(dropped.mapped().Spilled);
}

void StoreTransaction::Write(const Path& file, std::string content, WithPlaces places) {
    const Key key = KeyOf(file);
    Drop(unsealed_, key);
    if (const auto replaced = sealed_.find(key); replaced != sealed_.end())
        Reorder(replaced->second, SpillOrder::Replaced);
    Version& version = unsealed_[key];
    version.File = file;
    version.Written = ++writes_;
    if (places == WithPlaces::Yes) version.Starts = FindLineStarts(content);
    // Others make room, the oldest of a kind first: a file that has changed once is likely to change again.
    const std::size_t size = content.size();
    const std::size_t own = MakeRoom(size);
    content.shrink_to_fit();
    version.Content = std::make_shared<const std::string>(std::move(content));
    in_memory_ += size;
    if (size > 0) spillable_.emplace(SpillKeyOf(version), &version);
    if (own + size > memory_bytes_ + lent_) Spill(version);
}

void StoreTransaction::Lend(std::size_t bytes) {
    lent_ = bytes;
    MakeRoom(0);
}

std::size_t StoreTransaction::MakeRoom(std::size_t bytes) {
    const std::size_t room = memory_bytes_ + lent_;
    // Those that a held file keeps are only looked for when all would not fit.
    if (in_memory_ + bytes <= room) return in_memory_;
    std::size_t own = OwnBytes();
    while (bytes <= room && own + bytes > room) {
        const std::size_t spilled = SpillFirst();
        if (spilled == 0) break;
        own -= spilled;
    }
    return own;
}

std::size_t StoreTransaction::SpillFirst() {
    // One that a held file keeps would stay in memory all the same.
    const auto first =
        std::ranges::find_if(spillable_, [](const auto& listed) { return listed.second->Content.use_count() == 1; });
    if (first == spillable_.end()) return 0;
    Version& version = *first->second;
    const std::size_t size = version.Content->size();
    Spill(version);
    return size;
}

void StoreTransaction::Spill(Version& version) {
    const Path spilled = StagingFolder(roots_) / std::to_string(++spill_count_);
    WriteNew(spilled, *version.Content);
    in_memory_ -= version.Content->size();
    version.Content.reset();
    version.Spilled = spilled;
    spillable_.erase(SpillKeyOf(version));
}

void StoreTransaction::Seal() {
    // Should it stop halfway, the writes that it has sealed so far must never be committed alone: until it is through,
    // the transaction counts as failed.
    const bool had_failed = std::exchange(has_failed_, true);
    for (auto& [file, version] : unsealed_) {
        Drop(sealed_, file);
        Reorder(version, SpillOrder::Sealed);
    }
    sealed_.merge(unsealed_);
    has_failed_ = had_failed;
}

void StoreTransaction::Stage(const Path& file, const Version& version) const {
    try {
        const Path staged = StagedName(file);
        if (version.Spilled.empty()) {
            WriteNew(staged, *version.Content);
        } else {
            RenameFile(version.Spilled, staged);
        }
        if (version.Starts.empty()) return;
        // Moving the file into place keeps its stamp.
        const std::optional<FileStamp> stamp = GetFileStamp(staged);
        if (!stamp) throw FileError(staged, "ファイルが見つかりません。");
        WriteNew(StagedName(LinePlacesFile(file)), EncodeLinePlaces(*stamp, version.Starts));
    } catch (const FileError& error) {
        throw FileError(file, error.what());  // the user knows the file by this name
    }
}

void StoreTransaction::Commit(const std::function<void()>& after_each_file) {
    if (has_failed_ || sealed_.empty()) return;
    has_failed_ = true;
    while (!unsealed_.empty()) Drop(unsealed_, unsealed_.begin()->first);
    spillable_.clear();
    for (const auto& [key, version] : std::exchange(sealed_, {})) {
        Stage(version.File, version);
        if (version.Content) in_memory_ -= version.Content->size();
        after_each_file();
    }
    SyncSavedFiles();
    SaveFile(Marker(roots_), "");
    FinishInterruptedCommit(roots_);
    has_failed_ = false;
}

}  // namespace sorvan
