#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// A tour that it hasn't would take no picture and pass for a whole run: it is refused with the tours it has, before
// the folder is made.
TEST(ScreensCommand, RefusesATourThatItHasNot) {
    const TempFolder folder;
    const Path pictures = folder.Root() / "pictures";
    const std::string command = fmt::format("'{}' '{}' nosuch 2>'{}'", BuiltProgram("screens").string(),
                                            pictures.string(), (folder.Root() / "said").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string said = ReadFile(folder.Root() / "said").value_or("");
    EXPECT_TRUE(said.starts_with("usage: screens")) << said;
    EXPECT_THAT(said, testing::HasSubstr(" card ")) << said;
    EXPECT_FALSE(std::filesystem::exists(pictures));
}

}  // namespace
}  // namespace sorvan
