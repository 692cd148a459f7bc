#include "sorvan/download/held_files.h"

#include <utility>

namespace sorvan {
namespace {

// What holding a file costs, however small it is.
constexpr std::size_t kWeightOfAnEntry = 2048;

// The place of the role's file among the files in use, if it has one.
std::optional<std::size_t> InUseIndex(FileRole role) {
    if (role == FileRole::MainFile) return 0;
    if (role == FileRole::IndexFile) return 1;
    if (role == FileRole::NitteiFile) return 2;
    return std::nullopt;
}

// The files in use, each at the place that InUseIndex gives its role.
constexpr Path FilesInUse::*kInUsePaths[] = {&FilesInUse::MainFile, &FilesInUse::IndexFile, &FilesInUse::NitteiFile};

}  // namespace

HeldFiles::Entry* HeldFiles::Find(FileRole role, TextView id) {
    Entries::value_type* const current = current_[static_cast<std::size_t>(role)];
    if (current && current->first == id) {
        current->second.LastUse = ++uses_;
        return &current->second;
    }
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : Use(role, *found);
}

SharedContent HeldFiles::Load(FileRole role, const Path& path) {
    Note(role, path);
    in_use_.FileSwitching = true;
    SharedContent content = transaction_.Read(path);
    in_use_.FileSwitching = false;
    bytes_since_weighing_ += content->size() + kWeightOfAnEntry;
    return content;
}

std::shared_ptr<const FileLines> HeldFiles::LoadByPlaces(FileRole role, const Path& path) {
    if (transaction_.Changes(path)) return nullptr;
    Note(role, path);
    in_use_.FileSwitching = true;
    // The places name the stamp that the open file must have, which spares a look-up of its name.
    std::shared_ptr<const FileLines> unread = FileLines::Open(path);
    in_use_.FileSwitching = false;
    if (unread) bytes_since_weighing_ += unread->Head().Content().size() + kWeightOfAnEntry;
    return unread;
}

HeldFiles::Entry* HeldFiles::Add(FileRole role, TextView id, const Path& path, std::unique_ptr<HeldFile> file) {
    Entries::value_type& added = *entries_.emplace(id, Entry{path, std::move(file)}).first;
    added.second.File->CountWeightIn(files_weight_);
    return Use(role, added);
}

HeldFiles::Entry* HeldFiles::Use(FileRole role, Entries::value_type& entry) {
    Unname(role);
    current_[static_cast<std::size_t>(role)] = &entry;
    Point(role, entry.second.Location);
    entry.second.LastUse = ++uses_;
    return &entry.second;
}

// For a file that is being loaded, whose path may be gone should the loading fail.
void HeldFiles::Note(FileRole role, const Path& path) {
    Unname(role);
    const std::optional<std::size_t> index = InUseIndex(role);
    if (!index) return;
    pointed_[*index] = nullptr;
    in_use_.*kInUsePaths[*index] = path;
}

void HeldFiles::Point(FileRole role, const Path& location) {
    if (const std::optional<std::size_t> index = InUseIndex(role)) pointed_[*index] = &location;
}

void HeldFiles::NoteInUse() {
    for (std::size_t index = 0; index < pointed_.size(); ++index) {
        if (pointed_[index]) in_use_.*kInUsePaths[index] = *std::exchange(pointed_[index], nullptr);
    }
}

std::size_t HeldFiles::Weight() const {
    return files_weight_ + entries_.size() * kWeightOfAnEntry;
}

void HeldFiles::Trim(std::size_t bytes_merged) {
    bytes_since_weighing_ += bytes_merged;
    if (bytes_since_weighing_ < bound_ / 32) return;
    bytes_since_weighing_ = 0;
    // A week's update in a store of several years asks for lines of the day files that it only looks into by the ten
    // thousand, which count in no weight: those of a file unused since the last weighing go, so that their memory
    // serves the lines asked for next.
    for (auto& [id, entry] : entries_) {
        if (entry.LastUse <= uses_at_weighing_) entry.File->LetGoOfLinesAskedFor();
    }
    uses_at_weighing_ = uses_;
    // An eighth at a time, so that most of what the next data spec looks into is kept.
    if (Weight() + transaction_.Borrowed() > bound_)
        ReleaseDownTo(bound_ / 8 * 7, bound_ / 8 * 7, Which::Oldest, [] {});
}

void HeldFiles::Save(const std::function<void()>& after_each_file) {
    ReleaseDownTo(0, bound_, Which::Changed, after_each_file);
}

void HeldFiles::ReleaseDownTo(std::size_t held, std::size_t total, Which which,
                              const std::function<void()>& after_each_file) {
    const auto leave_room = [&] { transaction_.Lend(total > Weight() ? total - Weight() : 0); };
    std::vector<Entries::iterator> by_age;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) by_age.push_back(entry);
    // What a file read by its places frees is little, and holding it again costs reads of the disk.
    const auto order = [which](Entries::iterator entry) {
        return std::pair(which == Which::Oldest && entry->second.File->IsReadByPlaces(), entry->second.LastUse);
    };
    std::ranges::sort(by_age, {}, order);

    current_.fill(nullptr);
    NoteInUse();
    in_use_.FileSwitching = true;
    leave_room();
    for (const Entries::iterator entry : by_age) {
        if (Weight() <= held) break;
        const HeldFile& file = *entry->second.File;
        if (which == Which::Changed && !file.IsChanged()) continue;
        if (file.IsChanged()) {
            in_use_.MainFile = entry->second.Location;
            transaction_.Write(entry->second.Location, file.Content(),
                               file.HasLinePlaces() ? WithPlaces::Yes : WithPlaces::No);
        }
        files_weight_ -= file.Weight();
        entries_.erase(entry);
        leave_room();
        after_each_file();
    }
    in_use_.FileSwitching = false;
}

}  // namespace sorvan
