#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/controls/panels.h"
#include "common/controls/tab_strip.h"
#include "platform/files.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard_panels/data/kako_kekka.h"
#include "sorvan/racecard_panels/data/sankou.h"
#include "sorvan/racecard_panels/data/sankou_templates.h"
#include "sorvan/racecard_panels/hanro_grid.h"
#include "sorvan/racecard_panels/kako_kekka_page.h"
#include "sorvan/racecard_panels/sankou_page.h"
#include "sorvan/store/jouken.h"
#include "sorvan/windows/ravelo_start.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/recording_navigator.h"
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

// While it stands, every file one folder below `folder` fails to be read. The files are written again first, so that
// the next action reads them anew rather than as the cache holds them.
class UnreadableFiles {
public:
    UnreadableFiles(Path folder, TextView pattern)
        : folder_(std::move(folder)), watch_([this](FileAccess access, const Path& file) {
              if (armed_ && access == FileAccess::Read && file.parent_path().parent_path() == folder_)
                  throw FileError(file, "locked");
          }) {
        for (const Text& year : GetFileList(folder_, "????")) {
            for (const Text& name : GetFileList(folder_ / ToPath(year), pattern)) {
                const Path file = folder_ / ToPath(year) / ToPath(name);
                SaveFile(file, ReadFile(file).value());
            }
        }
        armed_ = true;
    }

private:
    Path folder_;
    bool armed_ = false;
    FileWatch watch_;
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

TEST_F(CardPanels, GallopsThatCantBeReadLeaveNoneOfTheRunnerBefore) {
    OpenTab(CardTab::Hanro);
    Choose("BX_HanroKikan", 0);
    auto& grid = Find<HanroGrid>("SG_Hanro");
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 3});
    ASSERT_GT(grid.RowCount(), 2);
    const UnreadableFiles unreadable(State().Roots.DataRoot / "Choukyou", "*.idx");
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 4});
    EXPECT_FALSE(Messages.TakeMessages().empty());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(kDate, 1), "");
}

// A habitual double click on a race of a side page follows its link once: the replay isn't started over itself.
TEST_F(CardPanels, ADoubleClickOnARaceOfASidePagePlaysItOnce) {
    SaveFile(RaveloProgram(Home.Root()), "");
    State().Settings.JRVCtrlClick = true;  // a plain click plays
    const auto plays_once = [&](StringGrid& grid, GridCell cell) {
        const std::size_t before = Desktop.Started.size();
        DoubleClickCell(grid, cell);
        EXPECT_EQ(Desktop.Started.size(), before + 1) << grid.objectName().toStdString();
    };
    OpenTab(CardTab::Hanro);
    auto& hanro = Find<HanroGrid>("SG_Hanro");
    Choose("BX_HanroKikan", 0);
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 3});
    Choose("BX_HanroKikan", 9);
    ASSERT_TRUE(IsHanroRaceRow(hanro.RowCells(hanro.RowCount() - 1)));
    plays_once(hanro, {kRace, hanro.RowCount() - 1});

    OpenTab(CardTab::Sankou);
    Find<QToolButton>("GS_Zenkyori").click();
    plays_once(Find<StringGrid>("SG_Sankou"), {2, 1});
}

