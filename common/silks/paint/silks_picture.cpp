#include "common/silks/paint/silks_picture.h"

#include <QCache>
#include <QPainter>

#include <cmath>

#include "common/silks/paint/silks_shapes.h"
#include "common/silks/silks_code.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

using namespace silks_shapes;

constexpr int kCachedBytes = 16 << 20;

struct Figure {
    QPainterPath Shape;
    Color Dye;
};

std::vector<Figure> BodyFigures(const Silks& silks) {
    if (!silks.SecondAndThird) return {{BodyPattern(silks.Body.Pattern), silks.Body.Figure}};
    return {{BodyThird(1), (*silks.SecondAndThird)[0]}, {BodyThird(2), (*silks.SecondAndThird)[1]}};
}

std::vector<Figure> SleeveFigures(const Silks& silks, Side side) {
    const bool is_striped = silks.Body.Pattern == kDiagonalStripes && !silks.SecondAndThird;
    return {{is_striped ? BodyPattern(kDiagonalStripes) : SleevePattern(silks.Sleeves.Pattern, side),
             silks.Sleeves.Figure}};
}

// Cloth darkens a little towards the sides and the hem.
QBrush Shading() {
    QRadialGradient gradient({kSide * 0.45, kSide * 0.35}, kSide * 0.75);
    gradient.setColorAt(0.35, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 44));
    return gradient;
}

// The piece is cut from a dyed square, since a clip would leave its edges jagged.
void DrawPiece(QImage& picture, const QPainterPath& outline, Color ground, const std::vector<Figure>& figures) {
    const qreal scale = picture.width() / kSide;
    QImage cloth(picture.size(), QImage::Format_RGB32);
    cloth.fill(ToQColor(ground));
    QPainter dyer(&cloth);
    dyer.setRenderHint(QPainter::Antialiasing);
    dyer.scale(scale, scale);
    for (const Figure& figure : figures) dyer.fillPath(figure.Shape, ToQColor(figure.Dye));
    dyer.fillRect(QRectF(0, 0, kSide, kSide), Shading());
    dyer.end();

    QPainter cutter(&picture);
    cutter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath edge = QTransform::fromScale(scale, scale).map(outline);
    // The line lies outside the cloth, where it hides nothing of a small pattern.
    const qreal line_width = 2 * std::max(0.7, scale * 0.4);
    cutter.strokePath(edge, QPen(QColor(56, 56, 56), line_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    cutter.fillPath(edge, cloth);
}

QImage MakeImage(const Silks& silks, int pixels) {
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (const Side side : {Side::Left, Side::Right}) {
        DrawPiece(picture, SleeveOutline(side), silks.Sleeves.Ground, SleeveFigures(silks, side));
    }
    DrawPiece(picture, BodyOutline(), silks.Body.Ground, BodyFigures(silks));
    return picture;
}

}  // namespace

QImage GetSilksImage(TextView code, int pixels) {
    if (pixels <= 0) return {};
    static QCache<std::pair<QByteArray, int>, QImage> cache(kCachedBytes);
    const std::pair key(QByteArray(code.Bytes().data(), code.Length()), pixels);
    if (const QImage* const known = cache.object(key)) return *known;
    const QImage picture = MakeImage(DecodeSilks(code), pixels);
    cache.insert(key, new QImage(picture), picture.sizeInBytes());
    return picture;
}

void DrawFuku(QPainter& painter, const QRect& square, TextView code) {
    const qreal device_width = painter.deviceTransform().mapRect(QRectF(square)).width();
    painter.drawImage(square, GetSilksImage(code, static_cast<int>(std::lround(device_width))));
}

}  // namespace sorvan
