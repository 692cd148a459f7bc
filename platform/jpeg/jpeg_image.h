// JPEG files as Qt's images, for the windows that show and save pictures.
#pragma once

#include <QImage>

#include "platform/files.h"
#include "platform/jpeg/jpeg.h"

namespace sorvan {

QImage ToQImage(const RgbImage& image);
RgbImage ToRgbImage(const QImage& image);

struct JpegPicture {
    QImage Image;  // null unless Error is None
    JpegError Error = JpegError::None;
    std::string Detail;
};

// A missing file is Damaged, with its own detail. Throws FileError when the file is there and can't be read.
JpegPicture ReadJpegFile(const Path& file);
// Saved like every other file. Throws FileError when the picture can't be encoded or the file can't be saved.
void SaveJpegFile(const Path& file, const QImage& image, int quality);

}  // namespace sorvan
