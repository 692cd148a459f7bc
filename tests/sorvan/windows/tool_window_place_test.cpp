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

}  // namespace
}  // namespace sorvan
