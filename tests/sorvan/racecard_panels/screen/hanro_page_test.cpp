#include <gmock/gmock.h>

#include <QCheckBox>

#include "common/controls/tab_strip.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard_panels/hanro_grid.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace hanro_column;

constexpr TextView kCardRace = "2025113005050811";

class CardPanels : public testing::Test, public RunningProgram {
protected:
    CardPanels() {
        UseSampleStore();
        Start();
        Main().resize(1016, 624);
        ClickRace(kCardRace);
    }
    void OpenTab(CardTab tab) { ClickCell(Find<TabStrip>("SG_DenmaTab"), {static_cast<int>(tab), 0}); }
};

Lines Column(const StringGrid& grid, int col) {
    Lines texts;
    for (int row = 1; row < grid.RowCount(); ++row) texts.push_back(grid.Cell(col, row));
    return texts;
}

TEST_F(CardPanels, TheTrainingTabListsARunnersGallopsAndRacesAndOpensTheRaces) {
    OpenTab(CardTab::Hanro);
    auto& grid = Find<HanroGrid>("SG_Hanro");
    ASSERT_TRUE(grid.isVisible());
    Choose("BX_HanroKikan", 0);
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 3});
    const Lines dates = Column(grid, kDate);
    ASSERT_GT(dates.size(), 3U);
    EXPECT_TRUE(std::ranges::is_sorted(dates, std::greater<>()));
    EXPECT_TRUE(std::ranges::any_of(Column(grid, kRace), [](const Text& cell) { return !cell.IsEmpty(); }));

    // Since the last run, fewer rows; the last run itself is the oldest.
    Choose("BX_HanroKikan", 9);
    EXPECT_LT(grid.RowCount() - 1, static_cast<int>(dates.size()));
    EXPECT_TRUE(IsHanroRaceRow(grid.RowCells(grid.RowCount() - 1)));

    ClickCell(grid, {kDate, 0});
    EXPECT_TRUE(std::ranges::is_sorted(Column(grid, kDate)));
    ClickCell(grid, {kDate, 0});
    EXPECT_TRUE(std::ranges::is_sorted(Column(grid, kDate), std::greater<>()));

    const int row = grid.RowCount() - 1;
    const Text race_key = grid.Cell(kRace, row).Left(16);
    ClickCell(grid, {kRace, row});
    ToolWindow& result = Window(SubWindowKind::Seiseki);
    EXPECT_EQ(result.ShownKey(), race_key);
    result.close();
    ClickCell(grid, {k800, 1});
    EXPECT_THROW(Window(SubWindowKind::Seiseki), std::exception) << "a gallop opens nothing";
}

TEST_F(CardPanels, TheWeeklyFastestModeSortsByDateAndGreysTheRest) {
    OpenTab(CardTab::Hanro);
    Choose("BX_HanroKikan", 0);
    auto& grid = Find<HanroGrid>("SG_Hanro");
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 3});
    ClickCell(grid, {k600, 0});
    Find<QCheckBox>("BB_HanroSaisoku").click();
    EXPECT_TRUE(std::ranges::is_sorted(Column(grid, kDate), std::greater<>()));
    const Lines centers = Column(grid, kCenter);
    EXPECT_TRUE(std::ranges::any_of(centers, [](const Text& cell) { return cell.StartsWith("1"); }));
    // The choice holds for the next runner.
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 4});
    EXPECT_TRUE(grid.Saisoku());
    Find<QCheckBox>("BB_HanroSaisoku").click();
    const Lines cleared = Column(grid, kCenter);
    EXPECT_TRUE(std::ranges::none_of(cleared, [](const Text& cell) { return cell.StartsWith("1"); }));
}

TEST_F(CardPanels, TheConditionTabCountsEveryRunnerAndOpensItsHorse) {
    OpenTab(CardTab::Jouken);
    auto& grid = Find<StringGrid>("SG_Jouken");
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(grid.Cell(4, 1), "全成績"_t);
    EXPECT_EQ(grid.ColWidth(18), 0);
    Choose("BX_Jouken", 4);
    EXPECT_GT(grid.ColWidth(18), 0);
    EXPECT_TRUE(grid.Cell(4, 1).EndsWith("m"));
    ClickCell(grid, {2, 5});
    if (Main().CanOpen(SubWindowKind::Uma)) {
        EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), grid.Cell(0, 5).Field(3, 10));
    }
}

TEST_F(CardPanels, ARaceWithoutEarlierRunningsRefusesTheirTab) {
    OpenTab(CardTab::KakoKekka);
    EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("過去成績データは、ありません。"_t));
    EXPECT_EQ(Find<TabStrip>("SG_DenmaTab").CurrentTab(), 0);
    EXPECT_FALSE(State().IsBusy());
    EXPECT_FALSE(Find("P_Seiseki").isVisible() || Find("SG_KakoKekka").isVisible());
}

}  // namespace
}  // namespace sorvan
