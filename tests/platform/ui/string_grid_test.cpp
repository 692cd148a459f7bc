#include "platform/ui/string_grid.h"

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include "platform/ui/canvas.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

// A header and 30 rows, of which five and a half are in view.
class StringGridTest : public testing::Test {
protected:
    StringGridTest() {
        grid_.setFrameShape(QFrame::NoFrame);
        grid_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_.SetColCount(6);
        grid_.SetRowCount(31);
        grid_.SetDefaultColWidth(50);
        grid_.SetDefaultRowHeight(20);
        grid_.resize(200, 130);
        ShowAndActivate(grid_);
    }

    StringGrid grid_;
};

TEST_F(StringGridTest, KeepsTextsBeyondItsCounts) {
    grid_.SetCell(9, 40, "馬");
    grid_.SetCell(0, 90, grid_.Cell(9, 40));
    grid_.SetRowCount(2);
    EXPECT_EQ(grid_.Cell(0, 90), "馬"_t);
    EXPECT_EQ(grid_.Cell(-1, 500), "");
    grid_.ClearRows(41);
    EXPECT_EQ(grid_.Cell(9, 40), "馬"_t);
    EXPECT_EQ(grid_.Cell(0, 90), "");
}

TEST_F(StringGridTest, SwappingRowsFillsItAndGivesBackTheRowsThatWereThere) {
    grid_.SetCell(0, 0, "頭");
    grid_.SetCell(1, 2, "前");
    grid_.SetCell(0, 40, "先");
    std::vector<Lines> rows = {{"a", "b"}, {"c"}};
    grid_.SwapRows(1, rows);
    EXPECT_EQ(grid_.RowCount(), 3);
    EXPECT_EQ(grid_.RowCells(0), Lines{"頭"});
    EXPECT_EQ(grid_.RowCells(1), (Lines{"a", "b"}));
    EXPECT_EQ(grid_.RowCells(2), Lines{"c"});
    EXPECT_EQ(grid_.Cell(0, 40), "") << "texts beyond the count were rows, too";
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[1][1], "前"_t);
    EXPECT_EQ(rows[39][0], "先"_t);

    rows = {{"d"}, {"e"}, {"f"}};
    grid_.SwapRows(1, rows);
    EXPECT_EQ(grid_.RowCount(), 4);
    EXPECT_EQ(grid_.Cell(0, 3), "f");
    EXPECT_EQ(rows, (std::vector<Lines>{{"a", "b"}, {"c"}})) << "more rows than were there";

    rows.clear();
    grid_.SwapRows(5, rows);
    EXPECT_EQ(grid_.RowCount(), 5);
    EXPECT_EQ(grid_.Cell(0, 2), "e");
    EXPECT_TRUE(rows.empty());
}

TEST_F(StringGridTest, RowsSwappedForAsManyAreShown) {
    for (const Lines& row : {Lines{"a"}, Lines{"b"}}) {
        std::vector<Lines> rows(30, row);
        grid_.SwapRows(1, rows);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid_.RowCount(), 31);
        EXPECT_TRUE(ShowsOnScreenWhatItPaints(*grid_.viewport())) << row[0];
    }
}

TEST_F(StringGridTest, TheHookCanRefuseTheUserButIsNotAskedForSetters) {
    std::vector<int> asked;
    grid_.SetSelectHook([&](GridCell cell) {
        asked.push_back(cell.Row);
        return cell.Row != 3;
    });
    const QSignalSpy clicked(&grid_, &StringGrid::Clicked);
    const QSignalSpy pressed(&grid_, &StringGrid::MousePressed);
    for (const int row : {2, 2, 3, 0}) ClickCell(grid_, {1, row});
    QTest::keyClick(&grid_, Qt::Key_Down);
    EXPECT_EQ(grid_.Current(), (GridCell{1, 2}));
    grid_.SetRow(3);
    EXPECT_EQ(grid_.Row(), 3);
    EXPECT_THAT(asked, ElementsAre(2, 2, 3, 3));
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_EQ(pressed.size(), 4);
}

