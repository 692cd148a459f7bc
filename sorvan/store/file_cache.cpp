#include "sorvan/store/file_cache.h"

namespace sorvan {

// Our own writes can follow each other faster than a file's time moves on, so they don't rely on the stamp.
FileCache::FileCache(std::size_t budget_bytes)
    : budget_(budget_bytes), watch_([this](FileAccess access, const Path& path) {
          if (access != FileAccess::Read) Drop(path.native());
      }) {}

SharedFile FileCache::Get(const Path& path) {
    // Taken before the read: a change in between then costs one more read, and is never missed.
    const std::optional<FileStamp> stamp = GetFileStamp(path);
    if (const auto known = by_name_.find(path.native()); known != by_name_.end()) {
        if (known->second->Stamp == stamp) {
            entries_.splice(entries_.begin(), entries_, known->second);
            return entries_.front().File;
        }
        Drop(path.native());
    }
    if (!stamp) return missing_;

    SharedFile file = std::make_shared<const StoreFile>(ReadFile(path).value_or(""));
    if (file->Weight() > budget_) return file;
    while (weight_ + file->Weight() > budget_) Drop(entries_.back().Name);
    entries_.push_front({path.native(), *stamp, file});
    by_name_.emplace(path.native(), entries_.begin());
    weight_ += file->Weight();
    return file;
}

void FileCache::Drop(const Path::string_type& name) {
    const auto known = by_name_.find(name);
    if (known == by_name_.end()) return;
    weight_ -= known->second->File->Weight();
    entries_.erase(known->second);
    by_name_.erase(known);
}

}  // namespace sorvan
