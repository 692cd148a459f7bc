#include "tests/support/temp_folder.h"

#include <cstdlib>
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

FolderInEnvironment::FolderInEnvironment(std::string variable) : variable_(std::move(variable)) {
    if (const char* previous = std::getenv(variable_.c_str())) previous_ = previous;
    setenv(variable_.c_str(), folder_.Root().c_str(), 1);
}

FolderInEnvironment::~FolderInEnvironment() {
    if (previous_) {
        setenv(variable_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(variable_.c_str());
    }
}

ForeignTemporaryFolder::ForeignTemporaryFolder() {
    const Path foreign = outer_.Root() / u8"Zoë Ærø";
    MakeFolders(foreign);
    setenv("TMPDIR", foreign.c_str(), 1);
}

bool NamesKeepCase(const Path& folder) {
    const Path lower = folder / "case-probe";
    SaveFile(lower, "");
    const bool kept = !FileExists(folder / "CASE-PROBE");
    RemoveFile(lower);
    return kept;
}

}  // namespace sorvan
