#include "platform/player/video_player.h"

#include <fmt/format.h>

#include <QBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoSink>

#include "platform/player/playlist.h"

namespace sorvan {
namespace {

constexpr int kPlaylistTimeOutMs = 10'000;
constexpr qint64 kPlaylistMaxBytes = 1 << 16;

constexpr int kControlsHeight = 26;
constexpr QColor kControlsBack{40, 40, 40};
constexpr QColor kControlsInk{230, 230, 230};

QString Clock(qint64 ms) {
    return QString::fromStdString(PositionText(ms));
}

// As wide as any time of the same length, so that the bar doesn't twitch as the seconds go by.
QString DigitsAsZeros(QString text) {
    for (QChar& c : text) {
        if (c.isDigit()) c = '0';
    }
    return text;
}

// The play and pause glyphs of the bar, drawn rather than taken from a style, on a square of this side that the
// button shows at its own size. They are drawn for a plain screen and for a dense one, where the plain picture would
// be stretched and blurred.
constexpr int kGlyphSide = 14;

QPixmap GlyphPicture(bool pause, qreal density) {
    QPixmap picture(QSize(kGlyphSide, kGlyphSide) * density);
    picture.setDevicePixelRatio(density);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kControlsInk);
    if (pause) {
        painter.drawRect(QRectF(2, 1, 3.5, 12));
        painter.drawRect(QRectF(8.5, 1, 3.5, 12));
    } else {
        QPainterPath triangle;
        triangle.moveTo(2, 1);
        triangle.lineTo(13, 7);
        triangle.lineTo(2, 13);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    }
    painter.end();
    return picture;
}

QIcon Glyph(bool pause) {
    QIcon glyph(GlyphPicture(pause, 1));
    glyph.addPixmap(GlyphPicture(pause, 2));
    return glyph;
}

// A click on the position's groove goes to that place at once, rather than a step towards it.
class JumpingSliderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// What a service's playlist names is never taken as a file of this machine.
bool IsPlayable(const QUrl& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

}  // namespace

std::string PositionText(qint64 ms) {
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    if (seconds < 3600) return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

VideoPlayer::VideoPlayer(QWidget* parent)
    : QWidget(parent),
      player_(new QMediaPlayer(this)),
      sink_(new QVideoSink(this)),
      network_(new QNetworkAccessManager(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    controls_ = BuildControls();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(controls_);
    network_->setProxy(QNetworkProxy::NoProxy);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        frame_ = frame;
        update();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::StateChanged);
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::ShowPlayback);
    connect(player_, &QMediaPlayer::positionChanged, this, &VideoPlayer::ShowPosition);
    connect(player_, &QMediaPlayer::durationChanged, this, &VideoPlayer::ShowPosition);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayer::StateChanged);
    // The media framework may report one failure in several errors: the user hears of it once, and nothing plays.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& reason) {
        if (stopped_ || std::exchange(failed_, true)) return;
        player_->stop();
        emit Failed(QString::fromStdString(address_), reason);
    });
}

QWidget* VideoPlayer::BuildControls() {
    auto* bar = new QWidget(this);
    bar->setObjectName("PlayerControls");
    bar->setFixedHeight(kControlsHeight);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Window);
    bar->setForegroundRole(QPalette::WindowText);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, kControlsBack);
    colours.setColor(QPalette::WindowText, kControlsInk);
    bar->setPalette(colours);

    play_pause_ = new QToolButton(bar);
    play_pause_->setObjectName("PlayPause");
    play_pause_->setAutoRaise(true);
    play_pause_->setFocusPolicy(Qt::NoFocus);
    play_pause_->setIconSize({kGlyphSide, kGlyphSide});
    play_pause_->setIcon(Glyph(false));
    connect(play_pause_, &QToolButton::clicked, this, [this] {
        if (player_->playbackState() == QMediaPlayer::PlayingState) return Pause();
        if (!player_->source().isEmpty()) Play();
    });

    position_ = new QSlider(Qt::Horizontal, bar);
    position_->setObjectName("PlayerPosition");
    position_->setFocusPolicy(Qt::NoFocus);
    auto* style = new JumpingSliderStyle;
    style->setParent(position_);
    position_->setStyle(style);
    position_->setEnabled(false);
    position_->setSingleStep(1'000);
    position_->setPageStep(10'000);
    // A click, a drag, a key or the wheel: the slider is where the user put it when this comes.
    connect(position_, &QSlider::actionTriggered, this, [this] { player_->setPosition(position_->sliderPosition()); });

    time_ = new QLabel(Clock(0) + " / " + Clock(0), bar);
    time_->setObjectName("PlayerTime");
    time_->setFixedWidth(time_->fontMetrics().horizontalAdvance("00:00 / 00:00 "));

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 6, 0);
    row->setSpacing(6);
    row->addWidget(play_pause_);
    row->addWidget(position_, 1);
    row->addWidget(time_);
    return bar;
}

