#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "platform/player/video_player.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"
#include "sorvan/media/video/jrv_form.h"
#include "sorvan/shell/main_form.h"
#include "tests/screens/screens.h"
#include "tests/support/video_service.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

void WaitFor(const std::function<bool()>& done, int ms, const char* what) {
    if (!QTest::qWaitFor(done, ms)) throw std::runtime_error(what);
}

}  // namespace

// A race from its result window on the stand-in video service: the clip a while into the race, the window at the
// smallest size the program allows and maximised, the capture frame and the patrol menu.
void TourVideo(RunningProgram& program, const Camera& camera) {
    const VideoService service(MakeClip(program.Home.Root(), 40));
    AppState& state = program.State();
    state.Settings.JRV = true;
    state.Video.JRVContentsUrl = service.ContentsUrl();
    state.Video.JRVPatrolSite = service.Site();
    program.Main().OpenWindow({SubWindowKind::Seiseki, "2025112305050611"});
    ClickButton(program.Window(SubWindowKind::Seiseki), "SB_Ravelo");
    TJRVForm& window = *program.Main().Videos().Window(0);
    VideoPlayer& player = window.Player();
    WaitFor([&] { return player.PositionMs() > 3'500; }, 20'000, "the video doesn't play");
    camera.Shoot(window, "video-start");
    // A runner picked in the list stands out on the strip.
    ClickCell(*window.findChild<StringGrid*>("SG_JRV"), {2, 3});
    WaitFor([&] { return player.PositionMs() > 30'000; }, 60'000, "the video stops");
    camera.Shoot(window, "video");

    window.resize(1016, 624);
    QTest::qWait(300);
    camera.Shoot(window, "video-1016x624");
    window.showMaximized();
    QTest::qWait(300);
    camera.Shoot(window, "video-maximised");
    window.showNormal();
    QTest::qWait(300);

    ClickButton(window, "SB_CaptureSize");
    camera.Shoot(window, "video-capture-frame");
    ClickButton(window, "SB_CaptureSize");
    ClickButton(window, "SB_Patroll");
    auto& menu = *window.findChild<QMenu*>("PM_Patroll");
    WaitFor([&] { return menu.isVisible(); }, 3'000, "no patrol menu");
    camera.Shoot(menu, "video-patrol-menu");
    menu.hide();
    window.close();
}

}  // namespace sorvan
