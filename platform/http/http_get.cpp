#include "platform/http/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace sorvan {

std::optional<std::string> HttpGet(const HttpRequest& request) {
    const QUrl url(QString::fromStdString(request.Address));
    if (url.scheme() != "http" && url.scheme() != "https") return std::nullopt;
    QNetworkRequest get(url);
    if (!request.Agent.empty()) get.setRawHeader("User-Agent", QByteArray::fromStdString(request.Agent));

    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = network.get(get);  // owned by `network`
    const auto max_bytes = static_cast<qint64>(request.MaxBytes);
    const auto has_all = [&] { return reply->isFinished() || reply->bytesAvailable() >= max_bytes; };

    QEventLoop loop;
    const auto quit_when_done = [&] {
        if (has_all()) loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, quit_when_done);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, quit_when_done);
    QTimer::singleShot(request.TimeOut, &loop, &QEventLoop::quit);
    if (!has_all()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    const bool is_success = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
    if (!has_all() || !is_success || reply->error() != QNetworkReply::NoError) return std::nullopt;
    return reply->read(max_bytes).toStdString();
}

void HttpGetLater(const HttpRequest& request, QObject& context, std::function<void(std::optional<std::string>)> done) {
    const QUrl url(QString::fromStdString(request.Address));
    if (url.scheme() != "http" && url.scheme() != "https") {
        QTimer::singleShot(0, &context, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QNetworkRequest get(url);
    if (!request.Agent.empty()) get.setRawHeader("User-Agent", QByteArray::fromStdString(request.Agent));

    auto* const network = new QNetworkAccessManager(&context);
    network->setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = network->get(get);
    const auto max_bytes = static_cast<qint64>(request.MaxBytes);
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    // As soon as the bytes wanted are in, as HttpGet takes them; the rest isn't waited for.
    const auto answer_when_done = [network, reply, max_bytes, answer] {
        if (!*answer || (!reply->isFinished() && reply->bytesAvailable() < max_bytes)) return;
        const bool is_success = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
        std::optional<std::string> document;
        if (is_success && reply->error() == QNetworkReply::NoError) document = reply->read(max_bytes).toStdString();
        const auto tell = std::exchange(*answer, nullptr);
        network->deleteLater();
        tell(std::move(document));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, network, answer_when_done);
    QObject::connect(reply, &QNetworkReply::finished, network, answer_when_done);
    // The whole exchange, however slowly the answer trickles in.
    QTimer::singleShot(request.TimeOut, network, [reply] { reply->abort(); });
}

}  // namespace sorvan
