#include "common/silks/paint/silks_shapes.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace sorvan::silks_shapes {
namespace {

// Patterns are drawn with x = 0 on the middle line of their piece. The body reaches from x = -8 to 8, a sleeve from
// about -3 to 3.
using Shape = QPainterPath;
using Points = std::initializer_list<QPointF>;

constexpr qreal kMiddle = kSide / 2;
constexpr qreal kChest = 16;

Shape Polygon(const QPolygonF& corners) {
    Shape shape;
    shape.addPolygon(corners);
    shape.closeSubpath();
    return shape;
}

Shape Box(qreal left, qreal top, qreal right, qreal bottom) {
    return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Overlaps stay filled.
Shape Join(const std::vector<Shape>& shapes) {
    Shape joined;
    joined.setFillRule(Qt::WindingFill);
    for (const Shape& shape : shapes) joined.addPath(shape);
    return joined;
}

// The motifs lie around the origin and run clockwise, so that a reversed one makes a hole.
Shape Square(qreal radius) {
    return Box(-radius, -radius, radius, radius);
}

Shape Diamond(qreal half_width, qreal half_height) {
    return Polygon({{0, -half_height}, {half_width, 0}, {0, half_height}, {-half_width, 0}});
}

Shape Triangle(qreal half_width, qreal half_height) {
    return Polygon({{0, -half_height}, {half_width, half_height}, {-half_width, half_height}});
}

Shape Disc(qreal radius) {
    Shape shape;
    shape.addEllipse(QPointF(), radius, radius);
    return shape;
}

Shape Star(qreal radius) {
    QPolygonF corners;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = i * std::numbers::pi / 5;
        corners << QPointF(std::sin(angle), -std::cos(angle)) * (i % 2 ? radius * 0.45 : radius);
    }
    return Polygon(corners);
}

Shape Pierced(const Shape& shape, const Shape& hole) {
    return Join({shape, hole.toReversed()});
}

Shape Coin(qreal radius) {
    return Pierced(Disc(radius), Square(radius * 0.38));
}

Shape SnakeEye(qreal radius) {
    return Pierced(Disc(radius), Disc(radius * 0.58));
}

Shape WellFrame(qreal radius) {
    const qreal inner = radius / 3;
    const qreal outer = radius * 2 / 3;
    return Join({Box(-radius, -outer, radius, -inner), Box(-radius, inner, radius, outer),
                 Box(-outer, -radius, -inner, radius), Box(inner, -radius, outer, radius)});
}

Shape Placed(const Shape& motif, Points places) {
    Shape placed = Join({});
    for (const QPointF& place : places) placed.addPath(motif.translated(place));
    return placed;
}

// Covers the whole square. Every other row is moved sideways by `stagger`.
Shape Tiled(const Shape& motif, QSizeF step, qreal stagger = 0) {
    Shape tiled = Join({});
    for (int row = -1; row * step.height() <= kSide + step.height(); ++row) {
        for (int column = -4; column <= 4; ++column) {
            tiled.addPath(motif.translated(column * step.width() + (row % 2 ? stagger : 0), row * step.height()));
        }
    }
    return tiled;
}

// A band that is `height` high below the line through the points, which run from left to right.
Shape Band(QPolygonF line, qreal height) {
    for (qsizetype i = line.size() - 1; i >= 0; --i) line << line[i] + QPointF(0, height);
    return Polygon(line);
}

Shape Hoop(qreal height) {
    return Box(-kMiddle, 0, kMiddle, height);
}

// With a peak on the middle line.
Shape Zigzag(qreal half_period, qreal depth, qreal height) {
    QPolygonF line;
    for (int i = -4; i <= 4; ++i) line << QPointF(i * half_period, i % 2 ? depth : 0);
    return Band(line, height);
}

Shape Rows(const Shape& band, std::initializer_list<qreal> tops) {
    Shape rows = Join({});
    for (const qreal top : tops) rows.addPath(band.translated(0, top));
    return rows;
}

Shape Stripes(qreal width, qreal step) {
    return Tiled(Box(-width / 2, 0, width / 2, kSide), {step, kSide});
}

Shape Lattice(qreal step) {
    return Join({Stripes(1, step).translated(step / 2, 0), Tiled(Box(-step, 0, step, 1), {step, step})});
}

Shape Mirrored(const Shape& shape) {
    return Join({QTransform::fromScale(-1, 1).map(shape).toReversed()});
}

Shape WithMirror(const Shape& shape) {
    return Join({shape, Mirrored(shape)});
}

Shape OnChest(const Shape& motif) {
    return motif.translated(0, kChest);
}

Shape OverBody(const Shape& motif) {
    return Placed(motif, {{-4, 10}, {4, 10}, {0, 18}, {-8, 18}, {8, 18}, {-4, 26}, {4, 26}});
}

Shape DownSleeve(const Shape& motif) {
    return Rows(motif, {11, 17.5, 24});
}

Shape Sash() {
    return Band({{-9, 26}, {9, -2}}, 8);
}

Shape Chevron(qreal height) {
    return Band({{-9, 0}, {0, 7}, {9, 0}}, height);
}

std::vector<Shape> MakeBodyPatterns() {
    return {
        Rows(Hoop(6), {14}),                                                      // 一本輪
        Rows(Hoop(4), {11, 20}),                                                  // 二本輪
        Rows(Hoop(3), {9, 16, 23}),                                               // 三本輪
        Rows(Zigzag(4, 4, 6), {12}),                                              // 山形一本輪
        Rows(Zigzag(4, 4, 4), {9, 18}),                                           // 山形二本輪
        Rows(Zigzag(4, 3, 3), {8, 15, 22}),                                       // 山形三本輪
        Sash(),                                                                   // 襷
        WithMirror(Sash()),                                                       // 十字襷
        Stripes(2, 4),                                                            // 縦縞
        OverBody(Disc(2.5)),                                                      // 玉霰
        OverBody(Star(3.5)),                                                      // 星散
        OverBody(Coin(3.1)),                                                      // 銭形散
        OverBody(SnakeEye(3.1)),                                                  // 蛇目散
        OverBody(WellFrame(3)),                                                   // 井桁絣
        Rows(Zigzag(2.67, 6, 18), {-6}),                                          // 鋸歯形
        Placed(Diamond(2.8, 4.5), {{-5.4, kChest}, {0, kChest}, {5.4, kChest}}),  // 菱山形
        Tiled(Box(0, -1, 4, 3), {8, 4}, 4),                                       // 元禄
        Lattice(5),                                                               // 格子
        Tiled(Diamond(2.67, 4), {5.34, 8}),                                       // ダイヤモンド
        Tiled(Triangle(2.67, 2.5).translated(0, -1.5), {5.34, 5}, 2.67),          // うろこ
        Join({Box(-9, 0, 0, 17), Box(0, 17, 9, kSide)}),                          // 四ツ割
        Rows(Band({{-16, 32}, {16, 0}}, 4.5), {-27, -18, -9, 0, 9, 18, 27}),      // 斜縞
        WithMirror(Band({{3, 0}, {9, 2}}, 7)),                                    // 肩章
        Rows(Hoop(15), {17}),                                                     // 下
        Hoop(11),                                                                 // ヨーク
        Tiled(Disc(1.2), {5, 4}, 2.5),                                            // スポット
        OnChest(Disc(5.5)),                                                       // ディスク
        OnChest(Square(5)),                                                       // ブロック
        OnChest(Star(7.4)),                                                       // 星
        OnChest(Pierced(Square(6), Square(4))),                                   // ブロックフレーム
        Box(-3, 0, 3, kSide),                                                     // センターストライプ
        OnChest(Pierced(Diamond(7, 9), Diamond(4, 5.2))),                         // ダイヤモンドフレーム
        Band({{-9, 3}, {0, 17}, {9, 3}}, 7),                                      // Ｖ
        Join({Box(-1, 8, 1, 28), Box(-4, 11, 4, 13), Box(-6, 16, 6, 18)}),        // ロレーヌ十字
        Rows(Chevron(3.5), {5, 12, 19}),                                          // シェブロン三本輪
        Box(-9, 0, 0, kSide),                                                     // 右, 左
        Join({Box(-1, 0, 1, kSide), WithMirror(Box(6, 0, 9, kSide))}),            // シーム
        Placed(Disc(2.4), {{5, 8}, {2.5, 12.8}, {0, 17.6}, {-2.5, 22.4}, {-5, 27.2}}),  // 玉襷
        Placed(Star(2.9), {{-5.2, kChest}, {0, kChest}, {5.2, kChest}}),                // 星並
        OnChest(Placed(Diamond(3, 3.8), {{0, -5}, {-4, 0}, {4, 0}, {0, 5}})),           // 四ツ割菱
        Join({Polygon({{-6, 8}, {6, 8}, {0, 18}}), Rows(Triangle(6, 5), {22})}),        // 輪鼓
        Band({{-7, 8}, {-3.5, 19}, {0, 10}, {3.5, 19}, {7, 8}}, 6),                     // Ｗ
        OnChest(Diamond(6, 8)),                                                         // ダイヤ
    };
}

std::vector<Shape> MakeSleevePatterns() {
    return {
        Rows(Hoop(5), {15}),                               // 一本輪
        Rows(Hoop(3), {12, 19}),                           // 二本輪
        Rows(Hoop(2.5), {10, 15.5, 21}),                   // 三本輪
        Rows(Zigzag(3.5, 3.5, 4.5), {14}),                 // 山形一本輪
        Rows(Zigzag(3.5, 3.5, 3), {11, 18}),               // 山形二本輪
        Rows(Zigzag(3.5, 3, 2.5), {9, 14.5, 20}),          // 山形三本輪
        Stripes(1.3, 2.8).translated(1.4, 0),              // 縦縞
        DownSleeve(Disc(1.9)),                             // 玉霰
        DownSleeve(Star(2.7)),                             // 星散
        DownSleeve(Coin(2.3)),                             // 銭型散
        DownSleeve(SnakeEye(2.3)),                         // 蛇目散
        DownSleeve(WellFrame(2.4)),                        // 井桁絣
        Placed(Diamond(1.6, 3), {{-1.5, 17}, {1.5, 17}}),  // 菱山形
        Tiled(Box(0, 0, 3.2, 3.2), {6.4, 3.2}, 3.2),       // 元禄
        Lattice(4).translated(2, 0),                       // 格子
        DownSleeve(Diamond(2.5, 3.25)),                    // ダイヤモンド
        Rows(Triangle(2.8, 2.25), {10.5, 15, 19.5, 24}),   // うろこ
    };
}

Shape Nth(const std::vector<Shape>& shapes, int number) {
    return number >= 1 && number <= std::ssize(shapes) ? shapes[static_cast<std::size_t>(number - 1)] : Shape();
}

// The sleeve hangs a little away from the body.
Shape OnSleeve(const Shape& shape, Side side) {
    const Shape hanging = QTransform().translate(-11.3, 17).rotate(7).translate(0, -17).map(shape);
    return (side == Side::Left ? hanging : Mirrored(hanging)).translated(kMiddle, 0);
}

}  // namespace

QPainterPath BodyOutline() {
    Shape shape({13, 2});
    shape.quadTo(16, 6, 19, 2);
    for (const QPointF& corner : Points{{24, 4}, {24, 31}, {8, 31}, {8, 4}}) shape.lineTo(corner);
    shape.closeSubpath();
    return shape;
}

QPainterPath SleeveOutline(Side side) {
    Shape sleeve({2.2, 3.7});
    sleeve.lineTo(3.1, 17);
    sleeve.lineTo(2.6, 28);
    sleeve.lineTo(-2.6, 28);
    sleeve.lineTo(-3.1, 11);
    sleeve.quadTo(-3.1, 5.5, 2.2, 3.7);
    return OnSleeve(sleeve, side);
}

QPainterPath BodyPattern(int number) {
    static const std::vector<Shape> shapes = MakeBodyPatterns();
    return Nth(shapes, number).translated(kMiddle, 0);
}

QPainterPath SleevePattern(int number, Side side) {
    static const std::vector<Shape> shapes = MakeSleevePatterns();
    return OnSleeve(Nth(shapes, number), side);
}

QPainterPath BodyThird(int index) {
    return Box(0, 3 + 9 * index, kSide, kSide);
}

}  // namespace sorvan::silks_shapes
