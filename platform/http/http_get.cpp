#include "platform/http/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace sorvan {
namespace {

// The GET of the request's address, with its agent if any; nothing for an address whose scheme is neither http nor
// https.
std::optional<QNetworkRequest> GetOf(const HttpRequest& request) {
    const QUrl url(QString::fromStdString(request.Address));
    if (url.scheme() != "http" && url.scheme() != "https") return std::nullopt;
    QNetworkRequest get(url);
    if (!request.Agent.empty()) get.setRawHeader("User-Agent", QByteArray::fromStdString(request.Agent));
    return get;
}

// The bytes wanted are in, or all there are.
bool HasAll(const QNetworkReply& reply, qint64 max_bytes) {
    return reply.isFinished() || reply.bytesAvailable() >= max_bytes;
}

// The first bytes wanted of a reply that has all of them, unless it failed or its status is no success.
std::optional<std::string> DocumentOf(QNetworkReply& reply, qint64 max_bytes) {
    const bool is_success = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
    if (!is_success || reply.error() != QNetworkReply::NoError) return std::nullopt;
    return reply.read(max_bytes).toStdString();
}

}  // namespace

std::optional<std::string> HttpGet(const HttpRequest& request) {
    const std::optional<QNetworkRequest> get = GetOf(request);
    if (!get) return std::nullopt;

    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = network.get(*get);  // owned by `network`
    const auto max_bytes = static_cast<qint64>(request.MaxBytes);
    const auto has_all = [&] { return HasAll(*reply, max_bytes); };

    QEventLoop loop;
    const auto quit_when_done = [&] {
        if (has_all()) loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, quit_when_done);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, quit_when_done);
    // Ends with the wait, as a single shot wouldn't: it stayed in the event loop for its whole time.
    QTimer time_out;
    time_out.setSingleShot(true);
    QObject::connect(&time_out, &QTimer::timeout, &loop, &QEventLoop::quit);
    time_out.start(request.TimeOut);
    if (!has_all()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!has_all()) return std::nullopt;
    return DocumentOf(*reply, max_bytes);
}

void HttpGetLater(const HttpRequest& request, QObject& context, std::function<void(std::optional<std::string>)> done) {
    const std::optional<QNetworkRequest> get = GetOf(request);
    if (!get) {
        QTimer::singleShot(0, &context, [done = std::move(done)] { done(std::nullopt); });
        return;
    }

    auto* const network = new QNetworkAccessManager(&context);
    network->setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = network->get(*get);
    const auto max_bytes = static_cast<qint64>(request.MaxBytes);
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    // As soon as the bytes wanted are in, as HttpGet takes them; the rest isn't waited for.
    const auto answer_when_done = [network, reply, max_bytes, answer] {
        if (!*answer || !HasAll(*reply, max_bytes)) return;
        std::optional<std::string> document = DocumentOf(*reply, max_bytes);
        const auto tell = std::exchange(*answer, nullptr);
        network->deleteLater();
        tell(std::move(document));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, network, answer_when_done);
    QObject::connect(reply, &QNetworkReply::finished, network, answer_when_done);
    // The whole exchange, however slowly the answer trickles in. It goes with the exchange.
    auto* const time_out = new QTimer(network);
    time_out->setSingleShot(true);
    QObject::connect(time_out, &QTimer::timeout, reply, &QNetworkReply::abort);
    time_out->start(request.TimeOut);
}

}  // namespace sorvan
