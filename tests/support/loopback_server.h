// A stand-in for a web site, on this machine. It answers while the test's event loop runs.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <string>
#include <vector>

namespace sorvan {

class LoopbackServer {
public:
    // From a request's head to the bytes sent back. The connection stays open, so an incomplete answer stalls.
    using Responder = std::function<std::string(const std::string& request)>;

    explicit LoopbackServer(Responder respond) : respond_(std::move(respond)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* const socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
        });
    }

    static std::string Response(const std::string& body, int status = 200) {
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    void Answer(QTcpSocket& socket) {
        if (!socket.peek(socket.bytesAvailable()).contains("\r\n\r\n")) return;
        requests_.push_back(socket.readAll().toStdString());
        socket.write(QByteArray::fromStdString(respond_(requests_.back())));
    }

    Responder respond_;
    std::vector<std::string> requests_;
    QTcpServer server_;
};

}  // namespace sorvan
