#include "tests/support/temp_folder.h"

#include <random>

namespace sorvan {

TempFolder::TempFolder() {
    std::random_device random;
    do {
        root_ = std::filesystem::temp_directory_path() / ("sorvan-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(root_));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace sorvan
