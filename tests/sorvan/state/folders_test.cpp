#include "sorvan/state/folders.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Each program that writes a store takes this name for its folder: it must not change with the way the folder is
// written, nor from one build to the next.
TEST(StoreLockName, IsTheSameForTheSameFolder) {
#ifndef _WIN32  // where the folder has no drive
    EXPECT_EQ(StoreLockName("/no/such/folder"), "Sorvan-store-bf65240778b7aa36");
#endif
    EXPECT_EQ(StoreLockName("/no/such/other/../folder"), StoreLockName("/no/such/folder"));
    EXPECT_NE(StoreLockName("/no/such/folder2"), StoreLockName("/no/such/folder"));
}

}  // namespace
}  // namespace sorvan
