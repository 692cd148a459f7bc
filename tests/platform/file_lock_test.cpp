#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include "platform/os.h"
#include "platform/process.h"
#include "tests/support/lock_holder.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TEST(FileLock, IsHeldByOneProcessAtATimeAndByNoneThatWasKilled) {
    const TempFolder folder;
    const Path file = folder / "Download.lock";
    LockHolder other([&](const LockHolder::Hold& hold) {
        const FileLock lock(file);
        hold(lock.IsHeld());
    });
    ASSERT_TRUE(other.Held());
    {
        const FileLock refused(file);
        EXPECT_FALSE(refused.IsHeld());
        EXPECT_TRUE(refused.IsHeldElsewhere());
    }
    other.Kill();

    {
        const FileLock first(file);
        EXPECT_TRUE(first.IsHeld());
        const FileLock second(file);  // as another process would see it
        EXPECT_TRUE(second.IsHeldElsewhere());
    }
    EXPECT_TRUE(FileLock(file).IsHeld());

    const FileLock nowhere(folder / "missing" / "Download.lock");
    EXPECT_FALSE(nowhere.IsHeld());
    EXPECT_FALSE(nowhere.IsHeldElsewhere());
}

#if defined(__linux__)
// In a store that others write to, the lock file that another user left may be anything, such as a pipe that this user
// may only read: taking the lock must not wait there for somebody to write into it.
TEST(FileLock, IsNotWaitedForInAPipeThatCanOnlyBeRead) {
    const TempFolder folder;
    const Path pipe = folder / "Download.lock";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0444), 0);
    LockHolder user([&](const LockHolder::Hold& came_back) {
        // Root reads and writes anything; without its privileges it reads this pipe only, as another user would.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2] = {};
        if (syscall(SYS_capset, &header, none) != 0) _exit(1);
        alarm(20);  // a lock that waits ends here, and the holder never hears of it
        const FileLock lock(pipe);
        came_back(true);
    });
    EXPECT_TRUE(user.Held());
}

int lent = -1;

// A store that this machine serves to others, whose server lends the lock file to a client that wrote it: the lock is
// taken once the client has given the file back, rather than refused as held by another.
TEST(FileLock, IsTakenInAFileLentToAClientOfAFileServer) {
    const TempFolder folder;
    const Path file = folder / "Download.lock";
    ASSERT_TRUE(FileLock(file).IsHeld());  // made, and let go
    LockHolder server([&](const LockHolder::Hold& lending) {
        lent = open(file.c_str(), O_RDWR);
        // The server asks for the file back with a signal, and the client gives it back.
        signal(SIGIO, [](int) { fcntl(lent, F_SETLEASE, F_UNLCK); });
        lending(lent >= 0 && fcntl(lent, F_SETLEASE, F_WRLCK) == 0);
    });
    if (!server.Held()) GTEST_SKIP() << "no leases here";
    const FileLock lock(file);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_FALSE(lock.IsHeldElsewhere());
}
#endif

// Without a session's runtime folder the locks lie below the temporary folder, where every user may make files and
// folders: what another user made there first must not keep a program from starting, nor let two copies run.
TEST(SingleInstance, IsNotKeptFromTheUserByNamesTakenInTheSharedTemporaryFolder) {
    const FolderInEnvironment shared("TMPDIR");
    const FolderInEnvironment home("HOME");
    const FolderInEnvironment runtime("XDG_RUNTIME_DIR");
    std::filesystem::remove(runtime.Root());  // a session that has none
    const std::string name = "SingleInstanceTest";
    const auto expect_one_at_a_time = [&name](const char* case_name) {
        SCOPED_TRACE(case_name);
        const SingleInstance first(name);
        EXPECT_TRUE(first.IsHeld());
        EXPECT_FALSE(SingleInstance(name).IsHeld());
    };

    // A lock file of the program's name, held.
    LockHolder other([&](const LockHolder::Hold& hold) {
        const FileLock lock(shared.Root() / (name + "-" + os::UserTag() + ".lock"));
        hold(lock.IsHeld());
    });
    ASSERT_TRUE(other.Held());
    expect_one_at_a_time("a lock file of the name is held");

    // The folder of the user's own locks, made by someone else or open to all.
    const Path own = shared.Root() / ("runtime-" + os::UserTag());
    std::filesystem::remove_all(own);
    ASSERT_TRUE(std::filesystem::create_directory(own));
    ASSERT_EQ(chmod(own.c_str(), 0777), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
    }
    expect_one_at_a_time("the user's folder is taken");
    EXPECT_TRUE(std::filesystem::is_empty(own));
}

// The runtime folder named by the environment may be one that can't hold the lock, as another user's can't after su;
// the lock then goes to the user's own folder in the temporary folder, which is the system's where TMPDIR names none.
TEST(SingleInstance, IsHeldOnceWhereTheRuntimeFolderCantTakeTheLock) {
    struct Case {
        const char* Name;
        bool TemporaryFolderMissing;
    };
    for (const Case& test : {Case{"with a temporary folder", false}, Case{"with TMPDIR naming none", true}}) {
        SCOPED_TRACE(test.Name);
        const FolderInEnvironment runtime("XDG_RUNTIME_DIR");
        const FolderInEnvironment temporary("TMPDIR");
        // Of this process alone, as the system's temporary folder is everybody's.
        const std::string name = "SorvanLockProbe" + std::to_string(getpid());
        const std::string lock_name = name + "-" + os::UserTag() + ".lock";
        // A folder under the lock's name keeps the file out as a folder without write permission would, also for
        // root.
        MakeFolders(runtime.Root() / lock_name);
        if (test.TemporaryFolderMissing) setenv("TMPDIR", (temporary.Root() / "missing").c_str(), 1);
        const Path lock_file =
            (test.TemporaryFolderMissing ? Path("/tmp") : temporary.Root()) / ("runtime-" + os::UserTag()) / lock_name;
        {
            const SingleInstance first(name);
            EXPECT_TRUE(first.IsHeld());
            EXPECT_TRUE(FileExists(lock_file));
            const SingleInstance second(name);
            EXPECT_FALSE(second.IsHeld());
        }
        RemoveFile(lock_file);
    }
}

// A runtime folder that the environment names but that is another user's, as after su, or that is open to all, may
// well hold the lock: one that its owner holds there must not keep the program from starting.
TEST(SingleInstance, IsNotKeptFromTheUserByARuntimeFolderThatIsNotTheirs) {
    const FolderInEnvironment shared("TMPDIR");
    const FolderInEnvironment home("HOME");
    const FolderInEnvironment runtime("XDG_RUNTIME_DIR");
    const std::string name = "SingleInstanceTest";
    ASSERT_EQ(chmod(runtime.Root().c_str(), 0777), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(runtime.Root().c_str(), 0700), 0);
        ASSERT_EQ(chown(runtime.Root().c_str(), 65534, 65534), 0);
    }
    LockHolder owner([&](const LockHolder::Hold& hold) {
        const FileLock lock(runtime.Root() / (name + "-" + os::UserTag() + ".lock"));
        hold(lock.IsHeld());
    });
    ASSERT_TRUE(owner.Held());
    const SingleInstance first(name);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(SingleInstance(name).IsHeld());
}

}  // namespace
}  // namespace sorvan