// And on the list of the race's earlier runnings.
TEST_F(CardPanels, ADoubleClickOnAnEarlierRunningPlaysItOnce) {
    RecordingNavigator windows;
    KakoKekkaGrid grid({State(), Shared().Store, windows});
    State().Settings.JRVCtrlClick = true;
    Lines cells(kako_column::kCount);
    cells[kako_column::kInfo] = "2024 1 " + Text(kCardRace);
    grid.SetRows(RaceCardModel{}, {cells});
    grid.resize(900, 200);
    ShowAndActivate(grid);
    DoubleClickCell(grid, {kako_column::kInfo, 1});
    EXPECT_THAT(windows.TakeCalls(), testing::ElementsAre("play " + kCardRace));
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

// During a download the pages' choices are refused, and their controls go on showing what the page shows.
TEST_F(CardPanels, ChoicesRefusedDuringADownloadAreTakenBack) {
    // Opens the control's page, changes the control during a download and expects it to show what it showed before.
    const auto expect_taken_back = [this]<typename Control>(CardTab tab, const char* name, auto shown, auto change) {
        OpenTab(tab);
        auto& control = Find<Control>(name);
        const auto before = shown(control);
        WhileDownloading([&] { change(control); });
        EXPECT_EQ(shown(control), before) << name;
    };
    struct Place {
        CardTab Tab;
        const char* Name;
    };
    const Place boxes[] = {
        {CardTab::Hanro, "BX_HanroKikan"},   {CardTab::Sankou, "BX_SankouJyou"}, {CardTab::Sankou, "BX_SankouClass"},
        {CardTab::Sankou, "BX_SankouKyori"}, {CardTab::Jouken, "BX_Jouken"},
    };
    const int jouken = State().Settings.JoukenIndex;
    for (const auto& [tab, name] : boxes) {
        expect_taken_back.operator()<QComboBox>(
            tab, name, [](const QComboBox& box) { return box.currentIndex(); },
            [this, name](QComboBox& box) {
                ASSERT_GE(box.count(), 2) << name;
                const bool down = box.currentIndex() + 1 < box.count();
                TurnWheel(box, down ? 1 : -1);
                QTest::keyClick(&box, down ? Qt::Key_Down : Qt::Key_Up);
                Choose(name, box.currentIndex() + (down ? 1 : -1));
            });
    }
    EXPECT_EQ(State().Settings.JoukenIndex, jouken) << "a refused condition is not the one of the next start";
    const Place ticks[] = {
        {CardTab::Hanro, "BB_HanroSaisoku"},
        {CardTab::Sankou, "BB_SankouSelect"},
        {CardTab::Sankou, "BB_SankouDou"},
    };
    for (const auto& [tab, name] : ticks) {
        expect_taken_back.operator()<QCheckBox>(
            tab, name, [](const QCheckBox& tick) { return tick.isChecked(); },
            [name](QCheckBox& tick) {
                ASSERT_TRUE(tick.isEnabled()) << name;
                tick.click();
            });
    }
    EXPECT_FALSE(Find<HanroGrid>("SG_Hanro").Saisoku());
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

    // The condition chosen last is the first at the next start.
    Close();
    Start();
    EXPECT_EQ(Find<QComboBox>("BX_Jouken").currentIndex(), 4);
}

TEST_F(CardPanels, TheSearchForEarlierRunningsShowsEachYearAndStopsWhenCancelled) {
    Lines captions;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const Text caption = Find<Panel>("RP_Download").Caption();
        if (!Find("RP_Download").isVisible() || (!captions.empty() && captions.back() == caption)) return;
        captions.push_back(caption);
        if (captions.size() == 2) Click("BB_Chushi");
    });
    watch.start();
    OpenTab(CardTab::KakoKekka);
    watch.stop();
    EXPECT_THAT(captions, testing::ElementsAre(" 2024年検索中..."_t, " 2023年検索中..."_t));
    EXPECT_FALSE(Find("RP_Download").isVisible());
    EXPECT_FALSE(State().IsBusy());
}

// A running of the card's race a year before, ridden by 山田太郎, in the store and in its year's index.
void AddEarlierRunning(const CardStore& made, const Text& today, const Text& earlier) {
    const Text number = RaceLine(today).Field(RaceLine::kTokubetuNum);
    Lines runners;
    for (int umaban = 1; umaban <= 5; ++umaban) {
        runners.push_back(made_results::Finisher(earlier, umaban, umaban,
                                                 {{RunnerLine::kNinki, Format("{:02}", umaban)},
                                                  {RunnerLine::kKisyuCode, "01234"},
                                                  {RunnerLine::kChakusaCode, "1  "}}));
    }
    made.AddRace(made_results::PlainRace(earlier, {{RaceLine::kTokubetuNum, number}}), runners);
    made.AddHorse(card_lines::Horse(made_results::HorseId(2)));
    Lines index(16);
    index[0] = earlier + "*";
    index[2] = number + "*";
    index[15] = RaceLine(today).Ryakusyo3() + "*";
    SaveLines(*made.Store.Paths().YearRaceIndex("2024010105"), index);
}

