#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace sorvan {
namespace {

template <class Draw>
QImage Drawn(Draw draw, int density = 1) {
    QImage image(QSize(120, 120) * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

QRect InkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST(Canvas, ShapesStopShortOfTheirFarEdges) {
    const QRect rect = RectFromEdges(2, 3, 30, 20);
    EXPECT_EQ(InkOf(Drawn([&](QPainter& p) { FrameRect(p, rect, kBlack); })), rect);
    EXPECT_EQ(InkOf(Drawn([&](QPainter& p) { DrawRoundRect(p, rect, 5, {kRed, kBlack}); })), rect);
    EXPECT_EQ(InkOf(Drawn([](QPainter& p) { DrawLine(p, {9, 4}, {2, 4}, kBlack); })), QRect(3, 4, 7, 1));
    EXPECT_TRUE(InkOf(Drawn([](QPainter& p) { FillRect(p, RectFromEdges(9, 0, 2, 9), kBlack); })).isEmpty());
}

// A photograph fills its place with the screen's own pixels: one made at a density of 1 and stretched is blurred.
TEST(Canvas, AScaledPictureHasThePixelsOfItsScreen) {
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    const struct {
        qreal Density;
        Qt::AspectRatioMode Mode;
        QSize Pixels;
    } cases[] = {{1, Qt::KeepAspectRatio, {100, 75}},      {1.5, Qt::KeepAspectRatio, {150, 112}},
                 {2, Qt::KeepAspectRatio, {200, 150}},     {1, Qt::IgnoreAspectRatio, {100, 100}},
                 {1.5, Qt::IgnoreAspectRatio, {150, 150}}, {2, Qt::IgnoreAspectRatio, {200, 200}}};
    for (const auto& c : cases) {
        const QImage scaled = ScaledPicture(picture, {100, 100}, c.Density, c.Mode);
        EXPECT_EQ(scaled.size(), c.Pixels) << c.Density;
        EXPECT_EQ(scaled.devicePixelRatio(), c.Density);
        EXPECT_LE(scaled.deviceIndependentSize().width(), 100.0);
        EXPECT_LE(scaled.deviceIndependentSize().height(), 100.0);
        if (c.Density == 1) {
            EXPECT_EQ(scaled, picture.scaled(100, 100, c.Mode, Qt::SmoothTransformation));
        }
    }
}

TEST(Fonts, EveryCharacterLandsOnThePitchAtEverySizeAndDensity) {
    for (const FontSpec& spec : {FontSpec{}, FontSpec{.Points = 8, .Bold = true}, FontSpec{MinchoFace(), 10}}) {
        const Font& font = GetFont(spec);
        const int pitch = font.Width(" ");
        for (const int density : {1, 2}) {
            const QImage whole = Drawn([&](QPainter& p) { DrawTextAt(p, {4, 4}, "ｱ◎ 表1"_t, font, kBlack); }, density);
            const auto by_pieces = [&](QPainter& p) {
                DrawTextAt(p, {4, 4}, "ｱ"_t, font, kBlack);
                DrawTextAt(p, {4 + pitch, 4}, "◎"_t, font, kBlack);
                DrawTextAt(p, {4 + 4 * pitch, 4}, "表"_t, font, kBlack);
                DrawTextAt(p, {4 + 6 * pitch, 4}, "1", font, kBlack);
            };
            EXPECT_EQ(whole, Drawn(by_pieces, density));
            const QRect box(QPoint(4, 3) * density, QSize(7 * pitch, font.Height() + 2) * density);
            EXPECT_TRUE(box.contains(InkOf(whole))) << spec.Points << " pt at density " << density;
        }
    }
}

// Each of face, points and weight tells a font apart, whatever was asked for just before.
TEST(Fonts, OneFontForEachFaceSizeAndWeight) {
    const FontSpec specs[] = {{GothicFace(), 9, false}, {GothicFace(), 9, true},  {GothicFace(), 10, false},
                              {MinchoFace(), 9, false}, {MinchoFace(), 10, true}, {"ＭＳ Ｐゴシック"_t, 9, false}};
    std::vector<const Font*> first;
    for (const FontSpec& spec : specs) first.push_back(&GetFont(spec));
    for (std::size_t i = 0; i < std::size(specs); ++i) {
        for (std::size_t j = 0; j < std::size(specs); ++j) {
            const Font& again = GetFont(specs[j]);
            EXPECT_EQ(&again, first[j]) << i << " then " << j;
            EXPECT_EQ(&GetFont(specs[i]) == &again, i == j) << i << " after " << j;
        }
        EXPECT_EQ(first[i]->Spec().Face, specs[i].Face);
        EXPECT_EQ(first[i]->Spec().Bold, specs[i].Bold);
    }
    EXPECT_EQ(&first[0]->WithBold(true), first[1]);
    EXPECT_EQ(&first[1]->WithBold(false), first[0]);
    // Ten points are 13 pixels across and 14 downward: another font of the same spec.
    EXPECT_NE(&GetVerticalFont(specs[2]), first[2]);
    EXPECT_EQ(&GetVerticalFont(specs[2]), &GetVerticalFont(specs[2]));
}

TEST(Fonts, SizesArePointsAt96DpiAndSurviveAWidget) {
    EXPECT_EQ(GetFont().Height(), 12);
    EXPECT_EQ(GetFont({.Face = "無い書体", .Bold = true}).Width("出馬表 A"_t), 48);
    for (int points = 6; points <= 24; ++points) {
        EXPECT_EQ(GetFont(ToQFont({.Points = points})).Spec().Points, points);
    }
}

// A face has a name in each language, and the font database knows its styles by the one of the user's language alone.
// Its bold is drawn alike by whichever name it is asked for: under a Japanese locale the stand-in, asked for by its
// English name, seemed to have no bold style, and its bold face was struck over once more.
TEST(Fonts, AFaceIsAsBoldByEachOfItsNames) {
    const std::vector<Lines> faces = {{GothicFace(), "BIZ UDGothic", "BIZ UDゴシック"_t},
                                      {MinchoFace(), "BIZ UDMincho", "BIZ UD明朝"_t}};
    for (const Lines& names : faces) {
        const auto drawn = [](const Text& name) {
            const Font& font = GetFont({.Face = name, .Points = 12, .Bold = true});
            return Drawn([&](QPainter& p) { DrawTextAt(p, {4, 4}, "出馬表 AB1"_t, font, kBlack); });
        };
        for (const Text& name : names) EXPECT_EQ(drawn(name), drawn(names.front())) << ToUtf8(name);
    }
}

TEST(Fonts, ACharacterCutInHalfIsBlank) {
    EXPECT_TRUE(InkOf(Drawn([](QPainter& p) { DrawTextAt(p, {}, "馬"_t.Left(1), GetFont(), kBlack); })).isEmpty());
}

TEST(Fonts, VerticalTextStaysInItsColumn) {
    const Font& font = GetVerticalFont({});
    const QRect ink = InkOf(Drawn([&](QPainter& p) { DrawTextDownward(p, {20, 10}, "ホースAB"_t, font, kBlack); }));
    EXPECT_TRUE(QRect(20, 10, 12, 48).contains(ink));
    EXPECT_GT(ink.height(), 42);
}

// Each character of a vertical text lands as it does drawn alone: upright, turned on its side, raised or left blank,
// whatever kind stands before and after it.
TEST(Fonts, VerticalTextIsDrawnAsEachOfItsCharactersAlone) {
    const auto each_alone = [](QPainter& p, QPoint at, TextView text, const Font& font) {
        for (int position = 1; position <= text.Length();) {
            const TextView character = text.Field(position, IsLeadByte(text.At(position)) ? 2 : 1);
            if (character.Length() == 1 || character == "ー"_t || character == "（"_t || character == "）"_t) {
                const QTransform upright = p.transform();
                p.translate(at.x() + font.Height(), at.y());
                p.rotate(90);
                DrawTextAt(p, {}, character, font, kBlack);
                p.setTransform(upright);
            } else {
                const int shift = character == "、"_t || character == "。"_t ? font.Pixels() * 3 / 5 : 0;
                DrawTextAt(p, at + QPoint(shift, -shift), character, font, kBlack);
            }
            at.ry() += font.Width(character);
            position += character.Length();
        }
    };
    const Text texts[] = {"出馬表"_t, "AB12"_t, "ホースAB"_t, "（1）ダート、良。"_t, "芝 1200m　外"_t, "ｱｲ馬ｳ"_t};
    // A bold face without a bold style is drawn twice over.
    for (const FontSpec& spec : {FontSpec{}, FontSpec{.Points = 8, .Bold = true}, FontSpec{MinchoFace(), 10},
                                 FontSpec{MinchoFace(), 9, true}}) {
        const Font& font = GetVerticalFont(spec);
        for (const int density : {1, 2}) {
            for (const Text& text : texts) {
                const auto whole = [&](QPainter& p) { DrawTextDownward(p, {20, 4}, text, font, kBlack); };
                const auto by_characters = [&](QPainter& p) { each_alone(p, {20, 4}, text, font); };
                EXPECT_EQ(Drawn(whole, density), Drawn(by_characters, density))
                    << ToUtf8(text) << " " << spec.Points << " pt at density " << density;
            }
        }
    }
}

}  // namespace
}  // namespace sorvan
