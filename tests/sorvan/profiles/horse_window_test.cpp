#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "common/controls/grid_table.h"
#include "common/controls/tab_strip.h"
#include "platform/ui/qt_text.h"
#include "sorvan/profiles/data/kyoudai.h"
#include "sorvan/profiles/data/shukei_keys.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/racecard_panels/data/hanro_rows.h"
#include "sorvan/racecard_panels/hanro_grid.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/note_files.h"
#include "sorvan/store/time_files.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/ravelo_start.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/decimal_comma.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace made_results;
using R = RunnerLine;
using testing::ElementsAre;

// Into the cell that is current, as the user would type it.
void TypeInto(StringGrid& grid, const QString& text) {
    auto* editor = grid.findChild<QLineEdit*>();
    const bool open = editor != nullptr && editor->isVisible();
    if (!open) QTest::keyClick(&grid, text.front().toLatin1());
    editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, open ? text : text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

// Horse 1 ran in three races; horse 3 never ran.
class HorseWindow : public testing::Test, public RunningProgram {
protected:
    HorseWindow() {
        Start();
        made_.State.Roots = State().Roots;
        for (const Text& key : Lines{"2025050405020411", "2025060105030111", "2025061505030311"}) {
            made_.AddRace(PlainRace(key), {Finisher(key, 1, 2, {{R::kKisyuCode, "01001"}}), Finisher(key, 2, 1)});
        }
        made_.AddHorse(Horse(HorseId(1), {{HorseLine::kBamei, WidePadded("テストホース"_t, 36)}}));
        made_.AddHorse(Horse(HorseId(2)));
        made_.AddHorse(Horse(HorseId(3)));
    }

    ToolWindow& Open(TextView uma_key) {
        Main().OpenWindow({SubWindowKind::Uma, uma_key});
        QCoreApplication::processEvents();
        return Window(SubWindowKind::Uma);
    }
    StringGrid& Grid(const QString& name = "SG_UmaSeiseki") {
        return FindIn<StringGrid>(Window(SubWindowKind::Uma), name);
    }
    Lines Dates() {
        Lines dates;
        StringGrid& grid = Grid();
        for (int row = 1; row < grid.RowCount(); ++row) dates.push_back(grid.Cell(0, row).Left(10));
        return dates;
    }
    Lines OpenKeys() {
        Lines keys;
        for (const ToolWindow* window : Main().Opener().OpenWindows(SubWindowKind::Uma))
            keys.push_back(window->ShownKey());
        return keys;
    }

    CardStore made_;
};

TEST_F(HorseWindow, ShowsTheRecordNewestFirstAndAsOfAChosenRace) {
    std::map<Path, int> reads;
    const FileWatch watch([&](FileAccess access, const Path& file) { reads[file] += access == FileAccess::Read; });
    ToolWindow& window = Open(HorseId(1));
    for (const auto& [file, count] : reads) EXPECT_LE(count, 1) << file;

    EXPECT_EQ(ToText(window.windowTitle()), "テストホース"_t);
    EXPECT_EQ(FindIn<TabStrip>(window, "SG_UmaTab").ColCount(), kUmaPageCount);
    EXPECT_THAT(Dates(), TextsAre("2025/ 6/15", "2025/ 6/ 1", "2025/ 5/ 4"));
    EXPECT_EQ(Grid("SG_UmaShousai").Cell(0, 0), "全　　　　　  3戦   0-  3-  0-  0-  0-  0"_t)
        << "the horse record is older than the runs";

    State().Busy = true;
    ChooseItem(window, "BX_Date", 1);
    State().Busy = false;
    EXPECT_EQ(Dates().size(), 3u);
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Date").currentIndex(), 0) << "the box shows the date in effect";
    ChooseItem(window, "BX_Date", 2);
    EXPECT_THAT(Dates(), TextsAre("2025/ 5/ 4"));
    EXPECT_EQ(Grid("SG_UmaShousai").Cell(0, 0), "全　　　　　  1戦   0-  1-  0-  0-  0-  0"_t);
}

// Each of the three runs looks for its standard laps in the same damaged table.
TEST_F(HorseWindow, ADamagedTableOfStandardLapsIsReportedOnce) {
    const Text race_line = PlainRace("2025050405020411");
    const RaceLine race(race_line);
    const Path table = *made_.Store.Paths().KijunLaps("05");
    SaveLines(table, {MakeLapKey(race, *GetLapClass(race)), "another entry"});
    Open(HorseId(1));
    EXPECT_THAT(Messages.Messages(), TextsAre("基準ラップタイムデータがありません。\n\n"_t + ToText(table)));
    EXPECT_EQ(Dates().size(), 3u) << "and the record is shown";
}

TEST_F(HorseWindow, TheHeaderGivesTheParentsWhatTheNameAndProfileLeaveOfTheWindow) {
    const ToolWindow& window = Open(HorseId(1));
    const StringGrid& header = Grid("SG_UmaInfo");
    EXPECT_EQ(header.ColWidth(0), 306);
    EXPECT_EQ(header.ColWidth(1), 242);
    EXPECT_EQ(header.ColWidth(2), window.width() - 306 - 242);
}

// The record's columns ask for less than the narrowest window, 825 pixels of which its frame takes 8.
TEST_F(HorseWindow, ANarrowRecordLeavesTheWindowAtTheNarrowest) {
    EXPECT_EQ(Open(HorseId(1)).width(), 817);
}

// The panel above the record is as high as the pedigree, whatever the sizes chosen, and leaves the record its nine
// rows.
TEST_F(HorseWindow, ThePedigreeFillsItsPanelAtEverySize) {
    struct Sizes {
        int GridPercent;
        int CtrlPercent;
    };
    for (const auto [grid_percent, ctrl_percent] : {Sizes{100, 100}, Sizes{125, 125}, Sizes{100, 150}}) {
        State().Settings.GridSizePercent = grid_percent;
        State().Settings.CtrlSizePercent = ctrl_percent;
        Close();
        Start();
        const ToolWindow& window = Open(HorseId(1));
        const std::string sizes = std::to_string(grid_percent) + "% " + std::to_string(ctrl_percent) + "%";
        EXPECT_EQ(FindIn<QWidget>(window, "P_Main").height(), Grid("SG_Kettou1").height()) << sizes;
        EXPECT_GE(Grid().height(), 9 * Grid().DefaultRowHeight()) << sizes;
    }
}

// Each ancestor of the record takes 44 bytes from 205: a breeding number of 8, and the name.
TEST_F(HorseWindow, ThePedigreeShowsEachGenerationInAColumnOfItsOwnFromTheParentsOut) {
    Text horse = Horse(HorseId(4));
    for (int index = 0; index < kAncestorCount; ++index)
        PutField(horse, {205 + 44 * index + 8, 36}, Format("A{:<35}", index));
    made_.AddHorse(horse);
    Open(HorseId(4));
    const auto column = [this](const QString& name) {
        Lines names;
        StringGrid& grid = Grid(name);
        for (int row = 0; row < grid.RowCount(); ++row) names.push_back(grid.Cell(0, row));
        return names;
    };
    EXPECT_THAT(column("SG_Kettou1"), TextsAre("A0", "A1"));
    EXPECT_THAT(column("SG_Kettou2"), TextsAre("A2", "A3", "A4", "A5"));
    EXPECT_THAT(column("SG_Kettou3"), TextsAre("A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13"));
}

TEST_F(HorseWindow, AHeadingSortsTheRecordUntilADateIsChosen) {
    ToolWindow& window = Open(HorseId(1));
    ClickCell(Grid(), {uma_column::kDate, 0});
    EXPECT_THAT(Dates(), TextsAre("2025/ 5/ 4", "2025/ 6/ 1", "2025/ 6/15"));
    ClickCell(Grid(), {uma_column::kDate, 0});
    EXPECT_THAT(Dates(), TextsAre("2025/ 6/15", "2025/ 6/ 1", "2025/ 5/ 4"));
    ClickCell(Grid(), {uma_column::kDate, 0});
    ChooseItem(window, "BX_Date", 0);
    EXPECT_THAT(Dates(), TextsAre("2025/ 6/15", "2025/ 6/ 1", "2025/ 5/ 4"));
    ClickCell(Grid(), {uma_column::kDate, 0});
    EXPECT_THAT(Dates(), TextsAre("2025/ 5/ 4", "2025/ 6/ 1", "2025/ 6/15")) << "ascending again";
}

TEST_F(HorseWindow, ASortMovesEveryRowWholeWithTheKeysBehindItsCells) {
    for (int run = 1; const int place : {3, 1, 2}) {
        const Text key = Format("202507{:02}05020411", 7 * run++);
        made_.AddRace(PlainRace(key), {Finisher(key, 4, place,
                                                {{R::kOdds, Format("{:04}", 10 * place)},
                                                 {R::kNinki, Format("{:02}", place)},
                                                 {R::kKisyuCode, Format("0100{}", place)},
                                                 {R::kAiteUmaKey, HorseId(place + 4)}})});
    }
    made_.AddHorse(Horse(HorseId(4)));
    Open(HorseId(4));
    const auto rows = [&] {
        std::vector<Lines> shown;
        for (int row = 1; row < Grid().RowCount(); ++row) shown.push_back(Grid().RowCells(row));
        return shown;
    };
    const std::vector<Lines> before = rows();
    ASSERT_EQ(before.size(), 3u);
    ClickCell(Grid(), {uma_column::kChakujun, 0});
    const std::vector<Lines> after = rows();
    ASSERT_EQ(after.size(), 3u);
    for (int place = 1; const Lines& row : after) {
        EXPECT_EQ(row[uma_column::kChakujun], Format(" {}", place));
        EXPECT_EQ(row[uma_column::kKisyu].Field(uma_column::kKisyuBytes + 1, 5), Format("0100{}", place));
        EXPECT_EQ(row[uma_column::kAite].Field(uma_column::kAiteBytes + 1, 10), HorseId(place + 4));
        EXPECT_THAT(before, testing::Contains(row));
        ++place;
    }
}

TEST_F(HorseWindow, AHorseThatNeverRanHasFourPagesAndStartsOnTheFirst) {
    State().Settings.SaveUmaTab = true;
    State().Settings.UmaTab = static_cast<std::int16_t>(UmaPage::Ninki);
    ToolWindow& window = Open(HorseId(3));
    EXPECT_EQ(FindIn<TabStrip>(window, "SG_UmaTab").ColCount(), 4);
    EXPECT_EQ(FindIn<TabStrip>(window, "SG_UmaTab").CurrentTab(), 0);
    EXPECT_FALSE(FindIn<QComboBox>(window, "BX_Date").isEnabled());
    EXPECT_EQ(Grid().Cell(0, 1), "未出走"_t);

    Open(HorseId(1));
    EXPECT_EQ(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab").CurrentTab(), 0);
}

TEST_F(HorseWindow, RemembersThePageAndCountsItsCategories) {
    State().Settings.SaveUmaTab = true;
    ToolWindow& window = Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(window, "SG_UmaTab"), {static_cast<int>(UmaPage::Kyori), 0});
    EXPECT_EQ(State().Settings.UmaTab, static_cast<int>(UmaPage::Kyori));
    StringGrid& table = Grid("SG_UmaShukei");
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(table.Cell(0, 1).TrimRight(), "000芝1600m"_t);
    EXPECT_EQ(table.Cell(2, 1), "   3");
    EXPECT_EQ(table.Cell(15, 1), "1.34.5");

    Main().CloseWindows(SubWindowKind::Uma);
    ToolWindow& again = Open(HorseId(1));
    EXPECT_EQ(FindIn<TabStrip>(again, "SG_UmaTab").CurrentTab(), static_cast<int>(UmaPage::Kyori));
    EXPECT_TRUE(Grid("SG_UmaShukei").isVisible());
}

// None of the horse's runs has its running style.
TEST_F(HorseWindow, APageWithNoRunToCountSaysSoInPlaceOfItsTable) {
    ToolWindow& window = Open(HorseId(1));
    auto& tabs = FindIn<TabStrip>(window, "SG_UmaTab");
    ClickCell(tabs, {static_cast<int>(UmaPage::Kyakusitu), 0});
    const auto& caption = FindIn<QLabel>(window, "L_Main");
    EXPECT_TRUE(caption.isVisible());
    EXPECT_EQ(ToText(caption.text()), "該当するレースはありません"_t);
    EXPECT_FALSE(Grid("SG_UmaShukei").isVisible());
    ClickCell(tabs, {static_cast<int>(UmaPage::Kyori), 0});
    EXPECT_TRUE(Grid("SG_UmaShukei").isVisible());
    EXPECT_FALSE(caption.isVisible());
}

TEST_F(HorseWindow, AFirstClickPutsTheBestOfAnAggregationOnTop) {
    using namespace shukei_column;
    ClickCell(FindIn<TabStrip>(Open(HorseId(1)), "SG_UmaTab"), {static_cast<int>(UmaPage::Zenseiseki), 0});
    StringGrid& table = Grid("SG_UmaShukei");
    table.SetRowCount(4);
    const struct {
        const char* Key;
        const char* WinRate;
        const char* MeanNinki;
    } rows[] = {{"001a", " 20.00", " 3.0"}, {"002b", " 30.00", " 1.0"}, {"003c", " 10.00", " 2.0"}};
    for (int row = 1; const auto& cells : rows) {
        table.SetRowCells(row, Lines(kCount, Text("   0")));
        table.SetCell(shukei_column::kKey, row, Text::FromBytes(cells.Key));
        table.SetCell(kWinRate, row, Text::FromBytes(cells.WinRate));
        table.SetCell(kMeanNinki, row++, Text::FromBytes(cells.MeanNinki));
    }
    const auto keys = [&table] {
        Lines column;
        for (int row = 1; row < table.RowCount(); ++row) column.push_back(table.Cell(shukei_column::kKey, row));
        return column;
    };
    ClickCell(table, {kWinRate, 0});
    EXPECT_THAT(keys(), TextsAre("002b", "001a", "003c")) << "the highest rate first";
    ClickCell(table, {kMeanNinki, 0});
    EXPECT_THAT(keys(), TextsAre("002b", "003c", "001a")) << "the lowest mean first";
    ClickCell(table, {shukei_column::kKey, 0});
    EXPECT_THAT(keys(), TextsAre("003c", "002b", "001a")) << "the labels turned round";
    ClickCell(table, {shukei_column::kKey, 0});
    EXPECT_THAT(keys(), TextsAre("001a", "002b", "003c"));
}

// Only the distance page has a best time, and hiding a column from the headings gives the labels their width back.
TEST_F(HorseWindow, TheBestTimeHasAColumnOnlyOnTheDistancePage) {
    using namespace shukei_column;
    TabStrip& tabs = FindIn<TabStrip>(Open(HorseId(1)), "SG_UmaTab");
    ClickCell(tabs, {static_cast<int>(UmaPage::Kyori), 0});
    StringGrid& table = Grid("SG_UmaShukei");
    EXPECT_EQ(table.ColWidth(kBestTime), 42);
    EXPECT_EQ(table.Cell(kBestTime, 0), "持ﾀｲﾑ"_t);
    ClickCell(tabs, {static_cast<int>(UmaPage::Zenseiseki), 0});
    EXPECT_EQ(table.ColWidth(kBestTime), 0);
    EXPECT_EQ(table.Cell(kBestTime, 0), "");

    table.SetColWidth(shukei_column::kKey, 60);
    ClickCell(table, {kWinRate, 0}, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(table.ColWidth(kWinRate), 0);
    EXPECT_EQ(table.ColWidth(shukei_column::kKey), 128);
    EXPECT_EQ(table.ColWidth(kBestTime), 0);
}

// A place payout's field holds nine digits, and a return figure of those with its two decimals is wider than its
// column: it is drawn narrower rather than cut, so that its last digit shows.
TEST_F(HorseWindow, AReturnFigureWiderThanItsColumnShowsItsLastDigit) {
    ClickCell(FindIn<TabStrip>(Open(HorseId(1)), "SG_UmaTab"), {static_cast<int>(UmaPage::Zenseiseki), 0});
    StringGrid& table = Grid("SG_UmaShukei");
    for (const int col : {shukei_column::kTanKaisyu, shukei_column::kFukuKaisyu}) {
        const auto drawn = [&](TextView figure) {
            table.SetCell(col, 1, Text(figure));
            return table.viewport()->grab(table.CellRect(col, 1)).toImage();
        };
        EXPECT_NE(drawn("999999999.00"), drawn("999999999.01")) << col;
    }
}

// The ink that most of a cell's pixels take: the pure red, green or blue of a figure, or none.
std::string InkOf(const QImage& cell) {
    std::map<std::string, int> counts;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QColor pixel = cell.pixelColor(x, y);
            const int r = pixel.red(), g = pixel.green(), b = pixel.blue();
            if (r > g + 64 && r > b + 64) ++counts["red"];
            if (g > r + 48 && g > b + 48) ++counts["green"];
            if (b > r + 64 && b > g + 64) ++counts["blue"];
        }
    }
    const auto most = std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; });
    return most == counts.end() ? "none" : most->first;
}

