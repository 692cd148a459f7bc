// The track: turf and dirt, poles and signs, finishing posts, rails and their posts, course maps and their
// walking paths, and the markers over the runners.

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "ravelo/model/course.h"
#include "tools/ravelo_pictures/pictures.h"

namespace ravelo::pictures {
namespace {

QRgb Shade(QColor colour, int delta) {
    return qRgb(std::clamp(colour.red() + delta, 0, 255), std::clamp(colour.green() + delta, 0, 255),
                std::clamp(colour.blue() + delta, 0, 255));
}

// 72 columns wide: a track column takes columns 0-63 and then 24-31 again, so those two runs agree.
QImage Surface(bool dirt, unsigned seed) {
    constexpr int kTile = 64;
    constexpr int kRepeated = 24;
    constexpr int kWidth = 72;
    std::mt19937 random(seed);
    QImage image = Blank(kWidth, 400);
    const QColor base = dirt ? QColor(0xB4, 0x8A, 0x58) : QColor(0x4A, 0x98, 0x3E);
    for (int y = 0; y < 400; ++y) {
        const int depth = (y - 200) / 40;  // nearer rows are lighter
        // Every column takes its draws, so that the grain follows from the one sequence; the last eight are then
        // painted over with the run that they repeat.
        for (int x = 0; x < kWidth; ++x) {
            int delta = depth + static_cast<int>(random() % 9) - 4;
            if (dirt) {
                if (y % 6 == 0) delta -= 10;  // harrowed furrows
                if (random() % 23 == 0) delta += 18;
            } else {
                if (x >= 12 && x < 48) delta += 10;  // mowing stripes
                if (random() % 31 == 0) delta -= 14;
            }
            image.setPixel(x, y, Shade(base, delta));
        }
        for (int x = kTile; x < kWidth; ++x) image.setPixel(x, y, image.pixel(x - kTile + kRepeated, y));
    }
    return image;
}

const QColor kOutline(0x30, 0x30, 0x30);

QImage Poles() {
    QImage image = Blank(187, 145);
    QPainter p(&image);
    // Shafts: turf and dirt, then the mask.
    for (int style = 0; style < 3; ++style) {
        const int x = 9 * style;
        if (style == 2) {
            p.fillRect(x + 2, 0, 5, 69, Qt::black);
            continue;
        }
        p.fillRect(x + 2, 0, 5, 69, QColor(0xF4, 0xF4, 0xF4));
        p.fillRect(x + 2, 0, 1, 69, QColor(0xC8, 0xC8, 0xC8));
        for (int band = 0; band < 69; band += 12) {
            p.fillRect(x + 2, band + 4, 5, 5, style == 0 ? QColor(0xD8, 0x30, 0x30) : QColor(0x30, 0x50, 0xC8));
        }
    }
    // Heads, five styles, with their masks.
    const QColor heads[5] = {QColor(0xF8, 0xF8, 0xF8), QColor(0xFF, 0xE0, 0x40), QColor(0xF8, 0xF8, 0xF8),
                             QColor(0xF8, 0xF8, 0xF8), QColor(0xFF, 0xB0, 0x30)};
    const QColor rings[5] = {QColor(0xD0, 0x30, 0x30), QColor(0x20, 0x20, 0x20), QColor(0x30, 0x50, 0xC8),
                             QColor(0x2E, 0x8B, 0x3A), QColor(0xD0, 0x30, 0x30)};
    for (int style = 0; style < 5; ++style) {
        const int y = 29 * style;
        for (const bool mask : {false, true}) {
            const int x = mask ? 59 : 27;
            p.setPen(mask ? QPen(Qt::black, 1) : QPen(rings[style], 2));
            p.setBrush(mask ? QColor(Qt::black) : heads[style]);
            if (style == 1) {
                p.drawRect(x + 4, y + 2, 23, 22);
            } else if (style == 2) {
                p.drawPolygon(QPolygon({{x + 16, y + 1}, {x + 29, y + 13}, {x + 16, y + 26}, {x + 3, y + 13}}));
            } else {
                p.drawEllipse(x + 4, y + 1, 24, 24);
            }
        }
    }
    // Signs: 200, 400 and 600 metres to go, in two rows of colours, with their masks.
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3; ++i) {
            const std::string digit(1, static_cast<char>('2' + 2 * i));
            const int x = 91 + 32 * i + 16 - DigitsWidth(digit, 3) / 2;
            p.end();
            DrawDigits(image, x, 29 * row + 6, digit, row == 2 ? qRgb(0x20, 0x40, 0xA0) : qRgb(0x20, 0x20, 0x20), 3);
            if (row == 0) DrawDigits(image, x, 87 + 6, digit, qRgb(0, 0, 0), 3);
            p.begin(&image);
        }
    }
    return image;
}

