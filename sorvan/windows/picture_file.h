// Reads a picture file that the user chose or dropped, to be shown or kept.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace sorvan {

// A JPEG file goes through our own decoder, by the end of its name; any other goes to Qt's readers, which may take
// up to 256 MB for the picture. Empty when the file holds no picture that can be read. A JPEG file that is there but
// can't be read throws FileError; any other such file comes back empty.
std::optional<QImage> ReadPictureFile(const QString& file);

}  // namespace sorvan
