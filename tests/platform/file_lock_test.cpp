#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sorvan
