#include <gmock/gmock.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QTest>

#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/results/result_view.h"
#include "sorvan/store/kijun_lap.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace result_column;
using testing::ElementsAre;

constexpr TextView kLaterKey = "2025060105030111";

// Collects what is repainted of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion Painted;
};

// Two days of a few small races, and one race a month later.
class ResultWindow : public testing::Test, public RunningProgram {
protected:
    ResultWindow() {
        Start();
        made_.State.Roots = State().Roots;
        for (const Text& key : Lines{"2025050305020301", "2025050305020302", "2025050405020401", "2025050405020402"}) {
            made_.AddRace(PlainRace(key), {Finisher(key, 9, 1)});
        }
        made_.AddRace(WithPayouts(race_, {{PayoutKind::Tansho, "02", 230}}), Finishers(kKey, {3, 1, 2, 4, 5}));
        made_.AddRace(PlainRace(kLaterKey),
                      {Finisher(kLaterKey, 1, 2, {{RunnerLine::kUmaKey, HorseId(20)}}), Finisher(kLaterKey, 2, 1)});
    }

    ToolWindow& Open(TextView key) {
        Main().OpenWindow({SubWindowKind::Seiseki, key});
        QCoreApplication::processEvents();
        return Newest();
    }
    ToolWindow& Newest() { return Window(SubWindowKind::Seiseki); }
    StringGrid& Grid(const QString& name = "SG_Seiseki") { return FindIn<StringGrid>(Newest(), name); }
    Lines OpenKeys() {
        Lines keys;
        for (const ToolWindow* window : Main().Opener().OpenWindows()) keys.push_back(window->ShownKey());
        return keys;
    }
    Color FillOf(StringGrid& grid, GridCell cell) {
        return PixelAt(*grid.viewport(), grid.CellRect(cell.Col, cell.Row).topRight() + QPoint(-3, 1));
    }

    CardStore made_;
    Text race_ = PlainRace(kKey, {{RaceLine::kLapTimes, "120120120120120120120120"}});
};

TEST_F(ResultWindow, IsAsLargeAsWhatTheRaceHasToShow) {
    ToolWindow& window = Open(kKey);
    EXPECT_EQ(ToText(window.windowTitle()), "東京11R ３歳未勝利");
    EXPECT_EQ(Grid().Cell(kName, 1).Trim(), "ウマ２");
    EXPECT_EQ(Grid().VisibleRowCount(), 5);
    for (const char* name : {"I_Info", "SG_Seiseki", "I_LapTime", "I_Haitou"}) {
        const auto& part = FindIn<QWidget>(window, name);
        EXPECT_EQ(part.visibleRegion().boundingRect(), part.rect()) << name;
    }

    const QSize full = window.size();
    ChooseItem(window, "BX_SeisekiRace", 0);
    EXPECT_FALSE(FindIn<QWidget>(window, "I_LapTime").isVisible());
    EXPECT_FALSE(FindIn<QWidget>(window, "I_Haitou").isVisible());
    EXPECT_EQ(window.height(), full.height() - 120 - 4 * 18);
}

// A race that can no longer be read is refused, and the pickers go on naming the one shown.
TEST_F(ResultWindow, ARaceThatIsGoneLeavesThePickersOnTheRaceShown) {
    ToolWindow& window = Open(kKey);
    auto& races = FindIn<QComboBox>(window, "BX_SeisekiRace");
    const int shown = races.currentIndex();
    RemoveFile(*made_.Store.Paths().RaceDay(Text(kKey).Left(10)));
    ChooseItem(window, "BX_SeisekiRace", 0);
    EXPECT_EQ(window.ShownKey(), kKey);
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_EQ(races.currentIndex(), shown);
    EXPECT_EQ(FindIn<UpDown>(window, "UD_SeisekiRace").Position(), races.count() - 1 - shown);
}

TEST_F(ResultWindow, PickersMoveBetweenDaysAndRaces) {
    ToolWindow& window = Open(kKey);
    ChooseItem(window, "BX_SeisekiKaisai", 0);
    EXPECT_EQ(window.ShownKey(), "2025050305020302") << "the last race stands in for a third";
    ChooseItem(window, "BX_SeisekiKaisai", 1);
    EXPECT_EQ(window.ShownKey(), "2025050405020402");

    auto& arrows = FindIn<UpDown>(window, "UD_SeisekiRace");
    QTest::mousePress(&arrows, Qt::LeftButton, {}, {4, 3});
    EXPECT_EQ(window.ShownKey(), "2025050405020402");
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, {4, 3});
    EXPECT_EQ(window.ShownKey(), "2025050405020401");

    WhileDownloading([&] { ChooseItem(window, "BX_SeisekiRace", 2); });
    const Path gone = *made_.Store.Paths().RaceDay("2025050305");
    RemoveFile(gone);
    ChooseItem(window, "BX_SeisekiKaisai", 0);
    EXPECT_EQ(window.ShownKey(), "2025050405020401");
    EXPECT_THAT(Messages.Messages(), TextsAre("ファイルが見つかりません。\n\n"_t + ToText(gone)));
    EXPECT_FALSE(FindIn<QComboBox>(window, "BX_SeisekiRace").isEnabled());
}

