#include "platform/ui/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#endif

namespace sorvan {

#ifndef _WIN32
namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGHUP};

// A signal handler may do next to nothing: it writes a byte, and the notifier calls the handler from the loop.
std::array<int, 2> wake_up{-1, -1};
std::array<struct sigaction, kEndingSignals.size()> earlier_actions{};

void WakeUp(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wake_up[0], &byte, 1);
    errno = saved;
}

}  // namespace
#endif

SessionEnd::SessionEnd(std::function<void()> handler) : handler_(std::move(handler)) {
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { handler_(); });
#ifndef _WIN32
    if (wake_up[0] != -1) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wake_up.data()) != 0) return;
    notifier_ = new QSocketNotifier(wake_up[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        [[maybe_unused]] const auto read_bytes = read(wake_up[1], bytes, sizeof bytes);
        handler_();
    });
    struct sigaction action {};
    action.sa_handler = WakeUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &action, &earlier_actions[i]);
#endif
}

SessionEnd::~SessionEnd() {
#ifndef _WIN32
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &earlier_actions[i], nullptr);
    delete notifier_;
    for (int& end : wake_up) close(std::exchange(end, -1));
#endif
}

}  // namespace sorvan
