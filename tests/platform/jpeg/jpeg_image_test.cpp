#include "platform/jpeg/jpeg_image.h"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

QImage Picture() {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y) image.setPixelColor(x, y, QColor(20, 60, 220));
    return image;
}

TEST(JpegImageTest, SavesAndReadsAFile) {
    const TempFolder folder;
    const Path file = folder / "Album" / "p.jpg";
    SaveJpegFile(file, Picture(), 90);
    const JpegPicture read = ReadJpegFile(file);
    ASSERT_EQ(read.Error, JpegError::None) << read.Detail;
    EXPECT_EQ(read.Image.size(), QSize(40, 30));
    const QColor left = read.Image.pixelColor(5, 15);
    const QColor right = read.Image.pixelColor(35, 15);
    EXPECT_NEAR(left.blue(), 220, 12);
    EXPECT_NEAR(right.red(), 200, 12);
}

TEST(JpegImageTest, ReportsMissingDamagedAndFailedFiles) {
    const TempFolder folder;
    const Path file = folder / "p.jpg";
    EXPECT_EQ(ReadJpegFile(file).Error, JpegError::Damaged);
    SaveFile(file, "\xFF\xD8\xFF\xE0 not really");
    EXPECT_EQ(ReadJpegFile(file).Error, JpegError::Damaged);
    EXPECT_TRUE(ReadJpegFile(file).Image.isNull());

    EXPECT_THROW(SaveJpegFile(file, QImage(), 75), FileError);
    try {
        SaveJpegFile(file, QImage(), 75);
    } catch (const FileError& error) {
        EXPECT_EQ(error.Reason(), "画像をJPEGにできません（画像のデータが正しくありません）")
            << "told the user as it stands";
    }
    const FileWatch failing([&](FileAccess access, const Path& path) {
        if (access == FileAccess::Write) throw FileError(path, "full");
    });
    EXPECT_THROW(SaveJpegFile(file, Picture(), 75), FileError);
    EXPECT_EQ(*ReadFile(file), "\xFF\xD8\xFF\xE0 not really") << "the old file stays whole";
}

}  // namespace
}  // namespace sorvan
