#include "platform/http/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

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
    get.setTransferTimeout(static_cast<int>(request.TimeOut.count()));

    auto* const network = new QNetworkAccessManager(&context);
    network->setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* const reply = network->get(get);
    const auto max_bytes = static_cast<qint64>(request.MaxBytes);
    QObject::connect(reply, &QNetworkReply::finished, network, [network, reply, max_bytes, done = std::move(done)] {
        network->deleteLater();
        const bool is_success = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
        if (!is_success || reply->error() != QNetworkReply::NoError) return done(std::nullopt);
        done(reply->read(max_bytes).toStdString());
    });
}

}  // namespace sorvan
