// The files that the program saves as it closes, with the program stopped dead at one call after another that changes
// a file, as a kill or a machine that stops would leave them.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "tests/support/stopped_program.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::IsEmpty;

using Files = std::map<std::string, std::string>;

// Every file below `folder` but the siblings of saves that were cut short, which the next save of each replaces.
Files FilesBelow(const Path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_regular_file() && !name.ends_with(".saving")) files[name] = ReadFile(entry.path()).value();
    }
    return files;
}

// The files of `kept` that are neither as `before` nor as `after` has them.
std::vector<std::string> Mixed(const Files& kept, const Files& before, const Files& after) {
    const auto find = [](const Files& files, const std::string& name) {
        const auto found = files.find(name);
        return found == files.end() ? std::optional<std::string>() : found->second;
    };
    std::vector<std::string> mixed;
    std::set<std::string> names;
    for (const Files* files : {&kept, &before, &after}) {
        for (const auto& [name, content] : *files) names.insert(name);
    }
    for (const std::string& name : names) {
        const std::optional<std::string> now = find(kept, name);
        if (now != find(before, name) && now != find(after, name)) mixed.push_back(name);
    }
    return mixed;
}

int StartAndClose(const Path& program_folder, int round, long stop_at, const Path& log = {}) {
    return RunStopped(SORVAN_STOPPED_SAVES, {"close", program_folder.string(), std::to_string(round)}, stop_at, log);
}

struct Close {
    const char* Name;
    std::vector<int> Earlier;  // the rounds of the starts before, each closed as it should be
    int Round;
    bool OtherGridSize = false;  // than the earlier round's, whose widths then go
};

// The user's file of that name, of the single user of the files.
std::optional<std::string> UserFile(const Files& files, std::string_view name) {
    for (const auto& [path, content] : files) {
        if (path.ends_with(name) && std::ranges::count(path, '/') == 2) return content;
    }
    return std::nullopt;
}

class StoppedClose : public testing::TestWithParam<Close> {};

// Stopped anywhere in a first start or a later close, each file reads back as before or as after, and the program
// starts again with them, as the same single user, without a message about a damaged file.
TEST_P(StoppedClose, EachFileIsOldOrNewAndTheProgramStartsWithThem) {
    if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
    const Close& close = GetParam();
    const TempFolder folder{TempFolder::Medium::Memory};
    const Path base = folder / "base";
    MakeFolders(base);
    for (const int round : close.Earlier) ASSERT_EQ(StartAndClose(base, round, 0), 0);
    const Files before = FilesBelow(base);

    const Path whole = folder / "whole";
    std::filesystem::copy(base, whole, std::filesystem::copy_options::recursive);
    ASSERT_EQ(StartAndClose(whole, close.Round, 0, folder / "calls"), 0);
    const Files after = FilesBelow(whole);
    ASSERT_NE(before, after);
    const long calls = CountCalls(folder / "calls");
    ASSERT_GT(calls, 6);
    for (long call = 1; call <= calls; ++call) {
        SCOPED_TRACE(testing::Message() << "stopped at call " << call << " of " << calls);
        const Path stopped = folder / "stopped";
        std::filesystem::remove_all(stopped);
        std::filesystem::copy(base, stopped, std::filesystem::copy_options::recursive);
        ASSERT_EQ(StartAndClose(stopped, close.Round, call), kStoppedCode);
        // A first start draws the user's id at random, and saves the user list and the default groups of its own.
        if (!close.Earlier.empty()) {
            const Files kept = FilesBelow(stopped);
            EXPECT_THAT(Mixed(kept, before, after), IsEmpty());
            // Widths of the size that the program started with don't fit the new size.
            if (close.OtherGridSize && UserFile(kept, "/Option.dat") == UserFile(after, "/Option.dat")) {
                EXPECT_FALSE(UserFile(kept, "/Grid.dat").has_value());
            }
        }
        EXPECT_EQ(StartAndClose(stopped, close.Round, 0), 0);
        EXPECT_EQ(ReadLines(stopped / "User" / "User.dat").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, StoppedClose,
                         testing::Values(Close{"FirstStart", {}, 1}, Close{"SameGridSize", {1}, 4},
                                         Close{"OtherGridSize", {1}, 2, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace sorvan
