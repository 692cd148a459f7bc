// The files that were read last. Our own writes drop their copy at once; a change by another program is seen once the
// copies are checked again, which a download and the opening of the store do.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "platform/files.h"
#include "sorvan/store/store_file.h"

namespace sorvan {

// Never null. The views that a file gives are good for as long as it is held.
using SharedFile = std::shared_ptr<const StoreFile>;

class FileCache {
public:
    static constexpr std::size_t kDefaultBudget = 96 << 20;

    explicit FileCache(std::size_t budget_bytes = kDefaultBudget);

    // A missing file has no lines. Throws FileError when the file is there and can't be read.
    SharedFile Get(const Path& path);
    const SharedFile& Missing() const { return missing_; }
    // The next Get of each file held compares it with the disk, and reads it anew when it has changed.
    void CheckAgain();

private:
    struct Entry {
        Path::string_type Name;
        FileStamp Stamp;
        SharedFile File;
        bool Checked = true;
    };

    void Drop(const Path::string_type& name);

    const SharedFile missing_ = std::make_shared<const StoreFile>();
    std::size_t budget_;
    std::size_t weight_ = 0;
    std::list<Entry> entries_;  // the one used last comes first
    std::unordered_map<Path::string_type, std::list<Entry>::iterator> by_name_;
    FileWatch watch_;
};

}  // namespace sorvan
