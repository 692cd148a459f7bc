// The runners: horses in seven coats over eight gallop frames, jockeys from two sides, blinkers, saddle cloths,
// caps, the silks' bodies and sleeves with their patterns, and the numbers on the cloths.

#include <cmath>
#include <vector>

#include "tools/ravelo_pictures/pictures.h"

namespace ravelo::pictures {
namespace {

constexpr int kFrames = 8;
constexpr int kCell = 112;
constexpr int kHeadX[kFrames] = {9, 8, 7, 7, 7, 7, 8, 9};
constexpr int kHeadY[kFrames] = {7, 9, 14, 17, 16, 13, 10, 7};
constexpr int kBob[kFrames] = {0, 1, 2, 3, 3, 2, 1, 0};
// The pose of the other side's rider in each frame, and its lift.
constexpr int kPoseB[kFrames] = {0, 1, 2, 3, 2, 1, 0, 4};

const QColor kLine(0x2A, 0x22, 0x1C);
// Frame colours 1 to 8: white, black, red, blue, yellow, green, orange, pink.
const QColor kFrameColours[8] = {QColor(0xF4, 0xF4, 0xF4), QColor(0x28, 0x28, 0x28), QColor(0xE0, 0x28, 0x28),
                                 QColor(0x28, 0x58, 0xE0), QColor(0xF8, 0xE0, 0x28), QColor(0x28, 0xA0, 0x40),
                                 QColor(0xF8, 0x98, 0x20), QColor(0xF8, 0x90, 0xC8)};

struct Coat {
    QColor Body;
    QColor Mane;
    QColor Lower;  // the lower legs
};
// Chestnut, dark chestnut, bay, dark bay, black, grey, white.
const Coat kCoats[7] = {
    {QColor(0xC0, 0x6A, 0x30), QColor(0xD8, 0x90, 0x50), QColor(0xC0, 0x6A, 0x30)},
    {QColor(0x8C, 0x48, 0x22), QColor(0x6A, 0x34, 0x18), QColor(0x8C, 0x48, 0x22)},
    {QColor(0x9A, 0x5C, 0x2C), QColor(0x24, 0x1C, 0x18), QColor(0x2C, 0x22, 0x1C)},
    {QColor(0x5E, 0x3A, 0x22), QColor(0x1E, 0x16, 0x12), QColor(0x26, 0x1C, 0x16)},
    {QColor(0x30, 0x2A, 0x2A), QColor(0x18, 0x14, 0x14), QColor(0x22, 0x1E, 0x1E)},
    {QColor(0xB4, 0xB4, 0xB0), QColor(0xE0, 0xE0, 0xDC), QColor(0x80, 0x80, 0x80)},
    {QColor(0xF2, 0xF0, 0xEA), QColor(0xFF, 0xFF, 0xFF), QColor(0xD8, 0xD4, 0xCC)},
};

QPointF Polar(QPointF from, double length, double degrees) {
    const double radians = degrees * M_PI / 180;
    return from + QPointF(-std::sin(radians) * length, std::cos(radians) * length);
}

void Leg(QPainter& p, QPointF top, double upper_angle, double lower_angle, QColor colour, QColor lower, bool mask) {
    const QPointF knee = Polar(top, 11, upper_angle);
    const QPointF fetlock = Polar(knee, 11, lower_angle);
    const QPointF hoof = Polar(fetlock, 3, lower_angle - 30);
    p.setPen(QPen(Ink(mask, colour), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, knee);
    p.setPen(QPen(Ink(mask, lower), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(knee, fetlock);
    p.setPen(QPen(Ink(mask, kLine), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(fetlock, hoof);
}

// A horse at full gallop, head to the left, in cell `frame`.
void Horse(QPainter& p, int frame, const Coat& coat, bool mask) {
    p.save();
    p.translate(kCell * frame, 0);
    const double phase = frame * 2 * M_PI / kFrames;
    const double bob = kBob[frame] - 1;
    const QColor far = coat.Body.darker(125);
    const auto swing = [&](double offset) { return 38 * std::sin(phase + offset); };
    const auto fold = [&](double offset) { return std::max(0.0, std::cos(phase + offset)); };
    // The legs on the far side first.
    Leg(p, {40, 44 + bob}, swing(0.7), swing(0.7) - 75 * fold(0.7), far, coat.Lower.darker(120), mask);
    Leg(p, {78, 43 + bob}, -swing(0.7), -swing(0.7) + 55 * fold(0.7 + M_PI), far, coat.Lower.darker(120), mask);

    const int hx = kHeadX[frame];
    const int hy = kHeadY[frame];
    QPainterPath body;
    body.addEllipse(QPointF(61, 37 + bob), 27, 12);
    body.addEllipse(QPointF(40, 37 + bob), 11, 11);
    body.addEllipse(QPointF(80, 36 + bob), 12, 11);
    QPolygonF neck({{hx + 8.0, hy + 0.0}, {37, 25 + bob}, {48, 31 + bob}, {40, 45 + bob}, {hx + 10.0, hy + 15.0}});
    body.addPolygon(neck);
    body.addPolygon(QPolygonF({{hx + 1.0, hy - 2.0},
                               {hx + 10.0, hy + 1.0},
                               {hx + 11.0, hy + 9.0},
                               {hx + 2.0, hy + 20.0},
                               {hx - 5.0, hy + 20.0},
                               {hx - 6.0, hy + 15.0}}));
    body.setFillRule(Qt::WindingFill);
    p.setPen(QPen(Ink(mask, kLine), 1));
    p.setBrush(Ink(mask, coat.Body));
    p.drawPath(body.simplified());
    // Ear, mane and tail.
    p.setBrush(Ink(mask, coat.Body.darker(110)));
    p.drawPolygon(QPolygonF({{hx + 5.0, hy - 1.0}, {hx + 8.0, hy - 6.0}, {hx + 9.0, hy + 0.0}}));
    p.setPen(QPen(Ink(mask, coat.Mane), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(hx + 9, hy + 1), QPointF(37, 26 + bob));
    QPainterPath tail;
    tail.moveTo(91, 32 + bob);
    tail.cubicTo(100, 30 + bob, 104, 36 + bob, 108, 44 + 3 * std::sin(phase) + bob);
    p.setPen(QPen(Ink(mask, coat.Mane), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    if (!mask) {
        // Eye, nostril and a lighter belly.
        p.setPen(QPen(kLine, 1));
        p.drawPoint(hx + 4, hy + 5);
        p.drawPoint(hx - 4, hy + 16);
        p.setPen(QPen(coat.Body.lighter(115), 2));
        p.drawLine(QPointF(50, 46 + bob), QPointF(72, 46 + bob));
    }
    // The legs on the near side.
    Leg(p, {42, 45 + bob}, swing(0), swing(0) - 75 * fold(0), coat.Body, coat.Lower, mask);
    Leg(p, {80, 44 + bob}, -swing(0), -swing(0) + 55 * fold(M_PI), coat.Body, coat.Lower, mask);
    p.restore();
}

// The rider's parts, in the cell's coordinates. `side` 0 is the near side, 1 the far side with its poses.
struct Rider {
    QPolygonF Torso;
    QPolygonF Arm;
    QRectF Cap;
    QPointF Face;
    QPolygonF Thigh;
    QPolygonF Shin;
    QRectF Boot;
    QRectF Hands;
};

Rider RiderOf(int side, int frame) {
    if (side == 0) {
        return {QPolygonF({{35, 7}, {44, 4}, {52, 8}, {51, 15}, {38, 14}}),
                QPolygonF({{38, 7}, {41, 9}, {36, 25}, {33, 24}}),
                QRectF(27, 1, 8, 7),
                QPointF(30, 9),
                QPolygonF({{47, 12}, {52, 14}, {45, 23}, {41, 21}}),
                QPolygonF({{41, 21}, {45, 23}, {48, 29}, {44, 30}}),
                QRectF(42, 28, 6, 4),
                QRectF(31, 23, 4, 3)};
    }
    const int pose = kPoseB[frame];
    const double e = frame == 4 ? 1 : 0;
    const double hand = QList<double>{2, 4, 6, 8, 0}[pose];
    return {QPolygonF({{35, 7 + e}, {44, 4 + e}, {53, 9 + e}, {52, 17 + e}, {38, 16 + e}}),
            QPolygonF({{39, 8 + e}, {42, 10 + e}, {28 + hand, 24 + e}, {27 + hand, 21 + e}}),
            QRectF(28, 2 + e + (pose == 3 ? 1 : 0), 9, 8),
            QPointF(31, 11 + e),
            QPolygonF({{47, 14 + e}, {53, 16 + e}, {46, 25 + e}, {42, 23 + e}}),
            QPolygonF({{42, 23 + e}, {46, 25 + e}, {48, 31 + e}, {44, 32 + e}}),
            QRectF(42, 30 + e, 6, 4),
            QRectF(26 + hand, 21 + e, 4, 3)};
}

// The rider, at the cell's origin minus (8, 0): the pictures of the riders are 50 pixels wide.
void DrawRider(QPainter& p, const Rider& r, bool mask) {
    p.setPen(QPen(Ink(mask, kLine), 1));
    p.setBrush(Ink(mask, QColor(0xF8, 0xF6, 0xF0)));
    p.drawPolygon(r.Thigh);
    p.drawPolygon(r.Shin);
    p.setBrush(Ink(mask, QColor(0x22, 0x1C, 0x18)));
    p.drawRect(r.Boot);
    // The silks are white with grey shade, so that a tint gives them their colours.
    p.setBrush(Ink(mask, QColor(0xFF, 0xFF, 0xFF)));
    p.drawPolygon(r.Torso);
    p.setPen(QPen(Ink(mask, QColor(0xC8, 0xC8, 0xC8)), 1));
    if (!mask) p.drawLine(r.Torso[0] + QPointF(2, 5), r.Torso[4] + QPointF(9, -1));
    p.setPen(QPen(Ink(mask, kLine), 1));
    p.setBrush(Ink(mask, QColor(0xF0, 0xC8, 0xA0)));
    p.drawEllipse(r.Face, 3, 3);
    p.setBrush(Ink(mask, QColor(0xF8, 0xF8, 0xF8)));
    p.drawChord(r.Cap, 0, 180 * 16);
    p.drawRect(QRectF(r.Cap.left() - 2, r.Cap.center().y(), 4, 1.5));
    p.setBrush(Ink(mask, QColor(0xFF, 0xFF, 0xFF)));
    p.drawPolygon(r.Arm);
    p.setBrush(Ink(mask, QColor(0xE8, 0xE8, 0xE8)));
    p.drawRect(r.Hands);
}

QImage RiderSheet(int side, int height, bool mask) {
    QImage image = Blank(50 * kFrames, height);
    QPainter p(&image);
    for (int frame = 0; frame < kFrames; ++frame) {
        p.save();
        p.translate(50 * frame - 8, 0);
        DrawRider(p, RiderOf(side, frame), mask);
        p.restore();
    }
    return image;
}

// Whether (x, y) of a piece w x h shows the pattern's colour. Body patterns run across the torso from the
// shoulders (left) to the hips (right); sleeve patterns along the arm.
bool BodyPattern(int pattern, int x, int y, int w, int h) {
    const int u = x * 19 / w;
    const int v = y * 12 / h;
    const auto band = [&](int from, int to) { return u >= from && u < to; };
    const int chevron = u - std::abs(v - 6) / 2;
    switch (pattern) {
        case 1: return band(8, 11);
        case 2: return band(5, 7) || band(11, 13);
        case 3: return band(4, 6) || band(8, 10) || band(12, 14);
        case 4: return chevron >= 8 && chevron < 11;
        case 5: return (chevron >= 5 && chevron < 7) || (chevron >= 11 && chevron < 13);
        case 6:
            return (chevron >= 4 && chevron < 6) || (chevron >= 8 && chevron < 10) || (chevron >= 12 && chevron < 14);
        case 7: return u + v >= 11 && u + v < 15;
        case 8: return (u + v >= 11 && u + v < 14) || (u - v >= 4 && u - v < 7);
        case 9: return v % 4 == 1;
        case 10: return u % 5 >= 1 && u % 5 < 3 && v % 5 >= 1 && v % 5 < 3;
        case 11: return (u % 6 == 2 && v % 5 >= 1 && v % 5 <= 3) || (v % 5 == 2 && u % 6 >= 1 && u % 6 <= 3);
        case 12: return (v + std::abs(u % 6 - 3)) % 6 < 2;
        case 13: return (std::abs(u % 8 - 4) + v) % 8 < 3;
        case 14: return ((u / 4 + v / 4) % 2 == 0) == (u % 4 > v % 4);
        case 15: return (u / 3 + v / 3) % 2 == 0;
        case 16: return std::abs(u - 9) + std::abs(v - 6) < 5;
        case 17: return (v % 4 + std::abs(u % 4 - 2)) < 2;
        case 18: return (u < 9) == (v < 6);
        case 19: return (u + v) % 5 < 2;
        default: return false;
    }
}

bool SleevePattern(int pattern, int x, int y, int w, int h) {
    const int u = x * 10 / w;
    const int v = y * 19 / h;
    const auto band = [&](int from, int to) { return v >= from && v < to; };
    const int chevron = v - std::abs(u - 5) / 2;
    switch (pattern) {
        case 1: return band(9, 12);
        case 2: return band(6, 8) || band(12, 14);
        case 3: return band(4, 6) || band(9, 11) || band(14, 16);
        case 4: return chevron >= 8 && chevron < 11;
        case 5: return (chevron >= 5 && chevron < 7) || (chevron >= 11 && chevron < 13);
        case 6:
            return (chevron >= 4 && chevron < 6) || (chevron >= 9 && chevron < 11) || (chevron >= 14 && chevron < 16);
        case 7: return u % 3 == 1;
        case 8: return u % 4 >= 1 && u % 4 < 3 && v % 5 >= 1 && v % 5 < 3;
        case 9: return (std::abs(u % 6 - 3) + v) % 6 < 2;
        case 10: return ((u / 3 + v / 3) % 2 == 0) == (u % 3 > v % 3);
        case 11: return (u / 3 + v / 3) % 2 == 0;
        case 12: return std::abs(u % 5 - 2) + std::abs(v % 6 - 3) < 2;
        case 13: return (u % 4 + std::abs(v % 4 - 2)) < 2;
        default: return false;
    }
}

// Black where the shape is: the pixels of `shape` that the pattern picks.
void Paint(QImage& image, int left, int top, const QImage& region, const std::function<bool(int, int)>& keep) {
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            if (region.pixel(x, y) == qRgb(0, 0, 0) && keep(x, y)) image.setPixel(left + x, top + y, qRgb(0, 0, 0));
        }
    }
}

// The shape of a rider's torso or arm, cut out of its sheet at `origin`, as a region of the given size.
QImage Region(const QPolygonF& shape, QPointF origin, int w, int h) {
    QImage region = Blank(w, h);
    QPainter p(&region);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(shape.translated(-origin));
    return region;
}

QImage Mirrored(const QImage& image) {
    return image.mirrored(true, false);
}

}  // namespace

void DrawRunnerPictures(const std::string& folder) {
    // 10 and 13: the horse's mask, and the horse in each coat.
    QImage horse_mask = Blank(kCell * kFrames, 72);
    QImage horses = Blank(kCell * kFrames, 72 * 7);
    {
        QPainter m(&horse_mask);
        for (int frame = 0; frame < kFrames; ++frame) Horse(m, frame, kCoats[0], true);
        QPainter p(&horses);
        for (int coat = 0; coat < 7; ++coat) {
            p.save();
            p.translate(0, 72 * coat);
            for (int frame = 0; frame < kFrames; ++frame) Horse(p, frame, kCoats[coat], false);
            p.restore();
        }
    }
    Save(horse_mask, folder, "10.bmp");
    Save(horses, folder, "13.bmp");

    // 11, 12, 18 and 22: the riders, from the near side and the far side.
    Save(RiderSheet(0, 36, true), folder, "11.bmp");
    Save(RiderSheet(1, 38, true), folder, "12.bmp");
    Save(RiderSheet(0, 36, false), folder, "18.bmp");
    Save(RiderSheet(1, 38, false), folder, "22.bmp");

    // 14: blinkers over the eye, in each frame's colour, and their mask.
    QImage blinkers = Blank(90, 17);
    {
        QPainter p(&blinkers);
        for (int colour = 0; colour <= 8; ++colour) {
            const bool mask = colour == 8;
            p.setPen(QPen(Ink(mask, kLine), 1));
            p.setBrush(Ink(mask, mask ? Qt::black : kFrameColours[colour]));
            p.drawRoundedRect(10 * colour + 1, 1, 7, 7, 2, 2);
            p.drawRect(10 * colour + 6, 3, 3, 2);
        }
    }
    Save(blinkers, folder, "14.bmp");

    // 15, 16 and 17: the saddle cloth, where it is tinted, and its mask, bobbing with the horse.
    QImage cloth = Blank(26 * kFrames, 30);
    QImage cloth_shape = Blank(24 * kFrames, 21);
    QImage cloth_mask = Blank(26 * kFrames, 30);
    {
        QPainter p(&cloth);
        QPainter s(&cloth_shape);
        QPainter m(&cloth_mask);
        for (int frame = 0; frame < kFrames; ++frame) {
            const int x = 26 * frame;
            const int y = kBob[frame] + 5;
            p.setPen(QPen(kLine, 1));
            p.setBrush(QColor(0xFF, 0xFF, 0xFF));
            p.drawRoundedRect(x + 3, y, 21, 20, 3, 3);
            p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
            p.drawLine(x + 5, y + 17, x + 21, y + 17);
            s.fillRect(24 * frame + 2, y + 1, 19, 15, Qt::black);
            m.setPen(QPen(Qt::black, 1));
            m.setBrush(Qt::black);
            m.drawRoundedRect(x + 3, y, 21, 20, 3, 3);
        }
    }
    Save(cloth, folder, "15.bmp");
    Save(cloth_shape, folder, "16.bmp");
    Save(cloth_mask, folder, "17.bmp");

    // 19 and 23: caps in the frames' colours (frame 1 wears the rider's own white one).
    const auto caps = [&](int w, int h, int poses, const std::function<QRectF(int)>& dome) {
        QImage sheet = Blank(w * poses, h * 8);
        QPainter p(&sheet);
        for (int row = 0; row < 8; ++row) {
            const bool mask = row == 0;
            for (int pose = 0; pose < poses; ++pose) {
                const QRectF r = dome(pose).translated(w * pose, h * row);
                p.setPen(QPen(Ink(mask, kLine), 1));
                p.setBrush(Ink(mask, mask ? Qt::black : kFrameColours[row]));
                p.drawChord(r, 0, 180 * 16);
                p.drawRect(QRectF(r.left() - 2, r.center().y(), 4, 1.5));
                if (!mask && row != 1) {
                    p.setPen(QPen(kFrameColours[row].lighter(130), 1));
                    p.drawLine(r.center() + QPointF(-1, -2), r.center() + QPointF(1, -3));
                }
            }
        }
        return sheet;
    };
    Save(caps(10, 10, kFrames, [](int) { return QRectF(2, 1, 7, 7); }), folder, "19.bmp");
    Save(caps(11, 15, 5,
              [](int pose) {
                  const int frame = pose == 4 ? 7 : pose;
                  return RiderOf(1, frame).Cap.translated(-27, frame == 4 ? -1 : 0);
              }),
         folder, "23.bmp");

    // 20, 21, 24 and 25: the shapes of the silks' bodies and sleeves, and their patterns. The handed patterns are
    // drawn again on the mirrored shapes, so that a mirrored runner keeps them the right way round.
    const auto pose_frame = [](int pose) { return pose == 4 ? 7 : pose; };
    const auto lift = [&](int pose) { return pose_frame(pose) == 4 ? 1.0 : 0.0; };
    const auto all = [](int, int) { return true; };
    const auto rows = [&](QImage& sheet, int x, int h, const QImage& region, int count, auto pattern) {
        Paint(sheet, x, 0, region, all);
        for (int row = 1; row < count; ++row) {
            Paint(sheet, x, h * row, region,
                  [&](int px, int py) { return pattern(row, px, py, region.width(), region.height()); });
        }
    };
    const auto handed = [&](QImage& sheet, int x, const QImage& region, std::initializer_list<std::pair<int, int>> at) {
        for (const auto& [pattern, y] : at) {
            Paint(sheet, x, y, region,
                  [&](int px, int py) { return BodyPattern(pattern, px, py, region.width(), region.height()); });
        }
    };

    QImage body_a = Blank(19 * kFrames, 288);
    QImage sleeve_a = Blank(10 * kFrames, 19 * 14);
    for (int frame = 0; frame < kFrames; ++frame) {
        const QImage torso = Region(RiderOf(0, frame).Torso, {34, 4}, 19, 12);
        rows(body_a, 19 * frame, 12, torso, 20, BodyPattern);
        handed(body_a, 19 * frame, Mirrored(torso), {{7, 240}, {18, 252}, {19, 264}});
        Paint(body_a, 133 - 19 * frame, 276, Mirrored(torso), all);
        rows(sleeve_a, 10 * frame, 19, Region(RiderOf(0, frame).Arm, {32, 7}, 10, 19), 14, SleevePattern);
    }
    Save(body_a, folder, "20.bmp");
    Save(sleeve_a, folder, "21.bmp");

    QImage body_b = Blank(20 * 5, 336);
    QImage sleeve_b = Blank(16 * 5, 18 * 14);
    for (int pose = 0; pose < 5; ++pose) {
        const Rider rider = RiderOf(1, pose_frame(pose));
        const QImage torso = Region(rider.Torso, {34, 4 + lift(pose)}, 20, 14);
        rows(body_b, 20 * pose, 14, torso, 20, BodyPattern);
        handed(body_b, 20 * pose, Mirrored(torso), {{7, 280}, {18, 294}, {19, 308}});
        Paint(body_b, 20 * pose, 322, Mirrored(torso), all);
        rows(sleeve_b, 16 * pose, 18, Region(rider.Arm, {27, 7 + lift(pose)}, 16, 18), 14, SleevePattern);
    }
    Save(body_b, folder, "24.bmp");
    Save(sleeve_b, folder, "25.bmp");

    // 26: the numbers 1 to 18 for each colour scheme of the cloths, and their mask.
    QImage numbers = Blank(11 * 18, 56);
    const QRgb ink[6] = {qRgb(0x20, 0x20, 0x20), qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
                         qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)};
    for (int number = 1; number <= 18; ++number) {
        const std::string text = std::to_string(number);
        const int x = 11 * (number - 1) + (11 - DigitsWidth(text)) / 2;
        for (int scheme = 0; scheme < 6; ++scheme) DrawDigits(numbers, x, 8 * scheme + 1, text, ink[scheme]);
        DrawDigits(numbers, x, 48 + 1, text, qRgb(0, 0, 0));
    }
    Save(numbers, folder, "26.bmp");
}

}  // namespace ravelo::pictures
