#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/touhyou_form.h"
#include "tests/support/reservations.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using enum TouhyouStatus;
using namespace touhyou_column;

constexpr TextView kRace = "2025112905050711";

TouhyouRecord Bet(TextView key, BetType type, BetMethod method, const std::vector<int>& horses, int units,
                  TouhyouStatus status = Yoyaku) {
    return ReservedBet(key, type, method, horses, units, status);
}

class TouhyouWindow : public testing::Test, public RunningProgram {
protected:
    TouhyouWindow() {
        UseSampleStore();
        Start();
    }
    Path User() { return State().Roots.UserFolder; }
    void Reserve(std::initializer_list<TouhyouRecord> records) {
        std::string bytes;
        for (const TouhyouRecord& record : records) bytes += EncodeTouhyou(record);
        AppendToInbox(User(), bytes);
        Shared().Windows.RequestReload(SubWindowKind::Touhyou);
    }
    TTouhyouForm& Open() {
        Command("MI_IPAT");
        auto& window = dynamic_cast<TTouhyouForm&>(Window(SubWindowKind::Touhyou));
        ShowAndActivate(window);
        return window;
    }
    StringGrid& List(QWidget& window) { return FindIn<StringGrid>(window, "SG_TouhyouList"); }
    // The window distributing one reserved quinella box of three horses, its three points listed.
    TTouhyouForm& DistributingABox() {
        ClickRace(kRace);
        Reserve({Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 3}, 1)});
        TTouhyouForm& window = Open();
        ClickCell(List(window), {0, 1});
        ClickButton(window, "GB_Haibun");
        return window;
    }
    Lines Column(QWidget& window, int col) {
        Lines cells;
        StringGrid& grid = List(window);
        for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
        return cells;
    }
    // What the window saves as it closes.
    std::vector<TouhyouRecord> SavedOnClosing(QWidget& window) {
        window.close();
        QApplication::processEvents();
        return Saved();
    }
    std::vector<TouhyouRecord> Saved() {
        std::vector<TouhyouRecord> records;
        const std::string bytes = ReadFile(ReservationFile(User())).value_or("");
        for (std::size_t at = 0; at + 160 <= bytes.size(); at += 160)
            records.push_back(*DecodeTouhyou(std::string_view(bytes).substr(at, 160)));
        return records;
    }
};

TEST_F(TouhyouWindow, TakesTheInboxInAndKeepsTheListThroughAClose) {
    TTouhyouForm& empty = Open();
    EXPECT_EQ(List(empty).Cell(kKumi, 1), NoReservations());
    EXPECT_FALSE(empty.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12),
             Bet("2025112205050711", BetType::Tansho, BetMethod::Single, {5}, 1),
             Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 4, 6, 8}, 3)});
    empty.close();
    QApplication::processEvents();

    TTouhyouForm& window = Open();
    EXPECT_EQ(Column(window, kStatus), (Lines{" 予約 "_t, " 締切 "_t, " 予約 "_t}));
    EXPECT_EQ(Column(window, kStake), (Lines{"   1200", "    100", "   3000"}));
    EXPECT_EQ(FindIn<TGradationPanelN>(window, "GP_YoyakuInfo").Caption(),
              " 合計投票予約件数  2件(  11ベット)　合計金額    4200円"_t);
    // The merged list was saved before the inbox went; the closed race isn't kept.
    EXPECT_FALSE(FileExists(InboxFile(User())));
    EXPECT_EQ(Saved().size(), 2U);

    ClickCell(List(window), {0, 1});
    ClickButton(window, "GB_Keep");
    ClickCell(List(window), {0, 3});
    ClickButton(window, "GB_Delete");
    ClickButton(window, "GB_Yoyaku");
    EXPECT_EQ(Column(window, kStatus), (Lines{" 保留 "_t, " 締切 "_t, " 予約 "_t}));
    // Sorting by a header keeps each row with its record.
    ClickCell(List(window), {kStake, 0});
    ClickCell(List(window), {kStake, 0});
    EXPECT_EQ(Column(window, kStake), (Lines{"   3000", "   1200", "    100"}));
    ClickCell(List(window), {0, 1});
    ClickButton(window, "GB_Delete");
    EXPECT_EQ(Column(window, kStatus), (Lines{" 削除 "_t, " 保留 "_t, " 締切 "_t}));
    ClickButton(window, "GB_YoyakuAll");
    EXPECT_EQ(Column(window, kStatus), (Lines{" 予約 "_t, " 予約 "_t, " 締切 "_t}));

    const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_EQ(saved[0].Units, 12);
    EXPECT_EQ(saved[1].Status, static_cast<std::uint8_t>(Yoyaku));
    EXPECT_EQ(saved[1].Points, 10);
}

