// A grid of texts that scrolls by whole cells and lets its owner paint them.
#pragma once

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/color.h"
#include "platform/text.h"
#include "platform/ui/double_click.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_axis.h"

class QLineEdit;

namespace sorvan {

// -1 where a point lies outside the cells.
struct GridCell {
    int Col = -1;
    int Row = -1;
    bool operator==(const GridCell&) const = default;
};

// Both corners belong to the range.
struct GridRange {
    GridCell First;
    GridCell Last;
    bool Contains(GridCell cell) const {
        return cell.Col >= First.Col && cell.Col <= Last.Col && cell.Row >= First.Row && cell.Row <= Last.Row;
    }
};

// A cell to be painted. The painter is confined to it, and its top left corner is (0, 0).
struct CellPaint {
    QPainter& Painter;
    int Col;
    int Row;
    QRect Rect;
    bool Fixed;
    bool Selected;
};

struct GridMouse {
    GridCell Cell;
    QPoint Position;  // in the viewport
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Held;
    Qt::KeyboardModifiers Modifiers;
    std::uint64_t Time = 0;  // when the event happened, in the system's milliseconds
    bool Second = false;     // the second press of a double click whose first press the grid took
};

enum class GridLines { None, Horizontal, Vertical, Both };
enum class GridSelection { Cell, Row, CellRange, RowRange };

// A new grid has 5 x 5 cells of 64 x 18 pixels, one fixed row, no fixed column, no lines and a one-pixel border.
// Border and scroll bars are set as on any scroll area. Setters run no hook, and no signal but TopLeftChanged.
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Texts are kept apart from the counts: they can be written beyond them and outlive a smaller count.
    const Text& Cell(int col, int row) const;
    void SetCell(int col, int row, Text text);
    const Lines& RowCells(int row) const;
    void SetRowCells(int row, Lines cells);
    // Empties the rows from `first_row` on.
    void ClearRows(int first_row = 0);
    // Fills a grid in one step: `rows` take the place of the rows from `first_row` on, and the row count follows
    // them. `rows` then holds the rows that were there, so that the next fill can reuse their storage.
    void SwapRows(int first_row, std::vector<Lines>& rows);

