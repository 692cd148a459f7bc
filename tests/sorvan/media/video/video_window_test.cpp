// The race-video window over the stand-in service: a clip plays, the strip follows it, patrol videos and captures.

#include <gmock/gmock.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <set>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/silks/paint/silks_picture.h"
#include "common/silks/silks_code.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/player/video_player.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"
#include "sorvan/media/video/jrv_form.h"
#include "sorvan/shell/main_form.h"
#include "sorvan/state/history.h"
#include "sorvan/store/album_index.h"
#include "tests/support/loopback_server.h"
#include "tests/support/real_display.h"
#include "tests/support/running_program.h"
#include "tests/support/video_service.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112305050611";
constexpr int kClipSeconds = 12;

class VideoWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
        program_.UseSampleStore();
        program_.Start();
        AppState& state = program_.State();
        state.Settings.ShowMessage = false;
        state.Settings.JRV = true;
    }

    QRect RememberASizeLargerThanTheScreen();

    void UseService(const std::string& patrol = "pa") {
        service_ = std::make_unique<VideoService>(MakeClip(program_.Home.Root(), kClipSeconds), patrol);
        program_.State().Video.JRVContentsUrl = service_->ContentsUrl();
        program_.State().Video.JRVPatrolSite = service_->Site();
    }

    // As the user asks for it: from the race's result window.
    TJRVForm& PlayFromResult(TextView race_key) {
        program_.Main().OpenWindow({SubWindowKind::Seiseki, race_key});
        for (const ToolWindow* result : program_.Main().Opener().OpenWindows(SubWindowKind::Seiseki)) {
            if (result->ShownKey() == race_key) ClickButton(*result, "SB_Ravelo");
        }
        TJRVForm* window = Videos().Window(Videos().Active());
        if (window == nullptr) throw std::runtime_error("no video window");
        // A race that has no video, or no result, leaves the window shown last as it was.
        if (RaceLine(window->Race().RaceLine).RaceKey() != race_key) throw std::runtime_error("the race isn't shown");
        // The pool follows the window activated last.
        if (!QTest::qWaitForWindowActive(window, 20'000)) throw std::runtime_error("the video window isn't activated");
        return *window;
    }
    const RaceVideos& Videos() { return program_.Main().Videos(); }

    static bool WaitFor(const std::function<bool()>& done, int ms = 20'000) { return QTest::qWaitFor(done, ms); }

    RunningProgram program_;
    std::unique_ptr<VideoService> service_;
};

TEST_F(VideoWindowTest, PlaysTheRaceBesideItsRunnersAndCapturesThePictureIntoTheAlbum) {
    UseService();
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    VideoPlayer& player = window.Player();
    const std::string address = player.Url();
    EXPECT_THAT(address, testing::StartsWith(ToQString(service_->ContentsUrl()).toStdString()));
    EXPECT_THAT(address, testing::EndsWith("b_h.wvx")) << "race 11, six days old, in high resolution";

    ASSERT_TRUE(WaitFor([&] { return player.State() == PlayerState::Playing && player.PositionMs() > 4'500; }));
    EXPECT_EQ(player.PositionString().size(), 5u);
    EXPECT_THAT(service_->Requests(), testing::Contains(Text("/clips/race.wmv")));
    const auto& strip = FindIn<QLabel>(window, "I_Position");
    EXPECT_TRUE(WaitFor([&] { return !strip.pixmap().isNull(); })) << "the positions are drawn";

    auto& list = FindIn<StringGrid>(window, "SG_JRV");
    ASSERT_EQ(list.RowCount(), static_cast<int>(window.Race().Slots.size()) + 1);
    EXPECT_EQ(list.Cell(0, 1).Left(2), "１"_t) << "the winner heads the list";
    {
        // The winner's silks stand whole in their column, both sleeves.
        const VideoRunner& winner = window.Race().Slots.at(static_cast<std::size_t>(SlotOfRow(list.Cell(1, 1))));
        const QImage silks = GetSilksImage(ParseFukushoku(RunnerLine(winner.Line).Fukushoku()), 30);
        const QRect cell = list.CellRect(3, 1);
        ASSERT_EQ(cell.width(), silks.width());
        const QImage shown = list.viewport()->grab(cell).toImage();
        const int top = (cell.height() - silks.height()) / 2;
        int differing = 0;
        for (int y = 0; y < silks.height(); ++y) {
            for (int x = 0; x < silks.width(); ++x) {
                const QColor drawn = silks.pixelColor(x, y);
                if (drawn.alpha() == 255 && shown.pixelColor(x, top + y).rgb() != drawn.rgb()) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    ClickCell(list, {2, 3});
    EXPECT_EQ(window.PickedSlot(), SlotOfRow(list.Cell(1, 3))) << "the strip shows the runner picked";
    ClickCell(list, {2, 3}, Qt::RightButton);
    EXPECT_EQ(window.PickedSlot(), -1);
    EXPECT_EQ(HistoryEntry(program_.State().HistoryList.front()).Kind(), HistoryKind::Video);
    EXPECT_EQ(HistoryEntry(program_.State().HistoryList.front()).Key(), kRace);

    ASSERT_TRUE(WaitFor([&] { return FindIn<QToolButton>(window, "SB_Patroll").isEnabled(); }));
    ClickButton(window, "SB_Capture");
    EXPECT_EQ(player.State(), PlayerState::Paused);
    const JpegPicture saved = ReadJpegFile(*program_.Shared().Store.Paths().AlbumPicture(kRace, 0));
    ASSERT_EQ(saved.Error, JpegError::None);
    const Bounds& area = program_.State().Settings.CaptureRect[0];
    EXPECT_EQ(saved.Image.size(), QSize(area.Width(), area.Height()));
    const QColor middle = saved.Image.pixelColor(saved.Image.width() / 2, saved.Image.height() / 3);
    EXPECT_GT(middle.saturation(), 60) << "the video's picture, not the black behind it";
    EXPECT_FALSE(program_.State().IsBusy());

    ClickButton(window, "PlayPause");
    EXPECT_TRUE(WaitFor([&] { return player.State() == PlayerState::Playing; })) << "the user plays on";
    ClickButton(window, "PlayPause");
    EXPECT_EQ(player.State(), PlayerState::Paused);
    auto& position = FindIn<QSlider>(window, "PlayerPosition");
    QTest::mouseClick(&position, Qt::LeftButton, {}, {position.width() * 9 / 10, position.height() / 2});
    EXPECT_TRUE(WaitFor([&] { return player.PositionMs() > (kClipSeconds - 3) * 1000; })) << "to the place clicked";
}

// Each runner's place is shaded the darker blue the further down the field it came past the post, its numbers stand on
// its frame's colour, and the runner picked with the left button is framed in red around its name.
TEST_F(VideoWindowTest, TheListShadesThePlacesAndFramesAndMarksThePickedRunner) {
    const QColor kFrameColors[] = {Qt::white,
                                   Qt::white,
                                   Qt::black,
                                   QColor(255, 0, 0),
                                   QColor(0, 0, 255),
                                   QColor(255, 255, 0),
                                   QColor(0, 128, 0),
                                   QColor(255, 128, 64),
                                   QColor(255, 102, 204)};
    UseService();
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    auto& list = FindIn<StringGrid>(window, "SG_JRV");
    constexpr int kPicked = 3;
    ClickCell(list, {2, kPicked});
    const auto pixel = [&list](int col, int row, QPoint at) {
        const QRect cell = list.CellRect(col, row);
        if (at.x() < 0) at.rx() += cell.width();
        if (at.y() < 0) at.ry() += cell.height();
        return list.viewport()->grab(cell).toImage().pixelColor(at);
    };
    std::set<int> frames;
    for (int row = 1; row < list.RowCount(); ++row) {
        if (!list.viewport()->rect().contains(list.CellRect(0, row))) continue;  // below the shown rows
        const int order = list.Cell(0, row).Field(3, 2).ToInt();
        const int shade = std::max(16 - order, 1);
        EXPECT_EQ(pixel(0, row, {1, -2}), QColor(2 * shade, 8 * shade, 16 * shade - 1)) << "row " << row;
        const VideoRunner& runner = window.Race().Slots.at(static_cast<std::size_t>(SlotOfRow(list.Cell(1, row))));
        const int frame = RunnerLine(runner.Line).Wakuban();
        frames.insert(frame);
        EXPECT_EQ(pixel(1, row, {1, -2}), kFrameColors[frame]) << "row " << row;
        EXPECT_EQ(pixel(2, row, {-3, -3}), QColor(Qt::white)) << "row " << row;
        EXPECT_EQ(pixel(2, row, {0, 2}), row == kPicked ? QColor(Qt::red) : QColor(Qt::black)) << "row " << row;
        EXPECT_EQ(pixel(2, row, {1, 2}), row == kPicked ? QColor(Qt::red) : QColor(Qt::white)) << "row " << row;
    }
    EXPECT_EQ(frames.size(), 8u) << "every frame is among the rows shown";
}

// A video that can't be had leaves the player stopped and the strip black, drawn once: the ticks that follow while the
// window stays open change nothing.
TEST_F(VideoWindowTest, AStoppedVideosStripIsBlackenedOnceAndLeftAsItIs) {
    const LoopbackServer missing([](const std::string&) { return LoopbackServer::Response("gone", 404); });
    program_.State().Video.JRVContentsUrl = ToText(QString::fromStdString(missing.Address("/contents/")));
    program_.Messages.WillAnswer(Answer::No);
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return program_.Messages.Messages().size() == 1; }));
    const auto& strip = FindIn<QLabel>(window, "I_Position");
    ASSERT_TRUE(WaitFor([&] { return !strip.pixmap().isNull(); }));
    ASSERT_EQ(window.Player().State(), PlayerState::Stopped);
    const qint64 blackened = strip.pixmap().cacheKey();
    QTest::qWait(1'000);
    EXPECT_EQ(strip.pixmap().cacheKey(), blackened) << "five ticks later";
    const QImage shown = strip.pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));
}

TEST_F(VideoWindowTest, PoolsTwoWindowsAndKeepsAClosedOneForTheNextRace) {
    UseService("none");
    TJRVForm& first = PlayFromResult("2025112305050601");
    TJRVForm& second = PlayFromResult("2025112305050602");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Videos().Active(), 1);
    EXPECT_FALSE(FindIn<QToolButton>(second, "SB_Patroll").isEnabled());

    PlayFromResult("2025112305050601");
    EXPECT_EQ(Videos().Active(), 0) << "the window that shows the race already";
    TJRVForm& third = PlayFromResult("2025112305050605");
    EXPECT_EQ(&third, &first) << "every window open: the one used last";
    EXPECT_EQ(RaceLine(third.Race().RaceLine).RaceKey(), "2025112305050605");
    EXPECT_EQ(RaceLine(second.Race().RaceLine).RaceKey(), "2025112305050602");
    // The user turns to the other window: the next race goes there.
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, 20'000));
    EXPECT_EQ(&PlayFromResult("2025112305050606"), &second) << "the window activated last";
    EXPECT_EQ(RaceLine(second.Race().RaceLine).RaceKey(), "2025112305050606");
    EXPECT_EQ(RaceLine(first.Race().RaceLine).RaceKey(), "2025112305050605");

    ASSERT_TRUE(WaitFor([&] { return second.Player().State() == PlayerState::Playing; }));
    second.close();
    EXPECT_FALSE(second.Loaded());
    EXPECT_THAT(second.Player().State(), testing::AnyOf(PlayerState::Stopped, PlayerState::Ready));
    TJRVForm& fourth = PlayFromResult("2025112305050604");
    EXPECT_EQ(&fourth, &second) << "the closed window is kept";
    EXPECT_TRUE(fourth.isVisible());

    // The window menu's commands take the videos with the tool windows.
    // Each command waits for the window manager to have done the last, as a user's clicks would.
    const auto exposed = [&](const TJRVForm& window) { return window.windowHandle()->isExposed(); };
    program_.Command("MI_WindowMinimized");
    EXPECT_TRUE(first.isMinimized() && fourth.isMinimized());
    EXPECT_TRUE(WaitFor([&] { return !exposed(first) && !exposed(fourth); }));
    program_.Command("MI_WindowNormal");
    EXPECT_TRUE(WaitFor([&] { return exposed(first) && exposed(fourth); }));
    EXPECT_FALSE(first.isMinimized() || fourth.isMinimized());
    program_.Command("MI_WindowClose");
    EXPECT_TRUE(Videos().ShownWindows().empty());
    EXPECT_TRUE(program_.Main().Opener().OpenWindows().empty());
}

// With one window allowed, every race after the first takes that window, open or closed.
TEST_F(VideoWindowTest, APoolOfOneShowsEachRaceInItsOneWindow) {
    UseService("none");
    program_.State().AtStart.JRVMax = 1;
    TJRVForm& window = PlayFromResult("2025112305050601");
    EXPECT_EQ(&PlayFromResult("2025112305050602"), &window);
    EXPECT_EQ(RaceLine(window.Race().RaceLine).RaceKey(), "2025112305050602");
    ASSERT_TRUE(WaitFor([&] { return window.Player().State() == PlayerState::Playing; }));
    window.close();
    EXPECT_EQ(&PlayFromResult("2025112305050604"), &window);
    EXPECT_EQ(RaceLine(window.Race().RaceLine).RaceKey(), "2025112305050604");
    EXPECT_EQ(Videos().Window(1), nullptr) << "the second slot is never used";
    EXPECT_EQ(Videos().ShownWindows(), std::vector<TJRVForm*>{&window});
    EXPECT_THAT(program_.Messages.Messages(), testing::IsEmpty());
}

// A window reused for a race whose video can't be had: the race before it must not play on under its name.
TEST_F(VideoWindowTest, AVideoThatCantBeHadLeavesNothingOfTheRaceBeforeToPlayAndIsAskedForAgain) {
    UseService("none");
    TJRVForm& window = PlayFromResult("2025112305050601");
    VideoPlayer& player = window.Player();
    ASSERT_TRUE(WaitFor([&] { return player.State() == PlayerState::Playing; }));
    window.close();

    const LoopbackServer missing([](const std::string&) { return LoopbackServer::Response("gone", 404); });
    program_.State().Video.JRVContentsUrl = ToText(QString::fromStdString(missing.Address("/contents/")));
    program_.Messages.WillAnswer(Answer::No);
    ASSERT_EQ(&PlayFromResult("2025112305050602"), &window);
    ASSERT_TRUE(WaitFor([&] { return program_.Messages.Messages().size() == 1; }));
    ClickButton(window, "PlayPause");
    QTest::qWait(1'000);
    EXPECT_NE(player.State(), PlayerState::Playing);
    EXPECT_EQ(player.PositionString(), "");

    program_.Messages.WillAnswer(Answer::No);
    PlayFromResult("2025112305050602");
    EXPECT_TRUE(WaitFor([&] { return program_.Messages.Messages().size() == 2; }))
        << "the race asked for again is asked of the service again";
    EXPECT_EQ(missing.Requests().size(), 2u);
}

// The question about a video that fails goes over its own window, whichever window is active then: over another, it
// would leave the video window behind that one.
TEST_F(VideoWindowTest, AVideoThatFailsAsksOverItsOwnWindow) {
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> held;
    QObject::connect(&site, &QTcpServer::newConnection, [&] { held.push_back(site.nextPendingConnection()); });
    program_.State().Video.JRVContentsUrl =
        ToText(QString("http://127.0.0.1:%1/jraracingviewer/contents/").arg(site.serverPort()));
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return !held.empty(); }));
    ToolWindow& result = program_.Window(SubWindowKind::Seiseki);
    result.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&result, 20'000));

    program_.Messages.WillAnswer(Answer::No);
    held.front()->write(QByteArray::fromStdString(LoopbackServer::Response("gone", 404)));
    ASSERT_TRUE(WaitFor([&] { return !program_.Messages.Messages().empty(); }));
    EXPECT_TRUE(program_.Messages.Messages().front().StartsWith("この映像は再生できません。"_t));
    EXPECT_EQ(program_.Messages.LastWindowBelow(), &window);
}

// Closed while a service that doesn't answer keeps its video opening: the service's later failure asks nothing.
TEST_F(VideoWindowTest, AWindowClosedWhileItsVideoOpensAsksNothingWhenTheVideoFailsLater) {
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    QTcpSocket* stream = nullptr;
    QObject::connect(&site, &QTcpServer::newConnection, [&] {
        QTcpSocket* const socket = site.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&stream, socket] {
            if (socket->readAll().startsWith("GET /clip.mp4")) return void(stream = socket);
            socket->write(QByteArray::fromStdString(LoopbackServer::Response("<ref href=\"/clip.mp4\"/>")));
        });
    });
    program_.State().Video.JRVContentsUrl =
        ToText(QString("http://127.0.0.1:%1/jraracingviewer/contents/").arg(site.serverPort()));
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return stream != nullptr; }));
    window.close();
    stream->write(QByteArray::fromStdString(LoopbackServer::Response("busy", 503)));
    stream->disconnectFromHost();
    EXPECT_FALSE(WaitFor([&] { return !program_.Messages.Messages().empty(); }, 3'000));
}

// The race before, whose service answers only once the window shows the next race: its playlist, its stream's
// failure and its patrol index are let go, and nothing of it is played or asked about under the next race's name.
TEST_F(VideoWindowTest, ALateAnswerForTheRaceBeforeIsLetGo) {
    for (const std::string held_kind : {".wvx", ".mp4", ".asx"}) {
        SCOPED_TRACE(held_kind);
        QTcpServer site;
        ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
        QTcpSocket* held = nullptr;
        std::vector<std::string> asked;
        QObject::connect(&site, &QTcpServer::newConnection, [&] {
            QTcpSocket* const socket = site.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                const std::string request = socket->readAll().toStdString();
                const std::string path = request.substr(4, request.find(' ', 4) - 4);
                asked.push_back(path);
                const bool first_race = path.find("01p.asx") != std::string::npos ||
                                        path.find("01a.asx") != std::string::npos ||
                                        path.find("1_h.wvx") != std::string::npos ||
                                        path.find("1.wvx") != std::string::npos || path == "/first.mp4";
                if (first_race && path.ends_with(held_kind)) return void(held = socket);
                if (path.ends_with(".mp4")) return;  // the next race's stream opens without end
                if (path.ends_with(".wvx")) {
                    const std::string clip = first_race ? "/first.mp4" : "/next.mp4";
                    return void(socket->write(
                        QByteArray::fromStdString(LoopbackServer::Response("<ref href=\"" + clip + "\"/>"))));
                }
                socket->write(QByteArray::fromStdString(LoopbackServer::Response("gone", 404)));
            });
        });
        const Text address = ToText(QString("http://127.0.0.1:%1").arg(site.serverPort()));
        program_.State().Video.JRVContentsUrl = address + "/jraracingviewer/contents/";
        program_.State().Video.JRVPatrolSite = address;
        program_.State().AtStart.JRVMax = 1;
        TJRVForm& window = PlayFromResult("2025112305050601");
        ASSERT_TRUE(WaitFor([&] { return held != nullptr; }));
        ASSERT_EQ(&PlayFromResult("2025112305050602"), &window);
        ASSERT_TRUE(WaitFor([&] { return std::ranges::count(asked, "/next.mp4") == 1; }));

        const std::string late = held_kind == ".wvx"   ? LoopbackServer::Response("<ref href=\"/first.mp4\"/>")
                                 : held_kind == ".mp4" ? LoopbackServer::Response("busy", 503)
                                                       : LoopbackServer::Response("<asx>patrol.wmv</asx>");
        held->write(QByteArray::fromStdString(late));
        held->disconnectFromHost();
        QTest::qWait(3'000);
        EXPECT_THAT(program_.Messages.Messages(), testing::IsEmpty());
        if (held_kind == ".wvx") {
            EXPECT_EQ(std::ranges::count(asked, "/first.mp4"), 0) << "the playlist's stream isn't opened";
        }
        EXPECT_FALSE(FindIn<QToolButton>(window, "SB_Patroll").isEnabled());
        EXPECT_EQ(RaceLine(window.Race().RaceLine).RaceKey(), "2025112305050602");
        window.close();
    }
}