// Under 日付 the reservations of one race day and course go by the order in which they were entered, however many
// there are: as entered, then the latest first.
TEST_F(TouhyouWindow, SortingByDateKeepsTheReservationsOfADayInTheirOrder) {
    TTouhyouForm& empty = Open();
    empty.close();
    QApplication::processEvents();
    Reserve(
        {Bet(kRace, BetType::Tansho, BetMethod::Single, {1}, 1), Bet(kRace, BetType::Tansho, BetMethod::Single, {2}, 2),
         Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 3), Bet(kRace, BetType::Tansho, BetMethod::Single, {4}, 4),
         Bet(kRace, BetType::Tansho, BetMethod::Single, {5}, 5), Bet(kRace, BetType::Tansho, BetMethod::Single, {6}, 6),
         Bet(kRace, BetType::Tansho, BetMethod::Single, {7}, 7),
         Bet(kRace, BetType::Tansho, BetMethod::Single, {8}, 8)});
    TTouhyouForm& window = Open();
    const Lines entered{"    100", "    200", "    300", "    400", "    500", "    600", "    700", "    800"};
    ASSERT_EQ(Column(window, kStake), entered);
    ClickCell(List(window), {kDate, 0});
    EXPECT_EQ(Column(window, kStake), entered);
    ClickCell(List(window), {kDate, 0});
    EXPECT_EQ(Column(window, kStake), Lines(entered.rbegin(), entered.rend()));
    // Each row still acts on its own reservation.
    ClickCell(List(window), {kDate, 1});
    ClickButton(window, "GB_Keep");
    EXPECT_EQ(Column(window, kStatus).front(), " 保留 "_t);
    const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
    ASSERT_EQ(saved.size(), 8U);
    EXPECT_EQ(saved[7].Units, 8);
    EXPECT_EQ(saved[7].Status, static_cast<std::uint8_t>(Horyu));
}

// A damaged record between two reservations, all zero bytes and its race key cut short with them, leaves each row
// acting on its own reservation.
TEST_F(TouhyouWindow, ARowAfterADamagedRecordActsOnItsOwnReservation) {
    TTouhyouForm& empty = Open();
    empty.close();
    QApplication::processEvents();
    AppendToInbox(User(), EncodeTouhyou(Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12)) +
                              std::string(TouhyouRecord::kSize, '\0') +
                              EncodeTouhyou(Bet(kRace, BetType::Tansho, BetMethod::Single, {5}, 1)));
    Shared().Windows.RequestReload(SubWindowKind::Touhyou);
    TTouhyouForm& window = Open();
    ASSERT_EQ(Column(window, kStatus), (Lines{" 予約 "_t, " 締切 "_t, " 予約 "_t}));
    ClickButton(window, "GB_KeepAll");
    EXPECT_EQ(Column(window, kStatus), (Lines{" 保留 "_t, " 締切 "_t, " 保留 "_t}));
    const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
    ASSERT_EQ(saved.size(), 2U);
    for (const TouhyouRecord& record : saved) EXPECT_EQ(record.Status, static_cast<std::uint8_t>(Horyu));
    EXPECT_EQ(saved[0].Units, 12);
    EXPECT_EQ(saved[0].Axis[0], 3);
    EXPECT_EQ(saved[1].Units, 1);
    EXPECT_EQ(saved[1].Axis[0], 5);
}

