// Where the main window opens, frame and all, on a desktop with a window manager.
#include <gmock/gmock.h>

#include <QScreen>

#include <optional>

#include "tests/support/real_display.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// The program started on a desktop with a window manager.
class MainWindowPlace : public testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
        program_.emplace();
        program_->UseSampleStore();
        program_->Start();
        screen = program_->Main().screen()->availableGeometry();
    }

    std::optional<RunningProgram> program_;
    QRect screen;
};

// Left on a larger screen, more off this one than on, the window comes back onto it whole at its size; one that the
// user left sticking out a little keeps its place.
TEST_F(MainWindowPlace, AWindowLeftOnALargerScreenOpensOnThisOneWhole) {
    const QPoint end = screen.bottomRight() + QPoint(1, 1);
    // The size that the tests' program keeps its window at.
    const QSize size(1016, 680);
    const struct {
        QPoint Stored;
        bool BroughtBack;
    } cases[] = {
        {end - QPoint(180, 224), true},
        {screen.topLeft() + QPoint(400, 300), false},
    };
    for (const auto& [stored, brought_back] : cases) {
        SCOPED_TRACE(stored.x());
        program_->State().Places.MainRect = {stored.x(), stored.y(), stored.x() + size.width(),
                                             stored.y() + size.height()};
        program_->Close();
        program_->Start();
        const TMainForm& window = program_->Main();
        // The window manager puts the frame on after the window is shown; on a loaded machine that may take a while.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
        if (brought_back) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(window.frameGeometry()); }, 20'000));
            EXPECT_EQ(window.frameGeometry().bottomRight(), screen.bottomRight());
            EXPECT_EQ(QPoint(program_->State().Places.MainRect.Left, program_->State().Places.MainRect.Top), stored)
                << "kept for the larger screen";
        } else {
            QTest::qWait(50);
            EXPECT_EQ(window.pos(), stored);
        }
    }
}

// Left on a larger screen at a size that this one can't hold, the window is made as large as this screen and stands
// on it from its corner. (The tests' program then sets its own size.)
TEST_F(MainWindowPlace, AWindowLargerThanTheScreenOpensFromItsCorner) {
    const QPoint stored = screen.topLeft() + QPoint(300, 200);
    program_->State().Places.MainRect = {stored.x(), stored.y(), stored.x() + screen.width() + 640,
                                         stored.y() + screen.height() + 60};
    program_->Close();
    program_->Start();
    const TMainForm& window = program_->Main();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == screen.topLeft(); }, 20'000))
        << window.frameGeometry().left() << ", " << window.frameGeometry().top();
}

}  // namespace
}  // namespace sorvan
