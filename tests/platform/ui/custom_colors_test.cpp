#include "platform/ui/custom_colors.h"

#include <gmock/gmock.h>

#include <QColorDialog>

namespace sorvan {
namespace {

// The slot's letter, its "=" and its digits are read from their places; any other line leaves the slots as they were.
TEST(CustomColors, AreReadFromTheirLinesAndListedAgainInSlotOrder) {
    for (int index = 0; index < QColorDialog::customCount(); ++index) QColorDialog::setCustomColor(index, Qt::black);
    RestoreCustomColors({"ColorB=FF8000", "ColorP=0000FF", "ColorC:123456", "Colour=123456", "ColorQ=123456",
                         "Color@=123456", "ColorD=XYZXYZ", "ColorE", "ColorF=12"});
    const Lines listed = ListCustomColors();
    ASSERT_EQ(std::ssize(listed), QColorDialog::customCount());
    EXPECT_EQ(listed[0], "ColorA=000000");
    EXPECT_EQ(listed[1], "ColorB=FF8000");
    EXPECT_EQ(listed[2], "ColorC=000000");
    EXPECT_EQ(listed[3], "ColorD=000000");
    EXPECT_EQ(listed[4], "ColorE=000000");
    EXPECT_EQ(listed[5], "ColorF=000012");
    EXPECT_EQ(listed.back(), "ColorP=0000FF");
    RestoreCustomColors(listed);
    EXPECT_EQ(ListCustomColors(), listed);
}

}  // namespace
}  // namespace sorvan
