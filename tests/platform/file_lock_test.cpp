#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TEST(FileLock, IsHeldByOneProcessAtATimeAndByNoneThatWasKilled) {
    const TempFolder folder;
    const Path file = folder / "Download.lock";
    int locked[2] = {};
    ASSERT_EQ(pipe(locked), 0);
    const pid_t other = fork();
    if (other == 0) {
        const FileLock lock(file);
        const char held = lock.IsHeld() ? '1' : '0';
        if (write(locked[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(locked[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    {
        const FileLock refused(file);
        EXPECT_FALSE(refused.IsHeld());
        EXPECT_TRUE(refused.IsHeldElsewhere());
    }
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(locked[0]);
    close(locked[1]);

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

}  // namespace
}  // namespace sorvan