// A list or an inbox that ends inside a reservation says that the reservations could not all be read, and lists the
// whole ones before the cut.
TEST_F(TouhyouWindow, AListOrAnInboxCutShortSaysSoAndListsTheWholeReservations) {
    const std::string bytes = EncodeTouhyou(Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12)) +
                              EncodeTouhyou(Bet(kRace, BetType::Tansho, BetMethod::Single, {5}, 1)).substr(0, 50);
    for (const Path& file : {ReservationFile(User()), InboxFile(User())}) {
        SCOPED_TRACE(file.filename().string());
        RemoveFile(ReservationFile(User()));
        SaveFile(file, bytes);
        Shared().Windows.RequestReload(SubWindowKind::Touhyou);
        TTouhyouForm& window = Open();
        EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("IPAT投票予約の取得に、失敗しました。"_t));
        EXPECT_EQ(Column(window, kStatus), Lines{" 予約 "_t});
        const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
        ASSERT_EQ(saved.size(), 1U);
        EXPECT_EQ(saved[0].AxisNumber(0), 3);
    }
}

// A box of all eighteen at the panel's largest stake comes to sixteen billion yen, too wide for its column.
TEST_F(TouhyouWindow, AStakeWiderThanItsColumnShowsItsLastDigit) {
    TouhyouRecord box = Bet(kRace, BetType::Sanrentan, BetMethod::Box, {}, 32767);
    box.Selection[0].fill(1);
    box.Points = 4896;
    Reserve({box});
    StringGrid& list = List(Open());
    ASSERT_EQ(list.Cell(kStake, 1), "16042723200");
    const auto drawn = [&](TextView stake) {
        list.SetCell(kStake, 1, Text(stake));
        return list.viewport()->grab(list.CellRect(kStake, 1)).toImage();
    };
    EXPECT_NE(drawn("16042723200"), drawn("16042723209"));
}

// Stakes of ten million yen and more are wider than the column: sorting by it still goes by the amount.
TEST_F(TouhyouWindow, SortsTheStakesByTheirAmountHoweverWide) {
    const auto box = [](int units) {
        TouhyouRecord record = Bet(kRace, BetType::Sanrentan, BetMethod::Box, {}, units);
        record.Selection[0].fill(1);
        record.Points = 4896;
        return record;
    };
    Reserve({box(21), Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12), box(20)});
    TTouhyouForm& window = Open();
    ClickCell(List(window), {kStake, 0});
    EXPECT_EQ(Column(window, kStake), (Lines{"   1200", "9792000", "10281600"}));
    ClickCell(List(window), {kStake, 0});
    EXPECT_EQ(Column(window, kStake), (Lines{"10281600", "9792000", "   1200"}));
}

TEST_F(TouhyouWindow, DistributesAFundIntoSingleReservations) {
    ClickRace(kRace);  // which fetches the race's odds
    Reserve({Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 3}, 1),
             Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 2, Horyu),
             Bet(kRace, BetType::Tansho, BetMethod::Single, {4}, 0, Haibun)});
    TTouhyouForm& window = Open();
    StringGrid& list = List(window);
    ClickCell(list, {0, 1});
    ClickCell(list, {0, 2}, Qt::LeftButton, Qt::ShiftModifier);
    ClickButton(window, "GB_Haibun");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    auto& haibun = FindIn<StringGrid>(window, "SG_Haibun");
    ASSERT_TRUE(haibun.isVisible());
    ASSERT_EQ(haibun.RowCount(), 4);
    EXPECT_EQ(haibun.Cell(0, 0), "(3点)　日付"_t);
    // What is held stays out of the distribution.
    EXPECT_EQ(Column(window, kStatus), (Lines{" 配分 "_t, " 保留 "_t, " 配分 "_t}));

    auto& fund = FindIn<NumericEdit>(window, "SE_Sikin");
    fund.selectAll();
    QTest::keyClicks(&fund, "10");
    ClickButton(window, "GB_HaibunKintou");
    Lines stakes;
    for (int row = 1; row < 4; ++row) stakes.push_back(haibun.Cell(4, row));
    EXPECT_EQ(stakes, (Lines{"    400", "    300", "    300"}));
    EXPECT_EQ(FindIn<QLabel>(window, "L_Zankin").text(), ToQString("残金        0円"_t));

    ClickButton(window, "GB_HaibunSet");
    EXPECT_FALSE(haibun.isVisible());
    // The box is replaced by its three combinations; the stake-less single still waits for a distribution.
    EXPECT_EQ(Column(window, kType), (Lines{"単勝"_t, "単勝"_t, "馬連"_t, "馬連"_t, "馬連"_t}));
    EXPECT_EQ(Column(window, kStatus), (Lines{" 保留 "_t, " 配分 "_t, " 予約 "_t, " 予約 "_t, " 予約 "_t}));
    const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
    ASSERT_EQ(saved.size(), 5U);
    int units = 0;
    for (const TouhyouRecord& record : saved) {
        if (record.BetType == ToCode(BetType::Umaren)) {
            EXPECT_EQ(record.BetMethod, 0);
            units += record.Units;
        }
    }
    EXPECT_EQ(units, 10);
}

