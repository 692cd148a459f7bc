#include "platform/channel/program_call.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/os.h"

namespace sorvan {
namespace {

constexpr int kWaitMilliseconds = 2000;
constexpr QByteArrayView kRequest = "come forward\n";

QString ChannelName(const std::string& name) {
    return QString::fromStdString(os::ChannelAddress(name));
}

}  // namespace

bool CallRunningProgram(const std::string& name) {
    const QString channel = ChannelName(name);
    if (channel.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(channel);
    if (!socket.waitForConnected(kWaitMilliseconds)) return false;
    // Anyone may have taken the name first where names are shared, as in a common temporary folder.
    if (!os::PeerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(kRequest.data(), kRequest.size());
    if (!socket.waitForBytesWritten(kWaitMilliseconds)) return false;
    // The answer says that the request was read, not merely delivered.
    return socket.waitForReadyRead(kWaitMilliseconds) && socket.readAll().startsWith("ok");
}

ProgramCalls::ProgramCalls(const std::string& name, QObject* parent)
    : QObject(parent), server_(std::make_unique<QLocalServer>()) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString channel = ChannelName(name);
    if (channel.isEmpty()) return;
    // What a program that was killed left behind; the caller holds the lock, so no live one listens there.
    QLocalServer::removeServer(channel);
    server_->listen(channel);
    connect(server_.get(), &QLocalServer::newConnection, this, &ProgramCalls::TakeCall);
}

ProgramCalls::~ProgramCalls() = default;

bool ProgramCalls::IsListening() const {
    return server_->isListening();
}

void ProgramCalls::TakeCall() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const bool understood = socket->readLine() == kRequest.toByteArray();
            socket->write(understood ? "ok\n" : "no\n");
            socket->disconnectFromServer();
            if (understood) emit Called();
        });
    }
}

}  // namespace sorvan
