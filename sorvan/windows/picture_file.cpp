#include "sorvan/windows/picture_file.h"

#include <QImageReader>

#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/qt_text.h"

namespace sorvan {

std::optional<QImage> ReadPictureFile(const QString& file) {
    if (file.endsWith(".jpg", Qt::CaseInsensitive) || file.endsWith(".jpeg", Qt::CaseInsensitive)) {
        const JpegPicture picture = ReadJpegFile(ToPath(file));
        if (picture.Error != JpegError::None) return std::nullopt;
        return picture.Image;
    }
    QImageReader reader(file);
    reader.setAllocationLimit(256);
    QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(image);
}

}  // namespace sorvan