// A running of the race a year before fills the tab, whose rows open that race, its horses and their jockeys.
TEST_F(CardPanels, AnEarlierRunningFillsItsTabAndOpensWhatItsRowsShow) {
    using namespace kako_column;
    const Text today = Shared().Store.GetRecord("RA", kCardRace);
    ASSERT_TRUE(HasKakoKekka(RaceLine(today)));
    CardStore made;
    made.State.Roots = State().Roots;
    const Text earlier = "2024112405050811";
    AddEarlierRunning(made, today, earlier);

    OpenTab(CardTab::KakoKekka);
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    auto& grid = Find<KakoKekkaGrid>("SG_KakoKekka");
    ASSERT_TRUE(grid.isVisible());
    ASSERT_EQ(grid.RowCount(), 1 + kKakoBlockRows);
    EXPECT_EQ(grid.Cell(kInfo, 1).From(kInfoBytes + 1), earlier);
    EXPECT_EQ(grid.Cell(kBamei, 2).From(kBameiBytes + 1), made_results::HorseId(2));

    ClickCell(grid, {kBamei, 2});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), made_results::HorseId(2));
    ClickCell(grid, {kInfo, 3});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), earlier);

    // Back on the tab, the card's rows stand as they were found.
    RemoveFile(*made.Store.Paths().YearRaceIndex("2024010105"));
    OpenTab(CardTab::Denmahyou);
    OpenTab(CardTab::KakoKekka);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.RowCount(), 1 + kKakoBlockRows);
}

// Whether most of the ink in the cell is blue, the colour of a jockey or horse who runs in the card's race.
bool IsInkedBlue(const StringGrid& grid, GridCell cell) {
    const QImage image = grid.viewport()->grab(grid.CellRect(cell.Col, cell.Row)).toImage();
    int blue = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor ink = image.pixelColor(x, y);
            blue += ink.blue() > ink.red() + 96 && ink.blue() > ink.green() + 96;
            black += ink.red() < 96 && ink.green() < 96 && ink.blue() < 96;
        }
    }
    return blue > black;
}

// The runnings found are kept while the race stays on the card, but a jockey who now rides in it is marked.
TEST_F(CardPanels, EarlierRunningsMarkTheJockeysOfTheRaceLoadedAgain) {
    using namespace kako_column;
    const Text today = Shared().Store.GetRecord("RA", kCardRace);
    CardStore made;
    made.State.Roots = State().Roots;
    AddEarlierRunning(made, today, "2024112405050811");
    OpenTab(CardTab::KakoKekka);
    auto& grid = Find<KakoKekkaGrid>("SG_KakoKekka");
    ASSERT_TRUE(grid.isVisible());
    ASSERT_TRUE(grid.Cell(kKisyu, 1).Contains("山田太"_t));
    EXPECT_FALSE(IsInkedBlue(grid, {kKisyu, 1}));

    // The second runner's jockey is changed to him, as a download would, and the race is opened again without one.
    const Text horse(RunnerLine(made.Store.GetRaceData(kCardRace).at(2)).UmaKey());
    const Path day = *made.Store.Paths().RaceDay(RaceKeyView(kCardRace).DayJyouKey());
    Lines lines = ReadLines(day);
    int changed = 0;
    for (Text& line : lines) {
        const RunnerLine runner(line);
        if (runner.Kind() != "SE" || runner.RaceKey() != kCardRace || runner.UmaKey() != horse) continue;
        line.Overwrite(RunnerLine::kKisyuRyakusyo.Position, "山田太郎"_t);
        ++changed;
    }
    ASSERT_GT(changed, 0);
    SaveLines(day, lines);
    State().Settings.AutoDownload = false;
    ClickRace(kCardRace);
    OpenTab(CardTab::KakoKekka);
    ASSERT_TRUE(grid.isVisible());
    EXPECT_TRUE(IsInkedBlue(grid, {kKisyu, 1}));
}

TEST_F(CardPanels, ARaceWithoutEarlierRunningsRefusesTheirTab) {
    OpenTab(CardTab::KakoKekka);
    EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("過去成績データは、ありません。"_t));
    EXPECT_EQ(Find<TabStrip>("SG_DenmaTab").CurrentTab(), 0);
    EXPECT_FALSE(State().IsBusy());
    EXPECT_FALSE(Find("P_Seiseki").isVisible() || Find("SG_KakoKekka").isVisible());
}

