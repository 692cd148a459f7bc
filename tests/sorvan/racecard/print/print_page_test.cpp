#include "sorvan/racecard/print_page.h"

#include <gmock/gmock.h>

#include <numeric>

#include "platform/ui/qt_text.h"
#include "tests/common/racecard/sample_card.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr int kRunnerTable = 2;

class PrintPage : public testing::Test {
protected:
    PrintPage() { source_.LayoutTables[kInfoTable].SizeX = 300; }

    void SetRunners(int count) { model_ = sample_card::Model(count); }

    QImage Render(PrintChoices choices = {.PrintHigh = false}) {
        layout_ = PrepareLayout(source_);
        return RenderPrintPage(layout_, model_, SetDenmaGridPrint(layout_, model_), choices);
    }

    CdeLayout source_ = sample_card::Layout({CdeTableKind::Ordinary, CdeTableKind::Kako});
    CardLayout layout_;
    RaceCardModel model_ = sample_card::Model(8);
};

// A page is laid out for 18 runners, so that every race of a layout prints alike.
TEST_F(PrintPage, HasTheCardsOwnSizeForEighteenRunners) {
    source_.LayoutHeader.Tate = true;
    const QImage eight = Render();
    EXPECT_EQ(eight.size(), QSize(18 * 65 + 1, 40 + 42 + 5 * 42));  // and the closing rule
    EXPECT_EQ(eight.format(), QImage::Format_Indexed8);
    SetRunners(18);
    EXPECT_EQ(Render(), Render());
    EXPECT_EQ(Render().size(), eight.size());
    EXPECT_EQ(eight.pixel(18 * 65 - 2, 100), qRgb(255, 255, 255));  // where the missing runners would stand

    source_.LayoutHeader.Tate = false;
    EXPECT_EQ(Render().size(), QSize(42 + 5 * 42, 40 + 18 * 65 + 1));
    source_.LayoutTables[kInfoTable].Visible = false;
    EXPECT_EQ(Render().size(), QSize(42 + 5 * 42, 18 * 65 + 1));

    model_.YosouKaime = " 単勝 １"_t;
    EXPECT_EQ(Render().height(), 18 * 65 + 1 + 16);
}

// A full field takes the page to its edge, the rule that closes its last runner included, whether a title stands
// beside the runners or not.
TEST_F(PrintPage, KeepsTheRuleThatClosesAFullField) {
    SetRunners(18);
    for (const bool tate : {true, false}) {
        for (const CdeTitleMode title : {CdeTitleMode::None, CdeTitleMode::ItemTexts}) {
            source_.LayoutHeader.Tate = tate;
            source_.LayoutHeader.TitleMode = title;
            const QImage page = Render();
            const CardGeometry geometry = SetDenmaGridPrint(layout_, model_);
            const std::vector<int> across =
                tate ? geometry.ColWidths(CardGrid::Denma) : geometry.RowHeights(CardGrid::Denma);
            const int card_end = std::accumulate(across.begin(), across.end(), tate ? 0 : 40);
            const int edge = tate ? page.width() : page.height();
            EXPECT_EQ(edge, card_end) << tate << static_cast<int>(title);
            const QPoint rule = tate ? QPoint(edge - 1, 100) : QPoint(100, edge - 1);
            EXPECT_NE(page.pixel(rule), qRgb(255, 255, 255)) << tate << static_cast<int>(title);
        }
    }
}

TEST_F(PrintPage, FillsThePaperWhenItIsSizedForIt) {
    source_.LayoutHeader.Tate = true;
    const QImage page = Render({.PrintHigh = true});
    EXPECT_EQ(page.width(), 1860);
    EXPECT_EQ(page.height(), static_cast<int>(1860.0F / (18 * 65 + 1) * (40 + 42 + 5 * 42)));

    // With the card as it is, the last runner's rules close the page.
    const QImage enlarged = Render({.PrintHigh = false, .PrintKakudai = true});
    EXPECT_EQ(enlarged.width(), 8 * 65 + 1);
}

// The picks stand below the card, whose last line keeps the rule that closes it, wherever the scaling puts that rule.
TEST_F(PrintPage, ThePicksLeaveTheCardsLastRuleInPlace) {
    source_.LayoutHeader.Tate = true;
    model_.YosouKaime = " 単勝 １"_t;
    for (int info_height = 30; info_height <= 50; ++info_height) {
        source_.LayoutTables[kInfoTable].SizeY = info_height;
        const QImage page = Render({.PrintHigh = true});
        const double scale = GetPrintScale(layout_, model_, SetDenmaGridPrint(layout_, model_), {})->Scale;
        const int card_end = static_cast<int>((info_height + 42 + 5 * 42) * scale);
        const int x = static_cast<int>(30 * scale);
        EXPECT_TRUE(page.pixel(x, card_end - 1) != qRgb(255, 255, 255) ||
                    page.pixel(x, card_end) != qRgb(255, 255, 255))
            << "no rule below the card of " << info_height;
    }
}

TEST(PrintExtent, KeepsTheProportionsWithinThePrintableA4) {
    struct Case {
        float Height, Width;
        bool Tate, High;
        QSize Expected;
    };
    for (const Case& c : {
             Case{82.7F, 1170.9F, true, false, {1170, 82}},
             Case{82, 1170, true, true, {1860, 130}},
             Case{3000, 1000, true, true, {910, 2730}},
             Case{1000, 3000, false, true, {2730, 910}},
             Case{100, 10, false, true, {186, 1860}},
         }) {
        EXPECT_EQ(GetPrintExtent(c.Height, c.Width, c.Tate, c.High).size(), c.Expected) << c.Height << "x" << c.Width;
    }
    // Too high for the paper after filling its width: shrunk in steps until it fits.
    const QSize squarish = GetPrintExtent(1000, 1100, false, true).size();
    EXPECT_LE(squarish.height(), 1860);
    EXPECT_GT(squarish.height(), 1860 * 0.99 - 1);
    EXPECT_NEAR(squarish.width() / static_cast<double>(squarish.height()), 1.1, 0.01);
}

TEST_F(PrintPage, IsSavedUnderTheCourseAndRaceAndNamedInItsLine) {
    const TempFolder folder;
    source_.LayoutItems = {{.Table = kRunnerTable, .Code = "1A03", .Width = 60, .Height = 20}};
    layout_ = PrepareLayout(source_);
    const CardGeometry geometry = SetDenmaGridPrint(layout_, model_);
    EXPECT_EQ(ToUtf8(MakePrintBitmap(layout_, model_, geometry, {}, folder.Root())), "中山09020041226");

    const QImage saved(ToQString(folder.Root() / ToPath("中山09.bmp"_t)));
    EXPECT_EQ(saved.format(), QImage::Format_Indexed8);
    EXPECT_EQ(saved.height(), 1860);

    source_.LayoutHeader.Tate = true;
    layout_ = PrepareLayout(source_);
    EXPECT_EQ(MakePrintBitmap(layout_, model_, geometry, {}, folder.Root()).At(7), '1');
}

TEST_F(PrintPage, IsNotMadeForMoreThanEighteenRunners) {
    const TempFolder folder;
    SetRunners(19);
    layout_ = PrepareLayout(source_);
    EXPECT_TRUE(Render().isNull());
    EXPECT_TRUE(MakePrintBitmap(layout_, model_, SetDenmaGridPrint(layout_, model_), {}, folder.Root()).IsEmpty());
    EXPECT_TRUE(GetFileList(folder.Root()).empty());
}

}  // namespace
}  // namespace sorvan
