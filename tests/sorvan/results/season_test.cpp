// The ways into and out of the result displays, over the sample season.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QTest>

#include "common/controls/tab_strip.h"
#include "common/records/runner_line.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/results/data/change_list.h"
#include "sorvan/results/data/day_results.h"
#include "sorvan/windows/busy.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

std::vector<Lines> CellsOf(const StringGrid& grid) {
    std::vector<Lines> rows;
    for (int row = 0; row < grid.RowCount(); ++row) rows.push_back(grid.RowCells(row));
    return rows;
}

class ResultsOfSeason : public testing::Test, public RunningProgram {
protected:
    ResultsOfSeason() {
        UseSampleStore();
        Start();
    }
};

TEST_F(ResultsOfSeason, ARaceOpensFromTheScheduleAndTheHistoryAndItsCardShowsTheSame) {
    const Text key = "2025112305050611";
    ClickRace(key, Qt::ShiftModifier);
    Window(SubWindowKind::Seiseki).close();
    Command("MI_History1");
    ToolWindow& window = Window(SubWindowKind::Seiseki);
    ASSERT_EQ(window.ShownKey(), key);

    ClickButton(window, "SB_Denma");
    ASSERT_EQ(State().DenmaRaceKey, key);
    ClickCell(Find<TabStrip>("SG_DenmaTab"), {static_cast<int>(CardTab::Seiseki), 0});
    const auto& tab = Find<StringGrid>("SG_Seiseki");
    EXPECT_TRUE(tab.isVisible());
    EXPECT_EQ(tab.RowCount(), 19);
    EXPECT_EQ(CellsOf(tab), CellsOf(FindIn<StringGrid>(window, "SG_Seiseki")));
    EXPECT_EQ(Find("I_Haitou").grab().toImage(), FindIn<QWidget>(window, "I_Haitou").grab().toImage());
    EXPECT_THAT(Messages.Messages(), ElementsAre());
}

TEST_F(ResultsOfSeason, APastRunOnTheCardOpensItsResult) {
    ClickRace("2025112905050711");
    auto& runs = Find<StringGrid>("SG_Denma");
    QTest::mouseClick(runs.viewport(), Qt::LeftButton, {},
                      runs.CellRect(runs.ColCount() - 2, 2).topLeft() + QPoint(40, 80));
    EXPECT_LT(Window(SubWindowKind::Seiseki).ShownKey(), kSampleToday);
}

TEST_F(ResultsOfSeason, AMeetingDayListsItsRacesAndOpensThoseThatWereRun) {
    ClickDay("20251123");
    auto& days = Find<StringGrid>("SG_Nittei");
    DoubleClickCell(days, {0, days.Row()});
    ToolWindow& window = Window(SubWindowKind::SeisekiList);
    auto& list = FindIn<StringGrid>(window, "SG_SeisekiList");
    ASSERT_EQ(list.Cell(day_column::kTime, 13), "中止");
    const QPoint edge = list.CellRect(day_column::kName, 0).topRight() + QPoint(1, 5);
    DragInGrid(list, edge, edge + QPoint(90, 0));
    window.resize(window.width(), window.height() + 14);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.VisibleColCount(), day_column::kCount);
    MoveOverCell(list, {day_column::kTime, 1 + list.VisibleRowCount()});
    EXPECT_EQ(list.TopRow(), 1) << "hovering over the row that is cut off";

    ClickCell(list, {day_column::kTime, 13});
    EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Seiseki), nullptr);
    ClickCell(list, {day_column::kTime, 7});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), "2025112305050602");

    ClickDay(kSampleToday);
    DoubleClickCell(days, {0, days.Row()});
    ChooseItem(window, "BX_Kaisai", 1);
    EXPECT_TRUE(list.Cell(day_column::kName, 1).StartsWith("京都"_t));
    RemoveFile(*Shared().Store.Paths().RaceDay("2025112905"));
    ChooseItem(window, "BX_Kaisai", 0);
    EXPECT_THAT(Messages.Messages(), ElementsAre("データがありません。"_t));
    EXPECT_TRUE(list.Cell(day_column::kName, 1).StartsWith("京都"_t));
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Kaisai").currentIndex(), 1) << "the box names the meeting listed";
}

// A finisher's row opens the jockey's data from the jockey's column, and the horse from any other.
TEST_F(ResultsOfSeason, AFinishersRowOpensItsJockeyOrItsHorse) {
    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112305    "});
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::SeisekiList), "SG_SeisekiList");
    Text winner;
    Text jockey;
    for (const Text& line : Shared().Store.GetRaceData("2025112305050601")) {
        const RunnerLine runner(line);
        if (runner.Kind() != "SE" || runner.KakuteiJyuni() != 1) continue;
        winner = runner.UmaKey();
        jockey = Text(runner.KisyuCode());
    }
    ASSERT_FALSE(winner.IsEmpty());
    ClickCell(list, {day_column::kJockey, 2});
    EXPECT_EQ(Window(SubWindowKind::CKData).ShownKey(), "KS"_t + jockey);
    EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Uma).empty());
    ClickCell(list, {day_column::kTime, 2});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), winner);
}