// The main window's close box clicked while a command of a video window lets the waiting clicks in: the program's
// close takes the window with it, and the command goes no further in the window gone.
struct VideoCommand {
    const char* Name;
    std::function<void(TJRVForm&)> Run;
    friend void PrintTo(const VideoCommand& command, std::ostream* out) { *out << command.Name; }
};

class VideoWindowClosedUnderItsCommand : public VideoWindowTest, public testing::WithParamInterface<VideoCommand> {};

TEST_P(VideoWindowClosedUnderItsCommand, GoesNoFurther) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return window.Player().State() == PlayerState::Playing; }));
    QCoreApplication::postEvent(&program_.Main(), new QCloseEvent);
    GetParam().Run(window);
    EXPECT_EQ(Videos().Window(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, VideoWindowClosedUnderItsCommand,
                         testing::Values(VideoCommand{"Close", [](TJRVForm& window) { window.close(); }},
                                         VideoCommand{"Capture",
                                                      [](TJRVForm& window) {
                                                          FindIn<QToolButton>(window, "SB_Capture").click();
                                                      }}),
                         [](const testing::TestParamInfo<VideoCommand>& info) { return std::string(info.param.Name); });

// The race asked for again while its window closes, as the player stops: the window stays to play it.
TEST_F(VideoWindowTest, ARaceAskedForWhileItsWindowClosesKeepsTheWindowOpen) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return window.Player().State() == PlayerState::Playing; }));
    QMetaObject::invokeMethod(
        &program_.Main(), [this] { program_.Main().PlayRace(kRace); }, Qt::QueuedConnection);
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Loaded());
    EXPECT_EQ(Videos().ShownWindows(), std::vector<TJRVForm*>{&window});
    EXPECT_TRUE(WaitFor([&] { return window.Player().State() == PlayerState::Playing; }));
}

