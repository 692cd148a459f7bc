// The drawing surface of the pictures: 24-bit images on white, and masks that are black where a picture shows.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <string>

namespace ravelo::pictures {

inline QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

// Draws the same shapes twice: in their colours into the picture, and in black into its mask.
class Pair {
public:
    Pair(int width, int height) : image_(Blank(width, height)), mask_(Blank(width, height)) {}

    QImage& Image() { return image_; }
    QImage& Mask() { return mask_; }

    // `draw` paints with the brush and pen that it is given; for the mask they are black.
    void Draw(const std::function<void(QPainter&, bool mask)>& draw) {
        for (const bool mask : {false, true}) {
            QPainter painter(mask ? &mask_ : &image_);
            painter.setRenderHint(QPainter::Antialiasing, false);
            draw(painter, mask);
        }
    }

private:
    QImage image_;
    QImage mask_;
};

// Colour for the picture, black for the mask.
inline QColor Ink(bool mask, QColor colour) {
    return mask ? QColor(Qt::black) : colour;
}

inline void Fill(QPainter& painter, const QPainterPath& path, QColor fill, QColor outline, bool mask) {
    painter.setBrush(Ink(mask, fill));
    painter.setPen(QPen(Ink(mask, outline), 1));
    painter.drawPath(path);
}

// Digits of five rows and three columns, for the saddle cloths and the signs.
void DrawDigits(QImage& image, int x, int y, const std::string& digits, QRgb colour, int scale = 1);
int DigitsWidth(const std::string& digits, int scale = 1);

void Save(const QImage& image, const std::string& folder, const std::string& name);

}  // namespace ravelo::pictures
