// Where the tool windows open, frame and all, on a desktop with a window manager.
#include <gmock/gmock.h>

#include "tests/support/real_display.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

class ToolWindowPlace : public testing::Test, public RunningProgram {
protected:
    void SetUp() override {
        if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
        UseSampleStore();
        Start();
        ShowAndActivate(Main());
    }

    // Starts again with grids and controls at twice their size; returns the room on the screen.
    QRect StartEnlargedTwice() {
        State().Settings.GridSizePercent = 200;
        State().Settings.CtrlSizePercent = 200;
        Close();
        Start();
        ShowAndActivate(Main());
        return Main().screen()->availableGeometry();
    }
};

// Each opens with its frame at the corner under the main window's toolbar, also one whose layout fixes its size.
TEST_F(ToolWindowPlace, EachOpensWithItsFrameUnderTheToolbar) {
    const struct {
        const char* Command;
        SubWindowKind Kind;
    } cases[] = {
        {"MI_IPAT", SubWindowKind::Touhyou},
        {"MI_Henkou", SubWindowKind::Henkou},
        {"MI_Chumoku", SubWindowKind::Check},
    };
    for (const auto& [command, kind] : cases) {
        SCOPED_TRACE(command);
        const QPoint corner(Main().x(), Find<QWidget>("P_Back").mapToGlobal(QPoint()).y());
        Command(command);
        ToolWindow& window = Window(kind);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
        // The window manager puts the frame on after the window is shown; on a loaded machine that may take a while.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
        EXPECT_EQ(window.frameGeometry().topLeft(), corner);
        window.close();
    }
}

// Enlarged, a result window of a full field is too tall to stand below the toolbar: it opens moved up, frame and all,
// until its bottom edge is the screen's, still at the toolbar's left edge (too wide for the screen, it can't be moved
// in that way), and keeps the corner under the toolbar as its place.
TEST_F(ToolWindowPlace, AWindowTooTallForTheRoomBelowTheToolbarIsMovedUpOntoTheScreen) {
    const QRect screen = StartEnlargedTwice();
    const QPoint corner(Main().x(), Find<QWidget>("P_Back").mapToGlobal(QPoint()).y());
    Main().OpenWindow({SubWindowKind::Seiseki, "2025112305050611"_t});
    ToolWindow& window = Window(SubWindowKind::Seiseki);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
    ASSERT_GT(corner.y() + window.frameGeometry().height(), screen.bottom() + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().bottom() == screen.bottom(); }, 20'000))
        << window.frameGeometry().bottom();
    EXPECT_GE(window.frameGeometry().top(), screen.top());
    EXPECT_EQ(window.frameGeometry().left(), corner.x());
    QTest::qWait(50);
    const Bounds& remembered = State().Places.Of(SubWindowKind::Seiseki);
    EXPECT_EQ(QPoint(remembered.Left, remembered.Top), corner);
}

// Enlarged twice, the list of jockeys is taller than the screen: it opens as tall as the screen, frame and all, rather
// than with its bottom rows and the end of its scroll bar out of reach.
TEST_F(ToolWindowPlace, AWindowEnlargedPastTheScreenOpensWithinItsHeight) {
    const QRect screen = StartEnlargedTwice();
    Command("MI_Kishu");
    ToolWindow& window = Window(SubWindowKind::CKList);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
    const auto& list = FindIn<StringGrid>(window, "SG_CKList");
    ASSERT_GT(list.RowCount() * list.DefaultRowHeight(), screen.height());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window.frameGeometry().top() >= screen.top() && window.frameGeometry().bottom() <= screen.bottom();
        },
        20'000))
        << window.frameGeometry().top() << " to " << window.frameGeometry().bottom();
}