TEST_F(VideoWindowTest, AMoveKeepsTheBoundsFromBeforeIt) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    const QPoint before = window.pos();
    window.move(before + QPoint(40, 30));
    ASSERT_TRUE(WaitFor([&] { return window.pos() != before; }));
    const Bounds& stored = program_.State().Places.JRVRect[0];
    EXPECT_EQ(QPoint(stored.Left, stored.Top), before);
    EXPECT_EQ(stored.Width(), window.width());
}

// A window that the user moved but never sized keeps its size when it shows the next race, also after a restart.
TEST_F(VideoWindowTest, AWindowMovedButNotSizedKeepsItsSizeForTheNextRace) {
    UseService("none");
    AppState& state = program_.State();
    state.Settings.WindowSize = true;
    TJRVForm& window = PlayFromResult("2025112305050601");
    const QSize first = window.size();
    const QPoint before = window.pos();
    window.move(before + QPoint(40, 30));
    ASSERT_TRUE(WaitFor([&] { return window.pos() != before; }));
    window.close();
    ASSERT_EQ(&PlayFromResult("2025112305050602"), &window);
    EXPECT_EQ(window.size(), first);
    EXPECT_EQ(QSize(state.Places.JRVSize.Width, state.Places.JRVSize.Height), first) << "as it is saved";
}

