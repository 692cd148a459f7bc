#include "platform/channel/program_call.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <optional>

#include "platform/os.h"

namespace sorvan {
namespace {

constexpr int kWaitMilliseconds = 2000;
constexpr QByteArrayView kRequest = "come forward\n";

QString ChannelName(const std::string& name) {
    return QString::fromStdString(os::ChannelAddress(name));
}

// Where builds before the channel had a place of the user's own listened and still call: a name in the temporary
// folder that all users share. Empty where the channel is still there.
QString FormerChannelName(const std::string& name) {
    const QString former = QString::fromStdString(name + "-" + os::UserTag());
    return former == ChannelName(name) ? QString() : former;
}

// Empty when nothing listens there.
std::optional<bool> Call(const QString& channel) {
    QLocalSocket socket;
    socket.connectToServer(channel);
    if (!socket.waitForConnected(kWaitMilliseconds)) return std::nullopt;
    // Anyone may have taken the name first where names are shared, as in a common temporary folder.
    if (!os::PeerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(kRequest.data(), kRequest.size());
    if (!socket.waitForBytesWritten(kWaitMilliseconds)) return false;
    // The answer says that the request was read, not merely delivered.
    return socket.waitForReadyRead(kWaitMilliseconds) && socket.readAll().startsWith("ok");
}

// Whether nothing is there, once what a program that was killed left behind, which refuses a connection, is taken
// away. Anything else is left alone, as it may be an older build's program that runs beside ours, or another user's;
// listening with the user's access would put ours in its place.
bool IsFree(const QString& channel) {
    QLocalSocket socket;
    socket.connectToServer(channel);
    socket.waitForConnected(kWaitMilliseconds);
    switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError: return true;
        case QLocalSocket::ConnectionRefusedError: return QLocalServer::removeServer(channel);
        default: return false;
    }
}

}  // namespace

bool CallRunningProgram(const std::string& name) {
    const QString channel = ChannelName(name);
    std::optional<bool> answer = channel.isEmpty() ? std::nullopt : Call(channel);
    // An older build's program that is running listens where it always did.
    if (const QString former = FormerChannelName(name); !answer && !former.isEmpty()) answer = Call(former);
    return answer.value_or(false);
}

ProgramCalls::ProgramCalls(const std::string& name, QObject* parent)
    : QObject(parent), server_(std::make_unique<QLocalServer>()), former_(std::make_unique<QLocalServer>()) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    former_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString channel = ChannelName(name);
    if (channel.isEmpty()) return;
    // What a program that was killed left behind; the caller holds the lock, so no live one listens there.
    QLocalServer::removeServer(channel);
    server_->listen(channel);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { TakeCall(*server_); });
    // An older build calls only under the former name: listened to as well, when it is free.
    if (const QString former = FormerChannelName(name); !former.isEmpty()) {
        if (IsFree(former)) former_->listen(former);
        connect(former_.get(), &QLocalServer::newConnection, this, [this] { TakeCall(*former_); });
    }
}

ProgramCalls::~ProgramCalls() = default;

bool ProgramCalls::IsListening() const {
    return server_->isListening();
}

void ProgramCalls::TakeCall(QLocalServer& server) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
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
