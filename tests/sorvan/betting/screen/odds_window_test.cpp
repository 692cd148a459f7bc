#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "common/records/race_line.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/betting/logic/odds_comparison.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "tests/sorvan/betting/screen/open_betting_race.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;

constexpr TextView kRace = kOpenBettingRace;

// The race card's odds tab of a race whose betting is open, with the comparison window on.
class OddsWindow : public testing::Test, public OpenBettingRace {
protected:
    ToolWindow& Comparison() { return Window(SubWindowKind::Odds); }
    StringGrid& Grid(const QString& name) { return FindIn<StringGrid>(Comparison(), name); }
    int UnitsSpent() {
        int units = 0;
        for (int row = 1; row < Grid("SG_Haibun").RowCount(); ++row) units += Grid("SG_Haibun").Cell(4, row).ToInt();
        return units;
    }
    void TypeFund(const char* fund) {
        auto& edit = FindIn<NumericEdit>(Comparison(), "SE_Sikin");
        edit.selectAll();
        QTest::keyClicks(&edit, fund);
    }
};

TEST_F(OddsWindow, AQuinellaCellIsComparedAndItsTwoOrdersShareTheFund) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    StringGrid& hikaku = Grid("SG_Hikaku");
    ASSERT_EQ(hikaku.RowCount(), 2);
    EXPECT_EQ(hikaku.Cell(0, 0), "馬連"_t);
    EXPECT_EQ(hikaku.Cell(0, 1).View().From(31).Left(5), " 3- 5");
    StringGrid& haibun = Grid("SG_Haibun");
    ASSERT_EQ(haibun.RowCount(), 3);
    EXPECT_EQ(haibun.Cell(0, 0), "馬単"_t);
    EXPECT_EQ(haibun.Cell(0, 1).View().Field(2, 8), " 3- 5   ");
    EXPECT_EQ(UnitsSpent(), 10);
    EXPECT_TRUE(FindIn<QWidget>(Comparison(), "GB_Yoyaku").isEnabled());

    // Another cell follows on the same window.
    ClickCell(Find<StringGrid>("SG_Odds"), {7, 2});
    EXPECT_EQ(hikaku.Cell(0, 1).View().From(31).Left(5), " 2- 7");
    EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Odds).size(), 1U);
}

TEST_F(OddsWindow, ANewFundTypedOrSteppedIsSplitAnewAndOneBelowTenChangesNothing) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    TypeFund("20");
    EXPECT_EQ(UnitsSpent(), 20);
    EXPECT_EQ(Grid("SG_Haibun").Cell(2, 1).View().Trim().ToInt() + Grid("SG_Haibun").Cell(2, 2).View().Trim().ToInt(),
              2000);
    TypeFund("5");
    EXPECT_EQ(UnitsSpent(), 20);
    // The arrows step from what the edit holds, within the range, and split the fund when they are let go.
    QTest::mouseClick(&FindIn<QWidget>(Comparison(), "UD_Sikin"), Qt::LeftButton, {}, {5, 2});
    EXPECT_EQ(UnitsSpent(), 11);
}

TEST_F(OddsWindow, TheFundRunsFromTenToTheMostUnitsABetIsGiven) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    const auto& fund = FindIn<UpDown>(Comparison(), "UD_Sikin");
    EXPECT_EQ(fund.Min(), 10);
    EXPECT_EQ(fund.Max(), 32767);
}

TEST_F(OddsWindow, ReservesOnlyTheRowsLeftSelected) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    StringGrid& haibun = Grid("SG_Haibun");
    const int second_units = haibun.Cell(4, 2).ToInt();
    ClickCell(haibun, {1, 1});
    EXPECT_TRUE(haibun.Cell(0, 1).StartsWith("0"));
    ClickButton(Comparison(), "GB_Yoyaku");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票予約を行いました。"_t));
    const auto inbox = ReadFile(InboxFile(State().Roots.UserFolder));
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->size(), 160U);
    const TouhyouRecord record = *DecodeTouhyou(*inbox);
    EXPECT_EQ(record.RaceKey, kRace);
    EXPECT_EQ(record.BetType, ToCode(BetType::Umatan));
    EXPECT_EQ(record.Jiku(), (Kumiban{5, 3, -1}));
    EXPECT_EQ(record.Units, second_units);
    EXPECT_FALSE(record.HorseName.View().Trim().IsEmpty());

    ClickCell(haibun, {1, 2});
    ClickButton(Comparison(), "GB_Yoyaku");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("買い目を１点以上選択して下さい。"_t));
    EXPECT_EQ(ReadFile(InboxFile(State().Roots.UserFolder))->size(), 160U);
}

// With the list to be shown after a reservation: a reservation that can't be written says so, leaves no inbox and
// shows no list; one that is written shows the list.
TEST_F(OddsWindow, AReservationShowsTheListOnlyOnceWritten) {
    State().Settings.ViewTouhyouYoyaku = true;
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    {
        const FileWatch full([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write) throw FileError(file, "full");
        });
        ClickButton(Comparison(), "GB_Yoyaku");
    }
    const Lines messages = Messages.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "投票予約に失敗しました。"_t);
    EXPECT_FALSE(ReadFile(InboxFile(State().Roots.UserFolder)));
    EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Touhyou).empty());

    ClickButton(Comparison(), "GB_Yoyaku");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票予約を行いました。"_t));
    EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Touhyou).size(), 1U);
}

