#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "common/controls/tab_strip.h"
#include "common/records/runner_line.h"
#include "sorvan/download/check_results.h"
#include "sorvan/state/groupe.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/usernotes/check_form.h"
#include "sorvan/usernotes/check_rows.h"
#include "tests/support/card_lines.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kFeature = "2025112305050611";

class CheckWindowTest : public testing::Test, public RunningProgram {
protected:
    CheckWindowTest() {
        UseSampleStore();
        Start();
        const DataStore& store = Shared().Store;
        const Lines race = store.GetRaceData(kFeature);
        Lines list;
        for (int runner = 1; runner <= 3; ++runner) {
            horses_.emplace_back(RunnerLine(race.at(runner)).UmaKey());
            const NewCheckHorse horse{runner == 3 ? 2 : 1, horses_.back(), RunnerLine(race.at(runner)).Bamei()};
            EXPECT_EQ(AddCheckLine(list, CheckLine(MakeCheckHorseLine(store, horse))), AddResult::Added);
        }
        SaveLines(store.Paths().CheckList(), list);
        const Text result = kFeature + horses_[0] + "01" + Text(66, ' ');
        SaveLines(*store.Paths().CheckResults(kFeature), {result});
    }

    TCheckForm& Open() {
        Command("MI_Chumoku");
        return static_cast<TCheckForm&>(Window(SubWindowKind::Check));
    }
    std::optional<int> GroupeOf(TextView uma_key) {
        return FindCheckGroupe(ReadLines(Shared().Store.Paths().CheckList()).front(), uma_key);
    }

    std::vector<Text> horses_;
};

// A run's day pads its month and day to two places, so that the days of a list stand in line.
TEST(CheckResultRows, ShowTheDayOfARunPadded) {
    const struct {
        const char* RaceKey;
        const char* Day;
    } cases[] = {{"2025112305050611", "2025/11/23"}, {"2025060105050611", "2025/ 6/ 1"}};
    for (const auto& c : cases) {
        const Text race_key = Text::FromUtf8(c.RaceKey);
        const Text runner = card_lines::Runner(race_key, "2021100001"_t);
        const std::vector<Lines> rows =
            MakeResultRows({MakeCheckResultLine({card_lines::Race(race_key), runner}, 1)}, "", 1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], Text::FromUtf8(c.Day)) << c.RaceKey;
    }
}

// The result files are read year after year and each written in the order of the downloads: the runs show newest
// first whatever their order there.
TEST(CheckResultRows, ListTheRunsNewestFirst) {
    Lines results;
    for (const char* race_key : {"2025060105050611", "2025112305050611", "2024122806050811"}) {
        const Text key = Text::FromUtf8(race_key);
        results.push_back(MakeCheckResultLine({card_lines::Race(key), card_lines::Runner(key, "2021100001"_t)}, 1));
    }
    Lines days;
    for (const Lines& row : MakeResultRows(results, "2021100001", 1)) days.push_back(row[0]);
    EXPECT_EQ(days, (Lines{"2025/11/23", "2025/ 6/ 1", "2024/12/28"}));
}

// A recorded run without a place is marked by what happened to the horse, as the results show it.
TEST(CheckResultRows, MarkARunWithoutAPlaceByItsAbnormality) {
    const struct {
        const char* Code;
        const char* Place;
        Text Mark;
    } cases[] = {
        {"0", "03", " 3"},     {"1", "00", "取消"_t}, {"2", "00", "除外"_t}, {"3", "00", "除外"_t},
        {"4", "00", "中止"_t}, {"5", "00", "失格"_t}, {"7", "06", " 6"},
    };
    const Text race = card_lines::Race(kFeature);
    for (const auto& c : cases) {
        const Text runner = card_lines::Runner(
            kFeature, "2021100001"_t,
            {{RunnerLine::kIjyouCode, Text::FromUtf8(c.Code)}, {RunnerLine::kKakuteiJyuni, Text::FromUtf8(c.Place)}});
        const std::vector<Lines> rows = MakeResultRows({MakeCheckResultLine({race, runner}, 1)}, "", 1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][6], c.Mark) << c.Code;
    }
}

// A watched horse's line as the download keeps it: the latest race, its place, ninki and how far it has got, and the
// special races that the horse is registered for.
Text WatchedLine(int groupe, TextView status, TextView ijyou, TextView kakutei, TextView registrations = {}) {
    return Format("{:02}", groupe) + "2021100001" + Text(18, ' ') + Text(123, ' ') + "2025112305050611" + Text(6, ' ') +
           "112400" + "02" + ijyou + kakutei + kakutei + Text(8, ' ') + "570" + status + registrations;
}

