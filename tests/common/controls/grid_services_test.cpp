#include <gmock/gmock.h>

#include <QScrollBar>

#include "common/controls/grid_cells.h"
#include "common/controls/grid_layout.h"
#include "platform/ui/message_box.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

Text ColumnOf(const StringGrid& grid, int col) {
    Text joined;
    for (int row = 0; row < grid.RowCount(); ++row) joined += grid.Cell(col, row);
    return joined;
}

TEST(SortGrid, IsStableBothWaysAndMovesWholeRows) {
    StringGrid grid;
    const Lines keys = {"head", "10", "b", " 9", "B", "1", ""};
    grid.SetRowCount(7);
    for (int row = 0; row < 7; ++row) {
        grid.SetCell(0, row, keys[row]);
        grid.SetCell(8, row, IntToText(row));  // beyond the column count
    }
    SortGrid(grid, 8, SortOrder::Descending);
    EXPECT_EQ(ColumnOf(grid, 8), "0123456");
    SortGrid(grid, 0, SortOrder::Ascending);
    EXPECT_EQ(ColumnOf(grid, 8), "0635124");
    SortGrid(grid, 0, SortOrder::Descending);
    EXPECT_EQ(ColumnOf(grid, 8), "0241536");
}

TEST(DrawGridCell, MarksTheSortColumnAndShowsTheChosenBytes) {
    StringGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    CellStyle style{.SortCol = 1, .Fill = kYellow};
    grid.SetPaintHook([&](const CellPaint& cell) { DrawGridCell(grid, cell, {.SelectionColor = kGreen}, style); });
    ShowAndActivate(grid);
    EXPECT_EQ(PixelAt(grid, {1, 5}), Rgb(129, 145, 161));
    EXPECT_EQ(PixelAt(grid, {65, 5}), Rgb(33, 81, 255));
    EXPECT_EQ(PixelAt(grid, {1, 20}), kGreen);
    style.HighlightSelected = false;
    EXPECT_EQ(PixelAt(grid, {1, 20}), kYellow);

    const auto picture = [&](const Text& text, int text_mode) {
        grid.SetCell(0, 1, text);
        style.TextMode = text_mode;
        return grid.grab().toImage();
    };
    EXPECT_EQ(picture("ＡＢＣ", TextAfter(4)), picture("Ｃ", kWholeText));
    EXPECT_EQ(picture("ＡＢＣ", 4), picture("ＡＢ", kWholeText));
    EXPECT_EQ(picture("ＡＢＣ", 0), picture("", kWholeText));
}

// Money that is too wide for its cell is drawn narrower, with its last digit; other texts are cut.
TEST(DrawGridCell, DrawsAWholeTextNarrowerThanACutOne) {
    StringGrid grid;
    CellStyle style;
    grid.SetPaintHook([&](const CellPaint& cell) { DrawGridCell(grid, cell, {}, style); });
    ShowAndActivate(grid);
    const auto picture = [&](const Text& text, bool whole) {
        grid.SetCell(1, 1, text);
        style.Whole = whole;
        return grid.grab(grid.CellRect(1, 1)).toImage();
    };
    EXPECT_EQ(picture("    2 123456780", false), picture("    2 123456789", false));
    EXPECT_NE(picture("    2 123456780", true), picture("    2 123456789", true));
    EXPECT_EQ(picture("  230", true), picture("  230", false)) << "what fits is drawn as it is";
}

class GridLayoutTest : public testing::Test {
protected:
    GridLayoutTest() { table_.fill(-1); }

    StringGrid& AddGrid(const char* name, int cols) {
        auto* grid = new StringGrid(&window_);
        grid->setObjectName(name);
        grid->SetColCount(cols);
        return *grid;
    }

    static std::vector<int> WidthsOf(const StringGrid& grid) {
        std::vector<int> widths;
        for (int col = 0; col < grid.ColCount(); ++col) widths.push_back(grid.ColWidth(col));
        return widths;
    }

    QWidget window_;
    SavedWidths table_;
    GridLayoutSettings settings_{table_};
};

TEST_F(GridLayoutTest, ResettingOneScheduleGridLinesUpBoth) {
    StringGrid& days = AddGrid("SG_Nittei", 10);
    StringGrid& races = AddGrid("SG_Race", 4);
    settings_.GridScale = 1.25;
    SetGridLayout(races, settings_);
    EXPECT_THAT(WidthsOf(races), ElementsAre(75, 285, 285, 285));
    EXPECT_THAT(WidthsOf(days), ElementsAre(75, 95, 150, 40, 95, 150, 40, 95, 150, 40));
    EXPECT_EQ(days.width(), 930 + days.verticalScrollBar()->sizeHint().width() + 2);
    EXPECT_EQ(races.width(), days.width());
}