TEST_F(CardPanels, ReferenceRacesThatCantBeReadLeaveNoneOfTheFilterBefore) {
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    ASSERT_TRUE(grid.isVisible());
    const UnreadableFiles unreadable(State().Roots.DataRoot / "Race", "*");
    Find<QToolButton>("GS_Zenkyori").click();
    EXPECT_FALSE(Messages.TakeMessages().empty());
    EXPECT_FALSE(grid.isVisible());
    EXPECT_FALSE(Find("L_SankouNone").isVisible()) << "the races may be there";
    EXPECT_EQ(Find<StringGrid>("SG_DenmaS").Cell(RunnerList::kFukusho, 1), "");
}

TEST_F(CardPanels, TheReferenceTabFiltersTheRunnersRacesAndCountsTheirRecord) {
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    auto& kyori = Find<QComboBox>("BX_SankouKyori");
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(kyori.itemText(0), "指定距離");
    const int same_distance = grid.RowCount();
    Find<QToolButton>("GS_Zenkyori").click();
    EXPECT_GT(grid.RowCount(), same_distance);
    EXPECT_EQ(kyori.currentIndex(), 0);

    auto& runners = Find<StringGrid>("SG_DenmaS");
    ClickCell(runners, {2, 3});
    EXPECT_EQ(Find<QComboBox>("BX_SankouJiku").currentIndex(), 3);
    const Text counts = runners.Cell(RunnerList::kFukusho, 3);
    EXPECT_EQ(counts.Length(), 12);
    ClickCell(runners, {2, 3}, Qt::RightButton);
    EXPECT_EQ(Find<QComboBox>("BX_SankouJiku").currentIndex(), 0);

    // Sorting by date keeps each race's rows together.
    ClickCell(grid, {0, 0});
    for (int row = 2; row < grid.RowCount(); ++row) EXPECT_LE(grid.Cell(0, row - 1), grid.Cell(0, row));
    ClickCell(grid, {2, 1});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), grid.Cell(0, 1).Left(16));
    // The current cell follows the pointer, and the runner's columns open its horse.
    grid.SetLeftCol(sankou_column::kBamei);
    MoveOverCell(grid, {sankou_column::kNinki, 2});
    EXPECT_EQ(grid.Current(), (GridCell{sankou_column::kNinki, 2}));
    ClickCell(grid, {sankou_column::kKyakusitu, 2});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(),
              grid.Cell(sankou_column::kBamei, 2).From(sankou_column::kBameiBytes + 1));
}

// The current row follows the pointer. A right click on a heading resets the list's widths when the user agrees; with
// Ctrl it hides the column.
TEST_F(CardPanels, TheSideListsFollowThePointerAndTheirHeadingsSetTheWidths) {
    const std::pair<CardTab, const char*> lists[] = {
        {CardTab::Hanro, "SG_Hanro"}, {CardTab::Jouken, "SG_Jouken"}, {CardTab::Sankou, "SG_Sankou"}};
    for (const auto& [tab, name] : lists) {
        OpenTab(tab);
        auto& grid = Find<StringGrid>(name);
        ASSERT_GT(grid.RowCount(), 2) << name;
        MoveOverCell(grid, {2, 2});
        EXPECT_EQ(grid.Row(), 2) << name;
        const int width = grid.ColWidth(2);
        ASSERT_GT(width, 0) << name;
        ClickCell(grid, {2, 0}, Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(grid.ColWidth(2), 0) << name;
        Messages.WillAnswer(Answer::Yes);
        ClickCell(grid, {0, 0}, Qt::RightButton);
        EXPECT_EQ(Messages.TakeMessages().size(), 1U) << name;
        EXPECT_EQ(grid.ColWidth(2), width) << name;
    }
}

// The share of a cell's pixels that are of one colour, within the rules round it.
double ShareOf(const StringGrid& grid, GridCell cell, Color color) {
    const QRect inside = grid.CellRect(cell.Col, cell.Row).adjusted(2, 2, -2, -2);
    const QImage image = grid.viewport()->grab(inside).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == ToQColor(color);
    }
    return static_cast<double>(count) / (image.width() * image.height());
}