// The place and the ninki of the latest race are shown once it is run, the place by what happened where there is none;
// the coming races follow, each by its day and short name.
TEST(CheckRows, ShowTheLatestRaceOnceRunAndTheComingOnes) {
    const struct {
        TextView Status;
        TextView Ijyou;
        TextView Kakutei;
        Text Place;
        Text Ninki;
    } cases[] = {{"3", "0", "03", " 3", " 2"}, {"3", "4", "00", "中止"_t, " 2"}, {"2", "1", "00", "", ""}};
    for (const auto& c : cases) {
        const Lines list{"", WatchedLine(1, c.Status, c.Ijyou, c.Kakutei), WatchedLine(2, "3", "0", "01")};
        const std::vector<CheckRow> rows = MakeCheckRows(list, 1);
        ASSERT_EQ(rows.size(), 1U) << c.Status << c.Ijyou;
        EXPECT_EQ(rows[0].Cells[kCheckChakujun], c.Place) << c.Status << c.Ijyou;
        EXPECT_EQ(rows[0].Cells[kCheckNinki], c.Ninki) << c.Status << c.Ijyou;
    }
    const Text coming = "2025122106050811"_t + "朝日杯"_t + "2025122806050811"_t + "有馬記"_t;
    const std::vector<CheckRow> rows = MakeCheckRows({"", WatchedLine(1, "3", "0", "03", coming)}, 1);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].Cells[kCheckNext], "12/21 朝日杯 12/28 有馬記"_t);
    EXPECT_EQ(rows[0].UmaKey, "2021100001");
}

TEST_F(CheckWindowTest, ListsAGroupsHorsesAndTheirRecordedRuns) {
    TCheckForm& window = Open();
    auto& list = FindIn<StringGrid>(window, "SG_Check");
    EXPECT_EQ(list.RowCount(), 3);
    auto& runs = FindIn<StringGrid>(window, "SG_Result");
    EXPECT_EQ(runs.Cell(0, 1), "2025/11/23");
    EXPECT_EQ(runs.Cell(1, 1), "東京11R"_t);
    for (int col = 0; col < runs.ColCount(); ++col) {
        // Drawn 3 pixels into the cell, and a pixel short of its rule.
        EXPECT_LE(3 + runs.CellFont().Width(runs.Cell(col, 1)), runs.ColWidth(col) - 1) << col;
    }
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_GroupeResult").Cell(0, 1), "2025/11/23");
    ClickCell(FindIn<TabStrip>(window, "SG_CheckTab"), {1, 0});
    EXPECT_TRUE(FindIn<StringGrid>(window, "SG_GroupeResult").isVisible() && !runs.isVisible());
    // A double click on a horse opens it, but not one on its mark.
    DoubleClickCell(list, {kCheckMark, 1});
    EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Uma), nullptr);
    DoubleClickCell(list, {kCheckMark + 1, 1});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), horses_[0]) << "the horse of the row clicked";
    Main().CloseWindows(SubWindowKind::Uma);
    list.setFocus();
    list.SetCurrent({kCheckMark, 1});
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), horses_[1]) << "Enter opens the chosen row's horse";
    EXPECT_EQ(list.Cell(kCheckMark, 2), "") << "and marks nothing";
    window.activateWindow();
    ChooseItem(window, "BX_Groupe", 1);
    EXPECT_EQ(list.RowCount(), 2) << "one horse, and the empty row";
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_GroupeResult").Cell(0, 1), "");
    ChooseItem(window, "BX_Groupe", 2);
    EXPECT_EQ(list.Cell(1, 1), "注目馬はいません"_t);
    ClickCell(list, {0, 1});
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(Messages.TakeMessages().size(), 1U) << "the text is no horse to mark";
}

// The groups are made when the program starts: one gone since is said, and no window opens on groups it doesn't have.
TEST_F(CheckWindowTest, WithoutItsGroupsTheWindowDoesNotOpen) {
    ASSERT_TRUE(RemoveFile(GroupeFile(State().Roots)));
    Command("MI_Chumoku");
    EXPECT_THAT(Messages.TakeMessages(),
                testing::ElementsAre("注目馬グループデータがありません。\nQuilletを再起動して下さい。"_t));
    EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Check), nullptr);
}

