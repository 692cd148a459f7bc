#include "platform/jpeg/jpeg_image.h"

#include <cstring>

namespace sorvan {

QImage ToQImage(const RgbImage& image) {
    if (image.IsEmpty() || !image.IsWhole()) return {};
    QImage result(image.Width, image.Height, QImage::Format_RGB888);
    const std::size_t row_bytes = image.RowBytes();
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(result.scanLine(y), image.Pixels.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes);
    return result;
}

RgbImage ToRgbImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage result{rgb.width(), rgb.height(), {}};
    const std::size_t row_bytes = result.RowBytes();
    result.Pixels.resize(row_bytes * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(result.Pixels.data() + static_cast<std::size_t>(y) * row_bytes, rgb.constScanLine(y), row_bytes);
    return result;
}

JpegPicture ReadJpegFile(const Path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return {.Error = JpegError::Damaged, .Detail = "no such file"};
    JpegDecoded decoded = DecodeJpeg(*bytes);
    if (decoded.Error != JpegError::None) return {.Error = decoded.Error, .Detail = std::move(decoded.Detail)};
    return {.Image = ToQImage(decoded.Image)};
}

void SaveJpegFile(const Path& file, const QImage& image, int quality) {
    const JpegEncoded encoded = EncodeJpeg(ToRgbImage(image), quality);
    if (encoded.Error != JpegError::None) throw FileError(file, "画像をJPEGにできません（" + encoded.Detail + "）");
    SaveFile(file, encoded.Bytes);
}

}  // namespace sorvan