// A rate against the standard is blue from 100.5%, green from 99.5% and red below; a running style fills its box.
TEST_F(CardPanels, TheReferenceRacesColourTheirRatesAndRunningStyles) {
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    ASSERT_TRUE(grid.isVisible());
    using namespace sankou_column;
    grid.SetLeftCol(kKijunZenhan);
    const std::pair<const char*, Color> rates[] = {
        {"100.5%(0.47.2)", kBlue}, {" 99.5%(0.47.2)", kGreen}, {" 99.4%(0.47.2)", kRed}, {"      (0.47.2)", kBlack}};
    for (const auto& [rate, ink] : rates) {
        grid.SetCell(kKijunZenhan, 1, Text::FromUtf8(rate));
        grid.Repaint();
        for (const Color other : {kBlue, kGreen, kRed, kBlack}) {
            EXPECT_EQ(ShareOf(grid, {kKijunZenhan, 1}, other) > 0, other == ink)
                << rate << " " << static_cast<std::uint32_t>(other);
        }
    }
    grid.SetLeftCol(kKyakusitu);
    const Color fills[] = {kBlue, kRed, kGreen, Rgb(128, 0, 128)};
    const std::pair<const char*, std::optional<Color>> styles[] = {
        {"1逃", kBlue}, {"2先", kRed}, {"3差", kGreen}, {"4追", fills[3]}, {"0", std::nullopt}};
    for (const auto& [style, fill] : styles) {
        grid.SetCell(kKyakusitu, 1, Text::FromUtf8(style));
        grid.Repaint();
        for (const Color other : fills) {
            EXPECT_EQ(ShareOf(grid, {kKyakusitu, 1}, other) > 0.1, other == fill) << style;
        }
    }
}

// The comment column opens the comments on the runners of its race; once the store has lost the race, it says so.
TEST_F(CardPanels, TheCommentColumnOpensTheCommentsOfItsRaceOrSaysItsDataIsShort) {
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    ASSERT_TRUE(grid.isVisible());
    const Text key = grid.Cell(sankou_column::kDate, 1).Left(16);
    grid.SetLeftCol(sankou_column::kComment);
    ClickCell(grid, {sankou_column::kComment, 1});
    const RaceKeyView race(key);
    const QString date = ToQString(Format("{}/{}/{} ", race.Year(), race.Month(), race.Day()));
    EXPECT_TRUE(FindIn<QLabel>(Window(SubWindowKind::Comment), "L_Race").text().startsWith(date));
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());

    const CheckedPath day = Shared().Store.Paths().RaceDay(key);
    ASSERT_TRUE(day);
    ASSERT_TRUE(RemoveFile(*day));
    ClickCell(grid, {sankou_column::kComment, 1});
    EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("成績データが不足しています。"_t));
}

// The distances of the reference races that are shown, read from their cells, one for each race.
std::vector<int> ShownDistances(const StringGrid& grid) {
    std::vector<int> distances;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const Text& cell = grid.Cell(sankou_column::kKyori, row);
        Text digits;
        for (int at = 1; at <= cell.Length(); ++at) {
            if (cell.At(at) >= '0' && cell.At(at) <= '9') digits += Text(cell.Field(at, 1));
        }
        if (!digits.IsEmpty()) distances.push_back(digits.ToInt());
    }
    return distances;
}

// "同" ticks the surface of the race on the card alone, whatever the ticks were, and holds them so.
TEST_F(CardPanels, TheSameSurfaceTickTakesTheSurfaceOfTheRaceOnTheCard) {
    const int track = RaceLine(Shared().Store.GetRecord("RA", kCardRace)).TrackCode();
    const std::vector<std::pair<const char*, bool>> ticks{
        {"BB_SankouSiba", track <= 22}, {"BB_SankouDirt", track > 22 && track <= 50}, {"BB_SankouShougai", track > 50}};
    OpenTab(CardTab::Sankou);
    auto& same = Find<QCheckBox>("BB_SankouDou");
    if (same.isChecked()) same.click();
    for (const auto& [name, ticked] : ticks) {
        if (Find<QCheckBox>(name).isChecked() == ticked) Find<QCheckBox>(name).click();
    }
    same.click();
    ASSERT_TRUE(same.isChecked());
    for (const auto& [name, ticked] : ticks) {
        EXPECT_EQ(Find<QCheckBox>(name).isChecked(), ticked) << name;
        EXPECT_FALSE(Find<QCheckBox>(name).isEnabled()) << name;
    }
}

