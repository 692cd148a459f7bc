#include "common/racecard/card_layout.h"

#include <gmock/gmock.h>

#include "common/racecard/card_geometry.h"
#include "tests/common/racecard/sample_card.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::Field;
using enum CdeTableKind;

TEST(CardLayout, IsZoomedAndOrderedFromTheBack) {
    CdeLayout source = sample_card::Layout({Ordinary, Ordinary});
    source.LayoutTables[2].SizeX = 101;
    source.LayoutItems = {{.Table = 2, .Code = "1D03", .Order = 0},
                          {.Table = 2, .Code = "1D03", .X = 10, .Order = 2, .Option1 = 2},
                          {.Table = 2, .Code = "1Y01", .Order = 1}};

    const CardLayout layout = PrepareLayout(source, {.GridScale = 1.25, .FontPlus = 2});

    const auto order = [](int value) { return Field(&CdeItemRecord::Order, value); };
    EXPECT_THAT(std::vector(layout.ItemsOf(2).begin(), layout.ItemsOf(2).end()),
                ElementsAre(order(2), order(1), order(0)));
    EXPECT_TRUE(layout.ItemsOf(3).empty());
    EXPECT_EQ(layout.Table(2).SizeX, 126);
    EXPECT_EQ(layout.ItemsOf(2)[0].X, 12);
    EXPECT_EQ(layout.ItemsOf(2)[0].FontSize, 11);
    EXPECT_EQ(layout.FukuSize, 32);
    EXPECT_TRUE(layout.HasYosouItem);
}

TEST(CardLayout, TheFrontMostLinkedItemLeads) {
    CdeLayout source = sample_card::Layout({Ordinary});
    source.LayoutTables[2].Link = CdeLink::Horse;
    source.LayoutTables[2].YohakuX = 2;
    source.LayoutItems = {
        {.Table = 2, .Code = "1A03", .Order = 0, .Width = 30, .Height = 10},
        {.Table = 2, .Code = "1C01", .Order = 1, .Width = 10, .Height = 10},
        {.Table = 2, .Code = "1B02", .Order = 2, .Width = 20, .Height = 10, .Link = CdeLink::RaceResult}};
    const CardLayout layout = PrepareLayout(source);
    EXPECT_EQ(layout.LinkAt(2, 12, 10), CardLink::Jockey);
    EXPECT_EQ(layout.LinkAt(2, 13, 10), CardLink::RaceResult);
    EXPECT_EQ(layout.LinkAt(2, 12, 0), CardLink::Horse);
}

TEST(CardLayout, HidesTablesThatHaveNothingToShow) {
    CdeLayout source = sample_card::Layout({Ordinary, Ordinary, Ordinary, Ordinary});
    source.LayoutItems = {{.Table = 2, .Code = "1Y01"},
                          {.Table = 2, .Code = "1E01"},
                          {.Table = 3, .Code = "1Y01"},
                          {.Table = 3, .Code = "1A03"},
                          {.Table = 5, .Code = "1A11"}};
    RaceCardModel model = sample_card::Model();
    const auto shown = [&] {
        CardLayout layout = PrepareLayout(source);
        HideTablesWithoutData(layout, model);
        return SetDenmaGrid(layout, model).LineSizes;
    };
    model.Runner(0).Bataijyu = 0;
    EXPECT_THAT(shown(), ElementsAre(42, 42, 42, 42));
    model.YosouReady = false;
    EXPECT_THAT(shown(), ElementsAre(42, 42, 42, 0));
    model.Runner(0).TanshoOdds.Clear();
    EXPECT_THAT(shown(), ElementsAre(0, 42, 42, 0));
}

class CardGeometryTest : public testing::Test {
protected:
    CardGeometryTest() {
        header_.FixedCount = 2;
        header_.TitleMode = CdeTitleMode::TableNames;
        model_.Runner(0).KakoSeiseki = model_.Runner(0).KakoSeiseki.Left(3 * KakoSeisekiLine::kLength);
        model_.Runner(1).KakoSeiseki.Clear();
    }

    CardLayout layout_ = PrepareLayout(sample_card::Layout({Ordinary, Kako, Ordinary}));
    CdeHeader& header_ = layout_.LayoutHeader;
    RaceCardModel model_ = sample_card::Model(2);
};

TEST_F(CardGeometryTest, AHorizontalCardHasARowForEachRunner) {
    const CardGeometry card = SetDenmaGrid(layout_, model_);
    EXPECT_THAT(card.LineTable, ElementsAre(2, 3, 3, 3, 4));
    EXPECT_THAT(card.RowHeights(CardGrid::Denma), ElementsAre(20, 65, 66));
    EXPECT_THAT(card.ColWidths(CardGrid::Denma), ElementsAre(42, 42, 42));
    EXPECT_EQ(card.FixedExtent(), 84);
    EXPECT_EQ(card.FixedRows(), 1);
    EXPECT_EQ(card.CellAt(CardGrid::Denma, {1, 2}), (CardCell{CardGrid::Denma, 3, 1, 2, false, true}));
    EXPECT_TRUE(card.CellAt(CardGrid::Fixed, {0, 0})->IsTitle());
    EXPECT_FALSE(card.CellAt(CardGrid::Fixed, {2, 0}));
    EXPECT_FALSE(card.CellAt(CardGrid::Denma, {-1, -1}));
    EXPECT_EQ(card.ToGrid(card.ToCard(CardGrid::Denma, {1, 2})), (GridPlace{1, 2}));
}

TEST_F(CardGeometryTest, AVerticalCardBeginsAtTheRight) {
    header_.Tate = true;
    header_.KakoOrder = CdeKakoOrder::OldestFirst;
    const CardGeometry card = SetDenmaGrid(layout_, model_, {.ScrollBarWidth = 17});
    EXPECT_THAT(card.ColWidths(CardGrid::Fixed), ElementsAre(65, 65, 42));
    EXPECT_EQ(card.CellAt(CardGrid::Fixed, {1, 1}), (CardCell{CardGrid::Fixed, 3, 0, 2, false, true}));
    EXPECT_TRUE(card.CellAt(CardGrid::Denma, {2, 0})->IsTitle());
    EXPECT_EQ(card.OpeningLeftCol(106), 2);
    EXPECT_EQ(card.OpeningLeftCol(107), 1);
    EXPECT_EQ(card.OpeningLeftCol(172), 0);
}

TEST_F(CardGeometryTest, CountsTheLines) {
    const auto lines = [](const CardGeometry& card) {
        return std::tuple(card.FixedLines, card.ScrollLines, card.MaxKako);
    };
    EXPECT_EQ(lines(SetDenmaGrid(layout_, model_, {.Kotei = false})), std::tuple(0, 5, 3));
    EXPECT_EQ(lines(SetDenmaGridPrint(layout_, model_)), std::tuple(0, 7, 5));
    header_.KakoCount = 127;
    EXPECT_EQ(lines(SetDenmaGrid(layout_, sample_card::Model())), std::tuple(2, 11, 11));
    header_.KakoCount = 0;
    header_.FixedCount = 40;
    EXPECT_EQ(lines(SetDenmaGrid(layout_, model_)), std::tuple(2, 0, 0));
    EXPECT_EQ(SetDenmaGrid(layout_, model_).KakoLine, 1);
}

}  // namespace
}  // namespace sorvan
