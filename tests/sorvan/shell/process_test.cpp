// The program as a process: its refusals and exit codes.

#include "platform/process.h"

#include <gmock/gmock.h>

#include <QProcess>

#include <csignal>

#include "platform/ui/qt_text.h"
#include "sorvan/download/store_lock.h"
#include "sorvan/download/store_transaction.h"
#include "tests/support/build_folders.h"
#include "tests/support/running_program.h"
#include "tests/support/signalled_program.h"

namespace sorvan {
namespace {

class Process : public testing::Test {
protected:
    Process() {
        std::filesystem::copy_file(BuiltProgram("Sorvan"), program_);
        MakeFolders(folder_.Home / "lock");
        std::filesystem::permissions(folder_.Home / "lock", std::filesystem::perms::owner_all);
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", ToQString(folder_.Home / "lock"));
        return environment;
    }

    void Start(QProcess& process) {
        process.setProcessEnvironment(Environment());
        SignalledProgram::WithDefaultEndingSignals(process);
        process.start(ToQString(program_), {});
    }

    // The file of the groups is made once the program has got past its refusals.
    bool GetsGoing(QProcess& process) {
        const Path groups = GroupeFile(Folders::ForProgram(folder_.Home.Root()));
        RemoveFile(groups);
        Start(process);
        while (!FileExists(groups) && process.state() != QProcess::NotRunning) process.waitForFinished(20);
        return FileExists(groups);
    }

    RunningProgram folder_;
    Path program_ = ProgramFile(folder_.Home.Root(), "Sorvan");
};

TEST_F(Process, ASecondStartIsRefusedUntilTheFirstIsGone) {
    QProcess first;
    QProcess second;
    ASSERT_TRUE(GetsGoing(first));
    EXPECT_FALSE(GetsGoing(second));
    EXPECT_EQ(static_cast<std::int8_t>(second.exitCode()), kExitRefused);
    EXPECT_EQ(second.readAllStandardError(), "");

    first.kill();
    first.waitForFinished();
    EXPECT_TRUE(GetsGoing(second));
    second.kill();
    second.waitForFinished();
}

// The desktop session's end, or an interrupt from the terminal, closes the window as the user would, and so saves what
// the user has set.
TEST_F(Process, AnEndingSignalClosesTheWindowWithAllItsSteps) {
    const auto saved_settings = [&] {
        std::vector<Path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Home / "User")) {
            if (entry.path().filename() == "Option.dat") files.push_back(entry.path());
        }
        return files;
    };
    folder_.UseSampleStore();
    for (const int signal : {SIGTERM, SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess program;
        ASSERT_TRUE(GetsGoing(program));
        for (const Path& file : saved_settings()) ASSERT_TRUE(RemoveFile(file));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(20'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(saved_settings().size(), 1u);
    }
}

// Without a store the first start stops at the set-up's box, before the program's own loop runs.
TEST_F(Process, AnEndingSignalAtTheFirstSetUpEndsTheProgram) {
    QProcess program;
    ASSERT_TRUE(GetsGoing(program));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(20'000);
    if (!ended) program.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(Process, TheImportWaitsForTheProgramOfItsFolder) {
    const auto import = [&] {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(ToQString(BuiltProgram("jvimport")),
                      {"--feed", ToQString(folder_.Feed), "--today", "20240601", ToQString(folder_.Home.Root())});
        process.waitForFinished();
        return process.readAllStandardError().toStdString();
    };
    QProcess program;
    ASSERT_TRUE(GetsGoing(program));
    EXPECT_THAT(import(), testing::HasSubstr("another program is using the store"));
    program.kill();
    program.waitForFinished();
    EXPECT_THAT(import(), testing::Not(testing::HasSubstr("another program")));
}

// As another user's copy of the program would, or one on another machine that shares the store, which downloads now.
TEST_F(Process, AStartLeavesTheWorkOfAnotherWriterOfTheStoreAlone) {
    const Folders roots = Folders::ForProgram(folder_.Home.Root());
    const StoreLock others_lock(roots);
    // With no memory to hold it, what it writes waits in the staging folder at once.
    StoreTransaction others_download(roots, 0);
    others_download.Write(roots.DataRoot / "Theirs.dat", "theirs");
    EXPECT_NE(Program::Create(folder_.Home.Root()), nullptr);
    others_download.Seal();
    EXPECT_NO_THROW(others_download.Commit());
    EXPECT_EQ(ReadFile(roots.DataRoot / "Theirs.dat"), "theirs");
}

TEST_F(Process, WithoutJVLinkItSaysSoAndMakesNothing) {
    RemoveFile(folder_.Home / "Deploy.ini");
    EXPECT_EQ(Program::Create(folder_.Home.Root()), nullptr);
    ASSERT_EQ(folder_.Messages.Messages().size(), 1u);
    EXPECT_TRUE(folder_.Messages.Messages()[0].StartsWith("Quilletのご利用には、JV-Linkが必要です。"_t));
    EXPECT_FALSE(FolderExists(folder_.Home / "User"));
}

// A source misspelt is no missing JV-Link either, and the other source isn't taken in its place.
TEST_F(Process, ASourceOfAnotherNameIsSaidSo) {
    SaveFile(folder_.Home / "Deploy.ini", "[JVLink]\nSource=fodler\nFeed=.\n");
    EXPECT_EQ(Program::Create(folder_.Home.Root()), nullptr);
    EXPECT_EQ(folder_.Messages.TakeMessages(), Lines{"Deploy.iniのSourceには、comかfolderを指定して下さい。"_t});
    EXPECT_FALSE(FolderExists(folder_.Home / "User"));
}

// A feed folder that isn't there is no missing JV-Link: the message names the setting and the folder.
TEST_F(Process, AFeedFolderThatIsNotThereIsSaidSo) {
    const struct {
        std::string Feed;
        Text Message;
    } cases[] = {
        {"", "Deploy.iniのFeedに、レースデータのフォルダを指定して下さい。"_t},
        {"Missing", "Deploy.iniのFeedに指定されたフォルダがありません。\n\n"_t + FolderText(folder_.Home / "Missing")},
        {"\"Feed\"",
         "Deploy.iniのFeedに指定されたフォルダがありません。\n\n"_t + FolderText(folder_.Home / "\"Feed\"")},
    };
    for (const auto& [feed, message] : cases) {
        SaveFile(folder_.Home / "Deploy.ini", "[JVLink]\nSource=folder\nFeed=" + feed + "\n");
        EXPECT_EQ(Program::Create(folder_.Home.Root()), nullptr);
        EXPECT_EQ(folder_.Messages.TakeMessages(), Lines{message}) << feed;
        EXPECT_FALSE(FolderExists(folder_.Home / "User"));
    }
}

}  // namespace
}  // namespace sorvan
