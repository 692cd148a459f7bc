// The player's position as the window reads it.

#include "platform/player/video_player.h"

#include <gmock/gmock.h>

#include <QAbstractEventDispatcher>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include "tests/support/loopback_server.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// The race-video window takes only five characters for a place in the race; past an hour it is none.
TEST(VideoPlayer, WritesThePositionInMinutesAndSecondsAndFromAnHourOnWithTheHours) {
    const std::pair<qint64, std::string> cases[] = {
        {0, "00:00"},         {-5, "00:00"},          {3'999, "00:03"},       {65'000, "01:05"},
        {3'599'999, "59:59"}, {3'600'000, "1:00:00"}, {6'003'000, "1:40:03"}, {36'061'000, "10:01:01"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(PositionText(ms), text) << ms;
}

// The play glyph has a picture for a dense screen: the plain one stretched there is blurred, each pixel doubled.
TEST(VideoPlayer, DrawsItsPlayGlyphForADenseScreen) {
    VideoPlayer player;
    const auto* const button = player.findChild<QToolButton*>("PlayPause");
    ASSERT_NE(button, nullptr);
    const QImage plain = button->icon().pixmap(button->iconSize(), 1).toImage();
    const QImage dense = button->icon().pixmap(button->iconSize(), 2).toImage();
    ASSERT_EQ(dense.size(), plain.size() * 2);
    EXPECT_GT(UnevenSquares(dense), 4);
}

// A service that answers a playlist's address with something long, or without end: what stands at its start counts.
TEST(VideoPlayer, FollowsAPlaylistFromItsFirstBytesWithoutWaitingForTheRest) {
    const std::string start = "<asx><entry><ref href=\"/clip.mp4\"/></entry>";
    const LoopbackServer site([&start](const std::string& request) -> std::string {
        if (!request.starts_with("GET /race.wvx")) return LoopbackServer::Response("gone", 404);
        return "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + start + std::string(100'000, ' ');
    });
    VideoPlayer player;
    player.SetUrl(site.Address("/race.wvx"));
    ASSERT_TRUE(QTest::qWaitFor([&site] { return site.Requests().size() == 2; }, 20'000));
    EXPECT_THAT(site.Requests().back(), testing::StartsWith("GET /clip.mp4 "));
}

// The playlist's time-out goes with its answer: one left in the event loop stayed there for its ten seconds.
TEST(VideoPlayer, LeavesNoTimerBehindAPlaylist) {
    const LoopbackServer site([](const std::string&) { return LoopbackServer::Response("gone", 404); });
    VideoPlayer player;
    int failures = 0;
    QObject::connect(&player, &VideoPlayer::Failed, [&failures] { ++failures; });
    const auto timers = [] { return QAbstractEventDispatcher::instance()->children().size(); };
    const auto before = timers();
    for (int race = 1; race <= 5; ++race) {
        player.SetUrl(site.Address("/race" + std::to_string(race) + ".wvx"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return failures == race; }, 20'000));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timers(), before);
}

// A stream that isn't there, or isn't a video, is one failure however the media framework reports it.
TEST(VideoPlayer, TellsOfAStreamThatCantBePlayedOnceAndPlaysNothing) {
    for (const std::string& answer : {LoopbackServer::Response("gone", 404), LoopbackServer::Response("<html></html>"),
                                      LoopbackServer::Response(std::string(50'000, 'x'))}) {
        SCOPED_TRACE(answer.substr(0, 12));
        const LoopbackServer site([&answer](const std::string& request) -> std::string {
            if (request.starts_with("GET /race.wvx")) return LoopbackServer::Response("<ref href=\"/clip.mp4\"/>");
            return answer;
        });
        VideoPlayer player;
        int failures = 0;
        QObject::connect(&player, &VideoPlayer::Failed, [&failures] { ++failures; });
        player.SetUrl(site.Address("/race.wvx"));
        ASSERT_TRUE(QTest::qWaitFor([&failures] { return failures > 0; }, 20'000));
        QTest::qWait(1'000);
        EXPECT_EQ(failures, 1);
        EXPECT_NE(player.State(), PlayerState::Playing);
    }
}

// Only the web's addresses are opened, a playlist's as a stream's: another is told at once and nothing is fetched.
TEST(VideoPlayer, RefusesAnAddressOutsideTheWeb) {
    for (const std::string address : {"file:///tmp/race.wvx", "ftp://example.com/race.asx", "file:///tmp/clip.mp4"}) {
        VideoPlayer player;
        std::vector<std::pair<QString, QString>> failures;
        QObject::connect(&player, &VideoPlayer::Failed,
                         [&failures](const QString& what, const QString& why) { failures.emplace_back(what, why); });
        player.SetUrl(address);
        ASSERT_EQ(failures.size(), 1u) << address;
        EXPECT_EQ(failures[0].first.toStdString(), address);
        EXPECT_EQ(failures[0].second, QString("unsupported address"));
        EXPECT_NE(player.State(), PlayerState::Waiting) << address;
        EXPECT_NE(player.State(), PlayerState::Playing) << address;
    }
}

// Stopped, or its window closed, while a service that doesn't answer keeps it opening: when the service at last
// fails, the user who stopped it isn't asked about it.
TEST(VideoPlayer, SaysNothingOfAStreamThatFailsAfterItWasStopped) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QTcpSocket* stream = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* const socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&stream, socket] {
            if (!socket->readAll().startsWith("GET /race.wvx")) return void(stream = socket);
            socket->write(QByteArray::fromStdString(LoopbackServer::Response("<ref href=\"/clip.mp4\"/>")));
        });
    });
    VideoPlayer player;
    int failures = 0;
    QObject::connect(&player, &VideoPlayer::Failed, [&failures] { ++failures; });
    player.SetUrl("http://127.0.0.1:" + std::to_string(server.serverPort()) + "/race.wvx");
    ASSERT_TRUE(QTest::qWaitFor([&stream] { return stream != nullptr; }, 20'000));
    EXPECT_EQ(player.State(), PlayerState::Waiting);
    player.Stop();
    stream->write(QByteArray::fromStdString(LoopbackServer::Response("busy", 503)));
    stream->disconnectFromHost();
    EXPECT_FALSE(QTest::qWaitFor([&failures] { return failures > 0; }, 3'000));
    EXPECT_NE(player.State(), PlayerState::Playing);
}

}  // namespace
}  // namespace sorvan
