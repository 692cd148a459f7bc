#include "platform/channel/program_call.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#if defined(__linux__)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#endif

#include <atomic>
#include <functional>
#include <future>

#include "platform/os.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// A program's listening end on a thread of its own, as the caller blocks until it is answered. `start` makes the
// listener there as a child of `owner`, counts the calls that it acts on in `calls` and says whether it listens; the
// listener lives as long as the object.
class ListeningThread {
public:
    using Start = std::function<bool(QObject& owner, std::atomic<int>& calls)>;

    explicit ListeningThread(const Start& start) {
        std::promise<bool> listening;
        std::future<bool> started = listening.get_future();
        thread_.reset(QThread::create([this, &start, &listening] {
            QObject owner;
            listening.set_value(start(owner, Calls));
            QEventLoop loop;
            loop.exec();
        }));
        thread_->start();
        IsListening = started.get();
    }
    ~ListeningThread() {
        thread_->quit();
        thread_->wait();
    }
    ListeningThread(const ListeningThread&) = delete;
    ListeningThread& operator=(const ListeningThread&) = delete;

    bool IsListening = false;
    std::atomic<int> Calls = 0;

private:
    std::unique_ptr<QThread> thread_;
};

// The running program.
class OtherProgram : public ListeningThread {
public:
    explicit OtherProgram(const std::string& name)
        : ListeningThread([&name](QObject& owner, std::atomic<int>& calls) {
              auto* calls_of_program = new ProgramCalls(name, &owner);
              QObject::connect(calls_of_program, &ProgramCalls::Called, [&calls] { ++calls; });
              return calls_of_program->IsListening();
          }) {}
};