TEST_F(ResultsOfSeason, EnterOpensWhatAClickOnTheChosenCellOpens) {
    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112305    "});
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::SeisekiList), "SG_SeisekiList");
    PressEnterBelow(list, {day_column::kTime, 6}, SubWindowKind::Seiseki);
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), "2025112305050602");
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Uma).size(), 1U) << "a finisher's horse";
}

TEST_F(ResultsOfSeason, ADayWhoseResultsAreGoneLeavesNothingOfTheDayShownBefore) {
    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112305    "});
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::SeisekiList), "SG_SeisekiList");
    ASSERT_TRUE(list.Cell(day_column::kName, 1).StartsWith("東京"_t));
    RemoveFile(*Shared().Store.Paths().RaceDay("2025112905"));
    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112905    2025112908    "});
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("データがありません。"_t));
    EXPECT_EQ(list.Cell(day_column::kName, 1), "");
    EXPECT_FALSE(list.isVisible());

    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112305    "});
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.Cell(day_column::kName, 1).StartsWith("東京"_t));
}

// The other meeting of a day whose first can't be listed is listed when it is chosen, and stays when the first is
// chosen again.
TEST_F(ResultsOfSeason, TheOtherMeetingOfADayWhoseFirstIsGoneIsListedWhenChosen) {
    RemoveFile(*Shared().Store.Paths().RaceDay("2025112905"));
    Main().OpenWindow({SubWindowKind::SeisekiList, "2025112905    2025112908    "});
    ToolWindow& window = Window(SubWindowKind::SeisekiList);
    auto& list = FindIn<StringGrid>(window, "SG_SeisekiList");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("データがありません。"_t));
    ASSERT_FALSE(list.isVisible());
    ChooseItem(window, "BX_Kaisai", 1);
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.Cell(day_column::kName, 1).StartsWith("京都"_t));
    ChooseItem(window, "BX_Kaisai", 0);
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("データがありません。"_t));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Kaisai").currentIndex(), 1);
    ClickCell(list, {day_column::kTime, 1});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey().Left(10), "2025112908");
}

TEST_F(ResultsOfSeason, ChangesAreFilteredSortedAndOpenTheRaceCard) {
    State().Settings.AutoDownload = false;
    const StorePaths& paths = Shared().Store.Paths();
    for (const Text& name : GetFileList(paths.SokuhouFolder())) RemoveFile(paths.SokuhouFolder() / ToPath(name));
    Command("MI_Henkou");
    EXPECT_TRUE(FindIn<QWidget>(Window(SubWindowKind::Henkou), "P_Back").isVisible());
    Main().CloseWindows(SubWindowKind::Henkou);

    SaveLines(*paths.Sokuhou("20251129", "TC"),
              {"TC12025112920251129050507121129090016201610", "TC12025112920251129050507111129100015401530"});
    SaveLines(*paths.Sokuhou("20251130", "WE"), {"WE12025113020251130050508113008002300200"});
    Command("MI_Henkou");
    ToolWindow& window = Window(SubWindowKind::Henkou);
    auto& list = FindIn<StringGrid>(window, "SG_Henkou");
    auto& tabs = FindIn<TabStrip>(window, "SG_HenkouTab");
    const auto changes = [&] {
        Text firsts;
        for (int row = 1; row < list.RowCount(); ++row) firsts += list.Cell(change_column::kChange, row).Left(2);
        return firsts;
    };
    EXPECT_EQ(changes(), "1516曇");
    ClickCell(list, {change_column::kAnnounced, 0});
    EXPECT_EQ(changes(), "1615曇");
    ClickCell(list, {change_column::kAnnounced, 0});
    EXPECT_EQ(changes(), "曇1516");
    ClickCell(list, {change_column::kChange, 1});
    EXPECT_EQ(State().DenmaRaceKey, "");

    ClickCell(tabs, {static_cast<int>(HenkouKind::Time), 0});
    EXPECT_EQ(changes(), "1516");
    ClickCell(list, {change_column::kChange, 2});
    EXPECT_EQ(State().DenmaRaceKey, "2025112905050712");
    list.setFocus();
    list.SetCurrent({change_column::kChange, 2});
    QTest::keyClick(&list, Qt::Key_Up);
    {
        const BusyScope busy(State());
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(State().DenmaRaceKey, "2025112905050712");
    }
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(State().DenmaRaceKey, "2025112905050711") << "Enter opens the chosen row's race";

    ChooseItem(window, "BX_Henkou", 1);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    ClickCell(tabs, {static_cast<int>(HenkouKind::Time), 0});
    EXPECT_EQ(changes(), "曇");
}

}  // namespace
}  // namespace sorvan