TEST_F(TouhyouWindow, TheFundAndTheSingleStakeStopAtTheMostUnitsABetIsGiven) {
    TTouhyouForm& window = Open();
    for (const char* name : {"UD_Sikin", "UD_Kobetu"}) EXPECT_EQ(FindIn<UpDown>(window, name).Max(), 32767) << name;
}

// Stakes set by hand on the chosen rows, a row deleted and a reset: what is decided is what the rows show.
TEST_F(TouhyouWindow, StakesSetByHandOnChosenRowsAreWhatIsReserved) {
    TTouhyouForm& window = DistributingABox();
    auto& haibun = FindIn<StringGrid>(window, "SG_Haibun");
    ASSERT_EQ(haibun.RowCount(), 4);
    const auto stakes = [&] {
        Lines cells;
        for (int row = 1; row < haibun.RowCount(); ++row) cells.push_back(haibun.Cell(4, row));
        return cells;
    };
    auto& single = FindIn<NumericEdit>(window, "SE_Kobetu");
    const auto set_by_hand = [&](const char* units) {
        single.selectAll();
        QTest::keyClicks(&single, units);
    };
    ClickCell(haibun, {3, 1});
    ClickCell(haibun, {3, 2}, Qt::LeftButton, Qt::ShiftModifier);
    set_by_hand("5");
    EXPECT_EQ(stakes(), (Lines{"    500", "    500", "      0"}));
    ClickButton(window, "GB_HaibunReset");
    EXPECT_EQ(stakes(), (Lines{"      0", "      0", "      0"}));
    set_by_hand("3");
    const Text kept = haibun.Cell(3, 1);
    ClickCell(haibun, {3, 3});
    ClickButton(window, "GB_HaibunDelete");
    ASSERT_EQ(haibun.RowCount(), 3);
    EXPECT_EQ(haibun.Cell(0, 0), "(2点)　日付"_t);
    EXPECT_EQ(stakes(), (Lines{"    300", "    300"}));
    EXPECT_EQ(haibun.Cell(3, 1), kept);

    ClickButton(window, "GB_HaibunSet");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    const std::vector<TouhyouRecord> saved = SavedOnClosing(window);
    ASSERT_EQ(saved.size(), 2U);
    for (const TouhyouRecord& record : saved) {
        EXPECT_EQ(record.BetMethod, ToCode(BetMethod::Single));
        EXPECT_EQ(record.Units, 3);
        EXPECT_EQ(record.Status, static_cast<std::uint8_t>(Yoyaku));
    }
}

// An emptied fund is no fund: the methods ask for one rather than share out the number the arrows last stood at, and
// the fund that is left counts none.
TEST_F(TouhyouWindow, AnEmptiedFundIsNoFund) {
    TTouhyouForm& window = DistributingABox();
    auto& haibun = FindIn<StringGrid>(window, "SG_Haibun");
    ASSERT_EQ(haibun.RowCount(), 4);
    auto& fund = FindIn<NumericEdit>(window, "SE_Sikin");
    fund.setFocus();
    fund.selectAll();
    QTest::keyClick(&fund, Qt::Key_Backspace);
    ASSERT_TRUE(fund.text().isEmpty());
    EXPECT_EQ(FindIn<QLabel>(window, "L_Zankin").text(), ToQString("残金        0円"_t));
    for (const char* method :
         {"GB_HaibunKintou", "GB_HaibunHaraimodosi", "GB_HaibunMotogaesi", "GB_HaibunMotoKintou"}) {
        ClickButton(window, method);
        EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("合計資金を入力して下さい。"_t)) << method;
        for (int row = 1; row < 4; ++row) EXPECT_EQ(haibun.Cell(4, row).View().Trim(), "0") << method;
    }
}