// Under a main window that the user left sticking out past the screen's left edge, a window that would fit the screen
// still opens at the corner under the toolbar: only one that runs past the far edge is moved.
TEST_F(ToolWindowPlace, AWindowAtACornerBeforeTheScreensEdgeStaysThere) {
    const QRect screen = Main().screen()->availableGeometry();
    Main().move(screen.left() - 40, Main().y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Main().x() == screen.left() - 40; }, 20'000)) << Main().x();
    const QPoint corner(Main().x(), Find<QWidget>("P_Back").mapToGlobal(QPoint()).y());
    Command("MI_Henkou");
    ToolWindow& window = Window(SubWindowKind::Henkou);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
    ASSERT_LT(window.frameGeometry().width(), screen.width());
    QTest::qWait(50);
    EXPECT_EQ(window.frameGeometry().topLeft(), corner);
}

// Remembered on a larger screen, a window opens on this one, frame and all, where its edges and buttons can be reached:
// at a size that this screen can't hold, as large as the screen, both for one that may grow both ways and one of fixed
// width; at a place more off this screen than on, moved back onto it at its size. What is remembered is kept for the
// larger screen until the user moves the window.
TEST_F(ToolWindowPlace, AWindowFromALargerScreenOpensWithinThisOne) {
    const QRect screen = Main().screen()->availableGeometry();
    const QPoint end = screen.bottomRight() + QPoint(1, 1);
    const struct {
        const char* Command;
        SubWindowKind Kind;
        Bounds Stored;
        bool FillsWidth;
    } cases[] = {
        {"MI_Chumoku", SubWindowKind::Check, {300, 200, end.x() + 940, end.y() + 260}, true},
        {"MI_Henkou", SubWindowKind::Henkou, {300, 200, end.x() + 940, end.y() + 260}, false},
        {"MI_Laptime", SubWindowKind::Laptime, {300, end.y() - 100, 1042, end.y() + 275}, false},
    };
    for (const auto& [command, kind, stored, fills_width] : cases) {
        SCOPED_TRACE(command);
        State().Places.Of(kind) = stored;
        Command(command);
        ToolWindow& window = Window(kind);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(window.frameGeometry()); }, 20'000))
            << window.frameGeometry().right() << ", " << window.frameGeometry().bottom();
        EXPECT_EQ(window.frameGeometry().bottom(), screen.bottom());
        if (fills_width) {
            EXPECT_EQ(window.frameGeometry().width(), screen.width());
        }
        EXPECT_EQ(State().Places.Of(kind), stored);
        window.move(window.pos() + QPoint(0, -10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return State().Places.Of(kind).Top == window.y(); }, 20'000));
        window.close();
    }
}

// Down a cascade that stops at the screen's bottom edge, the window moved in by its frame still stands where the
// program put it: the place remembered is that of the first window, not of the last one's shift.
TEST_F(ToolWindowPlace, ACascadeStoppedAtTheBottomKeepsThePlaceOfTheFirstWindow) {
    const QRect screen = Main().screen()->availableGeometry();
    const auto open = [this](TextView race) -> ToolWindow& {
        Main().OpenWindow({SubWindowKind::Seiseki, race});
        ToolWindow& window = Window(SubWindowKind::Seiseki);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
        return window;
    };
    const int height = open("2025112305050601"_t).frameGeometry().height();
    Main().CloseWindows(SubWindowKind::Seiseki);
    const QPoint first(70, screen.bottom() + 1 - height - 8);
    State().Places.Of(SubWindowKind::Seiseki) = {first.x(), first.y(), kNotStored, kNotStored};
    EXPECT_EQ(open("2025112305050601"_t).pos(), first);
    const ToolWindow& next = open("2025112305050602"_t);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next.frameGeometry().bottom() == screen.bottom(); }, 20'000))
        << next.frameGeometry().bottom();
    QTest::qWait(50);
    const Bounds& remembered = State().Places.Of(SubWindowKind::Seiseki);
    EXPECT_EQ(QPoint(remembered.Left, remembered.Top), first);
}

}  // namespace
}  // namespace sorvan
