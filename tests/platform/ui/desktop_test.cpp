#include "platform/ui/desktop.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TEST(Desktop, TheWorkAreaLeavesOutTheTaskbarAndKeepsToTheLimits) {
    EXPECT_EQ(GetWorkArea({0, 0, 1024, 738}, kNoSizeLimit), (Bounds{0, -2, 1024, 738}));
    EXPECT_EQ(GetWorkArea({0, 30, 1024, 738}, kNoSizeLimit), (Bounds{0, 30, 1024, 768}));
    EXPECT_EQ(GetWorkArea({60, 0, 1220, 1024}, {800, 600}), (Bounds{210, -2, 1010, 598}));
}

TEST(Desktop, OpensOnlyWebAddressesAndStartsOnlyAbsolutePaths) {
    DesktopScript desktop;
    EXPECT_TRUE(OpenUrl("https://example.org/a?b=1"));
    EXPECT_FALSE(OpenUrl("file:///bin/sh"));
    EXPECT_FALSE(OpenUrl("calc.exe"));
    EXPECT_FALSE(StartProgram("Ravelo"));
    EXPECT_THAT(desktop.Urls, testing::SizeIs(1));
    EXPECT_THAT(desktop.Started, testing::IsEmpty());
}

}  // namespace
}  // namespace sorvan
