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

struct EndingSignal {
    int Number;
    bool Once;  // the handler is reset to the default as the signal comes
};

// An interrupt from the terminal (Ctrl+C) closes the program in order once; a second one ends it at once, as it would
// a program that no longer answers.
constexpr std::array kEndingSignals{
    EndingSignal{SIGTERM, false},
    EndingSignal{SIGHUP, false},
    EndingSignal{SIGINT, true},
};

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
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = WakeUp;
        sigemptyset(&action.sa_mask);
        action.sa_flags = kEndingSignals[i].Once ? SA_RESTART | SA_RESETHAND : SA_RESTART;
        sigaction(kEndingSignals[i].Number, nullptr, &earlier_actions[i]);
        // One that the program was started to ignore, as by nohup or in the background of a shell, stays ignored.
        if (earlier_actions[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i].Number, &action, nullptr);
    }
#endif
}

SessionEnd::~SessionEnd() {
#ifndef _WIN32
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        sigaction(kEndingSignals[i].Number, &earlier_actions[i], nullptr);
    delete notifier_;
    for (int& end : wake_up) close(std::exchange(end, -1));
#endif
}

}  // namespace sorvan