// Both windows take the size last given to either: the other may have been left near the screen's edge.
TEST_F(VideoWindowTest, AWindowThatTheSharedSizeWidensStaysOnTheScreen) {
    UseService("none");
    AppState& state = program_.State();
    state.Settings.WindowSize = true;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint near_edge(room.x() + room.width() - 300, room.y() + 40);
    state.Places.JRVRect[0] = {near_edge.x(), near_edge.y(), near_edge.x() + 640, near_edge.y() + 480};
    state.Places.JRVSize = {700, 500};
    TJRVForm& window = PlayFromResult(kRace);
    EXPECT_EQ(window.height(), 500);
    EXPECT_LE(window.x() + window.width(), room.x() + room.width());
    EXPECT_EQ(window.y(), near_edge.y());
}

// The sizes that a larger screen leaves, with a place that this one holds; gives this screen's room.
QRect VideoWindowTest::RememberASizeLargerThanTheScreen() {
    UseService("none");
    AppState& state = program_.State();
    state.Settings.WindowSize = true;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    state.Places.JRVRect[0] = {room.x() + 100, room.y() + 40, room.x() + 740, room.y() + 520};
    state.Places.JRVSize = {room.width() + 600, room.height() + 300};
    return room;
}

// A size left by a larger screen, which this one can't hold, is held to this screen, frame and all; the one remembered
// is kept for the larger screen.
TEST_F(VideoWindowTest, ASizeLargerThanTheScreenIsHeldToIt) {
    AppState& state = program_.State();
    const QRect room = RememberASizeLargerThanTheScreen();
    TJRVForm& window = PlayFromResult(kRace);
    EXPECT_TRUE(WaitFor([&] { return room.contains(window.frameGeometry()); }))
        << window.frameGeometry().right() << ", " << window.frameGeometry().bottom();
    EXPECT_EQ(window.frameGeometry().height(), room.height());
    EXPECT_EQ(state.Places.JRVSize.Width, room.width() + 600);
    EXPECT_EQ(state.Places.JRVSize.Height, room.height() + 300);
    EXPECT_EQ(state.Places.JRVRect[0].Left, room.x() + 100);
}

