#include <gmock/gmock.h>

#include <set>
#include <string_view>

#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::IsEmpty;

// The links and pictures of a page, each as the page writes it: the values of its href="..." and src="...".
std::vector<std::string> References(const std::string& page) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = page.find("=\"", at)) != std::string::npos) {
        const std::size_t value = at + 2;
        const std::string_view before = std::string_view(page).substr(0, at);
        if (!before.ends_with("href") && !before.ends_with("src")) {
            at = value;
            continue;
        }
        const std::size_t end = page.find('"', value);
        if (end == std::string::npos) break;
        found.push_back(page.substr(value, end - value));
        at = end + 1;
    }
    return found;
}

bool HasAnchor(const std::string& page, const std::string& name) {
    return page.find("id=\"" + name + "\"") != std::string::npos;
}

// Follows every link that stays in the installed folder from the pages that the programs open, and names each one
// that leads to no file, or to no place on its page.
std::vector<std::string> BrokenReferences(const Path& folder, const std::vector<Path>& starts) {
    std::vector<std::string> broken;
    std::set<Path> seen;
    std::vector<Path> pages = starts;
    while (!pages.empty()) {
        const Path page = pages.back().lexically_normal();
        pages.pop_back();
        if (!seen.insert(page).second) continue;
        const std::optional<std::string> text = ReadFile(folder / page);
        if (!text) {
            broken.push_back(page.generic_string());
            continue;
        }
        for (const std::string& reference : References(*text)) {
            if (reference.starts_with("http://") || reference.starts_with("https://")) continue;
            const std::size_t hash = reference.find('#');
            const std::string file = reference.substr(0, hash);
            const Path target = file.empty() ? page : (page.parent_path() / file).lexically_normal();
            const std::string where = page.generic_string() + ": " + reference;
            if (!FileExists(folder / target)) {
                broken.push_back(where);
                continue;
            }
            if (target.extension() == ".html") {
                pages.push_back(target);
                const std::optional<std::string> linked = ReadFile(folder / target);
                if (hash != std::string::npos && !(linked && HasAnchor(*linked, reference.substr(hash + 1))))
                    broken.push_back(where);
            }
        }
    }
    return broken;
}

TEST(Manual, EveryLinkAndPictureOfTheInstalledManualsIsThere) {
    const TempFolder program;
    InstallDeployedFiles(program.Root());
    const std::vector<Path> opened = {"Manual/Index.html", "Manual/index2.html", "SorvanEdit/Manual/Index.html"};
    for (const Path& page : opened) ASSERT_TRUE(FileExists(program / page)) << page;
    EXPECT_THAT(BrokenReferences(program.Root(), opened), IsEmpty());
}

}  // namespace
}  // namespace sorvan
