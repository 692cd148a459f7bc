#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "common/controls/panels.h"
#include "common/records/runner_line.h"
#include "common/text/race_facts.h"
#include "platform/ui/fonts.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_tickets.h"
#include "sorvan/windows/busy.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;

constexpr TextView kPaidRace = "2025112305050611";
constexpr TextView kTodayRace = "2025112905050711";
constexpr TextView kSeptemberRace = "2025092806040607";

TouhyouRecord Bet(TextView key, BetType type, BetMethod method, Kumiban axis, std::vector<int> box, int points,
                  int units) {
    TouhyouRecord bet{.RaceKey = key,
                      .BetType = static_cast<std::uint8_t>(ToCode(type)),
                      .BetMethod = static_cast<std::uint8_t>(ToCode(method)),
                      .Points = points,
                      .Units = units};
    bet.SetJiku(axis);
    for (int n : box) bet.Selection[0][static_cast<std::size_t>(n - 1)] = 1;
    return bet;
}

// A win ticket on every runner of a paid race, a quinella box on today's race and a place ticket in September.
class BakenWindow : public testing::Test, public RunningProgram {
protected:
    BakenWindow() {
        UseSampleStore();
        Start();
        Main().resize(1016, 624);
    }
    void FileBook() {
        std::string stream;
        runners_ = GetTousu(Shared().Store.GetRecord("RA", kPaidRace));
        for (int horse = 1; horse <= runners_; ++horse)
            stream += EncodeTouhyou(Bet(kPaidRace, BetType::Tansho, BetMethod::Single, {horse, -1, -1}, {}, 1, 1));
        stream += EncodeTouhyou(Bet(kTodayRace, BetType::Umaren, BetMethod::Box, kNoKumiban, {1, 3, 5}, 3, 10));
        stream += EncodeTouhyou(Bet(kSeptemberRace, BetType::Fukusho, BetMethod::Single, {1, -1, -1}, {}, 1, 2));
        ASSERT_TRUE(UpdateBakenchou(User(), stream, false));
    }
    ToolWindow& Open() {
        Command("MI_Baken");
        return Window(SubWindowKind::Baken);
    }
    StringGrid& Grid(const QString& name) { return FindIn<StringGrid>(Window(SubWindowKind::Baken), name); }
    void ChooseGrouping(BookGrouping grouping) {
        ChooseItem(Window(SubWindowKind::Baken), "BX_Type", static_cast<int>(grouping));
    }
    bool Enabled(const QString& button) { return FindIn<QWidget>(Window(SubWindowKind::Baken), button).isEnabled(); }
    Path User() { return State().Roots.UserFolder; }
    int runners_ = 0;
};

TEST_F(BakenWindow, AnEmptyBookSaysSoAndOffersNoDeletion) {
    ToolWindow& window = Open();
    EXPECT_TRUE(FindIn<QLabel>(window, "P_Back").isVisibleTo(&window));
    EXPECT_FALSE(Grid("SG_Bakenchou").isVisibleTo(&window));
    EXPECT_FALSE(Enabled("GB_DelRace"));
    EXPECT_FALSE(Enabled("GB_DelTen"));
}