void VideoPlayer::ShowPlayback() {
    play_pause_->setIcon(Glyph(player_->playbackState() == QMediaPlayer::PlayingState));
}

void VideoPlayer::ShowPosition() {
    const qint64 duration = player_->duration();
    position_->setEnabled(duration > 0 && player_->isSeekable());
    position_->setRange(0, static_cast<int>(std::min<qint64>(duration, std::numeric_limits<int>::max())));
    if (!position_->isSliderDown()) position_->setValue(static_cast<int>(player_->position()));
    const QString text = Clock(player_->position()) + " / " + Clock(duration);
    time_->setFixedWidth(time_->fontMetrics().horizontalAdvance(DigitsAsZeros(text) + " "));
    time_->setText(text);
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
    // Nothing of the video before may play on, should this one never open.
    player_->stop();
    player_->setSource({});
    frame_ = {};
    update();
    OpenAddress();
}

void VideoPlayer::OpenAddress() {
    if (IsPlaylistAddress(address_)) return FollowPlaylist();
    Open(address_);
}

void VideoPlayer::Restart() {
    if (waiting_) return;
    if (player_->source().isEmpty()) return OpenAddress();
    failed_ = stopped_ = false;
    player_->stop();
    player_->play();
}

void VideoPlayer::FollowPlaylist() {
    const QUrl url(QString::fromStdString(address_));
    if (!IsPlayable(url)) {
        return emit Failed(QString::fromStdString(address_), tr("unsupported address"));
    }
    QNetworkReply* const reply = playlist_ = network_->get(QNetworkRequest(url));
    waiting_ = true;
    emit StateChanged();
    // A playlist is small: what stands in its first bytes is taken, and a longer or endless answer isn't waited for.
    const auto take = [this, reply] {
        if (reply != playlist_ || (!reply->isFinished() && reply->bytesAvailable() < kPlaylistMaxBytes)) return;
        playlist_ = nullptr;
        waiting_ = false;
        const QByteArray document = reply->read(kPlaylistMaxBytes);
        const bool is_read = reply->error() == QNetworkReply::NoError &&
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
        const QString reason = reply->errorString();
        reply->abort();
        const std::optional<std::string> stream =
            is_read ? PlaylistStream(document.toStdString(), address_) : std::nullopt;
        if (!stream) {
            emit StateChanged();
            return emit Failed(QString::fromStdString(address_), reason);
        }
        Open(*stream);
    };
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, take);
    // It goes with the reply, as a single shot wouldn't: that stayed in the event loop for its whole time.
    auto* const time_out = new QTimer(reply);
    time_out->setSingleShot(true);
    connect(time_out, &QTimer::timeout, reply, &QNetworkReply::abort);
    time_out->start(kPlaylistTimeOutMs);
}

void VideoPlayer::Open(const std::string& stream) {
    const QUrl url(QString::fromStdString(stream));
    if (!IsPlayable(url)) {
        emit StateChanged();
        return emit Failed(QString::fromStdString(stream), tr("unsupported address"));
    }
    failed_ = stopped_ = false;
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
    // A stream still opening may yet fail; the user who stopped it isn't asked about that.
    stopped_ = true;
    player_->stop();
}

void VideoPlayer::Pause() {
    player_->pause();
}

void VideoPlayer::Play() {
    stopped_ = false;
    player_->play();
}

qint64 VideoPlayer::PositionMs() const {
    return player_->position();
}

std::string VideoPlayer::PositionString() const {
    if (player_->mediaStatus() == QMediaPlayer::NoMedia) return {};
    return PositionText(player_->position());
}

void VideoPlayer::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect picture = rect().adjusted(0, 0, 0, -controls_->height());
    painter.fillRect(picture, Qt::black);
    if (!frame_.isValid()) return;
    const Qt::AspectRatioMode mode = keep_proportions_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    frame_.paint(&painter, picture, {Qt::black, mode});
}

}  // namespace sorvan
