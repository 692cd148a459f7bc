// A long session: windows that are opened and closed again and again leave nothing open behind them.
#include <gmock/gmock.h>

#include <QApplication>
#include <QThreadPool>

#include "common/records/runner_line.h"
#include "platform/ui/string_grid.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112305050611";
// Today's: one whose betting is open, and one that has been run.
constexpr TextView kOpenRace = "2025112905050711";
constexpr TextView kRunRace = "2025112905050701";

// Files, sockets, pipes and the like that the process holds. The shared pool's worker threads come and go with the
// work, each with a handle of its own, so they are let go first.
int OpenHandles() {
    QThreadPool::globalInstance()->waitForDone();
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The objects of the application and of every window, shown or kept hidden. A few come and go with the event loop.
int LiveObjects() {
    const auto below = [](const auto& self, const QObject& object) -> int {
        int count = 1;
        for (const QObject* child : object.children()) count += self(self, *child);
        return count;
    };
    int count = below(below, *qApp);
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->parent() == nullptr) count += below(below, *window);
    return count;
}

class LongSession : public testing::Test, public RunningProgram {
protected:
    LongSession() {
        UseSampleStore();
        Start();
    }

    static void LetWindowsGo() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    void OpenAndClose(const WindowRequest& request) {
        Main().OpenWindow(request);
        LetWindowsGo();
        for (ToolWindow* window : Main().Opener().OpenWindows(request.Kind)) window->close();
        LetWindowsGo();
    }
};

TEST_F(LongSession, WindowsOpenedAndClosedAgainAndAgainHoldNoMoreHandles) {
    if (!FolderExists("/proc/self/fd")) GTEST_SKIP() << "this system doesn't list a process's handles";
    const Lines race = Shared().Store.GetRaceData(kRace);
    const RunnerLine winner(race.at(1));
    const std::vector<WindowRequest> requests{
        {SubWindowKind::Seiseki, kRace},
        {SubWindowKind::Kaisai, kRace},
        {SubWindowKind::Uma, winner.UmaKey()},
        {SubWindowKind::CKList, "KS"},
        {SubWindowKind::CKData, "KS" + winner.KisyuCode()},
        {SubWindowKind::Laptime, "Lap"},
        {SubWindowKind::Henkou},
        {SubWindowKind::Album},
        {SubWindowKind::Baken},
        {SubWindowKind::Touhyou},
        {SubWindowKind::Comment, race.front(), {race.begin() + 1, race.end()}},
    };
    // The first round fills what is kept for the session: caches, fonts, the windows that are kept for reuse.
    for (const WindowRequest& request : requests) OpenAndClose(request);
    const int before = OpenHandles();
    const int objects = LiveObjects();
    for (int round = 0; round < 10; ++round) {
        for (const WindowRequest& request : requests) OpenAndClose(request);
    }
    // One handle lost by each window would be more than a hundred.
    EXPECT_LE(OpenHandles(), before + 2);
    EXPECT_LE(LiveObjects(), objects + 2);
    EXPECT_THAT(Messages.Messages(), testing::IsEmpty());
}

// Through a race day the download runs again and again, each time with the race card's odds brought up to date beside
// the result of a race run.
TEST_F(LongSession, TheRaceDayDownloadRunAgainAndAgainHoldsNoMoreHandlesOrObjects) {
    if (!FolderExists("/proc/self/fd")) GTEST_SKIP() << "this system doesn't list a process's handles";
    State().Settings.AutoDownload = false;
    Command("MI_Sokuhou");
    ClickRace(kOpenRace);
    ClickCell(Find<StringGrid>("SG_DenmaTab"), {1, 0});
    Main().OpenWindow({SubWindowKind::Seiseki, kRunRace});
    const auto download = [this] {
        Command("MI_Sokuhou");
        Click("SB_DenmaDownload");
        LetWindowsGo();
    };
    download();
    const int handles = OpenHandles();
    const int objects = LiveObjects();
    for (int round = 0; round < 10; ++round) download();
    // One lost by each download would stand out well above the few that come and go.
    EXPECT_LE(OpenHandles(), handles + 2);
    EXPECT_LE(LiveObjects(), objects + 2);
    EXPECT_EQ(Main().Opener().OpenWindows().size(), 1U);
    EXPECT_THAT(Messages.Messages(), testing::IsEmpty());
}

}  // namespace
}  // namespace sorvan
