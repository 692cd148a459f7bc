// The scripts that install the program: where they put it, and how they point a first install at the invented race
// data and leave a user's own choice alone.
#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// ASCII text in UTF-16 after its mark, as an editor of Windows saves it.
std::string Wide(std::string_view text, bool little) {
    std::string wide = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text) little ? wide.append({c, '\0'}) : wide.append({'\0', c});
    return wide;
}

// Deploy.ini as the script leaves it in a program folder where it was `before`. The folder has a sample season made
// up to the distant future, so that none is made.
std::string SettingsAfterScript(const std::string& before) {
    const TempFolder home;
    SaveFile(home / "Deploy.ini", before);
    MakeFolders(home / "SampleFeed");
    SaveFile(home / "SampleFeed" / "dates", "20200101 99991231\n");
    const std::string command =
        "bash '" SORVAN_SCRIPTS_DIR "/sample-feed.sh' '" + home.Root().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << before;
    return ReadFile(home / "Deploy.ini").value_or("(gone)");
}

// Without a source nor a feed, both are set to the sample's; the rest of the file stays as it was written, in its own
// encoding and with its own line ends, which the program reads all alike.
TEST(SampleFeedScript, ChoosesTheSampleInTheFilesOwnForm) {
    const struct {
        std::string Before, After;
    } cases[] = {
        {"; mine\n[JVLink]\nSource=\nFeed=\nSoftwareCode1=A\n",
         "; mine\n[JVLink]\nSource=folder\nFeed=SampleFeed\nSoftwareCode1=A\n"},
        {"[JVLink]\r\n; mine\r\nSource=\r\nFeed= \r\n", "[JVLink]\r\n; mine\r\nSource=folder\r\nFeed=SampleFeed\r\n"},
        {"[JVLink]\r\nSoftwareCode1=A\r\n",
         "[JVLink]\r\nSoftwareCode1=A\r\n\r\n[JVLink]\r\nSource=folder\r\n\r\n[JVLink]\r\nFeed=SampleFeed\r\n"},
        {"[JVLink]\nSource=\n", "[JVLink]\nSource=folder\n\n[JVLink]\nFeed=SampleFeed\n"},
        {Wide("[JVLink]\r\nSource=\r\nFeed=\r\n", true),
         Wide("[JVLink]\r\nSource=folder\r\nFeed=SampleFeed\r\n", true)},
        {Wide("[JVLink]\r\nSource=\r\nFeed=\r\n", false),
         Wide("[JVLink]\r\nSource=folder\r\nFeed=SampleFeed\r\n", false)},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsAfterScript(c.Before), c.After) << c.Before;
}

// A source that the user has chosen, in any encoding that the program reads, leaves the file as it is, byte for byte.
TEST(SampleFeedScript, KeepsAUsersChoiceUntouched) {
    const std::string chosen[] = {
        "[JVLink]\r\nSource=com\r\nFeed=\r\n",
        "[JVLink]\nSource=folder\nFeed=/data/feed\n",
        Wide("[JVLink]\r\nSource=com\r\nFeed=\r\n", true),
        Wide("[JVLink]\r\nSource=folder\r\nFeed=/data/feed\r\n", false),
    };
    for (const std::string& before : chosen) EXPECT_EQ(SettingsAfterScript(before), before) << before;
}

// A folder named relative to where the script is called from, as a user types it, is that one, whatever its name.
TEST(SampleFeedScript, TakesARelativeFolderFromWhereItIsCalled) {
    const TempFolder place;
    const Path home = place / "競馬 ソフト" / "Sorvan";
    SaveFile(home / "Deploy.ini", "[JVLink]\nSource=\nFeed=\n");
    MakeFolders(home / "SampleFeed");
    SaveFile(home / "SampleFeed" / "dates", "20200101 99991231\n");
    const std::string command = "cd '" + place.Root().string() +
                                "' && bash '" SORVAN_SCRIPTS_DIR
                                "/sample-feed.sh' '競馬 ソフト/Sorvan' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(home / "Deploy.ini"), "[JVLink]\nSource=folder\nFeed=SampleFeed\n");
}

// The programs go into the folder that the caller names relative to where it is, and nowhere else.
TEST(InstallScript, TakesARelativeFolderFromWhereItIsCalled) {
    if (!FileExists(Path(SORVAN_SCRIPTS_DIR) / ".." / "build" / "bin" / "Sorvan")) {
        GTEST_SKIP() << "the programs are not built beside the scripts";
    }
    const TempFolder place;
    const std::string command = "cd '" + place.Root().string() +
                                "' && bash '" SORVAN_SCRIPTS_DIR "/install.sh' '競馬 ソフト/Sorvan' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    for (const char* file : {"Sorvan", "Ravelo", "SorvanPrint", "Deploy.ini"}) {
        EXPECT_TRUE(FileExists(place / "競馬 ソフト" / "Sorvan" / file)) << file;
    }
    EXPECT_FALSE(FolderExists(Path(SORVAN_SCRIPTS_DIR) / ".." / "競馬 ソフト"));
}

}  // namespace
}  // namespace sorvan
