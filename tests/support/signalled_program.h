// A copy of a built program, run on its own offscreen with a folder of its own for its single-instance lock, for the
// tests that send it the system's request to end.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>

#include "platform/ui/qt_text.h"
#include "tests/support/build_folders.h"

namespace sorvan {

class SignalledProgram {
public:
    // The copy stands where the program looks for its own files beside itself.
    SignalledProgram(const std::string& name, const Path& copy, const Path& lock_folder) : copy_(copy) {
        std::filesystem::copy_file(BuiltProgram(name), copy);
        MakeFolders(lock_folder);
        std::filesystem::permissions(lock_folder, std::filesystem::perms::owner_all);
        environment_.insert("XDG_RUNTIME_DIR", ToQString(lock_folder));
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void Start(QProcess& process) const {
        process.setProcessEnvironment(environment_);
        WithDefaultEndingSignals(process);
        process.start(ToQString(copy_), {});
    }

    // The program takes over no signal that it was started to ignore, as where the tests run in the background.
    static void WithDefaultEndingSignals(QProcess& process) {
        process.setChildProcessModifier([] {
            for (const int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
        });
    }

    // Sends the signal, and holds that the program then ended of itself, with code 0.
    static testing::AssertionResult EndsOn(QProcess& process, int signal) {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        if (!process.waitForFinished(20'000)) return testing::AssertionFailure() << "still running";
        if (process.exitStatus() != QProcess::NormalExit) return testing::AssertionFailure() << "crashed";
        if (process.exitCode() != 0) return testing::AssertionFailure() << "exit code " << process.exitCode();
        return testing::AssertionSuccess();
    }

private:
    Path copy_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

}  // namespace sorvan
