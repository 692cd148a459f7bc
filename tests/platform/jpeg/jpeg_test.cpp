#include "platform/jpeg/jpeg.h"

#include <gmock/gmock.h>
#include <jpeglib.h>

#include <cstdlib>

namespace sorvan {
namespace {

// Smooth enough that a good quality keeps every pixel close.
RgbImage Gradient(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Pixels.push_back(static_cast<std::uint8_t>(x * 255 / width));
            image.Pixels.push_back(static_cast<std::uint8_t>(y * 255 / height));
            image.Pixels.push_back(128);
        }
    }
    return image;
}

std::string Encoded(const RgbImage& image, int quality = 90) {
    JpegEncoded encoded = EncodeJpeg(image, quality);
    EXPECT_EQ(encoded.Error, JpegError::None) << encoded.Detail;
    return encoded.Bytes;
}

// A progressive file, as a camera or a page may send; the library's own error handling ends the test on a fault.
std::string EncodedProgressive(const RgbImage& image) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::size_t row_bytes = static_cast<std::size_t>(image.Width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(image.Pixels.data()) + info.next_scanline * row_bytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The frame header: FF C0, length 2, precision 1, then height and width.
std::size_t FrameHeader(const std::string& jpeg) {
    return jpeg.find("\xFF\xC0");
}

TEST(JpegTest, KeepsThePictureThroughABaselineFile) {
    const RgbImage image = Gradient(97, 61);
    const std::string jpeg = Encoded(image);
    EXPECT_NE(FrameHeader(jpeg), std::string::npos) << "baseline";
    EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos) << "not progressive";

    const JpegDecoded decoded = DecodeJpeg(jpeg);
    ASSERT_EQ(decoded.Error, JpegError::None) << decoded.Detail;
    ASSERT_EQ(decoded.Image.Width, 97);
    ASSERT_EQ(decoded.Image.Height, 61);
    ASSERT_TRUE(decoded.Image.IsWhole());
    int worst = 0;
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        worst = std::max(worst, std::abs(image.Pixels[i] - decoded.Image.Pixels[i]));
    EXPECT_LE(worst, 12);
}

TEST(JpegTest, DecodesQuicklyAlmostAsWell) {
    const RgbImage image = Gradient(64, 48);
    const JpegDecoded quick = DecodeJpeg(Encoded(image), JpegDecoding::Quick);
    ASSERT_EQ(quick.Error, JpegError::None);
    ASSERT_EQ(quick.Image.Pixels.size(), image.Pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        worst = std::max(worst, std::abs(image.Pixels[i] - quick.Image.Pixels[i]));
    EXPECT_LE(worst, 24);
}

TEST(JpegTest, HoldsTheQualityToItsRange) {
    const RgbImage image = Gradient(64, 64);
    EXPECT_LT(Encoded(image, 50).size(), Encoded(image, 100).size());
    EXPECT_EQ(Encoded(image, 10), Encoded(image, 50));
    EXPECT_EQ(Encoded(image, 150), Encoded(image, 100));
}

TEST(JpegTest, RefusesWhatIsNoPicture) {
    EXPECT_EQ(EncodeJpeg({}, 75).Error, JpegError::Damaged);
    EXPECT_EQ(EncodeJpeg({4, 4, std::vector<std::uint8_t>(47)}, 75).Error, JpegError::Damaged);
    EXPECT_EQ(EncodeJpeg({20000, 1, std::vector<std::uint8_t>(60000)}, 75).Error, JpegError::TooLarge);
}

TEST(JpegTest, GivesAnErrorForDamagedFiles) {
    const std::string good = Encoded(Gradient(80, 80));
    std::string scrambled = good;
    for (std::size_t i = good.size() / 3; i < good.size() - 2; i += 7) scrambled[i] = static_cast<char>(0xFF);
    std::string bad_tables = good;
    bad_tables[good.find("\xFF\xC4") + 4] = 0x7F;  // a Huffman table of a class that doesn't exist
    const std::string cases[] = {
        "",
        "\xFF\xD8",
        "not a picture at all",
        good.substr(0, FrameHeader(good) + 4),
        good.substr(0, good.size() / 2),
        scrambled,
        bad_tables,
        std::string(4096, '\xFF'),
    };
    for (const std::string& bytes : cases) {
        const JpegDecoded decoded = DecodeJpeg(bytes);
        EXPECT_EQ(decoded.Error, JpegError::Damaged) << "case of " << bytes.size() << " bytes";
        EXPECT_FALSE(decoded.Detail.empty());
        EXPECT_TRUE(decoded.Image.IsEmpty());
    }
}

// Each scan of a progressive file costs a pass over the whole picture: a file of endless scans is refused before it
// has taken them all, even a small one.
TEST(JpegTest, RefusesAProgressiveFileOfTooManyScans) {
    const std::string good = EncodedProgressive(Gradient(16, 16));
    ASSERT_NE(good.find("\xFF\xC2"), std::string::npos) << "progressive";
    ASSERT_EQ(DecodeJpeg(good).Error, JpegError::None);
    // The last scan, refining the finest bit, given again and again before the end.
    const std::size_t last_scan = good.rfind("\xFF\xDA");
    const std::size_t end = good.size() - 2;
    ASSERT_EQ(good.substr(end), "\xFF\xD9");
    std::string endless = good.substr(0, end);
    for (int again = 0; again < 600; ++again) endless += good.substr(last_scan, end - last_scan);
    endless += "\xFF\xD9";
    const JpegDecoded decoded = DecodeJpeg(endless);
    EXPECT_EQ(decoded.Error, JpegError::TooLarge) << decoded.Detail;
    EXPECT_THAT(decoded.Detail, testing::HasSubstr("scans"));
    EXPECT_TRUE(decoded.Image.IsEmpty());
}

TEST(JpegTest, RefusesHugePicturesBeforeDecodingThem) {
    const std::string good = Encoded(Gradient(16, 16));
    const std::size_t frame = FrameHeader(good);
    for (const auto& [height, width] : {std::pair{0xFFFF, 0xFFFF}, {10000, 10000}, {16, 40000}}) {
        std::string huge = good;
        huge[frame + 5] = static_cast<char>(height >> 8);
        huge[frame + 6] = static_cast<char>(height & 0xFF);
        huge[frame + 7] = static_cast<char>(width >> 8);
        huge[frame + 8] = static_cast<char>(width & 0xFF);
        const JpegDecoded decoded = DecodeJpeg(huge);
        EXPECT_EQ(decoded.Error, JpegError::TooLarge) << width << " x " << height;
        EXPECT_FALSE(decoded.Detail.empty()) << "said why";
        EXPECT_TRUE(decoded.Image.IsEmpty());
    }
}

}  // namespace
}  // namespace sorvan
