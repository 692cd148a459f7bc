// Where the main window opens, frame and all, on a desktop with a window manager.
#include <gmock/gmock.h>

#include <QScreen>

#include "tests/support/real_display.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// Left on a larger screen, more off this one than on, the window comes back onto it whole at its size; one that the
// user left sticking out a little keeps its place.
TEST(MainWindowPlace, AWindowLeftOnALargerScreenOpensOnThisOneWhole) {
    if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
    RunningProgram program;
    program.UseSampleStore();
    program.Start();
    const QRect screen = program.Main().screen()->availableGeometry();
    const QPoint end = screen.bottomRight() + QPoint(1, 1);
    // The size that the tests' program keeps its window at.
    const QSize size(1016, 680);
    const struct {
        QPoint Stored;
        QPoint Expected;
    } cases[] = {
        {end - QPoint(180, 224), end - QPoint(size.width(), size.height())},
        {screen.topLeft() + QPoint(400, 300), screen.topLeft() + QPoint(400, 300)},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.x());
        program.State().Places.MainRect = {stored.x(), stored.y(), stored.x() + size.width(),
                                           stored.y() + size.height()};
        program.Close();
        program.Start();
        EXPECT_EQ(program.Main().pos(), expected);
    }
}

}  // namespace
}  // namespace sorvan
