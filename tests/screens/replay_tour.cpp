#include <QMouseEvent>
#include <QTest>

#include "platform/ui/desktop.h"
#include "ravelo/window/main_form.h"
#include "sorvan/media/replay_start.h"
#include "sorvan/windows/ravelo_start.h"
#include "tests/screens/screens.h"
#include "tests/support/build_folders.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// Frames until the race is in `state`, and then `more`.
void RunUntil(ravelo::TMainForm& window, int state, int more = 0) {
    for (int frame = 0; frame < 5000 && window.CurrentRace().State != state; ++frame) window.AppIdle();
    for (int frame = 0; frame < more; ++frame) window.AppIdle();
}

}  // namespace

// A stored race handed to the replay program from its result window, then played to its result.
void TourReplay(RunningProgram& program, const Camera& camera) {
    const Path& folder = program.Home.Root();
    InstallDeployedFiles(folder);
    SaveFile(RaveloProgram(folder), "");
    SaveFile(folder / "ravelo_cfg.dat", "1100\r\n6\r\n0\r\n");
    {
        const DesktopScript desktop;
        program.Main().OpenWindow({SubWindowKind::Seiseki, "2025112305050611"});
        ClickButton(program.Window(SubWindowKind::Seiseki), "SB_Ravelo");
    }
    ravelo::TMainForm window(folder, 7);
    window.SetPaced(false);
    window.show();
    for (int frame = 0; frame < 12; ++frame) window.AppIdle();
    camera.Shoot(window, "replay-runners");
    // A click on the view starts the race.
    QWidget& view = *window.findChild<QWidget*>("I_Main");
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    RunUntil(window, ravelo::kBend, 20);
    camera.Shoot(window, "replay-bend");
    RunUntil(window, ravelo::kStraight, 60);
    camera.Shoot(window, "replay-straight");
    RunUntil(window, ravelo::kSlowMotion, 4);
    camera.Shoot(window, "replay-finish");
    RunUntil(window, ravelo::kEnded);
    camera.Shoot(window, "replay-result");
    QWidget& buttons = *window.findChild<QWidget*>("SG_MenuBtn");
    // Straight to the buttons: the main window may lie under the pointer's place on the screen.
    QMouseEvent move(QEvent::MouseMove, QPointF(196, 11), buttons.mapToGlobal(QPointF(196, 11)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&buttons, &move);
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, QPoint(196, 11));
    camera.Shoot(window, "replay-settings");
    window.hide();
}

}  // namespace sorvan