// A post time put back on the race day reaches the comparison as it reaches the race card: betting stays open past
// the time first announced, and the reservations carry the new time, by which the list closes them.
TEST_F(OddsWindow, TakesThePostTimeThatTheRaceDayChanged) {
    const Text announced(RaceLine(Shared().Store.GetRecord("RA", kRace)).HassoTime());
    ASSERT_EQ(announced.Length(), 4);
    const Path flash = *Shared().Store.Paths().Sokuhou(kRace, "TC");
    Lines changes = FileExists(flash) ? ReadLines(flash) : Lines();
    std::erase_if(changes, [](const Text& line) { return line.View().Field(12, 16) == kRace; });
    changes.push_back("TC120251129"_t + kRace + "11291300" + "2350" + announced);
    SaveLines(flash, changes);
    State().Settings.AutoDownload = false;  // which would fetch the changes again
    ClickRace(kRace);
    ClickCell(Find<StringGrid>("SG_DenmaTab"), {1, 0});
    ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Umaren), 0});

    // Past the time first announced, not yet past the new one.
    Clock.Set(Format("20251129{:04}", std::min(announced.ToInt() + 5, 2345)));
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    ASSERT_TRUE(FindIn<QWidget>(Comparison(), "GB_Yoyaku").isEnabled());
    ClickButton(Comparison(), "GB_Yoyaku");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票予約を行いました。"_t));
    const auto inbox = ReadFile(InboxFile(State().Roots.UserFolder));
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->size() % 160, 0U);
    for (std::size_t at = 0; at < inbox->size(); at += 160) {
        const std::optional<TouhyouRecord> record = DecodeTouhyou(std::string_view(*inbox).substr(at, 160));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->RaceKey, kRace);
        EXPECT_EQ(record->PostTime, "2350");
    }
}

// Raises the odds of a combination by a tenth in the file that holds the race's odds of its type, as a download
// would, and gives the odds that it had.
int RaiseOdds(const DataStore& store, BetType type, int first, int second) {
    const Text kind = Format("O{}", OddsRecordNumber(type));
    const Text line = store.GetRecord(kind, kRace);
    const TextView entry = GetOdds(line, first, second);
    const int before = EntryOdds(type, entry);
    if (entry.IsEmpty() || before == 0) throw std::runtime_error("The race has no such odds.");
    const FieldSpan odds = EntryLayout(type).Odds;
    Text changed = line;
    const auto at = static_cast<int>(entry.Bytes().data() - line.Bytes().data());
    changed.Overwrite(at + odds.Position, Format("{:0{}}", before + 10, odds.Length));
    for (const CheckedPath& file : {store.Paths().Odds(kRace, kind), store.Paths().Sokuhou(kRace, kind)}) {
        if (!FileExists(*file)) continue;
        Lines lines = ReadLines(*file);
        const auto found = std::ranges::find(lines, line);
        if (found == lines.end()) continue;
        *found = changed;
        SaveLines(*file, lines);
        return before;
    }
    throw std::runtime_error("No file holds the race's odds.");
}

// Asked for again for the same race, the comparison takes the odds that a download has brought since, and so does
// the split of a row chosen again.
TEST_F(OddsWindow, TheComparisonAndTheSplitTakeTheOddsAsTheyNowStand) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    const int quinella = RaiseOdds(Shared().Store, BetType::Umaren, 2, 7);
    ClickCell(Find<StringGrid>("SG_Odds"), {7, 2});
    StringGrid& hikaku = Grid("SG_Hikaku");
    ASSERT_EQ(hikaku.Cell(0, 1).View().From(31).Left(5), " 2- 7");
    EXPECT_EQ(HikakuValue(hikaku.Cell(0, 1)), quinella + 10);

    const int exacta = RaiseOdds(Shared().Store, BetType::Umatan, 2, 7);
    ClickCell(hikaku, {0, 1});
    StringGrid& haibun = Grid("SG_Haibun");
    ASSERT_EQ(haibun.Cell(0, 1).View().Field(2, 8), " 2- 7   ");
    EXPECT_EQ(TenthsOf(haibun.Cell(1, 1)), exacta + 10);
}

