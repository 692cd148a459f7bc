#include "platform/ui/session_end.h"

#include <gtest/gtest.h>

#include <QTest>

#include <csignal>

namespace sorvan {
namespace {

void (*HandlerOf(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// The system's requests to end and the terminal's interrupt each come as one call from the loop. A second interrupt
// would end the program at once, as one that no longer answers; the other requests may come again.
TEST(SessionEnd, EachEndingSignalCallsTheHandlerFromTheLoop) {
    const struct {
        int Signal;
        bool AgainEndsAtOnce;
    } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, true}};
    for (const auto& [signal, again_ends_at_once] : cases) {
        SCOPED_TRACE(signal);
        const auto before = std::signal(signal, SIG_DFL);  // the test may run where it is ignored
        int calls = 0;
        {
            const SessionEnd session_end([&calls] { ++calls; });
            ASSERT_NE(HandlerOf(signal), SIG_DFL);
            std::raise(signal);
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }));
            EXPECT_EQ(HandlerOf(signal) == SIG_DFL, again_ends_at_once);
        }
        EXPECT_EQ(HandlerOf(signal), SIG_DFL);
        std::signal(signal, before);
    }
}

// As under nohup, or in the background of a shell: the program was started not to end on it.
TEST(SessionEnd, ASignalIgnoredFromTheStartStaysIgnored) {
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const auto before = std::signal(signal, SIG_IGN);
        int calls = 0;
        {
            const SessionEnd session_end([&calls] { ++calls; });
            EXPECT_EQ(HandlerOf(signal), SIG_IGN);
            std::raise(signal);
            QTest::qWait(50);
            EXPECT_EQ(calls, 0);
        }
        EXPECT_EQ(HandlerOf(signal), SIG_IGN);
        std::signal(signal, before);
    }
}

}  // namespace
}  // namespace sorvan
