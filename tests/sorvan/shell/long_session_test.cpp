// A long session: windows that are opened and closed again and again leave nothing open behind them.
#include <gmock/gmock.h>

#include <QApplication>

#include "common/records/runner_line.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112305050611";

// Files, sockets, pipes and the like that the process holds.
int OpenHandles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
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
    for (int round = 0; round < 10; ++round) {
        for (const WindowRequest& request : requests) OpenAndClose(request);
    }
    // One handle lost by each window would be more than a hundred.
    EXPECT_LE(OpenHandles(), before + 2);
    EXPECT_THAT(Messages.Messages(), testing::IsEmpty());
}

}  // namespace
}  // namespace sorvan
