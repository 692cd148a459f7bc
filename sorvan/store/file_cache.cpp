#include "sorvan/store/file_cache.h"

#include <cerrno>
#include <cstring>

namespace sorvan {

// Our own writes can follow each other faster than a file's time moves on, so they don't rely on the stamp.
FileCache::FileCache(std::size_t budget_bytes)
    : budget_(budget_bytes), watch_([this](FileAccess access, const Path& path) {
          if (access != FileAccess::Read) Drop(path.native());
      }) {}

SharedFile FileCache::Get(const Path& path) {
    const auto known = by_name_.find(path.native());
    if (known != by_name_.end() && known->second->Checked) {
        entries_.splice(entries_.begin(), entries_, known->second);
        return entries_.front().File;
    }
    // Taken before the read: a change in between then costs one more read, and is never missed.
    errno = 0;
    const std::optional<FileStamp> stamp = GetFileStamp(path);
    const int why = errno;
    if (known != by_name_.end()) {
        if (known->second->Stamp == stamp) {
            known->second->Checked = true;
            entries_.splice(entries_.begin(), entries_, known->second);
            return entries_.front().File;
        }
        Drop(path.native());
    }
    if (!stamp) {
        // Only a name that leads nowhere is a missing file: anything else read as empty would be saved over.
        if (why == ENOENT || why == ENOTDIR) return missing_;
        throw FileError(path, std::strerror(why != 0 ? why : EIO));
    }

    SharedFile file = std::make_shared<const StoreFile>(ReadFile(path).value_or(""));
    if (file->Weight() > budget_) return file;
    while (weight_ + file->Weight() > budget_) Drop(entries_.back().Name);
    entries_.push_front({path.native(), *stamp, file});
    by_name_.emplace(path.native(), entries_.begin());
    weight_ += file->Weight();
    return file;
}

void FileCache::CheckAgain() {
    for (Entry& entry : entries_) entry.Checked = false;
}

void FileCache::Drop(const Path::string_type& name) {
    const auto known = by_name_.find(name);
    if (known == by_name_.end()) return;
    weight_ -= known->second->File->Weight();
    entries_.erase(known->second);
    by_name_.erase(known);
}

}  // namespace sorvan
