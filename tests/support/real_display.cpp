#include "tests/support/real_display.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace sorvan {
namespace {

pid_t Spawn(std::vector<std::string> arguments, const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, pointers[0], actions, nullptr, pointers.data(), environ) != 0) return -1;
    return child;
}

// The display's server and window manager end with the test, however it ends: a test that is killed or crashes can't
// stop them, and left running they would hold its output open, on which ctest then waits for ever. So they write to
// nothing of the test's either.
pid_t SpawnServer(std::vector<std::string> arguments, int kept_descriptor = -1) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return child;
    // Only what is safe between a fork and an exec.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing < 0) _exit(127);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor) {
        if (descriptor != kept_descriptor) close(descriptor);
    }
    execvp(pointers[0], pointers.data());
    _exit(127);
}

void Stop(pid_t& child) {
    if (child <= 0) return;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    child = -1;
}

bool Succeeds(const std::vector<std::string>& command, const posix_spawn_file_actions_t* actions = nullptr) {
    pid_t child = Spawn(command, actions);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// xdotool speaks to the server straight, so what it sends is what a user's mouse would send.
void RunXdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (!Succeeds(command)) throw std::runtime_error("xdotool failed");
}

// The desktops are told on the screen once a window manager has taken it; until then xdotool finds none. Without
// xdotool there is no telling, and no waiting.
bool HasWindowManager() {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t child = Spawn({"xdotool", "get_num_desktops"}, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return child <= 0 || (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Counts the mouse events of a type that reach the program's windows. xdotool returns once the server has them,
// before the program has read them.
class MouseEvents : public QObject {
public:
    explicit MouseEvents(QEvent::Type type) : type_(type) { QCoreApplication::instance()->installEventFilter(this); }

    int Count = 0;
    QPoint Last;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == type_ && receiver->isWindowType()) {
            ++Count;
            Last = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        }
        return false;
    }

private:
    QEvent::Type type_;
};

}  // namespace

RealDisplay::RealDisplay() {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    // The server writes the number of the display that it found free.
    server_ = SpawnServer(
        {"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        pipe_ends[1]);
    close(pipe_ends[1]);
    std::string number;
    pollfd ready{pipe_ends[0], POLLIN, 0};
    char byte = 0;
    while (server_ > 0 && poll(&ready, 1, 10'000) == 1 && read(pipe_ends[0], &byte, 1) == 1 && byte != '\n') {
        number += byte;
    }
    close(pipe_ends[0]);
    if (number.empty()) {
        Stop(server_);
        return;
    }

    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Without a window manager nothing is activated. On a loaded machine it may take a while to take the screen, and
    // its first connection may be refused while the server is still setting up its own: it is started again then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    window_manager_ = SpawnServer({"openbox", "--sm-disable"});
    while (window_manager_ > 0 && !HasWindowManager() && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(window_manager_, &status, WNOHANG) == window_manager_) {
            // Not installed: there is none to wait for.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                window_manager_ = -1;
                break;
            }
            usleep(100'000);
            window_manager_ = SpawnServer({"openbox", "--sm-disable"});
        }
        usleep(10'000);
    }
}

RealDisplay::~RealDisplay() {
    Stop(window_manager_);
    Stop(server_);
}

void MovePointer(QPoint global) {
    if (QCursor::pos() == global) return;
    const MouseEvents moves(QEvent::MouseMove);
    RunXdotool({"mousemove", "--sync", std::to_string(global.x()), std::to_string(global.y())});
    if (!QTest::qWaitFor([&] { return moves.Count > 0 && moves.Last == global; }, 20'000)) {
        throw std::runtime_error("The move didn't reach the program");
    }
}

void ClickPointer(int count, int gap_ms) {
    const MouseEvents releases(QEvent::MouseButtonRelease);
    RunXdotool({"click", "--repeat", std::to_string(count), "--delay", std::to_string(gap_ms), "1"});
    if (!QTest::qWaitFor([&] { return releases.Count >= count; }, 20'000)) {
        throw std::runtime_error("The clicks didn't reach the program");
    }
}

}  // namespace sorvan