// Each method's button spreads the fund its own way over the same three points, in whatever order it leaves them.
TEST_F(TouhyouWindow, EachMethodsButtonSpreadsTheFundItsOwnWay) {
    const struct {
        const char* Button;
        std::multiset<int> Stakes;
    } kCases[] = {{"GB_HaibunKintou", {10000, 10000, 10100}},
                  {"GB_HaibunHaraimodosi", {4200, 9000, 16900}},
                  {"GB_HaibunMotogaesi", {100, 300, 400}},
                  {"GB_HaibunMotoKintou", {9800, 10100, 10200}}};
    TTouhyouForm& window = DistributingABox();
    auto& haibun = FindIn<StringGrid>(window, "SG_Haibun");
    ASSERT_EQ(haibun.RowCount(), 4);
    auto& fund = FindIn<NumericEdit>(window, "SE_Sikin");
    fund.selectAll();
    QTest::keyClicks(&fund, "301");
    for (const auto& [button, expected] : kCases) {
        ClickButton(window, "GB_HaibunReset");
        ClickButton(window, button);
        std::multiset<int> stakes;
        for (int row = 1; row < 4; ++row) stakes.insert(haibun.Cell(4, row).View().Trim().ToInt());
        EXPECT_EQ(stakes, expected) << button;
    }
}

// Each single made by a distribution takes its race, type and place from the reservation that its row came from, also
// when the list already holds the singles of an earlier distribution.
TEST_F(TouhyouWindow, ASecondDistributionKeepsEachSingleWithItsOwnReservation) {
    ClickRace(kRace);
    Reserve({Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 3}, 1),
             Bet(kRace, BetType::Wide, BetMethod::Box, {4, 5, 6}, 1),
             Bet(kRace, BetType::Sanrenpuku, BetMethod::Box, {7, 8, 9, 10}, 1)});
    TTouhyouForm& window = Open();
    StringGrid& list = List(window);
    auto& fund = FindIn<NumericEdit>(window, "SE_Sikin");
    const auto distribute = [&](int first, int last) {
        ClickCell(list, {0, first});
        ClickCell(list, {0, last}, Qt::LeftButton, Qt::ShiftModifier);
        ClickButton(window, "GB_Haibun");
        fund.selectAll();
        QTest::keyClicks(&fund, "100");
        ClickButton(window, "GB_HaibunKintou");
        ClickButton(window, "GB_HaibunSet");
    };
    distribute(1, 1);
    // The three umaren singles come first by post time, then the wide box and the trio box.
    ASSERT_EQ(Column(window, kType), (Lines{"馬連"_t, "馬連"_t, "馬連"_t, "ﾜｲﾄﾞ"_t, "３複"_t}));
    distribute(4, 5);
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    window.close();
    QApplication::processEvents();
    std::map<int, std::set<std::vector<int>>> singles;
    for (const TouhyouRecord& record : Saved()) {
        EXPECT_EQ(record.BetMethod, ToCode(BetMethod::Single));
        EXPECT_EQ(Text(record.RaceKey), kRace);
        std::vector<int> horses;
        for (int place = 0; place < 3; ++place) {
            if (record.AxisNumber(place) > 0) horses.push_back(record.AxisNumber(place));
        }
        singles[record.BetType].insert(horses);
    }
    using Set = std::set<std::vector<int>>;
    EXPECT_EQ(singles[ToCode(BetType::Umaren)], (Set{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(singles[ToCode(BetType::Wide)], (Set{{4, 5}, {4, 6}, {5, 6}}));
    EXPECT_EQ(singles[ToCode(BetType::Sanrenpuku)], (Set{{7, 8, 9}, {7, 8, 10}, {7, 9, 10}, {8, 9, 10}}));
    EXPECT_EQ(singles.size(), 3U);
}

TEST_F(TouhyouWindow, NeverOverwritesAListThatCouldNotBeRead) {
    const std::string stored = EncodeTouhyou(Bet(kRace, BetType::Tansho, BetMethod::Single, {1}, 1));
    SaveFile(ReservationFile(User()), stored);
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {2}, 1)});
    const Path list = ReservationFile(User());
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == list) throw FileError(file, "locked");
        });
        TTouhyouForm& window = Open();
        Messages.TakeMessages();
        EXPECT_EQ(Column(window, kKumi).size(), 1U);
        window.close();
        QApplication::processEvents();
    }
    EXPECT_EQ(*ReadFile(list), stored);
    const std::string inbox = ReadFile(InboxFile(User())).value_or("");
    ASSERT_EQ(inbox.size(), 160U);
    EXPECT_EQ(DecodeTouhyou(inbox)->AxisNumber(0), 2);
}