TEST_F(ResultWindow, AtMostThreeStayOpenAndEachRaceHasOne) {
    for (const Text& key : Lines{"2025050305020301", "2025050305020302", "2025050305020301", "2025050405020401"})
        Open(key);
    Open(kKey);
    EXPECT_THAT(OpenKeys(), TextsAre("2025050305020301", "2025050305020302", kKey));

    Main().CloseWindows(SubWindowKind::Seiseki);
    State().Settings.SeisekiMulti = false;
    Open(kKey);
    Open(kLaterKey);
    EXPECT_THAT(OpenKeys(), ElementsAre(kLaterKey));
    EXPECT_EQ(FindIn<QComboBox>(Newest(), "BX_SeisekiRace").count(), 1);
}

TEST_F(ResultWindow, PlaceAndColumnWidthsOutliveTheProgram) {
    State().Settings.GridWidth = true;
    Open(kKey).move(70, 90);
    const QPoint edge = Grid().CellRect(kName, 0).topRight() + QPoint(1, 5);
    DragInGrid(Grid(), edge, edge + QPoint(40, 0));
    EXPECT_EQ(Grid().VisibleColCount(), kCount);
    // Neither a window closed later nor the race card's tab takes the change back.
    Open(kLaterKey);
    Main().CloseWindows(SubWindowKind::Seiseki);
    Close();

    Start();
    EXPECT_EQ(Open(kKey).pos(), QPoint(70, 90));
    EXPECT_EQ(Grid().ColWidth(kName), 170);
    EXPECT_EQ(Open(kLaterKey).pos(), QPoint(86, 106));
    EXPECT_EQ(Open("2025050305020301").pos(), QPoint(102, 122));
}

// Down the cascade, a window that would pass the screen's bottom edge stops at it, frame and all; across, it goes on.
TEST_F(ResultWindow, TheCascadeStopsAtTheScreensBottomEdge) {
    // Two races of one runner each, whose windows are as high.
    const TextView first = "2025050305020301"_t;
    const TextView second = "2025050305020302"_t;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const int height = Open(first).frameGeometry().height();
    Main().CloseWindows(SubWindowKind::Seiseki);
    const int top = room.bottom() + 1 - height - 8;
    State().Places.Of(SubWindowKind::Seiseki) = {70, top, kNotStored, kNotStored};
    EXPECT_EQ(Open(first).pos(), QPoint(70, top));
    const ToolWindow& next = Open(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next.frameGeometry().bottom() == room.bottom(); }))
        << next.frameGeometry().bottom();
    EXPECT_EQ(next.x(), 86);
}

TEST_F(ResultWindow, LaterRacesOpenWithThisFieldMarkedAndNoFileIsReadTwice) {
    std::map<Path, int> reads;
    const FileWatch watch([&](FileAccess access, const Path& file) { reads[file] += access == FileAccess::Read; });
    ToolWindow& window = Open(kKey);
    ClickButton(window, "SB_IkouSeiseki");
    for (const auto& [file, count] : reads) EXPECT_LE(count, 1) << file;

    StringGrid& later = Grid("SG_IkouSeiseki");
    EXPECT_FALSE(Grid().isVisible());
    EXPECT_THAT(later.RowCells(0), TextsAre("着", "枠", "馬", "馬名", "次走"));
    EXPECT_EQ(later.Cell(4, 1), "  25/ 6/ 1 東京11R 未勝利      1着");
    ClickCell(later, {4, 2});
    EXPECT_EQ(FillOf(later, {4, 1}), State().Settings.CheckColor[1]);
    ClickCell(later, {4, 1});
    ASSERT_THAT(OpenKeys(), ElementsAre(kKey, kLaterKey));
    EXPECT_EQ(FillOf(Grid(), {kName, 1}), Rgb(255, 207, 255));
    EXPECT_EQ(FillOf(Grid(), {kName, 2}), kWhite);

    ChooseItem(window, "BX_SeisekiRace", 0);
    EXPECT_FALSE(later.isVisible());
    EXPECT_FALSE(FindIn<QAbstractButton>(window, "SB_IkouSeiseki").isChecked());
}

