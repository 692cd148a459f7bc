#include "platform/player/video_player.h"

#include <fmt/format.h>

#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

#include "platform/player/playlist.h"

namespace sorvan {
namespace {

constexpr int kPlaylistTimeOutMs = 10'000;
constexpr qint64 kPlaylistMaxBytes = 1 << 16;

// What a service's playlist names is never taken as a file of this machine.
bool IsPlayable(const QUrl& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

}  // namespace

VideoPlayer::VideoPlayer(QWidget* parent)
    : QWidget(parent),
      player_(new QMediaPlayer(this)),
      sink_(new QVideoSink(this)),
      network_(new QNetworkAccessManager(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    network_->setProxy(QNetworkProxy::NoProxy);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        frame_ = frame;
        update();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::StateChanged);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayer::StateChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& reason) {
        emit Failed(QString::fromStdString(address_), reason);
    });
}

// The player lets go of the sink before either goes.
VideoPlayer::~VideoPlayer() {
    if (playlist_ != nullptr) std::exchange(playlist_, nullptr)->abort();
    disconnect(sink_, nullptr, this, nullptr);
    player_->stop();
    player_->setVideoSink(nullptr);
    delete player_;
}

void VideoPlayer::SetUrl(const std::string& address) {
    if (address == address_) return;
    address_ = address;
    if (playlist_ != nullptr) std::exchange(playlist_, nullptr)->abort();
    player_->stop();
    frame_ = {};
    update();
    if (IsPlaylistAddress(address)) return FollowPlaylist();
    Open(address);
}

void VideoPlayer::Restart() {
    if (waiting_) return;
    player_->stop();
    player_->play();
}

void VideoPlayer::FollowPlaylist() {
    const QUrl url(QString::fromStdString(address_));
    if (!IsPlayable(url)) {
        return emit Failed(QString::fromStdString(address_), tr("unsupported address"));
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kPlaylistTimeOutMs);
    QNetworkReply* const reply = playlist_ = network_->get(request);
    waiting_ = true;
    emit StateChanged();
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != playlist_) return;
        playlist_ = nullptr;
        waiting_ = false;
        const QByteArray document = reply->read(kPlaylistMaxBytes);
        const std::optional<std::string> stream =
            reply->error() == QNetworkReply::NoError ? PlaylistStream(document.toStdString(), address_) : std::nullopt;
        if (!stream) {
            emit StateChanged();
            return emit Failed(QString::fromStdString(address_), reply->errorString());
        }
        Open(*stream);
    });
}

void VideoPlayer::Open(const std::string& stream) {
    const QUrl url(QString::fromStdString(stream));
    if (!IsPlayable(url)) {
        emit StateChanged();
        return emit Failed(QString::fromStdString(stream), tr("unsupported address"));
    }
    player_->setSource(url);
    player_->play();
}

void VideoPlayer::SetStretchToFit(bool keep_proportions) {
    keep_proportions_ = keep_proportions;
    update();
}

PlayerState VideoPlayer::State() const {
    if (waiting_) return PlayerState::Waiting;
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    switch (player_->playbackState()) {
        case QMediaPlayer::PausedState: return PlayerState::Paused;
        case QMediaPlayer::PlayingState:
            if (status == QMediaPlayer::LoadingMedia) return PlayerState::Waiting;
            if (status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia) {
                return PlayerState::Buffering;
            }
            if (player_->playbackRate() > 1) return PlayerState::ScanForward;
            if (player_->playbackRate() < 0) return PlayerState::ScanReverse;
            return PlayerState::Playing;
        case QMediaPlayer::StoppedState: break;
    }
    if (status == QMediaPlayer::EndOfMedia) return PlayerState::MediaEnded;
    if (status == QMediaPlayer::LoadedMedia) return PlayerState::Ready;
    return address_.empty() ? PlayerState::Undefined : PlayerState::Stopped;
}

void VideoPlayer::Stop() {
    if (playlist_ != nullptr) std::exchange(playlist_, nullptr)->abort();
    waiting_ = false;
    player_->stop();
}

void VideoPlayer::Pause() {
    player_->pause();
}

void VideoPlayer::Play() {
    player_->play();
}

qint64 VideoPlayer::PositionMs() const {
    return player_->position();
}

std::string VideoPlayer::PositionString() const {
    if (player_->mediaStatus() == QMediaPlayer::NoMedia) return {};
    const qint64 seconds = player_->position() / 1000;
    return fmt::format("{:02}:{:02}", seconds / 60 % 100, seconds % 60);
}

void VideoPlayer::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isValid()) return;
    const Qt::AspectRatioMode mode = keep_proportions_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    frame_.paint(&painter, rect(), {Qt::black, mode});
}

}  // namespace sorvan
