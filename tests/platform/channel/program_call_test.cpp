#include "platform/channel/program_call.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>

#include <atomic>
#include <future>

#include "platform/os.h"

namespace sorvan {
namespace {

// The running program: it listens on a thread of its own, as the caller blocks until it is answered.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& name) {
        std::promise<bool> listening;
        std::future<bool> started = listening.get_future();
        thread_.reset(QThread::create([this, name, &listening] {
            ProgramCalls calls(name);
            QObject::connect(&calls, &ProgramCalls::Called, [this] { ++Calls; });
            listening.set_value(calls.IsListening());
            QEventLoop loop;
            loop.exec();
        }));
        thread_->start();
        IsListening = started.get();
    }
    ~OtherProgram() {
        thread_->quit();
        thread_->wait();
    }

    bool IsListening = false;
    std::atomic<int> Calls = 0;

private:
    std::unique_ptr<QThread> thread_;
};

// The call is answered just before the program acts on it.
int CallsSoon(const OtherProgram& other, int expected) {
    for (int wait = 0; wait < 200 && other.Calls != expected; ++wait) QThread::msleep(10);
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
    socket.connectToServer(QString::fromStdString(NameOfTest() + "-" + os::UserTag()));
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write("open a file\n");
    ASSERT_TRUE(socket.waitForReadyRead(2000));
    EXPECT_TRUE(socket.readAll().startsWith("no"));
    QThread::msleep(50);
    EXPECT_EQ(other.Calls, 0);
}

}  // namespace
}  // namespace sorvan