// The return figures are coloured blue above 99, and the mean placing red or blue where it lies more than half a place
// from the mean popularity. Their decimals count on a system that writes numbers with a decimal comma, too.
TEST_F(HorseWindow, TheFiguresColoursCountTheirDecimalsUnderADecimalComma) {
    const DecimalCommaNumbers comma;
    if (!comma.Active()) GTEST_SKIP() << "this system has no locale with a decimal comma";
    ClickCell(FindIn<TabStrip>(Open(HorseId(1)), "SG_UmaTab"), {static_cast<int>(UmaPage::Zenseiseki), 0});
    StringGrid& table = Grid("SG_UmaShukei");
    using namespace shukei_column;
    const struct {
        int Col;
        const char* Figure;
        const char* MeanNinki;
        const char* Expected;
    } cases[] = {
        {kTanKaisyu, "   99.50", "", "blue"},         {kFukuKaisyu, "   99.01", "", "blue"},
        {kTanKaisyu, "   99.00", "", "green"},        {kFukuKaisyu, "   79.99", "", "red"},
        {kMeanChakujun, " 3.600", " 3.000", "red"},   {kMeanChakujun, " 2.600", " 3.000", "green"},
        {kMeanChakujun, " 3.400", " 3.900", "green"}, {kMeanChakujun, " 3.400", " 3.950", "blue"},
    };
    for (const auto& c : cases) {
        table.SetCell(c.Col, 1, Text::FromBytes(c.Figure));
        table.SetCell(kMeanNinki, 1, Text::FromBytes(c.MeanNinki));
        EXPECT_EQ(InkOf(table.viewport()->grab(table.CellRect(c.Col, 1)).toImage()), c.Expected)
            << c.Figure << " against " << c.MeanNinki;
    }
}