// The window that takes the next race is held to the screen at once: it isn't painted past its edge first.
TEST_F(VideoWindowTest, AWindowHeldToTheScreenTakesTheNextRaceWithoutLeavingIt) {
    const QRect room = RememberASizeLargerThanTheScreen();
    TJRVForm& window = PlayFromResult("2025112305050601");
    ASSERT_TRUE(WaitFor([&] { return room.contains(window.frameGeometry()); }));
    struct PaintWatch : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            const auto& shown = static_cast<const QWidget&>(*watched);
            if (event->type() == QEvent::Paint && !Room.contains(shown.frameGeometry())) Past = shown.frameGeometry();
            return false;
        }
        QRect Room;
        QRect Past;
    } watch;
    watch.Room = room;
    window.close();
    window.installEventFilter(&watch);
    ASSERT_EQ(&PlayFromResult("2025112305050602"), &window);
    QTest::qWait(500);
    window.removeEventFilter(&watch);
    EXPECT_TRUE(watch.Past.isNull()) << watch.Past.bottom() << " past " << room.bottom();
    EXPECT_TRUE(room.contains(window.frameGeometry()));
}

TEST_F(VideoWindowTest, SwitchesToThePatrolVideosThatTheIndexHas) {
    UseService("a");
    TJRVForm& window = PlayFromResult(kRace);
    auto& button = FindIn<QToolButton>(window, "SB_Patroll");
    ASSERT_TRUE(WaitFor([&] { return button.isEnabled(); }));
    auto& menu = FindIn<QMenu>(window, "PM_Patroll");
    EXPECT_FALSE(FindIn<QAction>(window, "MI_Patroll").isVisible());
    ASSERT_TRUE(FindIn<QAction>(window, "MI_PatrollAll").isVisible());

    const std::string race_video = window.Player().Url();
    ClickButton(window, "SB_Patroll");
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_THAT(window.Player().Url(), testing::EndsWith("/JRADB/asx/2025/05/202505050611a.asx"));
    ASSERT_TRUE(WaitFor([&] { return window.Player().State() == PlayerState::Playing; }));

    // The video chosen again plays on where it is.
    const auto clip_requests = [&] { return std::ranges::count(service_->Requests(), Text("/clips/patrol_a.wmv")); };
    ASSERT_TRUE(WaitFor([&] { return window.Player().PositionMs() > 1'000; }));
    const auto asked = clip_requests();
    ClickButton(window, "SB_Patroll");
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_A);
    QTest::qWait(500);
    EXPECT_GT(window.Player().PositionMs(), 1'000);
    EXPECT_EQ(clip_requests(), asked);

    ClickButton(window, "SB_Patroll");
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_R);
    EXPECT_EQ(window.Player().Url(), race_video);
}

TEST_F(VideoWindowTest, OffersThePatrolVideoThatCantBePlayedToTheBrowser) {
    UseService("none");
    const LoopbackServer index([](const std::string& request) {
        if (request.find("a.asx ") == std::string::npos) return LoopbackServer::Response("gone", 404);
        return LoopbackServer::Response("<asx><entry><ref href=\"/missing.wmv\"/></entry></asx>");
    });
    program_.State().Video.JRVPatrolSite = ToText(QString::fromStdString(index.Address("")));
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return FindIn<QToolButton>(window, "SB_Patroll").isEnabled(); }));
    program_.Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "SB_Patroll");
    auto& menu = FindIn<QMenu>(window, "PM_Patroll");
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_A);
    ASSERT_TRUE(WaitFor([&] { return !program_.Desktop.Urls.empty(); }));
    EXPECT_TRUE(program_.Desktop.Urls.front().EndsWith("/JRADB/asx/2025/05/202505050611a.asx"));
}