TEST_F(CardPanels, TheReferenceTabTakesNearDistancesOrOneThatIsChosen) {
    const Text race = Shared().Store.GetRecord("RA", kCardRace);
    const std::optional<KinkyoriEntry> near = GetKinkyori(State().Settings.KinkyoriTable, RaceLine(race).Kyori());
    ASSERT_TRUE(near.has_value());
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    Find<QToolButton>("GS_Kinkyori").click();
    const std::vector<int> shown = ShownDistances(grid);
    ASSERT_FALSE(shown.empty());
    for (const int kyori : shown) EXPECT_TRUE(kyori >= near->Lower && kyori <= near->Upper) << kyori;

    auto& kyori = Find<QComboBox>("BX_SankouKyori");
    ASSERT_GT(kyori.count(), 2);
    const int chosen = ToText(kyori.itemText(1)).View().Left(4).ToInt();
    Choose("BX_SankouKyori", 1);
    EXPECT_FALSE(Find<QToolButton>("GS_Kinkyori").isChecked());
    EXPECT_FALSE(Find<QToolButton>("GS_Zenkyori").isChecked());
    ASSERT_FALSE(ShownDistances(grid).empty());
    for (const int each : ShownDistances(grid)) EXPECT_EQ(each, chosen);

    Choose("BX_SankouKyori", 0);
    EXPECT_TRUE(Find<QToolButton>("GS_Zenkyori").isChecked()) << "the first item takes every distance";
    EXPECT_GE(ShownDistances(grid).size(), shown.size());
}

// Dashes in the odds record mark a runner scratched before its line tells: its row reads 取消 and makes no axis.
TEST_F(CardPanels, ARunnerWhoseOddsAreDashesIsNoAxis) {
    const Path flash = *Shared().Store.Paths().Sokuhou(kCardRace, "O1");
    Lines odds = ReadLines(flash);
    ASSERT_FALSE(odds.empty());
    odds.front().Overwrite(44 + 2 * 8 + 2, "----");
    odds.front().Overwrite(268 + 2 * 12 + 2, "--------");
    SaveLines(flash, odds);
    State().Settings.AutoDownload = false;  // which would fetch the odds again
    ClickRace(kCardRace);
    OpenTab(CardTab::Sankou);
    auto& runners = Find<StringGrid>("SG_DenmaS");
    ASSERT_EQ(runners.Cell(RunnerList::kTansho, 3), "     取消");
    ClickCell(runners, {2, 3});
    EXPECT_EQ(Find<QComboBox>("BX_SankouJiku").currentIndex(), 0);
    ClickCell(runners, {2, 2});
    EXPECT_EQ(Find<QComboBox>("BX_SankouJiku").currentIndex(), 2);

    // Grey like any scratched runner, and not in the blue of a favourite's odds.
    const QImage cell = runners.viewport()->grab(runners.CellRect(RunnerList::kTansho, 3)).toImage();
    EXPECT_EQ(cell.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
    bool blue = false;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            blue = blue || cell.pixelColor(x, y).blue() > cell.pixelColor(x, y).red() + 64;
    }
    EXPECT_FALSE(blue);
}

TEST_F(CardPanels, FilterSetsAreSavedLoadedAndDeleted) {
    OpenTab(CardTab::Sankou);
    auto& list = Find<QComboBox>("BX_SankouList");
    Choose("BX_SankouJyou", 13);
    Find<QCheckBox>("BB_SankouYayaomo").click();
    Choose("BX_SankouKako", 9);
    list.setCurrentText("  右回り  ");
    Click("GB_SankouSave");
    EXPECT_EQ(list.currentText(), "右回り");
    const Path file = SankouTemplateFolder(State().Roots) / "右回り.dat";
    ASSERT_TRUE(FileExists(file));

    Choose("BX_SankouJyou", 0);
    Choose("BX_SankouKako", 0);
    Find<QCheckBox>("BB_SankouYayaomo").click();
    Choose("BX_SankouList", 1);
    auto& page = Find<SankouPage>("P_Sankou");
    EXPECT_EQ(page.ReadFilter().Jyou, 13);
    EXPECT_EQ(page.ReadFilter().Kako, 9);
    EXPECT_FALSE(page.ReadFilter().Baba[1]);

    // A short file is refused; the filters stay.
    SaveFile(file, "1234567890");
    Choose("BX_SankouJyou", 2);
    Choose("BX_SankouList", 1);
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_EQ(page.ReadFilter().Jyou, 2);

    {
        // Held by another program, it stays, and is said to.
        const FileWatch held([&file](FileAccess access, const Path& path) {
            if (access != FileAccess::Remove || path != file) return;
            std::filesystem::remove(path);
            std::filesystem::create_directories(path / "held");
        });
        Click("GB_SankouDelete");
        EXPECT_EQ(Messages.TakeMessages().size(), 1U);
        EXPECT_EQ(list.currentText(), "右回り");
        std::filesystem::remove_all(file);
        SaveFile(file, "1234567890");
    }
    Click("GB_SankouDelete");
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.count(), 1);
    Click("GB_SankouSave");
    EXPECT_THAT(Messages.TakeMessages(), testing::ElementsAre("新しい設定の名前を入力して下さい。"_t));
}