// The finishing post of each racecourse, on turf and on dirt: a white pole with the round board on top.
std::pair<QImage, QImage> Posts() {
    Pair posts(1220, 336);
    const QColor accents[10] = {QColor(0x2A, 0x6A, 0xC8), QColor(0x2A, 0x9A, 0x8A), QColor(0xC8, 0x6A, 0x2A),
                                QColor(0x3A, 0x9A, 0x3A), QColor(0x2A, 0x4A, 0xA8), QColor(0xB8, 0x2A, 0x4A),
                                QColor(0x8A, 0x3A, 0xA8), QColor(0xA8, 0x2A, 0x2A), QColor(0x2A, 0x7A, 0xB8),
                                QColor(0xC8, 0x9A, 0x2A)};
    posts.Draw([&](QPainter& p, bool mask) {
        for (int course = 0; course < 10; ++course) {
            for (int surface = 0; surface < 2; ++surface) {
                const int x = 122 * course;
                const int y = 168 * surface;
                // The pole stands by the inner rail of the straight; its foot is hidden by the runners.
                p.setPen(QPen(Ink(mask, kOutline), 1));
                p.setBrush(Ink(mask, QColor(0xF6, 0xF6, 0xF6)));
                p.drawRect(x + 58, y + 60, 6, 104);
                p.setBrush(Ink(mask, QColor(0xD8, 0xD8, 0xD8)));
                p.drawRect(x + 52, y + 158, 18, 6);
                // The board: a white disc with a red ring and a bar across it.
                p.setBrush(Ink(mask, QColor(0xF8, 0xF8, 0xF8)));
                p.setPen(QPen(Ink(mask, QColor(0xC8, 0x28, 0x28)), 3));
                p.drawEllipse(QPoint(x + 61, y + 56), 19, 19);
                p.setPen(Qt::NoPen);
                p.setBrush(Ink(mask, surface == 0 ? accents[course] : QColor(0x8A, 0x5A, 0x2A)));
                p.drawRect(x + 46, y + 53, 31, 7);
                p.setBrush(Ink(mask, QColor(0xC8, 0x28, 0x28)));
                p.drawRect(x + 59, y + 40, 5, 8);
            }
        }
    });
    return {posts.Image(), posts.Mask()};
}

QImage Rails() {
    QImage image = Blank(292, 7);
    const QColor colours[5] = {QColor(0xF6, 0xF6, 0xF6), QColor(0x3A, 0x8A, 0x4A), QColor(0xF0, 0xF0, 0xF0),
                               QColor(0xB8, 0xB8, 0xB8), QColor(0xC8, 0xE0, 0xF4)};
    QPainter p(&image);
    for (int style = 0; style < 5; ++style) {
        const int x = 64 * style;
        p.fillRect(x, 0, 36, 7, colours[style]);
        p.fillRect(x, 0, 36, 1, colours[style].lighter(115));
        p.fillRect(x, 5, 36, 2, colours[style].darker(140));
        if (style == 2) p.fillRect(x, 3, 36, 1, QColor(0xC8, 0x28, 0x28));
    }
    return image;
}

QImage RailPosts() {
    QImage image = Blank(105, 34);
    QPainter p(&image);
    const QColor colours[11] = {QColor(0xF0, 0xF0, 0xF0), QColor(0xE0, 0xE0, 0xE0), QColor(0xF0, 0xF0, 0xF0),
                                QColor(0x3A, 0x8A, 0x4A), QColor(0xF0, 0xF0, 0xF0), QColor(0xC8, 0xC8, 0xC8),
                                QColor(0xF0, 0xF0, 0xF0), QColor(0xB0, 0xB0, 0xB0), QColor(0x3A, 0x8A, 0x4A),
                                QColor(0xE8, 0xE8, 0xE8), QColor(0xC8, 0xE0, 0xF4)};
    // The shape of each group of styles: 0-1 a post, 2-3 one with a foot, 4-5 a double post, 6-10 a short one.
    const auto shape = [&](int x, int group, QColor colour, bool mask) {
        const QColor dark = mask ? QColor(Qt::black) : colour.darker(150);
        const QColor fill = mask ? QColor(Qt::black) : colour;
        const int height = group == 3 ? 22 : 30;
        p.fillRect(x + 2, 0, 3, height, fill);
        p.fillRect(x + 4, 0, 1, height, dark);
        if (group == 1) p.fillRect(x, height - 2, 7, 2, dark);
        if (group == 2) p.fillRect(x + 5, 0, 2, height - 4, fill);
    };
    for (int style = 0; style <= 10; ++style) {
        const int group = style < 2 ? 0 : style < 4 ? 1 : style < 6 ? 2 : 3;
        shape(7 * style, group, colours[style], false);
    }
    for (int group = 0; group < 4; ++group) shape(77 + 7 * group, group, Qt::black, true);
    return image;
}

