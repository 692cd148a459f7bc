#include "common/silks/paint/silks_picture.h"

#include <gmock/gmock.h>

#include <QPainter>

#include "common/silks/silks_code.h"

namespace sorvan {
namespace {

TEST(SilksPicture, PutsEachColourWhereTheDescriptionSays) {
    const QImage hooped = GetSilksImage(ParseFukushoku("青，黄一本輪，赤袖"_t), 64);
    EXPECT_EQ(hooped.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(hooped.pixelColor(32, 18), QColor(0, 0, 255));
    EXPECT_EQ(hooped.pixelColor(32, 32), QColor(255, 255, 0));
    for (const int x : {9, 54}) EXPECT_EQ(hooped.pixelColor(x, 32).hue(), 0);

    const QImage banded = GetSilksImage(ParseFukushoku("赤・黄・青，袖"_t), 64);
    EXPECT_THAT(
        (std::array{banded.pixelColor(32, 16).hue(), banded.pixelColor(32, 32).hue(), banded.pixelColor(32, 52).hue()}),
        testing::ElementsAre(0, 60, 240));
}

TEST(SilksPicture, TellsAllPatternsApartAtEverySize) {
    Lines codes;
    for (int body = 0; body <= 43; ++body) codes.push_back(Format("0300{:02}020000", body));
    for (int sleeve = 1; sleeve <= 17; ++sleeve) codes.push_back(Format("0300000200{:02}", sleeve));
    for (const int size : {32, 50, 64}) {
        std::vector<QImage> seen;
        for (const Text& code : codes) {
            const QImage picture = GetSilksImage(code, size);
            EXPECT_EQ(std::ranges::count(seen, picture), 0) << code << " at " << size;
            seen.push_back(picture);
        }
    }
    EXPECT_EQ(GetSilksImage("0300990200-1", 32), GetSilksImage(codes[0], 32));
}

TEST(SilksPicture, IsDrawnAnewForAScaledPage) {
    QImage page(150, 150, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.scale(3, 3);
    DrawFuku(painter, {0, 0, 50, 50}, "030011020001");
    EXPECT_EQ(page, GetSilksImage("030011020001", 150));
}

}  // namespace
}  // namespace sorvan