// The name of a new set is taken as typed: no saved name is filled in, and Enter neither lists it unsaved nor loads the
// saved set of that name over the filters.
TEST_F(CardPanels, TheNameOfANewFilterSetIsOnlyTyped) {
    OpenTab(CardTab::Sankou);
    auto& list = Find<QComboBox>("BX_SankouList");
    Choose("BX_SankouJyou", 13);
    list.setEditText("Right");
    Click("GB_SankouSave");
    Choose("BX_SankouList", 0);
    Choose("BX_SankouJyou", 2);
    auto& page = Find<SankouPage>("P_Sankou");
    for (const QString& typed : {QString("Ri"), QString("Right")}) {
        list.setEditText({});
        QTest::keyClicks(&list, typed);
        EXPECT_EQ(list.currentText(), typed);
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(list.count(), 2) << typed.toStdString();
        EXPECT_EQ(list.currentText(), typed);
        EXPECT_EQ(page.ReadFilter().Jyou, 2) << typed.toStdString();
    }
}

// The feed may spell a name in an extension code that Unicode reads back under another (髙 as EE E0, not FB FC); the
// axis is still marked in its races.
TEST_F(CardPanels, TheAxisIsMarkedInItsRacesWhateverCodeSpellsItsName) {
    const Text name = Find<StringGrid>("SG_DenmaS").Cell(2, 3).Trim();
    Text renamed = name;
    renamed.Overwrite(1, TextView::FromBytes("\xEE\xE0"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home.Root())) {
        if (!entry.is_regular_file()) continue;
        std::string bytes = ReadFile(entry.path()).value_or("");
        bool changed = false;
        for (std::size_t at = bytes.find(name.Bytes()); at != std::string::npos; at = bytes.find(name.Bytes(), at)) {
            bytes.replace(at, 2, "\xEE\xE0");
            changed = true;
        }
        if (changed) SaveFile(entry.path(), bytes);
    }
    Close();
    Start();
    Main().resize(1016, 624);
    ClickRace(kCardRace);
    OpenTab(CardTab::Sankou);
    Find<QToolButton>("GS_Zenkyori").click();
    ClickCell(Find<StringGrid>("SG_DenmaS"), {2, 3});
    auto& grid = Find<StringGrid>("SG_Sankou");
    int row = 1;
    while (row < grid.RowCount() && !grid.Cell(sankou_column::kBamei, row).StartsWith(renamed)) ++row;
    ASSERT_LT(row, grid.RowCount());
    grid.SetTopRow(row);
    // Inside the rules that mark the race's first row.
    const QRect cell = grid.CellRect(sankou_column::kBamei, row).adjusted(0, 3, 0, -3);
    const QImage image = grid.grab().toImage();
    int red = 0;
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor ink = image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
            red += ink.red() > 150 && ink.green() < 60 && ink.blue() < 60;
        }
    }
    EXPECT_GT(red, 0);
}

// The name box takes only what the file name keeps, as it will be listed again.
TEST_F(CardPanels, TheNameOfANewFilterSetTakesOnlyWhatCP932Keeps) {
    OpenTab(CardTab::Sankou);
    auto& list = Find<QComboBox>("BX_SankouList");
    list.setEditText({});
    for (const char* typed : {"右", "😀", "回", "é", "り", "〜", "㈱"}) {
        QTest::sendKeyEvent(QTest::Click, &list, Qt::Key_unknown, QString::fromUtf8(typed), {});
    }
    EXPECT_EQ(list.currentText(), QString::fromUtf8("右回り～㈱"));
    Click("GB_SankouSave");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_TRUE(FileExists(SankouTemplateFolder(State().Roots) / ToPath("右回り～㈱.dat"_t)));
    EXPECT_EQ(list.currentText(), QString::fromUtf8("右回り～㈱"));
    EXPECT_EQ(list.count(), 2);
}