// A walking path: one pixel wide, each pixel touching only the one before and the one after it.
std::vector<QPoint> Thin(std::vector<QPoint> points) {
    const auto touching = [](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i + 2 < points.size(); ++i) {
            if (touching(points[i], points[i + 2])) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
                changed = true;
            }
        }
    }
    return points;
}

struct Route {
    CourseGeometry Course;
    bool Dirt = false;
    std::vector<QPointF> Bend;  // from the start to the straight
    QPointF Goal;
    double Depth = 16;  // the oval's height
};

Route MakeRoute(const CourseGeometry& course, bool dirt) {
    Route route{course, dirt};
    const double bend = course.MapSpeedBend * course.BendLeft;
    const double straight = course.MapSpeedStraight * course.StraightLength;
    const int turn = course.MapTurn;
    const QPointF start(course.MapX, course.MapY);
    const double drop = std::min(std::round(bend * 0.64), 76.0 - course.MapY);
    const QPointF entry(course.MapGoalX - turn * std::min(straight, 600.0 * course.MapSpeedStraight),
                        course.MapY + drop);
    route.Goal = QPointF(course.MapGoalX, entry.y());
    route.Depth = std::max(drop, 16.0);
    // Round the end of the course: the bend bulges outwards, away from the straight.
    const double bulge = std::min(drop * 0.6, 40.0);
    const double outer = turn == -1 ? std::min(std::max(start.x(), entry.x()) + bulge, 117.0)
                                    : std::max(std::min(start.x(), entry.x()) - bulge, 2.0);
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        const double u = 1 - t;
        const QPointF c1(outer, start.y());
        const QPointF c2(outer, entry.y());
        route.Bend.push_back(u * u * u * start + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * entry);
    }
    return route;
}

std::vector<QPoint> Rasterise(const Route& route) {
    std::vector<QPointF> curve = route.Bend;
    const QPointF entry = curve.back();
    for (int i = 1; i <= 200; ++i) curve.push_back(entry + (route.Goal - entry) * (i / 200.0));
    std::vector<QPoint> points;
    for (const QPointF& point : curve) {
        const QPoint pixel(static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y())));
        if (points.empty() || points.back() != pixel) points.push_back(pixel);
    }
    points.front() = QPoint(route.Course.MapX, route.Course.MapY);
    points.back().setX(route.Course.MapGoalX);
    return Thin(points);
}

struct Piece {
    std::vector<Route> Turf;
    std::vector<Route> Dirt;
};

std::map<std::pair<int, int>, Piece> AllPieces() {
    std::map<std::pair<int, int>, Piece> pieces;
    const char* const dates[] = {"19990601", "20030601", "20041001", "20061101", "20061201", "20100601"};
    for (int code = 1; code <= 10; ++code) {
        for (const char* date : dates) {
            for (const int track : {17, 18, 24}) {
                sorvan::Text line = sorvan::Text::FromBytes(date);
                line += sorvan::PadZero(sorvan::Pad::Left, 2, code) + "0101" + "11" + sorvan::Text(45, ' ') +
                        sorvan::PadZero(sorvan::Pad::Left, 2, track);
                const std::optional<CourseGeometry> course = SetCourse(line);
                if (!course) continue;
                Piece& piece = pieces[{course->Pictures.MapX, course->Pictures.MapY}];
                std::vector<Route>& routes = track > 22 ? piece.Dirt : piece.Turf;
                const bool known = std::ranges::any_of(routes, [&](const Route& r) {
                    return r.Course.MapX == course->MapX && r.Course.MapY == course->MapY &&
                           r.Course.InnerTurf == course->InnerTurf;
                });
                if (!known) routes.push_back(MakeRoute(*course, track > 22));
            }
        }
    }
    return pieces;
}

void StrokeOval(QPainter& p, const Route& route, QColor colour, int width) {
    const CourseGeometry& course = route.Course;
    QPainterPath path;
    path.moveTo(route.Bend.front());
    for (const QPointF& point : route.Bend) path.lineTo(point);
    path.lineTo(route.Goal);
    // The rest of the oval, back round to the start.
    const double far = route.Goal.x() + course.MapTurn * 26;
    const double top = route.Goal.y() - route.Depth;
    const double x_far = std::clamp(far, 6.0, 114.0);
    path.lineTo(x_far, route.Goal.y());
    path.cubicTo(x_far - course.MapTurn * route.Depth * 0.6, route.Goal.y(), x_far - course.MapTurn * route.Depth * 0.6,
                 top, x_far, top);
    path.lineTo(route.Bend.front().x(), std::min(top, route.Bend.front().y()));
    path.lineTo(route.Bend.front());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

}  // namespace

