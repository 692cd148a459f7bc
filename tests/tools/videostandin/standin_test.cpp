#include <QProcess>
#include <QTcpSocket>

#include "platform/ui/qt_text.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/video_service.h"

namespace sorvan {
namespace {

using testing::HasSubstr;

// The reply to a GET of `path`, with the range asked for when there is one.
std::string Get(const VideoService& service, const std::string& path, const std::string& range = "") {
    const QStringList address = ToQString(service.Site()).split(':');
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(address.back().toUInt()));
    if (!socket.waitForConnected(5000)) return "no connection";
    const std::string ranged = range.empty() ? "" : "Range: " + range + "\r\n";
    socket.write(QByteArray::fromStdString("GET " + path + "?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ranged + "\r\n"));
    QByteArray reply;
    while (socket.waitForReadyRead(5000)) reply += socket.readAll();
    return reply.toStdString();
}

std::string Body(const std::string& reply) {
    return reply.substr(reply.find("\r\n\r\n") + 4);
}

class VideoStandIn : public testing::Test {
protected:
    VideoStandIn() {
        for (int i = 0; i < 100; ++i) clip_ += static_cast<char>('0' + i % 10);
        SaveFile(folder_.Root() / "clip.mp4", clip_);
    }

    TempFolder folder_;
    std::string clip_;
};

TEST_F(VideoStandIn, ServesTheClipWholeOrTheRangeAskedFor) {
    const VideoService service(folder_.Root() / "clip.mp4");
    struct Case {
        std::string Range;
        std::string Status;
        std::string ContentRange;
        std::size_t First, Count;
    };
    const Case cases[] = {
        {"", "HTTP/1.1 200 OK", "", 0, 100},
        {"bytes=10-19", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 10-19/100", 10, 10},
        {"bytes=90-", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 90-99/100", 90, 10},
        {"bytes=-5", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 95-99/100", 95, 5},
        {"bytes=95-1000", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 95-99/100", 95, 5},
        {"bytes=100-", "HTTP/1.1 416 Range Not Satisfiable", "Content-Range: bytes */100", 0, 0},
        {"items=1-2", "HTTP/1.1 200 OK", "", 0, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Range);
        const std::string reply = Get(service, "/clips/race.wmv", test.Range);
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), test.Status);
        EXPECT_EQ(reply.find("Content-Range:") != std::string::npos, !test.ContentRange.empty());
        EXPECT_THAT(reply, HasSubstr("\r\n" + test.ContentRange));
        EXPECT_EQ(Body(reply), clip_.substr(test.First, test.Count));
    }
}

TEST_F(VideoStandIn, ListsThePatrolVideosItIsToldOfAndAClipForEveryRace) {
    VideoService service(folder_.Root() / "clip.mp4", "a");
    EXPECT_THAT(Get(service, "/JRADB/asx/2025112905050711a.asx"), HasSubstr("<ref href=\"/clips/patrol_a.wmv\"/>"));
    EXPECT_THAT(Get(service, "/JRADB/asx/2025112905050711p.asx"), HasSubstr("HTTP/1.1 404 Not Found"));
    EXPECT_THAT(Get(service, "/any/race.wvx"), HasSubstr("<ref href=\"/clips/race.wmv\"/>"));
    EXPECT_THAT(Get(service, "/any/race.mp4"), HasSubstr("HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.Requests().size() >= 4; }));
    EXPECT_THAT(service.Requests(),
                testing::ElementsAre(Text("/JRADB/asx/2025112905050711a.asx"), Text("/JRADB/asx/2025112905050711p.asx"),
                                     Text("/any/race.wvx"), Text("/any/race.mp4")));
}

// A command line that it can't serve from is refused with its usage, or with the file that it can't read.
TEST_F(VideoStandIn, RefusesACommandLineThatItCantServeFrom) {
    const QString clip = ToQString(folder_.Root() / "clip.mp4");
    const struct {
        QStringList Arguments;
        std::string Said;
    } refused[] = {
        {{}, "usage: videostandin"},
        {{"--clip", clip, "--port", "eighty"}, "usage: videostandin"},
        {{"--clip", clip, "--port", "70000"}, "usage: videostandin"},
        {{"--clip", clip, "--patrol", "x"}, "usage: videostandin"},
        {{"--clip", clip, "more"}, "usage: videostandin"},
        {{"--clip", clip + ".missing"}, "The clip " + (clip + ".missing").toStdString() + " can't be read: "},
    };
    for (const auto& test : refused) {
        QProcess program;
        program.start(ToQString(BuiltProgram("videostandin")), test.Arguments);
        ASSERT_TRUE(program.waitForFinished(10'000)) << test.Arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitCode(), 2) << test.Arguments.join(' ').toStdString();
        EXPECT_THAT(program.readAllStandardError().toStdString(), testing::StartsWith(test.Said));
    }
}

}  // namespace
}  // namespace sorvan