TEST_F(BakenWindow, EachGroupingHasItsRowsAndItsTicketList) {
    FileBook();
    ToolWindow& window = Open();
    StringGrid& summary = Grid("SG_Bakenchou");
    StringGrid& tickets = Grid("SG_Baken");
    // Under races, newest first, with today's race listed below.
    ASSERT_EQ(summary.RowCount(), 4);
    EXPECT_EQ(summary.Cell(0, 1).View().From(21), kTodayRace);
    EXPECT_TRUE(tickets.isVisibleTo(&window));
    EXPECT_EQ(tickets.RowCount(), 2);
    EXPECT_EQ(tickets.Cell(2, 1), "ﾎﾞｯｸｽ:1,3,5"_t);
    EXPECT_EQ(tickets.Cell(7, 1), "確定前"_t);

    const struct {
        BookGrouping Grouping;
        int Rows;
        bool Tickets, DelRace, DelTen;
    } cases[] = {
        {BookGrouping::Year, 1, false, false, false},    {BookGrouping::Month, 2, true, false, true},
        {BookGrouping::Day, 3, true, false, true},       {BookGrouping::Course, 2, false, false, false},
        {BookGrouping::BetType, 3, false, false, false}, {BookGrouping::Race, 3, true, true, true},
    };
    for (const auto& c : cases) {
        ChooseGrouping(c.Grouping);
        EXPECT_EQ(summary.RowCount(), c.Rows + 1) << static_cast<int>(c.Grouping);
        EXPECT_EQ(tickets.isVisibleTo(&window), c.Tickets) << static_cast<int>(c.Grouping);
        EXPECT_EQ(Enabled("GB_DelRace"), c.DelRace) << static_cast<int>(c.Grouping);
        EXPECT_EQ(Enabled("GB_DelTen"), c.DelTen) << static_cast<int>(c.Grouping);
    }
    ChooseGrouping(BookGrouping::Course);
    EXPECT_EQ(summary.Cell(0, 1).View().Left(6), "05東京"_t);

    // The filters: only Tokyo's quinella tickets.
    ChooseGrouping(BookGrouping::Race);
    ChooseItem(window, "BX_Jyou", 5);
    ChooseItem(window, "BX_Baken", 4);
    ASSERT_EQ(summary.RowCount(), 2);
    EXPECT_EQ(summary.Cell(0, 1).View().From(21), kTodayRace);
    // Filters that keep nothing show the empty book, and offer no deletion.
    ChooseItem(window, "BX_Baken", ToCode(BetType::Sanrentan) + 1);
    EXPECT_FALSE(summary.isVisibleTo(&window));
    EXPECT_FALSE(tickets.isVisibleTo(&window));
    EXPECT_TRUE(FindIn<QLabel>(window, "P_Back").isVisibleTo(&window));
    EXPECT_FALSE(Enabled("GB_DelRace"));
    EXPECT_FALSE(Enabled("GB_DelTen"));
    ChooseItem(window, "BX_Baken", 0);
    ChooseItem(window, "BX_Year", 0);
    EXPECT_EQ(summary.RowCount(), 3);
    EXPECT_TRUE(summary.isVisibleTo(&window));
    EXPECT_FALSE(FindIn<QLabel>(window, "P_Back").isVisibleTo(&window));
}

TEST_F(BakenWindow, SettlesAPaidRaceOnceAndListsItsTickets) {
    FileBook();
    const Text line = Shared().Store.GetRecord("RA", kPaidRace);
    ASSERT_GE(line.Length(), 1300);
    const int win = line.View().Number(1273, 9);
    ToolWindow& window = Open();
    StringGrid& summary = Grid("SG_Bakenchou");
    ClickCell(summary, {0, 2});
    EXPECT_EQ(summary.Cell(0, 2).View().From(21), kPaidRace);
    EXPECT_EQ(summary.Cell(1, 2), "   1/   1");
    EXPECT_EQ(summary.Cell(3, 2).View().Trim(), IntToText(100 * runners_));
    EXPECT_EQ(summary.Cell(4, 2).View().Trim(), IntToText(win));
    EXPECT_EQ(Grid("SG_Baken").RowCount(), runners_ + 1);
    const std::string tickets = *ReadFile(BakenTicketFile(User(), kPaidRace));
    for (int k = 0; k < runners_; ++k) EXPECT_EQ(DecodeBaken(tickets.substr(104 * k, 104))->Settled, 1) << k;
    EXPECT_TRUE(window.isVisible());
}

// The sample day scratches a horse of its tenth race: a win ticket on it gets its stake back, one on the winner
// its payout, and neither the refund nor the stake counts as a hit.
TEST_F(BakenWindow, RefundsATicketOnAHorseThatDidNotStart) {
    constexpr TextView kScratchRace = "2025112305050610";
    const Lines race = Shared().Store.GetRaceData(kScratchRace);
    ASSERT_GE(race.size(), 2U);
    ASSERT_GE(race.front().Length(), 1300);
    int scratched = 0;
    for (std::size_t k = 1; k < race.size(); ++k) {
        if (RunnerLine(race[k]).IsTorikeshi()) scratched = RunnerLine(race[k]).Umaban();
    }
    ASSERT_NE(scratched, 0);
    const int winner = race.front().View().Number(1271, 2);
    const int win = race.front().View().Number(1273, 9);
    std::string stream =
        EncodeTouhyou(Bet(kScratchRace, BetType::Tansho, BetMethod::Single, {scratched, -1, -1}, {}, 1, 4));
    stream += EncodeTouhyou(Bet(kScratchRace, BetType::Tansho, BetMethod::Single, {winner, -1, -1}, {}, 1, 1));
    ASSERT_TRUE(UpdateBakenchou(User(), stream, false));
    Open();
    StringGrid& summary = Grid("SG_Bakenchou");
    ClickCell(summary, {0, 1});
    EXPECT_EQ(summary.Cell(0, 1).View().From(21), kScratchRace);
    EXPECT_EQ(summary.Cell(2, 1), "    1/    2");
    EXPECT_EQ(summary.Cell(4, 1).View().Trim(), IntToText(400 + win));
    const std::string tickets = *ReadFile(BakenTicketFile(User(), kScratchRace));
    const std::optional<BakenRecord> refunded = DecodeBaken(tickets.substr(0, 104));
    EXPECT_EQ(refunded->AxisNumber(0), scratched);
    EXPECT_EQ(refunded->Settled, 1);
    EXPECT_EQ(refunded->Hits, 0);
    EXPECT_EQ(refunded->Payout, 400);
}