TEST_F(HorseWindow, AReusedWindowShowsTheNextHorsesPageEvenWhileADownloadRuns) {
    State().Settings.SaveUmaTab = true;
    State().Settings.UmaMulti = false;
    ClickCell(FindIn<TabStrip>(Open(HorseId(1)), "SG_UmaTab"), {static_cast<int>(UmaPage::Zenseiseki), 0});
    EXPECT_EQ(Grid("SG_UmaShukei").Cell(shukei_column::kFirst, 1), "   0");
    WhileDownloading([&] { Open(HorseId(2)); });
    EXPECT_EQ(Grid("SG_UmaShukei").Cell(shukei_column::kFirst, 1), "   3") << "the winner's own table";
}

TEST_F(HorseWindow, AReusedWindowThatCannotReadAFileShowsNoneOfTheHorseBefore) {
    State().Settings.UmaMulti = false;
    State().Settings.SaveUmaTab = true;
    State().Settings.UmaTab = static_cast<std::int16_t>(UmaPage::Pace);
    TimeEntries entries;
    for (const Text& day : Lines{"20250504050204", "20250601050301", "20250615050303"})
        entries.AddPaces(RaceKeyView(day), Text(10 * PaceEntry::kLength, ' ') + "1341350" + Text(7, ' '));
    const Path paces = *made_.Store.Paths().Paces("2025");
    SaveLines(paces, {entries.Paces});
    Open(HorseId(1));
    ASSERT_EQ(Grid("SG_UmaShukei").Cell(shukei_column::kFirst + 1, 1), "   3") << "second three times";

    SaveLines(paces, {entries.Paces});
    {
        const FileWatch unreadable([paces](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == paces) throw FileError(file, "locked");
        });
        Open(HorseId(2));
    }
    EXPECT_FALSE(Messages.TakeMessages().empty());
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), HorseId(2));
    EXPECT_FALSE(Grid("SG_UmaInfo").Cell(0, 0).StartsWith("テストホース"_t)) << "the header of the horse before";
    for (int row = 1; row < Grid().RowCount(); ++row)
        EXPECT_NE(Grid().Cell(uma_column::kUmaban, row), " 1") << "a run of the horse before";
    EXPECT_FALSE(Grid("SG_UmaShukei").isVisible()) << "the table of the horse before";
}

