// A video on the screen, played from an address: what the race-video window asks of its player. Playlists are
// followed to the stream they name. Only http(s) is played; anything else is reported as a failure. Below the
// picture the user has a bar of their own: play or pause, the position to drag, and the time.
#pragma once

#include <QVideoFrame>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;
class QSlider;
class QToolButton;
class QVideoSink;

namespace sorvan {

// The numbers by which the window has always known the player's states.
enum class PlayerState {
    Undefined = 0,
    Stopped = 1,
    Paused = 2,
    Playing = 3,
    ScanForward = 4,
    ScanReverse = 5,
    Buffering = 6,
    Waiting = 7,
    MediaEnded = 8,
    Ready = 10,
};

// "mm:ss" of a time in milliseconds, and "h:mm:ss" from an hour on, as a player's position has always read.
std::string PositionText(qint64 ms);

class VideoPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VideoPlayer(QWidget* parent = nullptr);
    ~VideoPlayer() override;

    // Starts playing at once. The same address again does nothing; Restart plays it from the beginning, or asks for
    // it again when it never opened.
    void SetUrl(const std::string& address);
    void Restart();
    const std::string& Url() const { return address_; }
    // The picture keeps its proportions within the widget; otherwise it fills it.
    void SetStretchToFit(bool keep_proportions);

    PlayerState State() const;
    void Stop();
    void Pause();
    void Play();
    // PositionText of the position; empty before anything plays.
    std::string PositionString() const;
    qint64 PositionMs() const;

signals:
    // The address, or the stream its playlist names, can't be played here.
    void Failed(const QString& address, const QString& reason);
    void StateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenAddress();
    void Open(const std::string& stream);
    void FollowPlaylist();
    QWidget* BuildControls();
    void ShowPlayback();
    void ShowPosition();

    std::string address_;
    bool keep_proportions_ = true;
    QMediaPlayer* player_;
    QVideoSink* sink_;
    QNetworkAccessManager* network_;
    QNetworkReply* playlist_ = nullptr;
    QVideoFrame frame_;
    bool waiting_ = false;  // for the playlist
    bool failed_ = false;   // since the stream was opened
    bool stopped_ = false;  // by the user, until it is played again: a failure then is no news
    QWidget* controls_ = nullptr;
    QToolButton* play_pause_ = nullptr;
    QSlider* position_ = nullptr;
    QLabel* time_ = nullptr;
};

}  // namespace sorvan
