// A race-video service on this machine, for tests and for trying the video window by hand. It answers every race's
// playlist with one clip, and the index of patrol videos as it is told:
//
//     videostandin --clip FILE [--port N] [--patrol pa|p|a|none]
//
// It prints "http://127.0.0.1:PORT" first, then each request's path. Deploy.ini's VideoContentsHost takes
// "127.0.0.1:PORT", and its VideoIndexSite the whole address.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

constexpr QStringView kIndexPath = u"/JRADB/asx/";
constexpr QStringView kClipPath = u"/clips/";
constexpr qint64 kLongestHead = 1 << 14;
constexpr QByteArrayView kHeadEnd = "\r\n\r\n";
constexpr QByteArrayView kRangeHeader = "range:";  // in lower case

struct Request {
    QString Path;
    QByteArray Range;
};

// Null until the head is whole.
std::optional<Request> ReadHead(QTcpSocket& socket) {
    const QByteArray head = socket.peek(kLongestHead);
    const qsizetype end = head.indexOf(kHeadEnd);
    if (end < 0) return std::nullopt;
    socket.read(end + kHeadEnd.size());
    const QList<QByteArray> lines = head.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request{.Path = QString::fromLatin1(first.value(1)).section('?', 0, 0)};
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith(kRangeHeader)) request.Range = line.mid(kRangeHeader.size()).trimmed();
    }
    return request;
}

QByteArray Response(int status, const QByteArray& reason, const QByteArray& body,
                    const QList<QByteArray>& headers = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    for (const QByteArray& header : headers) out += header + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + body;
}

QByteArray Playlist(const QString& stream) {
    const QByteArray xml =
        QStringLiteral("<asx version=\"3.0\">\r\n<entry>\r\n<ref href=\"%1\"/>\r\n</entry>\r\n</asx>\r\n")
            .arg(stream)
            .toUtf8();
    return Response(200, "OK", xml, {"Content-Type: video/x-ms-asf"});
}

// The whole clip, or the one range of bytes asked for.
QByteArray Clip(const QByteArray& clip, const QByteArray& asked) {
    const QList<QByteArray> kinds = {"Content-Type: video/mp4", "Accept-Ranges: bytes"};
    const auto size = static_cast<qint64>(clip.size());
    static const QRegularExpression kRange(R"(^bytes=(\d*)-(\d*)$)");
    const QRegularExpressionMatch range = kRange.match(QString::fromLatin1(asked));
    if (!range.hasMatch()) return Response(200, "OK", clip, kinds);
    const bool from_end = range.captured(1).isEmpty();
    qint64 first = from_end ? size - range.captured(2).toLongLong() : range.captured(1).toLongLong();
    qint64 last = from_end || range.captured(2).isEmpty() ? size - 1 : range.captured(2).toLongLong();
    first = std::max<qint64>(first, 0);
    last = std::min(last, size - 1);
    if (first > last) {
        return Response(416, "Range Not Satisfiable", {}, {"Content-Range: bytes */" + QByteArray::number(size)});
    }
    const QByteArray content_range = "Content-Range: bytes " + QByteArray::number(first) + "-" +
                                     QByteArray::number(last) + "/" + QByteArray::number(size);
    return Response(206, "Partial Content", clip.mid(first, last - first + 1), kinds + QList{content_range});
}

QByteArray Answer(const Request& request, const QByteArray& clip, const QString& patrol) {
    const QString& path = request.Path;
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    if (path.startsWith(kClipPath) && path.endsWith(".wmv")) return Clip(clip, request.Range);
    if (path.startsWith(kIndexPath) && path.endsWith(".asx")) {
        const QString kind = path.mid(path.size() - 5, 1);
        if (patrol != "none" && patrol.contains(kind))
            return Playlist(kClipPath.toString() + "patrol_" + kind + ".wmv");
        return Response(404, "Not Found", "<html>Not Found</html>");
    }
    if (path.endsWith(".wvx") || path.endsWith(".asx")) return Playlist(kClipPath.toString() + "race.wmv");
    return Response(404, "Not Found", {});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"clip", "The clip that every race plays.", "file"});
    options.addOption({"port", "The port to listen on; any free one by default.", "number", "0"});
    options.addOption({"patrol", "The patrol videos that every race has: p, a, pa or none.", "kinds", "pa"});
    options.process(application);

    bool port_is_number = false;
    const uint port = options.value("port").toUInt(&port_is_number);
    const QString patrol = options.value("patrol");
    if (!options.isSet("clip") || !options.positionalArguments().isEmpty() || !port_is_number || port > 65535 ||
        !QStringList{"p", "a", "pa", "none"}.contains(patrol)) {
        std::fprintf(stderr, "usage: videostandin --clip FILE [--port N] [--patrol pa|p|a|none]\n");
        return 2;
    }
    QFile file(options.value("clip"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "The clip %s can't be read: %s\n", qUtf8Printable(file.fileName()),
                     qUtf8Printable(file.errorString()));
        return 2;
    }
    const QByteArray clip = file.readAll();

    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* const socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &clip, &patrol] {
                const std::optional<Request> request = ReadHead(*socket);
                if (!request) return;
                socket->write(Answer(*request, clip, patrol));
                socket->disconnectFromHost();
            });
        }
    });
    if (!server.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        std::fprintf(stderr, "The service can't listen on port %u: %s\n", port, qUtf8Printable(server.errorString()));
        return 2;
    }
    std::printf("http://127.0.0.1:%u\n", server.serverPort());
    std::fflush(stdout);
    return application.exec();
}