TEST_F(BakenWindow, DeletesOneTicketThenTheWholeRace) {
    FileBook();
    Open();
    StringGrid& summary = Grid("SG_Bakenchou");
    ClickCell(summary, {0, 2});
    ClickCell(Grid("SG_Baken"), {2, 1});
    ClickButton(Window(SubWindowKind::Baken), "GB_DelTen");
    EXPECT_EQ(Grid("SG_Baken").RowCount(), runners_);
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kPaidRace))->size(), 104U * (runners_ - 1 + 1));

    ClickButton(Window(SubWindowKind::Baken), "GB_DelRace");
    EXPECT_EQ(summary.RowCount(), 3);
    const BookIndex index = ReadBookIndex(BakenIndexFile(User(), "2025"));
    EXPECT_EQ(index.Months[10], "29*05_11,3.");
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kPaidRace))->size(), 104U);
    EXPECT_TRUE(Messages.TakeMessages().empty());
}

// A deletion that finds a file gone, an index out of step with its tickets, or a disk that refuses the new files
// says which, and leaves the book as it was.
TEST_F(BakenWindow, ADeletionThatCantBeMadeSaysWhyAndChangesNothing) {
    FileBook();
    const Path index_file = BakenIndexFile(User(), "2025");
    const Path ticket_file = BakenTicketFile(User(), kPaidRace);
    Open();  // which settles the paid race
    ClickCell(Grid("SG_Bakenchou"), {0, 2});
    ClickCell(Grid("SG_Baken"), {2, 1});
    const Lines index = ReadLines(index_file);
    const std::string tickets = *ReadFile(ticket_file);
    const Text read_failure = "馬券帳データの取得に、失敗しました。"_t;
    const struct {
        const char* Name;
        std::optional<Lines> Index;  // none for a missing index
        bool DiskFull;
        Text Message;
    } cases[] = {
        {"index gone", std::nullopt, false, read_failure + "\n\n" + ToText(index_file) + "\n" + ToText(ticket_file)},
        {"index out of step", Lines{"23*05_11,0."}, false, read_failure},
        {"disk full", index, true, "馬券帳の更新に、失敗しました。"_t},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Index) {
            SaveLines(index_file, *c.Index);
        } else {
            RemoveFile(index_file);
        }
        const std::optional<std::string> spoilt = ReadFile(index_file);
        {
            const FileWatch refuse([&](FileAccess access, const Path& file) {
                if (c.DiskFull && access == FileAccess::Write) throw FileError(file, "full");
            });
            ClickButton(Window(SubWindowKind::Baken), "GB_DelTen");
        }
        EXPECT_THAT(Messages.TakeMessages(), ElementsAre(c.Message));
        RecoverBook(User());
        EXPECT_TRUE(ReadFile(ticket_file) == tickets) << "the tickets changed";
        EXPECT_EQ(ReadFile(index_file), spoilt);
    }
}

// The delete buttons ask nothing, so a habitual double click must not take the next ticket with the chosen one.
TEST_F(BakenWindow, ADoubleClickOnTheDeleteButtonDeletesOneTicket) {
    FileBook();
    Open();
    ClickCell(Grid("SG_Bakenchou"), {0, 2});
    ClickCell(Grid("SG_Baken"), {2, 1});
    auto& button = FindIn<QAbstractButton>(Window(SubWindowKind::Baken), "GB_DelTen");
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid("SG_Baken").RowCount(), runners_);
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kPaidRace))->size(), 104U * runners_);
}