// The pages behind the detail panel are built when first shown, yet look and save as if built with the window.
TEST_F(HorseWindow, APageShownLateIsEnlargedAndSavesItsWidthsAsTheOthers) {
    State().Settings.GridWidth = true;
    State().Settings.FontPlusSetting = 2;
    Close();
    Start();
    const auto saved = [this](const QString& name) {
        const GridTableRow& row = *FindGridTableRow(name);
        const auto first = State().GridWidthTable.begin() + row.FirstSlot * kWidthsPerSlot;
        return std::vector<int>(first, first + row.SlotCount * kWidthsPerSlot);
    };
    const SavedWidths before = State().GridWidthTable;
    Open(HorseId(1)).close();
    const QStringList remembered = {"SG_UmaShukei", "SG_Hanro", "SG_UmaComment"};
    std::vector<std::vector<int>> unshown;
    for (const QString& name : remembered) unshown.push_back(saved(name));

    State().GridWidthTable = before;
    Open(HorseId(1));
    for (const UmaPage page : {UmaPage::Kyori, UmaPage::Kyoudai, UmaPage::Hanro, UmaPage::Comment})
        ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(page), 0});
    const int points = Grid().CellFont().Spec().Points;
    for (const QString& name : remembered + QStringList{"SG_Kyoudai"})
        EXPECT_EQ(Grid(name).CellFont().Spec().Points, points) << name.toStdString();
    Window(SubWindowKind::Uma).close();
    for (std::size_t page = 0; page < unshown.size(); ++page) {
        const std::string name = remembered[static_cast<qsizetype>(page)].toStdString();
        EXPECT_NE(unshown[page].front(), -1) << name;
        EXPECT_EQ(saved(remembered[static_cast<qsizetype>(page)]), unshown[page]) << name;
    }
}