TEST_F(StringGridTest, KeysSkipHiddenCellsAndScrollByWholeOnes) {
    grid_.SetColWidth(1, 0);
    QTest::keyClick(&grid_, Qt::Key_Right);
    EXPECT_EQ(grid_.Col(), 2);
    EXPECT_EQ(grid_.CellAt({50, 25}), (GridCell{2, 1}));

    QTest::keyClick(&grid_, Qt::Key_PageDown);
    EXPECT_EQ(grid_.Row(), 6);
    EXPECT_EQ(grid_.TopRow(), 2);
    EXPECT_EQ(grid_.CellRect(2, 6), QRect(50, 100, 50, 20));
    EXPECT_TRUE(grid_.CellRect(2, 1).isEmpty());

    QTest::keyClick(&grid_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid_.TopRow(), 26);
    EXPECT_EQ(grid_.CellAt({10, 125}), GridCell{});

    // Back the other way: a page up, the hidden column passed over, and Home to the row's or, with Ctrl, the list's
    // first.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        GridCell Cell;
        int TopRow;
    } keys[] = {
        {Qt::Key_PageUp, {}, {2, 25}, 25},
        {Qt::Key_Left, {}, {0, 25}, 25},
        {Qt::Key_End, {}, {5, 25}, 25},
        {Qt::Key_Home, {}, {0, 25}, 25},
        {Qt::Key_Home, Qt::ControlModifier, {0, 1}, 1},
    };
    for (const auto& k : keys) {
        QTest::keyClick(&grid_, k.Key, k.Modifiers);
        EXPECT_EQ((GridCell{grid_.Col(), grid_.Row()}), k.Cell) << k.Key;
        EXPECT_EQ(grid_.TopRow(), k.TopRow) << k.Key;
    }
}

// A list that chooses whole rows has nothing to move across to: the arrows across scroll it, and the row stays.
TEST_F(StringGridTest, ARowListsArrowsAcrossScrollItAndKeepTheRow) {
    grid_.SetSelectionMode(GridSelection::Row);
    grid_.SetRow(3);
    const struct {
        Qt::Key Key;
        int LeftCol;
    } keys[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}};
    for (const auto& k : keys) {
        QTest::keyClick(&grid_, k.Key);
        EXPECT_EQ(grid_.LeftCol(), k.LeftCol) << k.Key;
        EXPECT_EQ(grid_.Row(), 3) << k.Key;
    }
}

TEST_F(StringGridTest, ScrollsNoFurtherThanItsRowsAndComesBackWhenTheyGo) {
    const QSignalSpy scrolled(&grid_, &StringGrid::TopLeftChanged);
    TurnWheel(grid_, 1);
    EXPECT_EQ(grid_.TopRow(), 4);
    EXPECT_EQ(grid_.Row(), 1);
    TurnWheel(grid_, 50);
    TurnWheel(grid_, 1);
    EXPECT_EQ(grid_.TopRow(), 26);
    EXPECT_EQ(scrolled.size(), 2);
    grid_.verticalScrollBar()->setValue(9);
    EXPECT_EQ(grid_.TopRow(), 10);

    grid_.SetRow(20);
    grid_.SetRowCount(4);
    EXPECT_EQ(grid_.Row(), 3);
    EXPECT_EQ(grid_.TopRow(), 1);
}

// A list filled again goes back to the top row that it had, but a shorter one fills the view from its last row up.
TEST_F(StringGridTest, AKeptTopRowStopsWhereTheLastRowIsInView) {
    const struct {
        int Rows;
        int Kept;
        int Top;
    } cases[] = {{31, 10, 10}, {31, 30, 26}, {12, 10, 7}, {4, 3, 1}};
    for (const auto& c : cases) {
        grid_.SetRowCount(c.Rows);
        grid_.KeepTopRow(c.Kept);
        EXPECT_EQ(grid_.TopRow(), c.Top) << c.Rows << " rows from " << c.Kept;
    }
}

