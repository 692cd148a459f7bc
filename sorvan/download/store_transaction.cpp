#include "sorvan/download/store_transaction.h"

#include <array>

#include "sorvan/download/pending_work.h"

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

std::string ReadStaged(const Path& file) {
    std::optional<std::string> content = ReadFile(file);
    if (!content) throw FileError(file, "has vanished");
    return std::move(*content);
}

// Only the store is sure to lie on the staging folder's volume.
void CopyAndRemove(const Path& source, const Path& target) {
    CopyFileTo(source, target);
    RemovePendingFile(source);
}

// Folders before files, which puts the from-times at the top of a root last.
void MoveTree(const Path& source, const Path& target, void (*move)(const Path&, const Path&)) {
    std::vector<Path> files;
    for (const Text& entry : GetFileList(source)) {
        const Path name = ToPath(entry);
        if (FolderExists(source / name)) {
            MoveTree(source / name, target / name, move);
        } else {
            files.push_back(name);
        }
    }
    for (const Path& name : files) move(source / name, target / name);
    // A folder that can't be listed looks empty.
    if (FolderExists(source) && !RemoveEmptyFolder(source)) throw FileError(source, "can't be emptied");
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
    MoveTree(staging / kProgram.Name, roots.*kProgram.Root, CopyAndRemove);
    MoveTree(staging / kStore.Name, roots.*kStore.Root, RenameFile);
    MoveTree(staging / kOwnData.Name, roots.*kOwnData.Root, CopyAndRemove);
    SyncSavedFiles();
    RemovePendingFile(Marker(roots));
}

}  // namespace

void FinishInterruptedCommit(const Folders& roots) {
    if (FileExists(Marker(roots))) MoveIntoPlace(roots);
    RemoveTree(StagingFolder(roots));
}

StoreTransaction::StoreTransaction(const Folders& roots) : roots_(roots) {
    FinishInterruptedCommit(roots_);
}

StoreTransaction::~StoreTransaction() {
    try {
        if (!FileExists(Marker(roots_))) RemoveTree(StagingFolder(roots_));
    } catch (const FileError&) {
        // The next transaction begins by trying again.
    }
}

Path StoreTransaction::SealedName(const Path& file) const {
    for (const Area& area : std::array{kStore, kOwnData, kProgram}) {
        const Path inside = file.lexically_relative(roots_.*area.Root);
        if (!inside.empty() && *inside.begin() != "..") return StagingFolder(roots_) / area.Name / inside;
    }
    throw FileError(file, "lies outside the store");
}

std::string StoreTransaction::Read(const Path& file) const {
    if (const auto unsealed = unsealed_.find(file); unsealed != unsealed_.end()) return ReadStaged(unsealed->second);
    return sealed_.contains(file) ? ReadStaged(SealedName(file)) : ReadFile(file).value_or("");
}

void StoreTransaction::Write(const Path& file, std::string_view content) {
    const Path name = Path(std::to_string(unsealed_.size()) + '-').concat(file.filename().native());
    const Path& staged = unsealed_.try_emplace(file, StagingFolder(roots_) / name).first->second;
    SaveFile(staged, content, SaveMode::Deferred);
}

void StoreTransaction::Seal() {
    is_torn_ = true;
    for (const auto& [file, staged] : unsealed_) {
        const Path sealed = SealedName(file);
        // Some file systems start writing a file out as soon as it is renamed over another.
        if (!sealed_.insert(file).second) RemovePendingFile(sealed);
        RenameFile(staged, sealed);
    }
    unsealed_.clear();
    is_torn_ = false;
}

void StoreTransaction::Commit() {
    if (is_torn_ || sealed_.empty()) return;
    is_torn_ = true;
    SyncSavedFiles();
    SaveFile(Marker(roots_), "");
    FinishInterruptedCommit(roots_);
    unsealed_.clear();
    sealed_.clear();
    is_torn_ = false;
}

}  // namespace sorvan