TEST_F(HorseWindow, AtMostThreeOpenAndTheNewestRemainingIsReused) {
    for (int umaban : {1, 2, 3, 1}) Open(HorseId(umaban));
    made_.AddHorse(Horse(HorseId(4)));
    Open(HorseId(4));
    EXPECT_THAT(OpenKeys(), TextsAre(HorseId(1), HorseId(2), HorseId(4)));

    Window(SubWindowKind::Uma).close();
    State().Settings.UmaMulti = false;
    Open(HorseId(3));
    EXPECT_THAT(OpenKeys(), TextsAre(HorseId(1), HorseId(3)));
}

TEST_F(HorseWindow, ACommentOutlivesPagesWindowsAndTheProgram) {
    const auto tabs = [this] { return &FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"); };
    const auto comments = [this] { return &Grid("SG_UmaComment"); };
    Open(HorseId(1));
    ClickCell(*tabs(), {static_cast<int>(UmaPage::Comment), 0});
    EXPECT_EQ(comments()->Cell(2, 1), Grid().Cell(2, 1));
    ClickCell(*comments(), {3, 2});
    TypeInto(*comments(), "nice finish");
    ClickCell(*tabs(), {0, 0});
    ClickCell(*tabs(), {static_cast<int>(UmaPage::Comment), 0});
    EXPECT_EQ(comments()->Cell(3, 2), "nice finish") << "a refill keeps what was typed";

    ClickButton(Window(SubWindowKind::Uma), "GB_CommentSave");
    EXPECT_EQ(made_.Store.GetRecord("CM", "2025060105030111_" + HorseId(1) + "*"), "nice finish");
    EXPECT_FALSE(FindIn<QWidget>(Window(SubWindowKind::Uma), "GB_CommentSave").isEnabled());

    ClickCell(*comments(), {3, 1});
    TypeInto(*comments(), "typed, then closed");
    Close();
    Start();
    Open(HorseId(1));
    ClickCell(*tabs(), {static_cast<int>(UmaPage::Comment), 0});
    EXPECT_EQ(comments()->Cell(3, 1), "typed, then closed") << "saved on closing";
    EXPECT_EQ(comments()->Cell(3, 2), "nice finish");
}

// Nobody is there to answer the question at the session's end.
TEST_F(HorseWindow, ATypedCommentIsSavedUnaskedAtTheSessionsEnd) {
    State().Settings.AutoSave = false;
    Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(UmaPage::Comment), 0});
    StringGrid& comments = Grid("SG_UmaComment");
    ClickCell(comments, {3, 2});
    TypeInto(comments, "typed, then ended");
    Main().EndSession();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(made_.Store.GetRecord("CM", "2025060105030111_" + HorseId(1) + "*"), "typed, then ended");
}