TEST_F(StringGridTest, ARowChosenWhileHiddenIsInViewWhenShown) {
    grid_.hide();
    grid_.SetRow(12);
    grid_.resize(200, 220);
    grid_.show();
    EXPECT_EQ(grid_.TopRow(), 3);
}

TEST_F(StringGridTest, DraggingAHeaderEdgeSizesTheColumnAndIsNoClick) {
    grid_.SetColSizing(true);
    const QSignalSpy pressed(&grid_, &StringGrid::MousePressed);
    DragInGrid(grid_, {101, 10}, {131, 10});
    EXPECT_EQ(grid_.ColWidth(1), 80);
    EXPECT_EQ(pressed.size(), 0);
    DragInGrid(grid_, {130, 30}, {150, 30});
    EXPECT_EQ(grid_.ColWidth(1), 80);
}

TEST_F(StringGridTest, SelectsRangesOfRowsByDragAndShift) {
    grid_.SetSelectionMode(GridSelection::RowRange);
    DragInGrid(grid_, {60, 90}, {10, 50});
    EXPECT_EQ(grid_.Selection().First, (GridCell{0, 2}));
    EXPECT_EQ(grid_.Selection().Last, (GridCell{5, 4}));
    ClickCell(grid_, {0, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(grid_.Selection().First.Row, 4);
    EXPECT_EQ(grid_.Selection().Last.Row, 5);
}

TEST_F(StringGridTest, ReportsADoubleClickAfterBothPresses) {
    const QSignalSpy pressed(&grid_, &StringGrid::MousePressed);
    GridCell opened;
    QObject::connect(&grid_, &StringGrid::DoubleClicked, [&](const GridMouse& mouse) { opened = mouse.Cell; });
    DoubleClickCell(grid_, {2, 3});
    EXPECT_EQ(opened, (GridCell{2, 3}));
    EXPECT_EQ(pressed.size(), 2);
}

// The first press on the half-hidden last row scrolls it into view, and the row after it under the pointer: the
// second press chooses that one, and opens nothing that the user didn't point at.
TEST_F(StringGridTest, ADoubleClickOnAHalfHiddenRowOpensNoOtherRow) {
    std::vector<int> opened;
    QObject::connect(&grid_, &StringGrid::DoubleClicked,
                     [&](const GridMouse& mouse) { opened.push_back(mouse.Cell.Row); });
    const QPoint half_hidden(25, 125);
    ASSERT_EQ(grid_.CellAt(half_hidden).Row, 6);
    QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, half_hidden);
    QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, half_hidden);
    QTest::mouseRelease(grid_.viewport(), Qt::LeftButton, {}, half_hidden);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(grid_.Row(), 7);

    DoubleClickCell(grid_, {0, 7});
    EXPECT_THAT(opened, ElementsAre(7));
}

// A handler that has acted on a double click's first press passes over its second; but the toolkit also sends a quick
// press after a click on a widget nearby, or after the pointer left the grid, as a double click, and that press is
// the first the grid gets.
TEST_F(StringGridTest, MarksTheSecondPressOnlyOfADoubleClickThatBeganOnIt) {
    QWidget neighbour;
    std::vector<bool> second;
    QObject::connect(&grid_, &StringGrid::MousePressed,
                     [&](const GridMouse& mouse) { second.push_back(mouse.Second); });
    const QPoint middle = grid_.CellRect(2, 3).center();
    const auto leave = [](QWidget& widget) {
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &left);
    };
    const auto second_press = [&] {
        QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, middle);
        QTest::mouseRelease(grid_.viewport(), Qt::LeftButton, {}, middle);
    };

    DoubleClickCell(grid_, {2, 3});
    EXPECT_THAT(second, ElementsAre(false, true));

    second.clear();
    leave(*grid_.viewport());
    QTest::mouseClick(&neighbour, Qt::LeftButton);
    second_press();
    EXPECT_THAT(second, ElementsAre(false));

    second.clear();
    ClickCell(grid_, {2, 3});
    leave(*grid_.viewport());
    second_press();
    EXPECT_THAT(second, ElementsAre(false, false));
}

