// The entry of reserved bets into the stand-in IPAT site, step by step. It needs a real display, which the browser
// draws on.
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <iostream>

#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/touhyou_form.h"
#include "tests/screens/screens.h"
#include "tests/support/reservations.h"
#include "tests/support/test_certificates.h"
#include "tests/support/widget_driver.h"
#include "tools/ipat_site/ipat_site.h"

namespace sorvan {
namespace {

TouhyouRecord Reservation(BetType type, BetMethod method, const std::vector<int>& numbers, int units) {
    return ReservedBet("2025112905050711", type, method, numbers, units);
}

void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The screen as it is, browser included, cut to the window.
void ShootScreen(QWidget& window, const Camera& camera, const std::string& name) {
    Pause(400);
    const QRect frame = window.frameGeometry();
    const QPixmap picture =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const Path file = camera.Folder() / (name + ".png");
    if (!picture.save(ToQString(file))) throw FileError(file, "can't be written");
}

// Shoots after each page that the site serves, until the run is over.
void FollowRun(RunningProgram& program, QWidget& window, IpatSite& site, const Camera& camera,
               const std::string& name) {
    std::size_t seen = site.Requests().size();
    for (int waited = 0; program.State().Busy && waited < 600; ++waited) {
        Pause(100);
        if (site.Requests().size() == seen) continue;
        seen = site.Requests().size();
        const std::string& last = site.Requests().back();
        const std::string path =
            last.substr(last.find(' ') + 1, last.find(' ', last.find(' ') + 1) - last.find(' ') - 1);
        if (path == "/favicon.ico") continue;
        ShootScreen(window, camera, name + (path == "/" ? "-start" : "-" + path.substr(1)));
    }
    ShootScreen(window, camera, name + "-end");
}

}  // namespace

void TourIpat(RunningProgram& program, const Camera& camera) {
    const TestCertificates& certificates = TrustedTestCertificates();
    SiteSetup setup;
    setup.Login = {"QX7ZK2MV", "S73915286", "R9X3", "P7Q4"};
    setup.Meetings = {{"05", "東京(土)"_t}, {"08", "京都(土)"_t}};
    setup.Certificate = certificates.Server;
    setup.Key = certificates.Key;
    IpatSite site(setup);
    program.State().IPATInfo = {setup.Login.InetId, setup.Login.Kanyusha, setup.Login.Pars, setup.Login.Pin};
    program.State().Deploy = IniFile("[Services]\nIPATStartPage=" + ToUtf8(site.StartAddress()) + "\n");
    std::string inbox;
    for (const TouhyouRecord& record : {Reservation(BetType::Tansho, BetMethod::Single, {3}, 12),
                                        Reservation(BetType::Umaren, BetMethod::Box, {1, 2, 4}, 3),
                                        Reservation(BetType::Umatan, BetMethod::Single, {4, 9}, 2)})
        inbox += EncodeTouhyou(record);
    AppendToInbox(program.State().Roots.UserFolder, inbox);
    program.Shared().Windows.RequestReload(SubWindowKind::Touhyou);
    program.Command("MI_IPAT");
    QWidget& window = program.Window(SubWindowKind::Touhyou);
    ShowAndActivate(window);
    ShootScreen(window, camera, "ipat-list");
    ClickButton(window, "GB_IPAT");
    FollowRun(program, window, site, camera, "ipat-vote");
    ClickButton(window, "GB_Zandaka");
    FollowRun(program, window, site, camera, "ipat-balance");
    // Reserved again, and stopped once the first bet is in the page.
    ClickButton(window, "GB_YoyakuAll");
    ShootScreen(window, camera, "ipat-again");
    QTimer abort;
    QObject::connect(&abort, &QTimer::timeout, &window, [&] {
        auto& list = dynamic_cast<TTouhyouForm&>(window).List();
        if (list.Cell(touhyou_column::kStatus, 1) != " 投票 "_t) return;
        abort.stop();
        ClickButton(window, "BB_Chushi");
    });
    abort.start(5);
    ClickButton(window, "GB_IPAT");
    FollowRun(program, window, site, camera, "ipat-abort");
    for (const Text& message : program.Messages.TakeMessages()) std::cerr << "message: " << message << '\n';
}

}  // namespace sorvan