// The exacta odds gone from the store by the next split, as a download that deletes them would leave it: the fund
// typed then says so, reserves nothing and leaves the split as it was, and the odds that come back are split again.
TEST_F(OddsWindow, ASplitWithoutTheOrdersOddsSaysSoAndReservesNothing) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    auto& yoyaku = FindIn<QWidget>(Comparison(), "GB_Yoyaku");
    ASSERT_TRUE(yoyaku.isEnabled());
    const DataStore& store = Shared().Store;
    std::vector<std::pair<Path, std::string>> kept;
    for (const CheckedPath& file : {store.Paths().Odds(kRace, "O4"), store.Paths().Sokuhou(kRace, "O4")}) {
        if (const std::optional<std::string> bytes = ReadFile(*file)) {
            kept.emplace_back(*file, *bytes);
            RemoveFile(*file);
        }
    }
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(store.GetRecord("O4", kRace).IsEmpty());

    TypeFund("20");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("オッズデータがありません。"_t));
    EXPECT_FALSE(yoyaku.isEnabled());
    EXPECT_EQ(UnitsSpent(), 10);

    for (const auto& [file, bytes] : kept) SaveFile(file, bytes);
    TypeFund("30");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(UnitsSpent(), 30);
    EXPECT_TRUE(yoyaku.isEnabled());
}

TEST_F(OddsWindow, OpensWithTheKeysOnItsRowsAndASpaceReservesNothing) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    ShowAndActivate(Comparison());
    ASSERT_TRUE(FindIn<QWidget>(Comparison(), "GB_Yoyaku").isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &Grid("SG_Hikaku"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(ReadFile(InboxFile(State().Roots.UserFolder)));
    EXPECT_TRUE(Messages.TakeMessages().empty());
}

TEST_F(OddsWindow, ATrioBoxListsItsRowsAndADragFlipsEachRowOnce) {
    ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Sanrenpuku), 0});
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    for (int col : {0, 1, 2, 3}) ClickCell(Find<StringGrid>("SG_Touhyou1"), {col, 0});
    Click("GB_TouhyouOdds");
    StringGrid& hikaku = Grid("SG_Hikaku");
    EXPECT_EQ(hikaku.RowCount(), 5);
    EXPECT_EQ(hikaku.Cell(0, 0), "３連複"_t);
    StringGrid& haibun = Grid("SG_Haibun");
    ASSERT_EQ(haibun.RowCount(), 7);
    EXPECT_EQ(haibun.Cell(0, 0), "３連単"_t);

    QTest::mousePress(haibun.viewport(), Qt::LeftButton, {}, haibun.CellRect(1, 1).center());
    MoveOverCell(haibun, {1, 2}, Qt::LeftButton);
    MoveOverCell(haibun, {1, 3}, Qt::LeftButton);
    MoveOverCell(haibun, {1, 3}, Qt::LeftButton);
    QTest::mouseRelease(haibun.viewport(), Qt::LeftButton, {}, haibun.CellRect(1, 3).center());
    Lines flags;
    for (int row = 1; row < haibun.RowCount(); ++row) flags.push_back(haibun.Cell(0, row).View().Left(1));
    EXPECT_EQ(flags, (Lines{"0", "0", "0", "1", "1", "1"}));

    // Another row is split afresh, with every flag set.
    ClickCell(hikaku, {0, 2});
    EXPECT_TRUE(haibun.Cell(0, 1).StartsWith("1"));
    EXPECT_EQ(UnitsSpent(), 10);
}

// It stands at the main window's bottom left, and its grids' fonts grow by the setting twice.
TEST_F(OddsWindow, OpensAtTheMainWindowsBottomLeftWithItsGridsEnlargedTwice) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    EXPECT_EQ(Comparison().frameGeometry().bottomLeft(), Main().frameGeometry().bottomLeft());
    const int points = Grid("SG_Hikaku").CellFont().Spec().Points;
    const auto label_points = [this] {
        return GetFont(FindIn<QLabel>(Comparison(), "L_Touhyou1").font()).Spec().Points;
    };
    const int label = label_points();

    State().Settings.FontPlusSetting = 2;
    State().Settings.WindowSize = false;
    Close();
    Start();
    ClickRace(kRace);
    ClickCell(Find<StringGrid>("SG_DenmaTab"), {1, 0});
    ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Umaren), 0});
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    for (const char* name : {"SG_Hikaku", "SG_Haibun"}) {
        const StringGrid& grid = Grid(name);
        EXPECT_EQ(grid.CellFont().Spec().Points, points + 4) << name;
        EXPECT_GT(grid.DefaultRowHeight(), grid.CellFont().Height()) << name;
    }
    EXPECT_EQ(label_points(), label + 2);
    EXPECT_EQ(Comparison().frameGeometry().bottomLeft(), Main().frameGeometry().bottomLeft());
}

TEST_F(OddsWindow, AKindWithoutComparisonsSaysThereAreNoOdds) {
    ClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
    Main().OpenWindow({.Kind = SubWindowKind::Odds, .Key = "3" + Text(kRace), .RaceData = {"0305"}});
    EXPECT_TRUE(FindIn<QLabel>(Comparison(), "P_Back").isVisibleTo(&Comparison()));
    EXPECT_FALSE(FindIn<QWidget>(Comparison(), "GB_Yoyaku").isEnabled());
    EXPECT_FALSE(Grid("SG_Hikaku").isVisibleTo(&Comparison()));
    Main().OpenWindow({.Kind = SubWindowKind::Odds, .Key = "Close"});
    EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Odds).empty());
}

}  // namespace
}  // namespace sorvan