TEST_F(StringGridTest, PaintsOnlyWhatIsAskedForAndKeepsEachCellInside) {
    grid_.SetGridLines(GridLines::Both, kBlue);
    std::vector<GridCell> painted;
    grid_.SetPaintHook([&](const CellPaint& cell) {
        painted.push_back({cell.Col, cell.Row});
        if (cell.Selected) FillRect(cell.Painter, {-99, -99, 999, 999}, kRed);
    });
    EXPECT_EQ(PixelAt(grid_, {49, 40}), kRed);
    EXPECT_EQ(PixelAt(grid_, {50, 40}), kBlue);
    EXPECT_EQ(PixelAt(grid_, {49, 19}), kWhite);

    QCoreApplication::processEvents();
    painted.clear();
    grid_.RepaintCell(1, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.empty(); }));
    EXPECT_THAT(painted, ElementsAre(GridCell{1, 2}));
}

// A hook that fills its cells whole leaves the grid to fill only the ground beyond them, also where a column has gone.
TEST_F(StringGridTest, OpaqueCellsLeaveTheGroundBeyondThemToTheGrid) {
    grid_.SetRowCount(3);
    grid_.SetGridLines(GridLines::Both, kBlue);
    grid_.SetBackColor(kYellow);
    grid_.SetCellsOpaque(true);
    grid_.SetPaintHook([](const CellPaint& cell) { FillRect(cell.Painter, cell.Rect, kRed); });
    for (const int cols : {2, 1}) {
        grid_.SetColCount(cols);
        QCoreApplication::processEvents();
        const int right = cols * 51;  // a line after each column
        const std::pair<QPoint, Color> pixels[] = {{{10, 10}, kRed},         {{50, 10}, kBlue},
                                                   {{right - 1, 62}, kBlue}, {{right, 10}, kYellow},
                                                   {{10, 63}, kYellow},      {{199, 129}, kYellow}};
        for (const auto& [at, color] : pixels) EXPECT_EQ(PixelAt(grid_, at), color) << cols << " " << at.x();
        EXPECT_TRUE(ShowsOnScreenWhatItPaints(*grid_.viewport())) << cols;
    }
}

// A grid laid on a page that scrolls, as a race's result is: the wheel scrolls the grid while it can move, and the
// page where the grid has nothing more to show.
TEST(StringGridOnAPage, AWheelTheGridCannotFollowScrollsThePage) {
    const struct {
        int Rows;
        int TopRow;  // before the wheel
        int Notches;
        bool PageScrolls;
    } cases[] = {
        {10, 1, 1, true},   // every row is in view
        {30, 1, 1, false},  // the grid has rows below
        {30, 1, -1, true},  // and none above
        {30, 21, 1, true},  // the last ones are in view
        {30, 21, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rows << " rows from " << c.TopRow << ", " << c.Notches);
        QScrollArea page;
        page.resize(240, 150);
        auto* grid = new StringGrid;
        grid->setFrameShape(QFrame::NoFrame);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->SetColCount(3);
        grid->SetRowCount(c.Rows);
        grid->SetDefaultColWidth(60);
        grid->SetDefaultRowHeight(20);
        grid->setFixedSize(180, 220);  // the header and ten rows
        page.setWidget(grid);
        ShowAndActivate(page);
        grid->SetTopRow(c.TopRow);
        page.verticalScrollBar()->setValue(c.Notches > 0 ? 0 : page.verticalScrollBar()->maximum());
        const int page_at = page.verticalScrollBar()->value();

        // As from the system: only such a turn goes on to the widgets below.
        const QPoint middle = grid->viewport()->rect().center();
        QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), {},
                          {0, -c.Notches * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(grid->viewport(), &wheel);
        EXPECT_EQ(page.verticalScrollBar()->value() != page_at, c.PageScrolls);
        EXPECT_EQ(grid->TopRow() != c.TopRow, !c.PageScrolls);
    }
}