// The delete buttons ask nothing, so a window that has just opened must not give them the keys.
TEST_F(BakenWindow, OpensWithTheKeysOnTheListAndASpaceDeletesNothing) {
    {
        ToolWindow& empty = Open();
        ShowAndActivate(empty);
        EXPECT_EQ(QApplication::focusWidget(), &FindIn<QWidget>(empty, "BX_Year"));
        empty.close();
    }
    FileBook();
    ToolWindow& window = Open();
    ShowAndActivate(window);
    ASSERT_TRUE(Enabled("GB_DelRace"));
    EXPECT_EQ(QApplication::focusWidget(), &Grid("SG_Bakenchou"));
    const std::optional<std::string> tickets = ReadFile(BakenTicketFile(User(), kPaidRace));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kPaidRace)), tickets);
    EXPECT_EQ(Grid("SG_Bakenchou").RowCount(), 4);
}

TEST_F(BakenWindow, ADoubleClickOnATicketOpensItsRacesResult) {
    FileBook();
    Open();
    ClickCell(Grid("SG_Bakenchou"), {0, 2});
    DoubleClickCell(Grid("SG_Baken"), {0, 1});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey().View().Left(16), kPaidRace);
    Main().CloseWindows(SubWindowKind::Seiseki);

    // So does one on a race of the summary, and one on a month nothing.
    DoubleClickCell(Grid("SG_Bakenchou"), {0, 2});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey().View().Left(16), kPaidRace);
    Main().CloseWindows(SubWindowKind::Seiseki);
    ChooseGrouping(BookGrouping::Month);
    DoubleClickCell(Grid("SG_Bakenchou"), {0, 1});
    EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Seiseki).empty());
}

TEST_F(BakenWindow, EnterOpensTheChosenRowsRaceAsADoubleClickDoes) {
    FileBook();
    Open();
    StringGrid& races = Grid("SG_Bakenchou");
    races.setFocus();
    races.SetCurrent({0, 1});
    QTest::keyClick(&races, Qt::Key_Down);
    {
        const BusyScope busy(State());
        QTest::keyClick(&races, Qt::Key_Return);
        EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Seiseki).empty());
    }
    QTest::keyClick(&races, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey().View().Left(16), kPaidRace);
    Main().CloseWindows(SubWindowKind::Seiseki);

    StringGrid& tickets = Grid("SG_Baken");
    tickets.setFocus();
    tickets.SetCurrent({0, 1});
    QTest::keyClick(&tickets, Qt::Key_Return);
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey().View().Left(16), kPaidRace);
}