TEST_F(HorseWindow, ACommentSavedMeanwhileElsewhereIsWrittenOverOnlyWhenTheUserSaysSo) {
    const Text key = "2025060105030111_" + HorseId(1) + "*";
    for (const auto& [answer, kept] :
         {std::pair{Answer::No, "from the race"_t}, std::pair{Answer::Yes, "typed here"_t}}) {
        SCOPED_TRACE(kept.Bytes());
        Open(HorseId(1));
        ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(UmaPage::Comment), 0});
        StringGrid& comments = Grid("SG_UmaComment");
        ClickCell(comments, {3, 2});
        TypeInto(comments, "typed here");
        SaveNote(made_.Store.Paths(), NoteKind::Comment, key, "from the race");  // by the comment window
        Messages.WillAnswer(answer);
        ClickButton(Window(SubWindowKind::Uma), "GB_CommentSave");
        ASSERT_EQ(Messages.Messages().size(), 1u);
        EXPECT_TRUE(Messages.Messages()[0].EndsWith(
            "のコメントは、他のウインドウで変更されています。\n\nfrom the race\n\n上書きしますか？"_t));
        EXPECT_EQ(made_.Store.GetRecord("CM", key), kept);
        EXPECT_EQ(comments.Cell(3, 2), kept);
        EXPECT_FALSE(FindIn<QWidget>(Window(SubWindowKind::Uma), "GB_CommentSave").isEnabled());
        Messages.TakeMessages();
        Window(SubWindowKind::Uma).close();
        SaveNote(made_.Store.Paths(), NoteKind::Comment, key, {});
    }
}

// A comment typed over and given back by Escape leaves nothing to save: the window neither offers nor asks to.
TEST_F(HorseWindow, EscapeInACommentLeavesNothingToSave) {
    State().Settings.AutoSave = false;
    Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(UmaPage::Comment), 0});
    StringGrid& comments = Grid("SG_UmaComment");
    const QWidget& save = FindIn<QWidget>(Window(SubWindowKind::Uma), "GB_CommentSave");
    ClickCell(comments, {3, 2});
    QTest::keyClick(&comments, 'x');
    QTest::keyClicks(QApplication::focusWidget(), "yz");
    ASSERT_EQ(comments.Cell(3, 2), "xyz");
    EXPECT_TRUE(save.isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(comments.Cell(3, 2), "");
    EXPECT_FALSE(save.isEnabled());

    Messages.WillAnswer(Answer::Yes);
    Window(SubWindowKind::Uma).close();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(made_.Store.GetRecord("CM", "2025060105030111_" + HorseId(1) + "*"), "");
}

TEST_F(HorseWindow, AChosenTemplateIsAddedToTheCurrentComment) {
    SaveLines(State().Roots.UserFolder / "Template.dat", {"出遅れ。"_t, "好位から伸びる。"_t});
    Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(UmaPage::Comment), 0});
    StringGrid& comments = Grid("SG_UmaComment");
    ClickCell(comments, {3, 2});
    TypeInto(comments, "ok ");
    ChooseItem(Window(SubWindowKind::Uma), "BX_Template", 1);
    EXPECT_EQ(comments.Cell(3, 2), "ok 好位から伸びる。"_t);
    EXPECT_EQ(comments.Cell(3, 1), "");
    EXPECT_TRUE(FindIn<QWidget>(Window(SubWindowKind::Uma), "GB_CommentSave").isEnabled());
}