// Enlarged fonts take wider columns, which are measured by the font that the lists show.
TEST_F(CheckWindowTest, TheListsTextsFitTheirColumnsAtEnlargedSizes) {
    const int points = FindIn<StringGrid>(Open(), "SG_Check").CellFont().Spec().Points;
    RestartEnlarged();
    TCheckForm& window = Open();
    for (const char* name : {"SG_Check", "SG_Result", "SG_GroupeResult"}) {
        const auto& grid = FindIn<StringGrid>(window, name);
        EXPECT_EQ(grid.CellFont().Spec().Points, points + 2) << name;
        EXPECT_THAT(CellsTooNarrow(grid, grid.RowCount()), testing::IsEmpty()) << name;
    }
}

TEST_F(CheckWindowTest, TheListsColumnWidthsOutliveTheProgram) {
    State().Settings.GridWidth = true;
    for (const char* name : {"SG_Check", "SG_Result"}) {
        auto& grid = FindIn<StringGrid>(Open(), name);
        const int width = grid.ColWidth(1);
        const QPoint edge = grid.CellRect(1, 0).topRight() + QPoint(1, 5);
        DragInGrid(grid, edge, edge + QPoint(40, 0));
        ASSERT_EQ(grid.ColWidth(1), width + 40) << name;
        Main().CloseWindows(SubWindowKind::Check);
        Close();
        Start();
        EXPECT_EQ(FindIn<StringGrid>(Open(), name).ColWidth(1), width + 40) << name;
        Main().CloseWindows(SubWindowKind::Check);
    }
}

// The widths that a reset gives are those that the list opens with, rather than another list's, and they last.
TEST_F(CheckWindowTest, AResetGivesTheListTheWidthsThatItOpensWith) {
    State().Settings.GridWidth = true;
    const auto widths = [](const StringGrid& grid) {
        std::vector<int> widths;  // but for the last column's, which fills the list
        for (int col = 0; col + 1 < grid.ColCount(); ++col) widths.push_back(grid.ColWidth(col));
        return widths;
    };
    auto& grid = FindIn<StringGrid>(Open(), "SG_Check");
    const std::vector<int> opened = widths(grid);
    const QPoint edge = grid.CellRect(1, 0).topRight() + QPoint(1, 5);
    DragInGrid(grid, edge, edge + QPoint(40, 0));
    Messages.WillAnswer(Answer::Yes);
    ClickCell(grid, {3, 0}, Qt::RightButton);
    ASSERT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_EQ(widths(grid), opened);
    Main().CloseWindows(SubWindowKind::Check);
    EXPECT_EQ(widths(FindIn<StringGrid>(Open(), "SG_Check")), opened) << "opened again";
}

TEST_F(CheckWindowTest, MovesAndDeletesTheMarkedHorses) {
    TCheckForm& window = Open();
    auto& list = FindIn<StringGrid>(window, "SG_Check");
    ClickButton(window, "GB_Move");
    EXPECT_EQ(Messages.TakeMessages().size(), 1U) << "nothing is marked";
    ClickCell(list, {0, 1});
    ClickCell(list, {0, 2});
    ClickButton(window, "GB_Move");
    auto& menu = FindIn<QMenu>(window, "PM_Check");
    ASSERT_TRUE(menu.isVisible());
    QAction& third = FindIn<QAction>(menu, "MI_Check03");
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&third).center());
    EXPECT_EQ(GroupeOf(horses_[0]), 3);
    EXPECT_EQ(GroupeOf(horses_[1]), 3);
    EXPECT_EQ(list.RowCount(), 2) << "the group is empty now";

    ChooseItem(window, "BX_Groupe", 1);
    ClickCell(list, {0, 1});
    Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(GroupeOf(horses_[2]), std::nullopt);
    EXPECT_TRUE(IsCheckListSound(ReadLines(Shared().Store.Paths().CheckList())));

    SaveLines(Shared().Store.Paths().CheckList(), {horses_[0] + "_03*" + horses_[1] + "_03*"});
    ChooseItem(window, "BX_Groupe", 2);
    EXPECT_EQ(Messages.TakeMessages().back().Left(20), "データ内容が、正しく"_t) << "the file is left alone";
}

TEST_F(CheckWindowTest, ADeletionThatCantBeSavedLeavesTheListAndTheMarks) {
    TCheckForm& window = Open();
    auto& list = FindIn<StringGrid>(window, "SG_Check");
    const Path file = Shared().Store.Paths().CheckList();
    const Lines stored = ReadLines(file);
    ClickCell(list, {0, 1});
    {
        const FileWatch full([&](FileAccess access, const Path& path) {
            if (access == FileAccess::Write && path == file) throw FileError(path, "disk full");
        });
        Messages.WillAnswer(Answer::Yes);
        ClickButton(window, "GB_Delete");
    }
    EXPECT_TRUE(Messages.TakeMessages().back().EndsWith("disk full"));
    EXPECT_EQ(ReadLines(file), stored);
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(0, 1), "○"_t) << "marked still, to try again";
    Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(GroupeOf(horses_[0]), std::nullopt);
}

