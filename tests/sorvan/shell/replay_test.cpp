// The replay button of a stored race hands it to the replay program beside the main program.
#include <gmock/gmock.h>

#include "platform/ui/desktop.h"
#include "sorvan/media/replay_start.h"
#include "sorvan/windows/ravelo_start.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112305050611";

class Replay : public testing::Test {
protected:
    Replay() {
        program_.UseSampleStore();
        program_.Start();
    }

    void ClickReplay(bool starts = true) {
        DesktopScript desktop;
        desktop.Succeeds = starts;
        program_.Main().OpenWindow({SubWindowKind::Seiseki, kRace});
        ClickButton(program_.Window(SubWindowKind::Seiseki), "SB_Ravelo");
        started_ = desktop.Started;
    }

    RunningProgram program_;
    std::vector<Path> started_;
};

TEST_F(Replay, WritesTheReplayFileAndStartsTheReplayProgramByItsPath) {
    const Path& folder = program_.Home.Root();
    SaveFile(RaveloProgram(folder), "");
    ClickReplay();
    EXPECT_THAT(started_, testing::ElementsAre(RaveloProgram(folder)));
    EXPECT_TRUE(started_.front().is_absolute());
    const Lines file = ReadLines(folder / "ravelo.dat");
    ASSERT_GE(file.size(), 5u);
    EXPECT_TRUE(file[0].StartsWith("Quillet"));
    EXPECT_EQ(file[1].Left(16), kRace);
    EXPECT_EQ(file[1].At(144), '0');
    EXPECT_EQ(static_cast<int>(file.size()) - 2, file[1].Number(64, 2));
}

TEST_F(Replay, NamesTheReplayProgramWhenItCantBeStarted) {
    SaveFile(RaveloProgram(program_.Home.Root()), "");
    ClickReplay(false);
    EXPECT_THAT(program_.Messages.Messages(), testing::ElementsAre("プログラムを起動できませんでした。\n\n"_t +
                                                                   ToText(RaveloProgram(program_.Home.Root()))));
}

TEST_F(Replay, SaysSoWhenTheReplayProgramIsMissing) {
    ClickReplay();
    EXPECT_TRUE(started_.empty());
    EXPECT_FALSE(FileExists(program_.Home / "ravelo.dat"));
    EXPECT_THAT(program_.Messages.Messages(),
                testing::ElementsAre("Ravelo.exeがありません。\nQuilletを再インストールして下さい。"_t));
}

}  // namespace
}  // namespace sorvan