// A close whose save fails keeps the window and its changes unless the user lets them go; the stored list stays
// as it was either way.
TEST_F(TouhyouWindow, KeepsTheChangedListOpenWhenItCantBeSavedAtTheClose) {
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12),
             Bet(kRace, BetType::Tansho, BetMethod::Single, {5}, 1)});
    TTouhyouForm& window = Open();
    const std::string stored = *ReadFile(ReservationFile(User()));
    ClickCell(List(window), {0, 2});
    ClickButton(window, "GB_Delete");
    const Path list = ReservationFile(User());
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::No ? "kept" : "let go");
        const FileWatch full([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file == list) throw FileError(file, "disk full");
        });
        Messages.WillAnswer(answer);
        const bool closed = window.close();
        const Lines messages = Messages.TakeMessages();
        ASSERT_EQ(messages.size(), 2U);
        EXPECT_TRUE(messages[1].Contains("保存せずに、閉じますか"_t)) << messages[1];
        EXPECT_EQ(*ReadFile(list), stored);
        if (answer == Answer::Yes) {
            EXPECT_TRUE(closed);
            break;
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(Column(window, kStatus), (Lines{" 予約 "_t, " 削除 "_t}));
    }
    QApplication::processEvents();
    EXPECT_EQ(Saved().size(), 2U);
}

// An inbox that couldn't leave with the merge stays on disk beside a list that holds it: neither a later save nor
// the next start may take its bets in a second time, nor lose one handed over meanwhile.
TEST_F(TouhyouWindow, TakesAnInboxInOnceThoughItCouldNotGoAtTheMerge) {
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12)});
    TTouhyouForm* window = nullptr;
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file == User() / "IPATmerge.lst") throw FileError(file, "locked");
        });
        window = &Open();
        Messages.TakeMessages();
    }
    EXPECT_EQ(Column(*window, kStake), (Lines{"   1200"}));
    Reserve({Bet(kRace, BetType::Fukusho, BetMethod::Single, {5}, 2)});
    window->close();
    QApplication::processEvents();

    EXPECT_EQ(Column(Open(), kStake), (Lines{"   1200", "    200"}));
}

// An inbox that can't be removed once the list holds it stays on disk: each try says so, and neither that window nor
// the next one takes its bets in a second time.
TEST_F(TouhyouWindow, TakesAnInboxInOnceThoughItCannotBeRemoved) {
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12)});
    const Path inbox = InboxFile(User());
    const std::string held = *ReadFile(inbox);
    // A removal finds a folder with something in it in the inbox's place; then the inbox is there again.
    const FileWatch undeletable([&](FileAccess access, const Path& file) {
        if (access != FileAccess::Remove || file != inbox) return;
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "held");
    });
    const auto refused = [&] {
        std::filesystem::remove_all(inbox);
        std::ofstream(inbox, std::ios::binary) << held;
        const Lines said = Messages.TakeMessages();
        return std::ranges::any_of(said, [](const Text& message) { return message.Contains("削除できません"_t); });
    };

    TTouhyouForm& window = Open();
    EXPECT_TRUE(refused()) << "at the merge";
    EXPECT_EQ(Column(window, kStake), (Lines{"   1200"}));
    Messages.WillAnswer(Answer::Yes);
    window.close();
    QApplication::processEvents();
    EXPECT_TRUE(refused()) << "at the close";

    TTouhyouForm& again = Open();
    EXPECT_TRUE(refused()) << "at the next opening";
    EXPECT_EQ(Column(again, kStake), (Lines{"   1200"}));
    EXPECT_EQ(Saved().size(), 1U);
}