TEST_F(ResultWindow, ARunnerOpensItsHorseFromEitherList) {
    made_.AddHorse(Horse(HorseId(3)));
    ToolWindow& window = Open(kKey);
    ASSERT_EQ(Grid().Cell(kName, 2).Trim(), "ウマ３");
    ClickCell(Grid(), {kName, 2});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), HorseId(3));
    Main().CloseWindows(SubWindowKind::Uma);

    ClickButton(window, "SB_IkouSeiseki");
    ClickCell(Grid("SG_IkouSeiseki"), {kName, 2});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), HorseId(3));
}

TEST_F(ResultWindow, EnterOpensWhatAClickOnTheChosenCellOpens) {
    made_.AddHorse(Horse(HorseId(3)));
    ToolWindow& window = Open(kKey);
    StringGrid& runners = Grid();
    runners.setFocus();
    runners.SetCurrent({kName, 1});
    QTest::keyClick(&runners, Qt::Key_Down);
    QTest::keyClick(&runners, Qt::Key_Return);
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), HorseId(3));
    Main().CloseWindows(SubWindowKind::Uma);

    ClickButton(window, "SB_IkouSeiseki");
    StringGrid& later = Grid("SG_IkouSeiseki");
    later.setFocus();
    later.SetCurrent({4, 2});
    QTest::keyClick(&later, Qt::Key_Up);
    QTest::keyClick(&later, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_THAT(OpenKeys(), ElementsAre(kKey, kLaterKey)) << "the chosen runner's next race";
}

TEST_F(ResultWindow, HoveringRepaintsOnlyTheRowsThatChanged) {
    ShowAndActivate(Open(kKey));
    StringGrid& grid = Grid();
    MoveOverCell(grid, {kTime, 2});
    QCoreApplication::processEvents();
    PaintWatch watch(*grid.viewport());
    MoveOverCell(grid, {kTime, 4});
    QCoreApplication::processEvents();
    for (int row = 0; row < grid.RowCount(); ++row) {
        EXPECT_EQ(watch.Painted.intersects(grid.CellRect(kName, row)), row == 2 || row == 4) << row;
    }
}

TEST_F(ResultWindow, ARunnerIsWatchedFromItsMenu) {
    ToolWindow& window = Open(kKey);
    ClickCell(Grid(), {kTime, 2}, Qt::RightButton);
    auto& menu = FindIn<QMenu>(window, "PM_Check");
    ASSERT_TRUE(menu.isVisible());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().front()).center());
    EXPECT_THAT(ReadFile(made_.Store.Paths().CheckList()).value_or(""), testing::HasSubstr(ToUtf8(HorseId(3))));
}

TEST_F(ResultWindow, TheChartShowsTheUsersStandardLaps) {
    const auto at_standard_lap = [this] {
        auto& chart = FindIn<QWidget>(Open(kKey), "I_LapTime");
        const ChartPoint lap = MakeLapChart(RaceLine(race_), "105", chart.width())->StandardLaps.at(0);
        return PixelAt(chart, {lap.X + 1, lap.Y + 3});
    };
    EXPECT_NE(at_standard_lap(), kBlack);
    const Path table = *made_.Store.Paths().KijunLaps("05");
    const Text key = MakeLapKey(RaceLine(race_), *GetLapClass(RaceLine(race_)));
    SaveLines(table, {key, key + "105110"});
    EXPECT_EQ(at_standard_lap(), kBlack);

    SaveLines(table, {key, "another entry"});
    EXPECT_NE(at_standard_lap(), kBlack);
    EXPECT_THAT(Messages.Messages(), TextsAre("基準ラップタイムデータがありません。\n\n"_t + ToText(table)));
}

TEST_F(ResultWindow, TheToolbarOpensTheMeetingTheAlbumAndTheComments) {
    ToolWindow& window = Open(kKey);
    const std::pair<const char*, SubWindowKind> buttons[] = {{"SB_Kaisai", SubWindowKind::Kaisai},
                                                             {"SB_Album", SubWindowKind::Album},
                                                             {"SB_Comment", SubWindowKind::Comment}};
    for (const auto& [button, kind] : buttons) {
        ASSERT_TRUE(FindIn<QWidget>(window, button).isEnabled()) << button;
        ClickButton(window, button);
        EXPECT_EQ(Main().Opener().OpenWindows(kind).size(), 1U) << button;
    }
}

TEST_F(ResultWindow, ALocalRaceHasNoDayPickerAndNoCard) {
    const Text key = "2025050444010111";
    made_.AddRace(PlainRace(key, {{RaceLine::kDataKubun, "A"}}), Finishers(key, {1}));
    ToolWindow& window = Open(key);
    EXPECT_FALSE(FindIn<QWidget>(window, "BX_SeisekiKaisai").isVisible());
    EXPECT_FALSE(FindIn<QWidget>(window, "SB_Denma").isEnabled());
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_SeisekiRace").count(), 1);
}

}  // namespace
}  // namespace sorvan