void DrawTrackPictures(const std::string& folder) {
    Save(Surface(false, 1), folder, "01.bmp");
    Save(Surface(true, 2), folder, "02.bmp");
    Save(Poles(), folder, "03.bmp");
    const auto [posts, post_masks] = Posts();
    Save(posts, folder, "04.bmp");
    Save(post_masks, folder, "05.bmp");
    Save(Rails(), folder, "06.bmp");
    Save(RailPosts(), folder, "07.bmp");

    QImage maps = Blank(720, 160);
    QImage map_masks = Blank(720, 160);
    QImage dirt_paths = Blank(720, 160);
    QImage turf_paths = Blank(720, 160);
    for (const auto& [place, piece] : AllPieces()) {
        const QPoint origin(place.first, place.second);
        QPainter p(&maps);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(origin);
        p.fillRect(0, 0, 120, 80, QColor(0xF3, 0xEE, 0xDC));
        p.setPen(QPen(QColor(0x8A, 0x7A, 0x5A), 1));
        p.drawRect(0, 0, 119, 79);
        for (const Route& route : piece.Turf) StrokeOval(p, route, QColor(0x5A, 0xA8, 0x4A), 5);
        for (const Route& route : piece.Dirt) StrokeOval(p, route, QColor(0xB8, 0x8A, 0x50), 4);
        for (const std::vector<Route>* routes : {&piece.Turf, &piece.Dirt}) {
            for (const Route& route : *routes) {
                p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
                p.drawLine(route.Goal + QPointF(0, -4), route.Goal + QPointF(0, 4));
            }
        }
        p.end();
        QPainter m(&map_masks);
        m.fillRect(origin.x(), origin.y(), 120, 80, Qt::black);

        // Inner and outer courses that share a picture tell themselves apart by colour; where they meet, both
        // may walk.
        const auto walk = [&](QImage& paths, const std::vector<Route>& routes) {
            std::map<std::pair<int, int>, int> used;
            for (std::size_t i = 0; i < routes.size(); ++i) {
                const bool shared = routes.size() > 1;
                const QRgb colour = !shared                      ? qRgb(0, 0, 0)
                                    : routes[i].Course.InnerTurf ? qRgb(255, 0, 0)
                                                                 : qRgb(0, 255, 255);
                for (const QPoint& point : Rasterise(routes[i])) {
                    const QPoint at = origin + point;
                    auto& count = used[{at.x(), at.y()}];
                    paths.setPixel(at, ++count > 1 ? qRgb(0, 0, 0) : colour);
                }
            }
        };
        walk(turf_paths, piece.Turf);
        walk(dirt_paths, piece.Dirt);
    }
    Save(maps, folder, "08.bmp");
    Save(map_masks, folder, "09.bmp");
    Save(dirt_paths, folder, "27.bmp");
    Save(turf_paths, folder, "28.bmp");

    // Markers: the runner that the commentary speaks of, and the user's own, in three steps of a bob.
    Pair markers(54, 36);
    markers.Draw([](QPainter& p, bool mask) {
        for (int step = 0; step < 3; ++step) {
            const int x = 18 * step;
            const int lift = step == 1 ? 1 : step == 2 ? 2 : 0;
            p.setPen(QPen(Ink(mask, QColor(0x20, 0x20, 0x20)), 1));
            p.setBrush(Ink(mask, QColor(0x30, 0xE0, 0xF0)));
            p.drawPolygon(QPolygon({{x + 2, 3 + lift}, {x + 15, 3 + lift}, {x + 8, 15 + lift}}));
            p.setBrush(Ink(mask, QColor(0xFF, 0xD8, 0x20)));
            QPolygon star;
            for (int k = 0; k < 10; ++k) {
                const double angle = -M_PI / 2 + k * M_PI / 5;
                const double radius = k % 2 == 0 ? 8.0 : 3.5;
                star << QPoint(x + 9 + static_cast<int>(std::lround(radius * std::cos(angle))),
                               18 + 9 + lift + static_cast<int>(std::lround(radius * std::sin(angle))));
            }
            p.drawPolygon(star);
        }
    });
    QImage sheet = Blank(54, 72);
    QPainter p(&sheet);
    p.drawImage(0, 0, markers.Image());
    p.drawImage(0, 36, markers.Mask());
    p.end();
    Save(sheet, folder, "29.bmp");
}

}  // namespace ravelo::pictures