TEST_F(HorseWindow, AFailedCommentSaveSaysSo) {
    Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(Window(SubWindowKind::Uma), "SG_UmaTab"), {static_cast<int>(UmaPage::Comment), 0});
    StringGrid& comments = Grid("SG_UmaComment");
    ClickCell(comments, {3, 1});
    TypeInto(comments, "lost?");
    const Path blocker = State().Roots.UserFolder / "Comment";
    SaveLines(blocker, {"not a folder"});
    ClickButton(Window(SubWindowKind::Uma), "GB_CommentSave");
    ASSERT_EQ(Messages.Messages().size(), 1u);
    EXPECT_TRUE(Messages.Messages()[0].StartsWith("コメントデータの取得に失敗しました。"_t));
    EXPECT_TRUE(FindIn<QWidget>(Window(SubWindowKind::Uma), "GB_CommentSave").isEnabled());
    EXPECT_EQ(comments.Cell(3, 1), "lost?");
    State().Settings.AutoSave = true;
    Messages.TakeMessages();
    Messages.WillAnswer(Answer::Yes);
    EXPECT_FALSE(Window(SubWindowKind::Uma).close()) << "nor closed over it while the user wants it saved";
    EXPECT_EQ(comments.Cell(3, 1), "lost?");
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 3U) << "the failure, the question, and the failure again";
    EXPECT_EQ(said[1], "コメントを保存しますか？"_t);
    Messages.WillAnswer(Answer::No);
    EXPECT_TRUE(Window(SubWindowKind::Uma).close()) << "left without it when the user says so";
    RemoveFile(blocker);
}

TEST_F(HorseWindow, TheWatchButtonOffersTheGroupsAndWatchesTheHorse) {
    ToolWindow& window = Open(HorseId(1));
    ClickButton(window, "SB_Check");
    auto& menu = FindIn<QMenu>(window, "PM_Check");
    ASSERT_TRUE(menu.isVisible());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().front()).center());
    EXPECT_THAT(ReadFile(made_.Store.Paths().CheckList()).value_or(""), testing::HasSubstr(ToUtf8(HorseId(1))));
}

TEST_F(HorseWindow, ClicksOpenTheRaceTheJockeyAndTheOtherHorse) {
    // The oldest run, at the foot of the record, was the one where the horse named a rival.
    const Text oldest = "2025042705020411";
    made_.AddRace(PlainRace(oldest), {Finisher(oldest, 1, 2, {{R::kAiteUmaKey, HorseId(2)}}), Finisher(oldest, 2, 1)});
    Open(HorseId(1));
    ClickCell(Grid(), {uma_column::kTime, 1});
    ASSERT_EQ(Main().Opener().OpenWindows(SubWindowKind::Seiseki).size(), 1u);
    EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Seiseki)[0]->ShownKey(), "2025061505030311");
    ClickCell(Grid(), {uma_column::kKisyu, 1});
    EXPECT_THAT(Messages.Messages(), TextsAre("データがありません。"_t)) << "jockey 01001 has no record";
    ClickCell(Grid(), {uma_column::kAite, 1});
    EXPECT_THAT(OpenKeys(), TextsAre(HorseId(1))) << "a run without a rival's id opens nothing";
    EXPECT_THAT(Messages.Messages(), TextsAre("データがありません。"_t)) << "and says nothing more";
    ClickCell(Grid(), {uma_column::kAite, 4});
    EXPECT_THAT(OpenKeys(), TextsAre(HorseId(1), HorseId(2)));
}

TEST_F(HorseWindow, EnterOpensWhatAClickOnTheChosenCellOpens) {
    Open(HorseId(1));
    StringGrid& runs = Grid();
    runs.setFocus();
    runs.SetCurrent({uma_column::kTime, 2});
    QTest::keyClick(&runs, Qt::Key_Up);
    {
        const BusyScope busy(State());
        QTest::keyClick(&runs, Qt::Key_Return);
        EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::Seiseki).empty());
    }
    QTest::keyClick(&runs, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(Main().Opener().OpenWindows(SubWindowKind::Seiseki).size(), 1u);
    EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Seiseki)[0]->ShownKey(), "2025061505030311");
}

// The album searches the pictures of every race the horse ran in, its box greyed to the year of the newest.
TEST_F(HorseWindow, TheAlbumButtonSearchesThePicturesOfTheHorsesRaces) {
    const Text first = "2024122805050811";
    made_.AddRace(PlainRace(first), {Finisher(first, 1, 3), Finisher(first, 2, 1)});
    const StorePaths& paths = made_.Store.Paths();
    MakeFolders(*paths.AlbumFolder(first));
    SaveFile(*paths.AlbumPicture(first, 0), "x");
    ClickButton(Open(HorseId(1)), "SB_Album");
    ASSERT_EQ(Main().Opener().OpenWindows(SubWindowKind::Album).size(), 1u);
    ToolWindow& album = Window(SubWindowKind::Album);
    const auto& year = FindIn<QComboBox>(album, "BX_Year");
    EXPECT_EQ(ToText(year.currentText()), "2025");
    EXPECT_FALSE(year.isEnabled());
    const StringGrid& pictures = FindIn<StringGrid>(album, "SG_Album");
    ASSERT_EQ(pictures.RowCount(), 2);
    EXPECT_EQ(pictures.Cell(0, 1), "2024/12/28");
}