    int ColCount() const { return cols_.Count(); }
    int RowCount() const { return rows_.Count(); }
    int FixedCols() const { return cols_.Fixed(); }
    int FixedRows() const { return rows_.Fixed(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // A size of 0 hides. Setting a default size gives it to every column or row.
    int ColWidth(int col) const { return cols_.Size(col); }
    int RowHeight(int row) const { return rows_.Size(row); }
    int DefaultColWidth() const { return cols_.DefaultSize(); }
    int DefaultRowHeight() const { return rows_.DefaultSize(); }
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    // Of all cells with their lines.
    QSize ContentSize() const { return {cols_.TotalSize(), rows_.TotalSize()}; }

    // The widget's size, and the size it asks of a layout. A layout keeps to it under QSizePolicy::Fixed.
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);
    QSize sizeHint() const override { return outer_size_; }
    QSize minimumSizeHint() const override { return {0, 0}; }

    // A line takes one pixel between the cells.
    void SetGridLines(GridLines lines, Color color = kSilver);
    Color BackColor() const { return back_color_; }
    void SetBackColor(Color color);
    const Font& CellFont() const { return *font_; }
    // Lets the user drag the right edges of the header cells.
    void SetColSizing(bool allowed) { col_sizing_ = allowed; }

    void SetSelectionMode(GridSelection mode);
    GridCell Current() const { return current_; }
    int Col() const { return current_.Col; }
    int Row() const { return current_.Row; }
    GridRange Selection() const;
    // These three scroll the cell into view.
    void SetCurrent(GridCell cell);
    void SetCol(int col) { SetCurrent({col, Row()}); }
    void SetRow(int row) { SetCurrent({Col(), row}); }
    // As if the user had chosen the cell: false when the select hook refuses.
    bool Select(GridCell cell);

    int TopRow() const { return rows_.First(); }
    int LeftCol() const { return cols_.First(); }
    void SetTopRow(int row);
    // As SetTopRow, but no further than where the last row is in view: a list filled again goes back to where it was
    // without leaving room below a shorter one.
    void KeepTopRow(int row);
    void SetLeftCol(int col);
    // Stops where the last row is in view.
    void ScrollRows(int rows);
    // Those wholly in view, without the fixed ones.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // In the viewport; empty for a cell that is out of view.
    QRect CellRect(int col, int row) const;
    GridCell CellAt(QPoint position) const;
    bool IsData(GridCell cell) const { return cols_.IsData(cell.Col) && rows_.IsData(cell.Row); }

    void Repaint() { viewport()->update(); }
    void RepaintCell(int col, int row);
    void RepaintRow(int row);

    // Typing, F2, Enter or a click on the current cell then opens an editor on it.
    void SetEditable(bool editable);
    void OpenEditor();
    void CloseEditor();

    // Replaces the plain painting of the cells.
    void SetPaintHook(std::function<void(const CellPaint&)> hook);
    // The paint hook fills each cell whole with an opaque colour: the ground is then filled only beyond the cells.
    void SetCellsOpaque(bool opaque) { cells_opaque_ = opaque; }
    // Asked before the user's choice, also of the current cell, takes effect; false refuses it.
    void SetSelectHook(std::function<bool(GridCell)> hook) { select_hook_ = std::move(hook); }
    // Sees each key first; true when it has dealt with it.
    void SetKeyHook(std::function<bool(const QKeyEvent&)> hook) { key_hook_ = std::move(hook); }
    // Replaces scrolling by the wheel; notches count downward.
    void SetWheelHook(std::function<void(int notches)> hook) { wheel_hook_ = std::move(hook); }

signals:
    // After the selection has followed the press. The second press of a double click counts, too.
    void MousePressed(const sorvan::GridMouse& mouse);
    void MouseReleased(const sorvan::GridMouse& mouse);
    void MouseMoved(const sorvan::GridMouse& mouse);
    void DoubleClicked(const sorvan::GridMouse& mouse);
    void MouseLeft();
    // The user has chosen a cell: by a key, or by letting go of the left button.
    void Clicked(sorvan::GridCell cell);
    // The cell holds what the user has typed so far.
    void CellEdited(sorvan::GridCell cell);
    void ColResized(int col);
    // The grid has scrolled, for whatever reason.
    void TopLeftChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Anchor { Move, Keep };

    // What the held left button is doing.
    struct Drag {
        int SizedCol = -1;
        int SizingOffset = 0;
        bool Selecting = false;
        GridCell LastCell = {};
        QPoint LastPosition = {};
    };

    void Reshape(const std::function<void()>& change);
    void ViewChanged(GridCell old_top_left);
    void UpdateScrollBars();
    void ScrollTo(GridCell top_left);
    void ScrollToCurrent();
    void DragSelection(const GridMouse& mouse);
    GridCell LastTopLeft() const;
    bool SelectsRows() const;
    Anchor AnchorFor(Qt::KeyboardModifiers modifiers) const;
    bool Choose(GridCell cell, Anchor anchor);
    void MoveCurrent(GridCell cell, Anchor anchor);
    void RepaintSelection();
    void PaintPlainCell(const CellPaint& cell) const;
    GridMouse MouseOf(const QMouseEvent& event) const;
    int SizingColAt(QPoint position) const;
    std::optional<GridCell> TargetOfKey(const QKeyEvent& event) const;
    bool EditByKey(QKeyEvent& event);
    bool IsEditing() const;
    void ShowCellInEditor();
    void PlaceEditor();

    std::vector<Lines> cells_;
    GridAxis cols_{64};
    GridAxis rows_{18};
    QSize outer_size_{320, 120};
    const Font* font_;
    Color back_color_ = kWhite;
    Color line_color_ = kSilver;

    GridSelection selection_mode_ = GridSelection::Cell;
    GridCell current_{0, 1};
    GridCell anchor_{0, 1};
    Drag drag_;
    int wheel_rest_ = 0;
    bool col_sizing_ = false;
    bool editable_ = false;
    bool setting_scroll_bars_ = false;
    bool scroll_when_shown_ = false;
    bool cells_opaque_ = false;
    QLineEdit* editor_ = nullptr;
    // What the cell held when its editor opened: Escape puts it back.
    Text edit_start_;

    std::function<void(const CellPaint&)> paint_hook_;
    std::function<bool(GridCell)> select_hook_;
    std::function<bool(const QKeyEvent&)> key_hook_;
    std::function<void(int)> wheel_hook_;
    DoubleClickWatch double_click_;
    GridCell pressed_;  // under the pointer at the last press
};

// Gives the grid a column for each width and a row for each height, and shows its beginning.
void SetCellSizes(StringGrid& grid, const std::vector<int>& widths, const std::vector<int>& heights,
                  int fixed_rows = 0);

}  // namespace sorvan
