// The end of the desktop session, and the signals by which the system or the terminal asks a program to end (SIGTERM,
// SIGHUP, SIGINT), as one call on the UI thread, so that the program can close as if the user had closed it.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace sorvan {

// One at a time. While it lives the signals no longer end the process at once.
class SessionEnd : public QObject {
public:
    explicit SessionEnd(std::function<void()> handler);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    std::function<void()> handler_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace sorvan
