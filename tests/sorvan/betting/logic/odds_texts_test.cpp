#include "sorvan/betting/logic/odds_texts.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TEST(OddsTexts, ShowOddsRangesScratchesAndGaps) {
    struct Case {
        BetType Type;
        const char* Entry;
        const char* Odds;
    };
    const Case cases[] = {
        {BetType::Tansho, "01001203", "  1.2"},
        {BetType::Tansho, "0112340 ", "123.4"},
        {BetType::Tansho, "05******", " 取消"},
        {BetType::Tansho, "05000000", "    -"},
        {BetType::Tansho, "", "-"},
        {BetType::Fukusho, "020015002304", "  1.5～  2.3"},
        {BetType::Wakuren, "33000450 7", "   4.5"},
        {BetType::Umaren, "0312000456007", "   45.6"},
        {BetType::Wide, "0312004500048001", "  45.0～  48.0"},
        {BetType::Sanrentan, "0102030012345 123", "  1234.5"},
        {BetType::Sanrentan, "010203-------    ", "    取消"},
        // Below 10, at 10, the largest a field holds; a place range cut off before sale; a field left blank.
        {BetType::Tansho, "07009904", "  9.9"},
        {BetType::Tansho, "07010005", " 10.0"},
        {BetType::Tansho, "07999918", "999.9"},
        {BetType::Umaren, "0718999999153", "99999.9"},
        {BetType::Sanrentan, "07180999999994896", "999999.9"},
        {BetType::Fukusho, "07--------  ", " 取消"},
        {BetType::Wakuren, "12       ", "     -"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OddsText(c.Type, Text::FromUtf8(c.Entry)), Text::FromUtf8(c.Odds)) << c.Entry;
    }
}

TEST(OddsTexts, MakeThePopularityRowOfAnEntry) {
    const NinkiRow quinella = MakeNinkiRow(BetType::Umaren, "0312000456007");
    EXPECT_EQ(quinella.Rank, "1  7");
    EXPECT_EQ(quinella.Kumi, " 3-12");
    EXPECT_EQ(quinella.Odds, "   45.6");
    EXPECT_EQ(MakeNinkiRow(BetType::Tansho, "01001203").Rank, "1 3");
    EXPECT_EQ(MakeNinkiRow(BetType::Tansho, "01001212").Rank, "112");
    EXPECT_EQ(MakeNinkiRow(BetType::Tansho, "01001200").Rank, "1  ");  // no rank yet: blank, before rank 1
    EXPECT_EQ(KumiText(BetType::Wakuren, "33000450 7"), "3-3");
    EXPECT_EQ(KumiText(BetType::Sanrenpuku, "010911000456007"), " 1- 9-11");
    EXPECT_FALSE(MakesNinkiRow("05******"));
    EXPECT_FALSE(MakesNinkiRow(""));
    EXPECT_TRUE(MakesNinkiRow("01001203"));
}

TEST(OddsTexts, ReadTheOddsOfACellBack) {
    EXPECT_EQ(CellOdds("  1.2"), 12);
    EXPECT_EQ(CellOdds("  1.5～  2.3"_t), 15);
    EXPECT_EQ(CellOdds(" 取消"_t), 0);
    EXPECT_EQ(CellOdds("    -"), 0);
    EXPECT_EQ(CellOdds("  1234.5"), 12345);
    EXPECT_EQ(CellOdds("999999.9"), 9999999);
    EXPECT_EQ(CellOdds("   45.6  1"), 456);  // an axis view's cell with its mark
}

}  // namespace
}  // namespace sorvan