TEST_F(VideoWindowTest, TheCaptureFrameIsSizedAndMovedWithinTheWindow) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    ClickButton(window, "SB_CaptureSize");
    auto& frame = FindIn<QWidget>(window, "P_Capture");
    ASSERT_TRUE(frame.isVisible());
    const auto& player = FindIn<QWidget>(window, "WMP");
    EXPECT_EQ(frame.geometry(), QRect(player.mapTo(frame.parentWidget(), QPoint()), player.size() - QSize(0, 48)))
        << "at first over the picture, without the player's controls";

    const QPoint right_edge(frame.width() - 3, frame.height() / 2);
    program_.State().Busy = true;
    const QRect before = frame.geometry();
    QTest::mousePress(&frame, Qt::LeftButton, {}, right_edge);
    QTest::mouseMove(&frame, right_edge - QPoint(100, 0));
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, right_edge - QPoint(100, 0));
    EXPECT_EQ(frame.geometry(), before) << "not while the program is busy";
    program_.State().Busy = false;

    QTest::mousePress(&frame, Qt::LeftButton, {}, right_edge);
    QTest::mouseMove(&frame, right_edge - QPoint(2000, 0));
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, right_edge - QPoint(2000, 0));
    EXPECT_EQ(frame.width(), 64) << "the smallest frame";

    const QPoint band(15, frame.height() / 2);
    QTest::mousePress(&frame, Qt::LeftButton, {}, band);
    QTest::mouseMove(&frame, band - QPoint(500, 0));
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, band - QPoint(500, 0));
    EXPECT_EQ(frame.x(), 0) << "put back inside";
    const Bounds& area = program_.State().Settings.CaptureRect[0];
    EXPECT_EQ(area.Left, 0);
    EXPECT_EQ(area.Width(), 64);

    ClickButton(window, "SB_Capture");
    EXPECT_FALSE(frame.isVisible()) << "hidden for the capture";
    const JpegPicture saved = ReadJpegFile(*program_.Shared().Store.Paths().AlbumPicture(kRace, 0));
    EXPECT_EQ(saved.Image.width(), 64);
}

