// The store files that a download is changing or looking into, kept in memory within a bound.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "sorvan/download/held_file.h"
#include "sorvan/download/store_transaction.h"
#include "sorvan/store/file_cache.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {

// What a file is to the record being merged.
enum class FileRole {
    MainFile,
    IndexFile,
    NitteiFile,
    KishuRideFile,
    ChoukyoushiRideFile,
    LateResultFile,
    PendingWork
};

// The id of a held file, put together of a few short parts without a text of its own: every record asks for one.
class FileId {
public:
    FileId(std::initializer_list<TextView> parts) {
        for (const TextView part : parts) {
            const std::string_view bytes = part.Bytes();
            if (bytes.size() > bytes_.size() - size_) throw std::length_error("A file id is too long.");
            std::ranges::copy(bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
            size_ += bytes.size();
        }
    }
    operator TextView() const { return TextView::FromBytes({bytes_.data(), size_}); }

private:
    std::array<char, 24> bytes_{};
    std::size_t size_ = 0;
};

// The files of the record that was merged last; they outlive the held files, for error messages.
struct FilesInUse {
    Path MainFile;
    Path IndexFile;
    Path NitteiFile;
    bool FileSwitching = false;  // a file is being loaded or saved
};

// What they leave of their bound may keep the transaction's writes in memory, until they need it back.
class HeldFiles {
public:
    HeldFiles(StoreTransaction& transaction, FilesInUse& in_use, std::size_t bound)
        : transaction_(transaction), in_use_(in_use), bound_(bound) {
        transaction_.Lend(bound);
    }
    // Leaves the files in use behind, for the messages of an error that ends the data spec.
    ~HeldFiles() { NoteInUse(); }
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

    // `id` stands for exactly one file, and is much cheaper than its path: `make_path` runs only when the file has to
    // be loaded, as `File(content, arguments...)`. The reference holds until the next Trim or Save.
    // A kind of file that can be made of its places is made so where the disk has them.
    template <class File, class MakePath, class... Arguments>
    File& Hold(FileRole role, TextView id, const MakePath& make_path, const Arguments&... arguments) {
        Entry* entry = Find(role, id);
        if (!entry) {
            const Path path = CheckedPath(make_path()).value();
            std::unique_ptr<File> file;
            if constexpr (std::is_constructible_v<File, std::shared_ptr<const FileLines>, const Arguments&...>) {
                if (std::shared_ptr<const FileLines> unread = LoadByPlaces(role, path))
                    file = std::make_unique<File>(std::move(unread), arguments...);
            }
            if (!file) file = Made<File>(Load(role, path), arguments...);
            entry = Add(role, id, path, std::move(file));
        }
        return static_cast<File&>(*entry->File);
    }

    // Names the file among those of the record, as Hold does, without loading it: for a record that mostly leaves it
    // alone, and holds it only where it changes it.
    // Named again for the next record, it is neither looked for nor its path made again.
    template <class MakePath>
    void Name(FileRole role, TextView id, const MakePath& make_path) {
        if (named_ && named_->first == role && TextView(named_->second) == id) return;
        if (Find(role, id)) return;
        // A Hold of the file that was current must name that one again.
        current_[static_cast<std::size_t>(role)] = nullptr;
        Note(role, CheckedPath(make_path()).value());
        named_.emplace(role, FileId{id});
    }

    // For files that few records go to, and whose names no other file has.
    template <class File, class... Arguments>
    File& HoldByName(FileRole role, const CheckedPath& path, const Arguments&... arguments) {
        return Hold<File>(
            role, ToText(path.value().filename()), [&] { return path; }, arguments...);
    }

    const Path& PathOf(FileRole role) const { return current_[static_cast<std::size_t>(role)]->second.Location; }
    // The files of the record that was merged last.
    const FilesInUse& InUse() {
        NoteInUse();
        return in_use_;
    }

    // To be called between records. Lets go of the files unused for longest when all together weigh too much, of those
    // read by their places last, and from time to time of the lines that the latter were asked for.
    void Trim(std::size_t bytes_merged);
    // Writes every changed file to the transaction and lets go of it. The others stay for the next data spec, most of
    // whose records are of the same races and horses.
    void Save(const std::function<void()>& after_each_file);

private:
    struct Entry {
        Path Location;
        std::unique_ptr<HeldFile> File;
        std::uint64_t LastUse = 0;
    };
    using Entries = TextMap<Entry>;

    Entry* Find(FileRole role, TextView id);
    SharedContent Load(FileRole role, const Path& path);
    // A kind that keeps the bytes that it was made of shares them; the others copy what they need.
    template <class File, class... Arguments>
    static std::unique_ptr<File> Made(SharedContent content, const Arguments&... arguments) {
        if constexpr (std::is_constructible_v<File, SharedContent, const Arguments&...>) {
            return std::make_unique<File>(std::move(content), arguments...);
        } else {
            return std::make_unique<File>(std::string_view(*content), arguments...);
        }
    }
    // Null unless the disk has the file as this transaction sees it, with places that fit it.
    std::shared_ptr<const FileLines> LoadByPlaces(FileRole role, const Path& path);
    Entry* Add(FileRole role, TextView id, const Path& path, std::unique_ptr<HeldFile> file);
    Entry* Use(FileRole role, Entries::value_type& entry);
    void Note(FileRole role, const Path& path);
    void Unname(FileRole role) {
        if (named_ && named_->first == role) named_.reset();
    }
    // A record that goes to another held file than the one before costs no copy of its path: the files in use are
    // only pointed to until they are asked for, or until the files that hold their paths are let go.
    void Point(FileRole role, const Path& location);
    void NoteInUse();
    enum class Which { Oldest, Changed };
    // Lets go of files until they weigh `held`, and keeps the transaction's borrowed memory within what they leave of
    // `total`.
    void ReleaseDownTo(std::size_t held, std::size_t total, Which which, const std::function<void()>& after_each_file);
    std::size_t Weight() const;

    StoreTransaction& transaction_;
    FilesInUse& in_use_;
    std::size_t bound_;
    Entries entries_;
    std::array<Entries::value_type*, static_cast<std::size_t>(FileRole::PendingWork) + 1> current_{};
    // Of the main, index and nittei files, in entries_, where they are newer than what in_use_ has.
    std::array<const Path*, 3> pointed_{};
    // The file that Name named last, until another file of its role is held or loaded.
    std::optional<std::pair<FileRole, FileId>> named_;
    std::uint64_t uses_ = 0;
    std::uint64_t uses_at_weighing_ = 0;  // of the last Trim that weighed the files
    std::size_t bytes_since_weighing_ = 0;
    std::size_t files_weight_ = 0;  // of those in entries_, kept up to date by each of them
};

}  // namespace sorvan
