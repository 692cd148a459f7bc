#include "tests/support/temp_folder.h"

#include <random>

namespace sorvan {
namespace {

Path MemoryFolderOr(const Path& fallback) {
    constexpr std::uint64_t kEnoughRoom = std::uint64_t{2} << 30;
    const Path memory = "/dev/shm";
    return FolderExists(memory) && GetFreeBytes(memory) >= kEnoughRoom ? memory : fallback;
}

}  // namespace

TempFolder::TempFolder(Medium medium) {
    const Path disk = std::filesystem::temp_directory_path();
    const Path parent = medium == Medium::Memory ? MemoryFolderOr(disk) : disk;
    std::random_device random;
    do {
        root_ = parent / ("sorvan-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(root_));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace sorvan