// Each refusal says why and leaves the window as it was: no run, nothing busy, no browser.
TEST_F(TouhyouWindow, RefusesARunThatCantBeMade) {
    ClickRace(kRace);  // which fetches the race's odds, for the distribution
    State().Deploy = IniFile("[Services]\nIPATStartPage=https://ipat.example/\n");
    const IPATLogin login = {"QX7ZK2MV", "S73915286", "R9X3", "P7Q4"};
    std::vector<TouhyouRecord> many(51, Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 1));
    struct Refusal {
        std::vector<TouhyouRecord> Bets;
        bool Distributing = false;
        bool WithoutPin = false;
        const char* Message;
    };
    const Refusal refusals[] = {
        {{Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 10'001)},
         false,
         false,
         "合計金額が、１回の購入限度額（100万円）を超えています。"},
        {many, false, false, "投票予約件数が、１回の最大数（50件）を超えています。"},
        {{Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 3}, 1)},
         true,
         false,
         "「決定」か「閉じる」をクリックして、資金配分を終了して下さい。"},
        {{Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 12)},
         false,
         true,
         "IPAT情報が入力されていません。\n「設定」－「IPAT投票」で、IPAT情報を入力して下さい。"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Message);
        State().IPATInfo = login;
        if (refusal.WithoutPin) State().IPATInfo[3].Clear();
        std::string bytes;
        for (const TouhyouRecord& record : refusal.Bets) bytes += EncodeTouhyou(record);
        AppendToInbox(User(), bytes);
        Shared().Windows.RequestReload(SubWindowKind::Touhyou);
        TTouhyouForm& window = Open();
        if (refusal.Distributing) {
            ClickCell(List(window), {0, 1});
            ClickButton(window, "GB_Haibun");
        }
        const Lines statuses = Column(window, kStatus);
        ClickButton(window, "GB_IPAT");
        EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre(Text::FromUtf8(refusal.Message)));
        EXPECT_FALSE(State().Busy);
        EXPECT_FALSE(FindIn<QWidget>(window, "P_IPAT").isVisible());
        EXPECT_EQ(Column(window, kStatus), statuses);
        if (refusal.Distributing) ClickButton(window, "GB_HaibunClose");
        ClickButton(window, "GB_DeleteAll");
        window.close();
        QApplication::processEvents();
    }
}

// The odds of each single bet come from the stored odds, whatever its status; a bet of several combinations keeps
// its count, and a race without odds keeps what it had.
TEST_F(TouhyouWindow, RefreshesTheOddsOfSingleBets) {
    ClickRace(kRace);  // which fetches the race's odds
    const Text win = Shared().Store.GetRecord("O1", kRace);
    ASSERT_FALSE(win.IsEmpty());
    TouhyouRecord elsewhere = Bet("2025112905050713", BetType::Tansho, BetMethod::Single, {3}, 1);
    elsewhere.Odds = 57;
    Reserve({Bet(kRace, BetType::Tansho, BetMethod::Single, {3}, 1),
             Bet(kRace, BetType::Tansho, BetMethod::Single, {5}, 1, Sakujo),
             Bet(kRace, BetType::Umaren, BetMethod::Box, {1, 2, 3}, 1), elsewhere});
    TTouhyouForm& window = Open();
    ClickButton(window, "GB_Odds");
    // Win odds of horse n stand at 38 + 8n of the record, in tenths.
    const auto odds_of = [&](int horse) { return OddsCellText(win.View().Field(38 + 8 * horse, 4).ToInt(0)); };
    EXPECT_EQ(Column(window, kOdds), (Lines{odds_of(3), odds_of(5), "(   3点)"_t, "     5.7"}));
    EXPECT_FALSE(State().Busy);
    window.close();
    QApplication::processEvents();
    EXPECT_EQ(OddsCellText(Saved().front().Odds), odds_of(3));
}

}  // namespace
}  // namespace sorvan