TEST_F(GridLayoutTest, RemembersWidthsInTheGridsOwnSlots) {
    StringGrid& laps = AddGrid("SG_Laptime", 32);
    SetGridLayout(laps, settings_);
    for (const int col : {1, 29, 30}) laps.SetColWidth(col, 0);
    SaveGridWidth(laps, table_);
    EXPECT_THAT(std::vector(&table_[304], &table_[308]), ElementsAre(-1, 92, 0, 128));
    EXPECT_THAT(std::vector(&table_[333], &table_[336]), ElementsAre(32, 0, -1));

    StringGrid& reopened = AddGrid("SG_Laptime", 32);
    SetGridLayout(reopened, settings_);
    EXPECT_EQ(reopened.ColWidth(29), 0);
    EXPECT_EQ(reopened.ColWidth(30), 32);
    settings_.GridWidth = false;
    SetGridLayout(reopened, settings_);
    EXPECT_EQ(reopened.ColWidth(1), 72);
}

TEST_F(GridLayoutTest, ColumnsAddedSinceTheSaveGetTheirDefaults) {
    StringGrid& grid = AddGrid("SG_IkouSeiseki", 5);
    grid.SetDefaultColWidth(10);
    SaveGridWidth(grid, table_);
    grid.SetColCount(6);
    settings_.IkouSeiseki = 2;
    SetGridLayout(grid, settings_);
    EXPECT_THAT(WidthsOf(grid), ElementsAre(10, 10, 10, 10, 10, 216));
}

TEST_F(GridLayoutTest, TheSideListFollowsItsPage) {
    StringGrid& grid = AddGrid("SG_DenmaS", 6);
    window_.setObjectName("P_SankouS");
    SetGridLayout(grid, settings_);
    EXPECT_THAT(WidthsOf(grid), ElementsAre(18, 18, 114, 58, 78, 0));
    EXPECT_EQ(window_.width(), grid.width());
    for (const char* page : {"P_Odds", "P_OddsS"}) {
        window_.setObjectName(page);
        grid.SetCell(4, 0, {});
        SetGridLayout(grid, settings_);
        EXPECT_EQ(grid.ColWidth(5), 54) << page;
        EXPECT_EQ(grid.Cell(4, 0), "複勝ｵｯｽﾞ"_t) << page;
    }
}

TEST_F(GridLayoutTest, ZoomingKeepsTheNumberOfRowsInView) {
    StringGrid& grid = AddGrid("SG_Odds", 2);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.SetOuterHeight(10 * 18 + 2);
    FitGrid(grid, GridFit::ScaleCells, 1.5);
    EXPECT_EQ(grid.size(), QSize(2 * 96 + 2, 10 * 27 + 2));
}

TEST_F(GridLayoutTest, ARightClickOnTheHeaderHidesAColumnOrAsksToReset) {
    StringGrid& grid = AddGrid("SG_Henkou", 4);
    grid.SetFixedCols(1);
    grid.resize(600, 100);
    SetGridLayout(grid, settings_);
    QObject::connect(&grid, &StringGrid::MousePressed,
                     [&](const GridMouse& mouse) { GridHeaderMouseDown(grid, mouse, settings_); });
    ShowAndActivate(window_);
    MessageScript script{Answer::No};

    for (const GridCell cell : {GridCell{0, 0}, {1, 0}, {2, 1}}) {
        ClickCell(grid, cell, Qt::RightButton, Qt::ControlModifier);
    }
    ClickCell(grid, {2, 0}, Qt::RightButton);
    EXPECT_THAT(WidthsOf(grid), ElementsAre(32, 0, 324, 74));
    script.WillPressEnter();
    ClickCell(grid, {2, 0}, Qt::RightButton);
    EXPECT_THAT(WidthsOf(grid), ElementsAre(32, 0, 324, 74)) << "Enter keeps them";
    script.WillAnswer(Answer::Yes);
    ClickCell(grid, {2, 0}, Qt::RightButton);
    EXPECT_EQ(grid.ColWidth(1), 116);
    EXPECT_EQ(script.Messages().size(), 3U);
}

}  // namespace
}  // namespace sorvan