// A list damaged since it was shown is left as it is by a deletion, and said to be so, with its file named.
TEST_F(CheckWindowTest, ADeletionFromAListDamagedSinceLeavesTheFileAndSaysSo) {
    TCheckForm& window = Open();
    ClickCell(FindIn<StringGrid>(window, "SG_Check"), {0, 1});
    const Path file = Shared().Store.Paths().CheckList();
    const Lines damaged{horses_[0] + "_03*" + horses_[1] + "_03*"};
    SaveLines(file, damaged);
    Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(ReadLines(file), damaged);
    const Lines messages = Messages.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), Format("データ内容が、正しくありません。\n\n{}", ToText(file)));
}

// A horse watched from the race card while the window shows the list it read stays watched through a deletion here.
TEST_F(CheckWindowTest, ADeletionKeepsAHorseWatchedElsewhereSinceTheListWasShown) {
    TCheckForm& window = Open();
    ClickCell(FindIn<StringGrid>(window, "SG_Check"), {0, 1});
    const DataStore& store = Shared().Store;
    const Lines race = store.GetRaceData(kFeature);
    const RunnerLine runner(race.at(4));
    const Text watched(runner.UmaKey());
    Lines file = ReadLines(store.Paths().CheckList());
    ASSERT_EQ(AddCheckLine(file, CheckLine(MakeCheckHorseLine(store, {1, watched, runner.Bamei()}))), AddResult::Added);
    SaveLines(store.Paths().CheckList(), file);
    Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(GroupeOf(horses_[0]), std::nullopt);
    EXPECT_EQ(GroupeOf(watched), 1);
    EXPECT_EQ(GroupeOf(horses_[1]), 1);
    EXPECT_TRUE(IsCheckListSound(ReadLines(store.Paths().CheckList())));
}

// The list is filled again when the window is shown again, as after a group's settings: the horses that the user had
// marked stay marked, and the one chosen stays chosen. A move that is done leaves none marked.
TEST_F(CheckWindowTest, TheMarkedAndTheChosenHorsesStayWhenTheListIsFilledAgain) {
    TCheckForm& window = Open();
    auto& list = FindIn<StringGrid>(window, "SG_Check");
    auto& runs = FindIn<StringGrid>(window, "SG_Result");
    ClickCell(list, {0, 1});
    ClickCell(list, {1, 2});
    ASSERT_EQ(runs.Cell(0, 1), "") << "the second horse has no recorded run";
    InDialog([&] { ClickButton(window, "GB_Groupe"); },
             [](QWidget& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); });
    window.ReloadIfStale();  // as the window is activated again
    EXPECT_EQ(list.Cell(0, 1), "○"_t);
    EXPECT_EQ(list.Cell(0, 2), "");
    EXPECT_EQ(list.Row(), 2);
    EXPECT_EQ(runs.Cell(0, 1), "") << "the runs are the chosen horse's";

    ClickButton(window, "GB_Move");
    auto& menu = FindIn<QMenu>(window, "PM_Check");
    ASSERT_TRUE(menu.isVisible());
    QAction& first = FindIn<QAction>(menu, "MI_Check01");
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&first).center());
    EXPECT_EQ(GroupeOf(horses_[0]), 1);
    EXPECT_EQ(list.Cell(0, 1), "") << "moved into the group that it was in";
    EXPECT_EQ(list.Row(), 2);
}

// A deletion that leaves fewer horses than fill the list shows them all, with the chosen one still chosen, though the
// list had been scrolled down to it.
TEST_F(CheckWindowTest, AShorterListAfterADeletionKeepsTheChosenHorseAndShowsAllTheOthers) {
    const DataStore& store = Shared().Store;
    const Lines race = store.GetRaceData(kFeature);
    Lines watched;
    for (std::size_t runner = 1; runner < race.size(); ++runner) {
        const RunnerLine line(race[runner]);
        EXPECT_EQ(AddCheckLine(watched, CheckLine(MakeCheckHorseLine(store, {1, line.UmaKey(), line.Bamei()}))),
                  AddResult::Added);
    }
    SaveLines(store.Paths().CheckList(), watched);
    TCheckForm& window = Open();
    window.resize(960, 400);
    auto& list = FindIn<StringGrid>(window, "SG_Check");
    const int last = list.RowCount() - 1;
    ASSERT_GT(last, list.VisibleRowCount() + 4) << "the list scrolls";
    for (int row = 1; row < last - 3; ++row) {
        list.SetRow(row);  // into view
        ClickCell(list, {0, row});
    }
    list.ScrollRows(last);
    ClickCell(list, {1, last});
    const Text chosen = list.Cell(1, last);
    Messages.WillAnswer(Answer::Yes);
    ClickButton(window, "GB_Delete");
    ASSERT_EQ(list.RowCount(), 5);
    EXPECT_EQ(list.Cell(1, list.Row()), chosen);
    EXPECT_EQ(list.TopRow(), 1) << "the horses before it are in view";
}

