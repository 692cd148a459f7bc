// The installed pictures as the replay reads them: its own quick way for plain bitmaps, the general one for others.

#include <gtest/gtest.h>

#include "platform/ui/qt_text.h"
#include "ravelo/window/sheets.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

// Every pixel different, so that a row or a colour out of place shows.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(40 * x % 256, 30 * y % 256, (x + 7 * y) % 256));
    }
    return image;
}

TEST(Picture, ReadsBitmapsOfEveryRowWidthAndOtherKinds) {
    const TempFolder folder;
    // Rows of 15, 18, 21 and 24 bytes: padded by 1, 2, 3 and 0.
    for (const int width : {5, 6, 7, 8}) {
        const QImage pattern = Pattern(width, 3);
        const Path file = folder / "plain.bmp";
        ASSERT_TRUE(pattern.convertToFormat(QImage::Format_RGB888).save(ToQString(ToText(file)), "BMP"));
        EXPECT_EQ(LoadPicture(file), pattern) << width;
    }
    QImage indexed(4, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    indexed.fill(1);
    const Path file = folder / "indexed.bmp";
    ASSERT_TRUE(indexed.save(ToQString(ToText(file)), "BMP"));
    EXPECT_EQ(LoadPicture(file).pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_THROW(LoadPicture(folder / "none.bmp"), FileError);
}

}  // namespace
}  // namespace ravelo
