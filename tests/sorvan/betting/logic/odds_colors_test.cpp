#include "sorvan/betting/logic/odds_colors.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TEST(OddsColors, BandsChangeStrictlyAtTheirLimits) {
    struct Case {
        BetType Band;
        const char* Text;
        Color Ink;
    };
    const Case cases[] = {
        {BetType::Tansho, "  5.0", kRed},          {BetType::Tansho, "  4.9", kBlue},
        {BetType::Fukusho, "  1.4～  9.9", kBlue}, {BetType::Sanrentan, "   199.9", kGreen},
        {BetType::Sanrentan, "   200.0", kBlack},  {BetType::Umaren, "   10.0", kRed},
        {BetType::Wide, "   4.9～   6.0", kBlue},  {BetType::Sanrenpuku, "   99.9", kGreen},
    };
    for (const Case& c : cases) {
        const Text text = Text::FromUtf8(c.Text);
        EXPECT_EQ(BandInk(c.Band, BandValue(c.Band, text)), c.Ink) << c.Text;
    }
    EXPECT_EQ(BandValue(BetType::Tansho, " 取消"_t), 0);
}

TEST(OddsColors, TheMaskKeepsItsLimitsInEitherOrder) {
    const Lines from = OddsMaskFromItems();
    const Lines to = OddsMaskToItems();
    ASSERT_EQ(from.size(), 16U);
    EXPECT_EQ(from[4], "    10倍～"_t);
    EXPECT_EQ(from[15], "999999倍"_t);
    EXPECT_EQ(to[8], "   100倍"_t);
    EXPECT_FALSE(OddsMask::Of(0, 15).On);
    for (const OddsMask mask : {OddsMask::Of(4, 8), OddsMask::Of(8, 4)}) {
        EXPECT_FALSE(mask.Hides(100));
        EXPECT_FALSE(mask.Hides(1000));
        EXPECT_TRUE(mask.Hides(99));
        EXPECT_TRUE(mask.Hides(1001));
    }
}

// A trifecta's odds run to 999999.9, beyond the last item's 999999: that item bounds nothing above it.
TEST(OddsColors, TheMaskUpToItsLastItemTakesInTheLargestOdds) {
    struct Case {
        int From, To;
        int Tenths;
        bool Hidden;
    };
    const Case cases[] = {
        {8, 15, 9'999'999, false},  {8, 15, 9'999'990, false}, {8, 15, 999, true},       {15, 8, 9'999'999, false},
        {15, 15, 9'999'999, false}, {15, 15, 9'999'989, true}, {8, 14, 1'000'001, true}, {0, 14, 1'000'000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OddsMask::Of(c.From, c.To).Hides(c.Tenths), c.Hidden) << c.From << "-" << c.To << " " << c.Tenths;
    }
}

TEST(OddsColors, ChangesAreColouredByHowFarTheyGo) {
    EXPECT_EQ(JikeiChangeColors(BetType::Tansho, 120, 100)->Fill, kRed);
    EXPECT_EQ(JikeiChangeColors(BetType::Tansho, 120, 100)->Ink, kWhite);
    EXPECT_EQ(JikeiChangeColors(BetType::Tansho, 106, 100)->Fill, Color{0xF0B0FF});
    EXPECT_EQ(JikeiChangeColors(BetType::Umaren, 106, 100)->Fill, kRed);
    EXPECT_FALSE(JikeiChangeColors(BetType::Tansho, 98, 100));
    EXPECT_EQ(JikeiChangeColors(BetType::Umaren, 98, 100)->Fill, Color{0xFFF0B0});
    EXPECT_EQ(JikeiChangeColors(BetType::Tansho, 110, 100)->Fill, kRed);
    EXPECT_EQ(JikeiChangeColors(BetType::Tansho, 90, 100)->Fill, kBlue);
    EXPECT_FALSE(JikeiChangeColors(BetType::Tansho, 0, 100));
}

}  // namespace
}  // namespace sorvan