TEST_F(StringGridTest, TypingReplacesTheCellAndLeavingItKeepsTheText) {
    grid_.SetCell(0, 1, "old");
    QTest::keyClick(&grid_, 'x');
    EXPECT_EQ(grid_.Cell(0, 1), "old");

    grid_.SetEditable(true);
    const QSignalSpy edited(&grid_, &StringGrid::CellEdited);
    QTest::keyClick(&grid_, '1');
    QTest::keyClicks(QApplication::focusWidget(), "600");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(grid_.Cell(0, 1), "1600");
    EXPECT_EQ(edited.size(), 4);
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_TRUE(grid_.hasFocus());
}

// What an input method composes in a cell goes into it when committed, as typed keys do; the first event opens the
// editor, which takes the rest.
TEST_F(StringGridTest, TextComposedByAnInputMethodReplacesTheCell) {
    grid_.SetEditable(true);
    grid_.SetCell(0, 1, "old");
    const QSignalSpy edited(&grid_, &StringGrid::CellEdited);
    const auto send = [](QWidget* to, const QString& preedit, const QString& commit) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(to, &event);
    };
    send(&grid_, QString::fromUtf8("で"), {});
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    send(QApplication::focusWidget(), QString::fromUtf8("でおくれ"), {});
    send(QApplication::focusWidget(), {}, QString::fromUtf8("出遅れ"));
    EXPECT_EQ(grid_.Cell(0, 1), Text::FromUtf8("出遅れ"));
    EXPECT_FALSE(edited.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid_.Cell(0, 1), Text::FromUtf8("出遅れ"));

    // A commit without a composition before it, into the next cell.
    grid_.SetCurrent({0, 2});
    send(&grid_, {}, QString::fromUtf8("好位"));
    EXPECT_EQ(grid_.Cell(0, 2), Text::FromUtf8("好位"));
}

// Escape ends the typing as it began: the cell holds again what it held, for whoever reads or saves it, and Enter
// keeps what was typed.
TEST_F(StringGridTest, EscapeGivesTheCellBackWhatItHeldBeforeTheTyping) {
    grid_.SetEditable(true);
    grid_.SetCell(0, 1, "kept");
    const QSignalSpy edited(&grid_, &StringGrid::CellEdited);
    QTest::keyClick(&grid_, 'x');
    QTest::keyClicks(QApplication::focusWidget(), "yz");
    ASSERT_EQ(grid_.Cell(0, 1), "xyz");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid_.Cell(0, 1), "kept");
    EXPECT_EQ(edited.size(), 4);  // the last tells that the cell is back
    EXPECT_TRUE(grid_.hasFocus());

    QTest::keyClick(&grid_, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "!");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid_.Cell(0, 1), "kept!");
    // Nothing typed, nothing to give back.
    QTest::keyClick(&grid_, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid_.Cell(0, 1), "kept!");
    EXPECT_EQ(edited.size(), 5);
}

// Undo in a cell takes back only what was typed in that cell, never an edit of the cell typed in before.
TEST_F(StringGridTest, UndoAndRedoInACellKeepToWhatWasTypedThere) {
    grid_.SetEditable(true);
    const auto key = [](QKeySequence::StandardKey keys) { QTest::keySequence(QApplication::focusWidget(), keys); };
    QTest::keyClick(&grid_, 'x');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(&grid_, Qt::Key_F2);
    key(QKeySequence::Undo);
    EXPECT_EQ(grid_.Cell(0, 2), "");

    QTest::keyClicks(QApplication::focusWidget(), "ab");
    key(QKeySequence::Undo);
    EXPECT_EQ(grid_.Cell(0, 2), "");
    key(QKeySequence::Redo);
    EXPECT_EQ(grid_.Cell(0, 2), "ab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid_.Cell(0, 1), "");
}

}  // namespace
}  // namespace sorvan