// On either grid's header: with Ctrl a column goes; without, the widths are put back when the user agrees.
TEST_F(BakenWindow, ARightClickOnAHeaderHidesAColumnOrResetsTheWidths) {
    FileBook();
    Open();
    ClickCell(Grid("SG_Bakenchou"), {0, 2});
    for (const char* name : {"SG_Bakenchou", "SG_Baken"}) {
        StringGrid& grid = Grid(name);
        const int width = grid.ColWidth(3);
        ASSERT_GT(width, 0) << name;
        ClickCell(grid, {3, 1}, Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(grid.ColWidth(3), width) << name;
        ClickCell(grid, {3, 0}, Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(grid.ColWidth(3), 0) << name;
        Messages.WillAnswer(Answer::No);
        ClickCell(grid, {2, 0}, Qt::RightButton);
        EXPECT_EQ(grid.ColWidth(3), 0) << name;
        Messages.WillAnswer(Answer::Yes);
        ClickCell(grid, {2, 0}, Qt::RightButton);
        EXPECT_EQ(grid.ColWidth(3), width) << name;
        const Lines asked = Messages.TakeMessages();
        ASSERT_EQ(asked.size(), 2U) << name;
        EXPECT_TRUE(asked[0].StartsWith("表示グリッド、幅を初期化します。"_t));
    }
    // While busy the header is left alone.
    SetBusy(State(), true);
    ClickCell(Grid("SG_Baken"), {3, 0}, Qt::RightButton, Qt::ControlModifier);
    EXPECT_GT(Grid("SG_Baken").ColWidth(3), 0);
    SetBusy(State(), false);
}

TEST_F(BakenWindow, ANarrowWindowLeavesThePaybackLineOut) {
    ToolWindow& window = Open();
    auto& info = FindIn<QWidget>(window, "GP_Info");
    window.resize(window.minimumWidth(), window.height());
    QCoreApplication::processEvents();
    EXPECT_FALSE(info.isVisibleTo(&window));
    window.resize(window.maximumWidth(), window.height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(info.isVisibleTo(&window));
    EXPECT_LE(info.geometry().right(), window.width());
}

// The summary of the book's yield grows with its enlarged font and controls: it was held to its width at 100% and cut
// off.
TEST_F(BakenWindow, TheYieldSummaryFitsWithEnlargedFontsAndControls) {
    FileBook();
    const struct {
        int FontPlus;
        int ControlPercent;
    } cases[] = {{0, 100}, {4, 100}, {4, 150}};
    for (const auto& c : cases) {
        State().Settings.FontPlusSetting = c.FontPlus;
        State().Settings.CtrlSizePercent = c.ControlPercent;
        Close();
        Start();
        ToolWindow& window = Open();
        window.resize(window.maximumWidth(), window.height());
        QCoreApplication::processEvents();
        const auto& info = FindIn<Panel>(window, "GP_Info");
        ASSERT_TRUE(info.isVisibleTo(&window)) << c.FontPlus;
        ASSERT_TRUE(info.Caption().StartsWith("回収率"_t)) << c.FontPlus;
        EXPECT_LE(GetFont(info.font()).Width(info.Caption()), info.width()) << c.FontPlus << ' ' << c.ControlPercent;
        EXPECT_LE(info.geometry().right(), window.width()) << c.FontPlus << ' ' << c.ControlPercent;
        window.close();
    }
}

// A year's sums pass ten digits; a figure too wide for its column is drawn narrower rather than cut, so that its
// last digit shows.
TEST_F(BakenWindow, AFigureWiderThanItsColumnShowsItsLastDigit) {
    FileBook();
    Open();
    const struct {
        const char* Grid;
        int Col;
        TextView Figure;
    } cases[] = {
        {"SG_Bakenchou", 3, "  4294967295"},
        {"SG_Bakenchou", 4, " 35635239581"},
        {"SG_Bakenchou", 8, "999.9% 35635239581/ 4294967296"},
        {"SG_Baken", 6, " 2147483647"},
        {"SG_Baken", 7, "+2147483647"},
    };
    for (const auto& c : cases) {
        StringGrid& grid = Grid(c.Grid);
        const auto drawn = [&](TextView figure) {
            grid.SetCell(c.Col, 1, Text(figure));
            return grid.viewport()->grab(grid.CellRect(c.Col, 1)).toImage();
        };
        const TextView figure = c.Figure;
        const QImage whole = drawn(figure);
        EXPECT_NE(whole, drawn(Text(figure.Left(figure.Length() - 1)) + "0")) << c.Grid << " " << c.Col;
    }
}

TEST_F(BakenWindow, ABetFiledMeanwhileShowsWhenTheWindowIsNextActivated) {
    ToolWindow& window = Open();
    EXPECT_FALSE(Grid("SG_Bakenchou").isVisibleTo(&window));
    FileBook();
    Main().RequestReload(SubWindowKind::Baken);
    Command("MI_Baken");
    EXPECT_EQ(Grid("SG_Bakenchou").RowCount(), 4);
}

// The year box keeps what the user chose when the window is built anew, "すべて" as much as a year.
TEST_F(BakenWindow, AReloadKeepsTheYearChosen) {
    FileBook();
    ASSERT_TRUE(UpdateBakenchou(
        User(), EncodeTouhyou(Bet("2024122805050611", BetType::Tansho, BetMethod::Single, {1, -1, -1}, {}, 1, 1)),
        false));
    ToolWindow& window = Open();
    auto& year = FindIn<QComboBox>(window, "BX_Year");
    EXPECT_EQ(year.currentIndex(), 1);  // the newest
    const int rows = Grid("SG_Bakenchou").RowCount();
    ChooseItem(window, "BX_Year", 0);
    EXPECT_EQ(Grid("SG_Bakenchou").RowCount(), rows + 1);
    Main().RequestReload(SubWindowKind::Baken);
    Command("MI_Baken");
    EXPECT_EQ(year.currentIndex(), 0);
    EXPECT_EQ(Grid("SG_Bakenchou").RowCount(), rows + 1);
}

// IPAT sells a Sunday's races on the Saturday before, which may be 31 December.
TEST_F(BakenWindow, ATicketOnARaceOfTheComingYearIsInTheBook) {
    Clock.Set("202512311800");
    ASSERT_TRUE(UpdateBakenchou(
        User(), EncodeTouhyou(Bet("2026010106010111", BetType::Tansho, BetMethod::Single, {1, -1, -1}, {}, 1, 1)),
        false));
    ToolWindow& window = Open();
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Year").itemText(1), QString::fromUtf8("2026年"));
    EXPECT_TRUE(Grid("SG_Bakenchou").isVisibleTo(&window));
}

}  // namespace
}  // namespace sorvan