TEST_F(CardPanels, TheTabFillsWhenTheChosenFilterSetCanNoLongerBeRead) {
    OpenTab(CardTab::Sankou);
    auto& grid = Find<StringGrid>("SG_Sankou");
    auto& runners = Find<StringGrid>("SG_DenmaS");
    const Text counts = runners.Cell(RunnerList::kFukusho, 1);
    Find<QComboBox>("BX_SankouList").setEditText("gone");
    Click("GB_SankouSave");
    const Path file = SankouTemplateFolder(State().Roots) / "gone.dat";
    for (const bool short_file : {true, false}) {
        if (short_file) {
            SaveFile(file, "1234567890");
        } else {
            RemoveFile(file);
        }
        runners.SetCell(RunnerList::kFukusho, 1, "stale");
        ClickRace(kCardRace);
        OpenTab(CardTab::Sankou);
        EXPECT_EQ(Messages.TakeMessages().size(), short_file ? 1U : 0U);
        EXPECT_TRUE(grid.isVisible()) << short_file;
        EXPECT_EQ(runners.Cell(RunnerList::kFukusho, 1), counts) << short_file;
    }
}

TEST_F(CardPanels, ADistanceBeyondTheListIsKeptAsNone) {
    OpenTab(CardTab::Sankou);
    std::string bytes = MakeSankouTemplate({});
    bytes[10] = 99;
    const Path folder = SankouTemplateFolder(State().Roots);
    MakeFolders(folder);
    SaveFile(folder / "far.dat", bytes);
    // A save lists the folder anew.
    auto& list = Find<QComboBox>("BX_SankouList");
    list.setEditText("near");
    Click("GB_SankouSave");
    ASSERT_EQ(list.findText("far"), 1);

    Choose("BX_SankouList", 1);
    EXPECT_EQ(Find<QComboBox>("BX_SankouKyori").currentIndex(), -1);
    EXPECT_TRUE(Find<StringGrid>("SG_Sankou").isVisible()) << "the switches choose";
    Choose("BX_SankouList", 0);
    list.setEditText("near");
    Click("GB_SankouSave");
    EXPECT_EQ(ReadFile(folder / "near.dat").value_or("").at(10), static_cast<char>(-1));
}

TEST_F(CardPanels, ADeletedNameMustPassTheCheckOfSavedNames) {
    OpenTab(CardTab::Sankou);
    const Path shared = State().Roots.UsersFolder() / "Check" / "Check.dat";
    MakeFolders(shared.parent_path());
    SaveFile(shared, "watched");
    auto& list = Find<QComboBox>("BX_SankouList");
    list.setCurrentText("..\\..\\Check\\Check");
    list.setCurrentIndex(-1);
    list.setEditText("..\\..\\Check\\Check");
    Find<QPushButton>("GB_SankouDelete").setEnabled(true);
    Click("GB_SankouDelete");
    EXPECT_TRUE(FileExists(shared));
    const Lines messages = Messages.TakeMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].StartsWith("設定ファイルが見つかりません。"_t));
    EXPECT_TRUE(messages[0].EndsWith("Check\\Check.dat")) << "the file that the name would have made";
}

// A control character, which a pasted text can hold, has no place in a file's name: a NUL would end the name there.
TEST_F(CardPanels, APastedNameWithAControlCharacterIsRefused) {
    OpenTab(CardTab::Sankou);
    auto& list = Find<QComboBox>("BX_SankouList");
    const Path folder = SankouTemplateFolder(State().Roots);
    for (const char16_t control : {u'\0', u'\t', u'\x1F'}) {
        list.setEditText({});
        QApplication::clipboard()->setText(QString("ab") + QChar(control) + QString("cd"));
        QTest::keyClick(list.lineEdit(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(list.currentText().size(), 5) << "pasted whole";
        Click("GB_SankouSave");
        const Lines messages = Messages.TakeMessages();
        ASSERT_EQ(messages.size(), 1U) << static_cast<int>(control);
        EXPECT_TRUE(messages[0].StartsWith("以下の文字は使用できません。"_t));
        EXPECT_EQ(GetFileList(folder), Lines{}) << static_cast<int>(control);
    }
}

}  // namespace
}  // namespace sorvan
