// The files that were read last, and the names found missing. Our own writes drop their copy at once; a change by
// another program is seen once the copies are checked again, which a download and the opening of the store do.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <span>
#include <unordered_map>

#include "platform/files.h"
#include "sorvan/store/line_places.h"
#include "sorvan/store/store_file.h"

namespace sorvan {

// Never null. The views that a file gives are good for as long as it is held.
using SharedFile = std::shared_ptr<const StoreFile>;

// Where the lines of a file of fixed layout stand, worked out from its stamp; nothing when its size doesn't fit.
using LinePlacesOf = std::function<std::optional<LinePlaces>(const FileStamp& stamp)>;

// A file that is looked into at a few lines. Where its places allow, only its first line is held, and the other lines
// are read when they are asked for.
class FileLines {
public:
    explicit FileLines(SharedFile whole) : head_(std::move(whole)) {}
    FileLines(Path path, LinePlaces places, SharedFile head)
        : head_(std::move(head)), path_(std::move(path)), places_(std::move(places)) {}
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    // Reads the first line of a file that has places fitting its `stamp`; null otherwise. Throws FileError.
    static std::shared_ptr<const FileLines> Open(const Path& path, const FileStamp& stamp);
    // The same by places that the caller worked out, and that only the lines read can prove: check them.
    static std::shared_ptr<const FileLines> Open(const Path& path, LinePlaces places);
    // The same by the places beside the file, whatever stamp they name; null also when it can't be opened.
    static std::shared_ptr<const FileLines> Open(const Path& path);

    // The whole file, or only its first line.
    const StoreFile& Head() const { return *head_; }
    const SharedFile& SharedHead() const { return head_; }
    // Empty for a file read whole.
    const Path& Location() const { return path_; }
    int LineCount() const { return places_ ? places_->LineCount() : head_->LineCount(); }
    // Of the file that the places speak for. Only for one read by its places.
    const FileStamp& Stamp() const { return places_->Of; }

    // Each of these gives nothing when the file has changed since its first line was read: read it whole then.
    // They throw FileError.
    // As StoreFile::WholeLine gives them.
    std::optional<Lines> WholeLines(std::span<const int> numbers) const;
    std::optional<Text> WholeLine(int number) const;
    // As StoreFile::Line gives them.
    std::optional<Lines> SomeLines(std::span<const int> numbers) const;
    std::optional<std::string> Content() const;

private:
    enum class Cut { Kept, Dropped };
    std::optional<Lines> ReadLines(std::span<const int> numbers, Cut cut) const;
    // Null when the file is no longer the one that the places speak for. A reader kept open is looked at once after
    // the copies are checked again; one opened anew, at once.
    FileReader* Reader() const;
    void KeepOpen() const;

    SharedFile head_;
    Path path_;
    std::optional<LinePlaces> places_;
    // Kept open from one read to the next while few other files are.
    mutable std::unique_ptr<FileReader> reader_;
    // Of the copies' checks, the last one that this reader's file has been compared with its places since.
    mutable std::uint64_t reader_checked_ = 0;
    // Among the files with an open reader, while it has one.
    mutable std::list<const FileLines*>::iterator open_place_;
    mutable bool is_open_listed_ = false;
};

using SharedLines = std::shared_ptr<const FileLines>;

class FileCache {
public:
    static constexpr std::size_t kDefaultBudget = 96 << 20;

    explicit FileCache(std::size_t budget_bytes = kDefaultBudget);

    // A missing file has no lines. Throws FileError when the file is there and can't be read.
    SharedFile Get(const Path& path);
    // The same by the path's name: a file that is held is found without making a Path.
    SharedFile Get(const Path::string_type& name);
    // The same, for a few lines of a file; what is held whole is used whole.
    SharedLines GetLines(const Path& path);
    // The same by places worked out from the file's stamp, for a file that has none beside it.
    SharedLines GetLines(const Path& path, const LinePlacesOf& places_of);
    const SharedFile& Missing() const { return missing_; }
    // The next Get of each file held compares it with the disk, and reads it anew when it has changed.
    void CheckAgain();

private:
    struct Entry {
        Path::string_type Name;
        std::optional<FileStamp> Stamp;  // none for a missing file
        SharedFile File;
        SharedLines Part;  // null when the file is held whole
        std::size_t Weight = 0;
        bool Checked = true;
    };
    using Place = std::list<Entry>::iterator;

    // The entry of a file that hasn't changed, or of one still missing, brought to the front; nothing for a file not
    // held, or one that has changed since, which is let go of. Throws FileError.
    std::optional<Place> Held(const Path::string_type& name);
    // The file held whole under the name; a part of it that is held is let go of.
    std::optional<SharedFile> HeldWhole(const Path::string_type& name);
    // Reads a file that isn't held, and keeps it.
    SharedFile ReadWhole(const Path& path);
    static SharedLines LinesOf(const Entry& entry);
    // Of a file not held: by `open`, which has the file's stamp, or whole.
    SharedLines LinesNotHeld(const Path& path, const std::function<SharedLines(const FileStamp&)>& open);
    void Keep(const Path::string_type& name, const std::optional<FileStamp>& stamp, SharedFile file, SharedLines part);
    void Drop(const Path::string_type& name);

    const SharedFile missing_ = std::make_shared<const StoreFile>();
    std::size_t budget_;
    std::size_t weight_ = 0;
    std::list<Entry> entries_;  // the one used last comes first
    std::unordered_map<Path::string_type, Place> by_name_;
    FileWatch watch_;
};

}  // namespace sorvan