// A habitual double click on a race follows its link once. These races have no passing order for a replay, so each
// start is refused with a word: one word for one double click.
TEST_F(HorseWindow, ADoubleClickOnARaceTriesItsReplayOnce) {
    SaveFile(RaveloProgram(Home.Root()), "");
    State().Settings.JRVCtrlClick = true;  // a plain click plays
    Open(HorseId(1));
    DoubleClickCell(Grid(), {uma_column::kTime, 1});
    ASSERT_EQ(Messages.Messages().size(), 1u);
    EXPECT_TRUE(Messages.Messages()[0].StartsWith("コーナー通過順位データが不足しています。"_t))
        << Messages.Messages()[0];
}

TEST_F(HorseWindow, TheSiblingsPageOfAnOnlyFoalSaysSoOnItsOneRow) {
    ToolWindow& window = Open(HorseId(1));
    ClickCell(FindIn<TabStrip>(window, "SG_UmaTab"), {static_cast<int>(UmaPage::Kyoudai), 0});
    const StringGrid& grid = Grid("SG_Kyoudai");
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "兄弟馬はいません"_t);
    EXPECT_EQ(grid.Row(), 1);
}

// Over the sample season, whose dams have several foals.
class SampleHorseWindow : public testing::Test, public RunningProgram {
protected:
    SampleHorseWindow() {
        UseSampleStore();
        Start();
    }
};

// The siblings page lists and paints the dam's other foals, and a row opens that foal.
TEST_F(SampleHorseWindow, TheSiblingsPageListsTheDamsOtherFoalsAndOpensThem) {
    Text horse;
    std::vector<Lines> siblings;
    for (const SampleRace& race : SampleRaces) {
        const Lines lines = Shared().Store.GetRaceData(race.Key);
        for (std::size_t line = 1; line < lines.size() && siblings.empty(); ++line) {
            horse = RunnerLine(lines[line]).UmaKey();
            siblings = FindKyoudai(Shared().Store, HorseLine(Shared().Store.GetRecord("UM", horse)), kSampleToday);
        }
        if (!siblings.empty()) break;
    }
    ASSERT_FALSE(siblings.empty());
    Main().OpenWindow({SubWindowKind::Uma, horse});
    ToolWindow& window = Window(SubWindowKind::Uma);
    ClickCell(FindIn<TabStrip>(window, "SG_UmaTab"), {static_cast<int>(UmaPage::Kyoudai), 0});
    auto& grid = FindIn<StringGrid>(window, "SG_Kyoudai");
    ASSERT_TRUE(grid.isVisible());
    ASSERT_EQ(grid.RowCount(), static_cast<int>(siblings.size()) + 1);
    EXPECT_FALSE(grid.viewport()->grab().isNull());

    const Text sibling = grid.Cell(kyoudai_column::kUmaKey, 1);
    EXPECT_NE(sibling, horse);
    ClickCell(grid, {kyoudai_column::kBamei, 1});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), sibling);

    Main().CloseWindows(SubWindowKind::Uma);
    Main().OpenWindow({SubWindowKind::Uma, horse});
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::Uma), "SG_Kyoudai");
    ASSERT_TRUE(list.isVisible());
    list.setFocus();
    list.SetCurrent({kyoudai_column::kBamei, 1});
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), sibling) << "Enter opens the chosen foal";
}

// A runner of a race of the sample, with gallops since its last run. The training page is the race card's: only
// its controls' hold on it are the window's.
TEST_F(SampleHorseWindow, TheTrainingPageFollowsItsPeriodAndTheWeeklyFastestTick) {
    const Lines lines = Shared().Store.GetRaceData("2025113005050811");
    ASSERT_GT(lines.size(), 3u);
    Main().OpenWindow({SubWindowKind::Uma, RunnerLine(lines[3]).UmaKey()});
    ToolWindow& window = Window(SubWindowKind::Uma);
    ClickCell(FindIn<TabStrip>(window, "SG_UmaTab"), {static_cast<int>(UmaPage::Hanro), 0});
    auto& grid = FindIn<HanroGrid>(window, "SG_Hanro");
    ASSERT_TRUE(grid.isVisible());
    ChooseItem(window, "BX_HanroKikan", 0);
    const int all = grid.RowCount();
    ChooseItem(window, "BX_HanroKikan", 9);  // since the last run
    ASSERT_GT(grid.RowCount(), 2);
    EXPECT_LT(grid.RowCount(), all);
    EXPECT_TRUE(IsHanroRaceRow(grid.RowCells(grid.RowCount() - 1))) << "the last run itself is the oldest row";
    for (int row = 1; row < grid.RowCount() - 1; ++row) EXPECT_FALSE(IsHanroRaceRow(grid.RowCells(row))) << row;

    ClickCell(grid, {hanro_column::kDate, 0});  // oldest first
    FindIn<QCheckBox>(window, "BB_HanroSaisoku").click();
    EXPECT_TRUE(grid.Saisoku());
    EXPECT_TRUE(IsHanroRaceRow(grid.RowCells(grid.RowCount() - 1))) << "newest first again";
    FindIn<QCheckBox>(window, "BB_HanroSaisoku").click();
    EXPECT_FALSE(grid.Saisoku());
}

}  // namespace
}  // namespace sorvan