// The call is answered just before the program acts on it, and its thread may be slow to come to it on a loaded
// machine.
template <typename Program>
int CallsSoon(const Program& other, int expected) {
    const QDeadlineTimer deadline(20'000);
    while (other.Calls != expected && !deadline.hasExpired()) QThread::msleep(10);
    return other.Calls;
}

std::string NameOfTest() {
    return "Sorvan_channel_test_" + std::to_string(QCoreApplication::applicationPid());
}

TEST(ProgramCall, ARunningProgramIsCalledEachTime) {
    const OtherProgram other(NameOfTest());
    ASSERT_TRUE(other.IsListening);
    EXPECT_TRUE(CallRunningProgram(NameOfTest()));
    EXPECT_TRUE(CallRunningProgram(NameOfTest()));
    EXPECT_FALSE(CallRunningProgram(NameOfTest() + "_other"));
    EXPECT_EQ(CallsSoon(other, 2), 2);
}

TEST(ProgramCall, NoProgramNoAnswer) {
    EXPECT_FALSE(CallRunningProgram(NameOfTest()));
    // A program that has ended leaves the name to the next one.
    { const OtherProgram first(NameOfTest()); }
    const OtherProgram next(NameOfTest());
    EXPECT_TRUE(next.IsListening);
    EXPECT_TRUE(CallRunningProgram(NameOfTest()));
}

TEST(ProgramCall, AnythingElseIsRefusedAndCallsNothing) {
    const OtherProgram other(NameOfTest());
    ASSERT_TRUE(other.IsListening);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(os::ChannelAddress(NameOfTest())));
    ASSERT_TRUE(socket.waitForConnected(20'000));
    socket.write("open a file\n");
    ASSERT_TRUE(socket.waitForReadyRead(20'000));
    EXPECT_TRUE(socket.readAll().startsWith("no"));
    QThread::msleep(50);
    EXPECT_EQ(other.Calls, 0);
}

#if defined(__linux__)
// Another user's program that took the name first, in a temporary folder that all users share, and says yes to every
// call. Only root can start one.
class ProgramOfAnotherUser {
public:
    explicit ProgramOfAnotherUser(const std::string& name) {
        chmod(shared_.Root().c_str(), 01777);
        const Path socket_file = shared_.Root() / (name + "-" + os::UserTag());
        int ready[2];
        if (pipe(ready) != 0) return;
        child_ = fork();
        if (child_ == 0) Listen(socket_file, ready[1]);
        char answer = 'n';
        IsListening = child_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    ~ProgramOfAnotherUser() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }

    bool IsListening = false;

private:
    [[noreturn]] static void Listen(const Path& socket_file, int ready) {
        constexpr uid_t kNobody = 65534;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_file.c_str(), sizeof address.sun_path - 1);
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound while still root, as the test's own folder may be closed to others; the listener's credentials are
        // those it listens with.
        const bool listening = bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                               setgid(kNobody) == 0 && setuid(kNobody) == 0 && listen(server, 4) == 0;
        if (write(ready, listening ? "y" : "n", 1) != 1 || !listening) _exit(1);
        for (int caller = -1; (caller = accept(server, nullptr, nullptr)) >= 0; close(caller)) {
            char request[64];
            if (read(caller, request, sizeof request) > 0 && write(caller, "ok\n", 3) != 3) break;
        }
        _exit(0);
    }

    const FolderInEnvironment shared_{"TMPDIR"};
    pid_t child_ = -1;
};

// Taken for ours, it would keep our own program from being started.
TEST(ProgramCall, AnotherUsersProgramIsNotTakenForOurs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
    const ProgramOfAnotherUser other(NameOfTest());
    ASSERT_TRUE(other.IsListening);
    EXPECT_FALSE(CallRunningProgram(NameOfTest()));
}

// A build from before the channel had a folder of the user's own listens and calls under a plain name in the
// temporary folder; it may run beside ours. Its program answers every call.
class OlderBuildsProgram : public ListeningThread {
public:
    explicit OlderBuildsProgram(const std::string& name)
        : ListeningThread([&name](QObject& owner, std::atomic<int>& calls) {
              auto* server = new QLocalServer(&owner);
              server->setSocketOptions(QLocalServer::UserAccessOption);
              QObject::connect(server, &QLocalServer::newConnection, [server, &calls] {
                  QLocalSocket* socket = server->nextPendingConnection();
                  QObject::connect(socket, &QLocalSocket::readyRead, [socket, &calls] {
                      if (!socket->canReadLine()) return;
                      socket->readLine();
                      socket->write("ok\n");
                      ++calls;
                  });
              });
              return server->listen(QString::fromStdString(name + "-" + os::UserTag()));
          }) {}
};

bool CallAsAnOlderBuild(const std::string& name) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(name + "-" + os::UserTag()));
    if (!socket.waitForConnected(20'000)) return false;
    socket.write("come forward\n");
    return socket.waitForReadyRead(20'000) && socket.readAll().startsWith("ok");
}

// The socket file of a program that was killed: nothing listens there any more.
void LeaveSocketFile(const Path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    const int socket_of_killed = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(socket_of_killed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(socket_of_killed);
}

TEST(ProgramCall, AnOlderBuildRunningBesideOursIsCalledAndCallsOurs) {
    const FolderInEnvironment shared("TMPDIR");
    const std::string name = NameOfTest();
    {
        const OlderBuildsProgram older(name);
        ASSERT_TRUE(older.IsListening);
        EXPECT_TRUE(CallRunningProgram(name));
        EXPECT_EQ(CallsSoon(older, 1), 1);
    }
    for (const bool killed_before : {false, true}) {
        SCOPED_TRACE(killed_before ? "an older build's program was killed" : "nothing was there");
        if (killed_before) LeaveSocketFile(shared.Root() / (name + "-" + os::UserTag()));
        const OtherProgram ours(name);
        ASSERT_TRUE(ours.IsListening);
        EXPECT_TRUE(CallAsAnOlderBuild(name));
        EXPECT_EQ(CallsSoon(ours, 1), 1);
    }
    // While an older build's program listens there, ours leaves it to the calls that reach it.
    const OlderBuildsProgram older(name);
    ASSERT_TRUE(older.IsListening);
    const OtherProgram ours(name);
    ASSERT_TRUE(ours.IsListening);
    EXPECT_TRUE(CallAsAnOlderBuild(name));
    EXPECT_EQ(CallsSoon(older, 1), 1);
    EXPECT_TRUE(CallRunningProgram(name));
    EXPECT_EQ(CallsSoon(ours, 1), 1);
}

#endif

// What another user made under our program's name in the temporary folder that all users share, a program listening
// there or a folder that can't be taken away, doesn't keep ours from being called.
TEST(ProgramCall, ANameTakenInTheSharedTemporaryFolderDoesNotKeepOursFromBeingCalled) {
    const FolderInEnvironment shared("TMPDIR");
    const std::string name = NameOfTest();
    ASSERT_TRUE(std::filesystem::create_directory(shared.Root() / (name + "-" + os::UserTag())));
    const OtherProgram ours(name);
    ASSERT_TRUE(ours.IsListening);
    EXPECT_TRUE(CallRunningProgram(name));
    EXPECT_EQ(CallsSoon(ours, 1), 1);
}

}  // namespace
}  // namespace sorvan