// An area from a damaged file, with no height or less than none, opens as a frame that can be seen and taken hold of.
TEST_F(VideoWindowTest, ACaptureAreaTooSmallToHoldOpensAtTheSmallestFrame) {
    UseService("none");
    program_.State().Settings.CaptureRect[0] = {100, 50, 90, 50};
    TJRVForm& window = PlayFromResult(kRace);
    ClickButton(window, "SB_CaptureSize");
    const auto& frame = FindIn<QWidget>(window, "P_Capture");
    ASSERT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(64, 64));
    EXPECT_TRUE(frame.parentWidget()->rect().contains(frame.geometry()));
}

// Refused while a download runs, the sizing button stays up, as no frame is shown; the next click shows it.
TEST_F(VideoWindowTest, TheCaptureSizeButtonRefusedWhileBusyStaysUp) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    auto& button = FindIn<QAbstractButton>(window, "SB_CaptureSize");
    const auto& frame = FindIn<QWidget>(window, "P_Capture");
    program_.WhileDownloading([&] { ClickButton(window, "SB_CaptureSize"); });
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(frame.isVisible());

    ClickButton(window, "SB_CaptureSize");
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(frame.isVisible());

    // Refused over the frame, it stays down with it; the next click hides the frame.
    program_.WhileDownloading([&] { ClickButton(window, "SB_CaptureSize"); });
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(frame.isVisible());
    ClickButton(window, "SB_CaptureSize");
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(VideoWindowTest, OpensTheRacesCardResultCommentsAndHorses) {
    UseService("none");
    program_.Main().OpenWindow({SubWindowKind::Seiseki, kRace});
    ClickButton(program_.Window(SubWindowKind::Seiseki), "SB_Ravelo");
    TJRVForm& window = *Videos().Window(0);
    program_.Main().CloseWindows(SubWindowKind::Seiseki);
    ClickButton(window, "SB_Seiseki");
    EXPECT_EQ(program_.Window(SubWindowKind::Seiseki).ShownKey(), kRace);
    ClickButton(window, "SB_Comment");
    EXPECT_NO_THROW(program_.Window(SubWindowKind::Comment));
    DoubleClickCell(FindIn<StringGrid>(window, "SG_JRV"), {2, 1});
    EXPECT_NO_THROW(program_.Window(SubWindowKind::Uma));
    program_.Main().CloseWindows(SubWindowKind::Uma);
    auto& runners = FindIn<StringGrid>(window, "SG_JRV");
    runners.setFocus();
    runners.SetCurrent({2, 1});
    QTest::keyClick(&runners, Qt::Key_Return);
    EXPECT_NO_THROW(program_.Window(SubWindowKind::Uma)) << "Enter opens the chosen runner's horse";
    ClickButton(window, "SB_Denma");
    EXPECT_EQ(program_.State().DenmaRaceKey, kRace);
}