// The group's settings change only when the dialog is left by OK: a blank name keeps the one it had, and what becomes
// of its horses after their next race is what the boxes say.
TEST_F(CheckWindowTest, TheGroupesDialogChangesItsSettingsOnlyOnOk) {
    TCheckForm& window = Open();
    ChooseItem(window, "BX_Groupe", 2);
    const GroupeRecord before = State().Groupe[2];
    ASSERT_TRUE(before.MoveAfterRace);
    const auto edit = [&](const QString& name, bool accept) {
        InDialog([&] { ClickButton(window, "GB_Groupe"); },
                 [&](QWidget& dialog) {
                     FindIn<QLineEdit>(dialog, "E_GroupeName").setText(name);
                     for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(!box->isChecked());
                     dialog.findChild<QComboBox*>()->setCurrentIndex(0);
                     QMetaObject::invokeMethod(&dialog, accept ? "accept" : "reject");
                 });
    };
    edit(QString::fromUtf8("本命"), false);
    EXPECT_EQ(State().Groupe[2], before);
    EXPECT_FALSE(State().GroupeChanged);

    edit(QString::fromUtf8(" 本命 "), true);
    const GroupeRecord& after = State().Groupe[2];
    EXPECT_EQ(after.Name, "本命"_t);
    EXPECT_EQ(after.RecordResults, !before.RecordResults);
    EXPECT_EQ(after.RemoveAfterRace, !before.RemoveAfterRace);
    EXPECT_FALSE(after.MoveAfterRace);
    EXPECT_EQ(after.MoveTarget, 1);
    EXPECT_EQ(after.GroupeColor, before.GroupeColor);
    EXPECT_TRUE(State().GroupeChanged);
    auto& groupes = FindIn<QComboBox>(window, "BX_Groupe");
    EXPECT_EQ(groupes.currentIndex(), 2);
    EXPECT_EQ(groupes.currentText(), QString::fromUtf8("本命"));

    edit({}, true);
    EXPECT_EQ(State().Groupe[2].Name, "本命"_t);
    EXPECT_EQ(State().Groupe[2].MoveAfterRace, true);
}

// A group's target that is no group, as read from a damaged file, is offered as the nearest group, and saved so.
TEST_F(CheckWindowTest, TheGroupesDialogOffersTheNearestGroupForATargetThatIsNone) {
    TCheckForm& window = Open();
    for (const auto& [stored, offered] : {std::pair{0, 1}, std::pair{11, 10}}) {
        State().Groupe[0].MoveTarget = stored;
        InDialog([&] { ClickButton(window, "GB_Groupe"); },
                 [](QWidget& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); });
        EXPECT_EQ(State().Groupe[0].MoveTarget, offered) << stored;
    }
}

// The settings offer "all groups" before the ten; the window lists only the ten.
struct FirstGroupeCase {
    int CheckGroupe;
    int ShownGroupe;
};

class CheckWindowFirstGroupe : public CheckWindowTest, public testing::WithParamInterface<FirstGroupeCase> {};

TEST_P(CheckWindowFirstGroupe, OpensOnTheGroupeChosenInTheSettings) {
    State().Settings.CheckGroupe = GetParam().CheckGroupe;
    TCheckForm& window = Open();
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Groupe").currentIndex() + 1, GetParam().ShownGroupe);
    const int horses = GetParam().ShownGroupe == 1 ? 2 : GetParam().ShownGroupe == 2 ? 1 : 0;
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_Check").RowCount(), std::max(horses, 1) + 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, CheckWindowFirstGroupe,
                         testing::Values(FirstGroupeCase{0, 1}, FirstGroupeCase{1, 1}, FirstGroupeCase{2, 2},
                                         FirstGroupeCase{3, 3}, FirstGroupeCase{10, 10}));

}  // namespace
}  // namespace sorvan
