// Where the editor's window opens again, frame and all, on a desktop with a window manager.
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "sorvanedit/window/main_form.h"
#include "tests/support/build_folders.h"
#include "tests/support/real_display.h"
#include "tests/support/temp_folder.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

// Closed while maximised, the window opens at the place that its frame had before, also where the window manager
// takes the borders off a maximised window: not lower and further right by them at each start.
TEST(EditorPlace, AWindowClosedMaximisedOpensWhereItStoodBefore) {
    if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
    const TempFolder folder;
    InstallDeployedFiles(folder.Root());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint before = screen.topLeft() + QPoint(40, 60);
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        TMainForm window(folder / "SorvanEdit");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 20'000));
        if (start == 0) {
            window.resize(window.minimumSize());
            window.move(before);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.pos() == before; }, 20'000))
            << window.x() << ", " << window.y();
        window.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.pos() != before; }, 20'000));
        QTest::qWait(100);
        ASSERT_TRUE(window.close());
    }
}

}  // namespace
}  // namespace sorvanedit