TEST_F(VideoWindowTest, AFullAlbumRefusesTheCaptureAndLeavesTheProgramFree) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    const StorePaths& paths = program_.Shared().Store.Paths();
    MakeFolders(*paths.AlbumFolder(kRace));
    for (int number = 0; number < kAlbumPictures; ++number) SaveFile(*paths.AlbumPicture(kRace, number), "x");
    program_.State().Settings.ShowMessage = true;
    ClickButton(window, "SB_Capture");
    EXPECT_THAT(
        program_.Messages.TakeMessages(),
        testing::ElementsAre(
            "このレースの画像は、これ以上、登録できません。\nアルバムウインドウで、不要な画像を削除して下さい。"_t));
    EXPECT_FALSE(program_.State().IsBusy());
}

// The album's folder can't be made (a file stands in its place), or the disk is full when the picture is written: the
// user is told why, once, and nothing is said to be saved or left behind.
TEST_F(VideoWindowTest, ACaptureThatCantBeWrittenIsToldAndNothingIsSaid) {
    UseService("none");
    TJRVForm& window = PlayFromResult(kRace);
    const StorePaths& paths = program_.Shared().Store.Paths();
    const Path folder = *paths.AlbumFolder(kRace);
    const Path picture = *paths.AlbumPicture(kRace, 0);
    program_.State().Settings.ShowMessage = true;
    struct Case {
        const char* Why;
        std::function<std::unique_ptr<FileWatch>()> Fault;
        Path Named;
    } const cases[] = {
        {"no folder",
         [&] {
             SaveFile(folder.parent_path(), "x");
             return nullptr;
         },
         folder.parent_path()},
        {"a full disk",
         [&] {
             return std::make_unique<FileWatch>([](FileAccess access, const Path& path) {
                 if (access == FileAccess::Write && path.filename().native().find(".jpg") != std::string::npos)
                     throw FileError(path, FailureReason(FileAction::Write, "No space left on device"));
             });
         },
         picture},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<FileWatch> fault = c.Fault();
        ClickButton(window, "SB_Capture");
        const Lines messages = program_.Messages.TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.Why;
        EXPECT_THAT(messages.front().Bytes(), testing::HasSubstr(ToText(c.Named.parent_path()).Bytes())) << c.Why;
        EXPECT_FALSE(messages.front().Contains("アルバムに画像を登録しました。"_t)) << c.Why;
        EXPECT_FALSE(FileExists(picture)) << c.Why;
        EXPECT_FALSE(program_.State().IsBusy()) << c.Why;
        if (!FolderExists(folder.parent_path()) && FileExists(folder.parent_path())) RemoveFile(folder.parent_path());
    }
}

TEST_F(VideoWindowTest, OpensTheBrowserWhenTheUserWantsIt) {
    UseService();
    program_.State().Settings.JRVExternal = true;
    program_.Main().OpenWindow({SubWindowKind::Seiseki, kRace});
    ClickButton(program_.Window(SubWindowKind::Seiseki), "SB_Ravelo");
    ASSERT_EQ(program_.Desktop.Urls.size(), 1u);
    EXPECT_TRUE(program_.Desktop.Urls.front().StartsWith(service_->ContentsUrl()));
    EXPECT_EQ(Videos().Window(0), nullptr);
}

TEST_F(VideoWindowTest, OffersTheBrowserForAStreamThatCantBePlayedHere) {
    UseService();
    program_.State().Video.JRVContentsUrl = "mms://127.0.0.1/vod/";
    program_.Messages.WillAnswer(Answer::Yes);
    TJRVForm& window = PlayFromResult(kRace);
    ASSERT_TRUE(WaitFor([&] { return !program_.Messages.Messages().empty(); }));
    EXPECT_TRUE(program_.Messages.Messages().front().StartsWith("この映像は再生できません。"_t));
    EXPECT_THAT(window.Player().Url(), testing::EndsWith(".wmv"));
}

}  // namespace
}  // namespace sorvan
