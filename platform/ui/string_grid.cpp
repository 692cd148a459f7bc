// The grid's texts, shape, scrolling and painting.
#include "platform/ui/string_grid.h"

#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <iterator>

#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

template <class Item>
const Item& ItemOrEmpty(const std::vector<Item>& items, int index) {
    static const Item empty;
    return index >= 0 && index < std::ssize(items) ? items[static_cast<std::size_t>(index)] : empty;
}

template <class Item>
Item& GrownTo(std::vector<Item>& items, int index) {
    if (index >= std::ssize(items)) items.resize(static_cast<std::size_t>(index) + 1);
    return items[static_cast<std::size_t>(index)];
}

void ShowPosition(QScrollBar& bar, const GridAxis& axis, int last_first, int extent) {
    bar.setRange(0, std::max(last_first, axis.First()) - axis.Fixed());
    bar.setPageStep(std::max(axis.WholeCount(extent), 1));
    bar.setValue(axis.First() - axis.Fixed());
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent), font_(&GetFont(font())) {
    cols_.SetCount(5);
    rows_.SetCount(5);
    rows_.SetFixed(1);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    UpdateScrollBars();
}

const Text& StringGrid::Cell(int col, int row) const {
    return ItemOrEmpty(RowCells(row), col);
}

void StringGrid::SetCell(int col, int row, Text text) {
    if (col < 0 || row < 0) return;
    GrownTo(GrownTo(cells_, row), col) = std::move(text);
    if (IsEditing() && current_ == GridCell{col, row}) ShowCellInEditor();
    Repaint();
}

const Lines& StringGrid::RowCells(int row) const {
    return ItemOrEmpty(cells_, row);
}

void StringGrid::SetRowCells(int row, Lines cells) {
    if (row < 0) return;
    if (row == Row()) CloseEditor();
    GrownTo(cells_, row) = std::move(cells);
    Repaint();
}

void StringGrid::ClearRows(int first_row) {
    CloseEditor();
    if (first_row < std::ssize(cells_)) cells_.resize(static_cast<std::size_t>(std::max(first_row, 0)));
    Repaint();
}

void StringGrid::SwapRows(int first_row, std::vector<Lines>& rows) {
    first_row = std::max(first_row, 0);
    CloseEditor();
    if (first_row > std::ssize(cells_)) cells_.resize(static_cast<std::size_t>(first_row));
    // The rows trade places one for one; only those that one side has beyond the other move across.
    const auto first = cells_.begin() + first_row;
    const std::ptrdiff_t common = std::min(cells_.end() - first, std::ssize(rows));
    const auto old_rest = first + common;
    const auto new_rest = std::swap_ranges(first, old_rest, rows.begin());
    if (new_rest != rows.end()) {
        cells_.insert(cells_.end(), std::make_move_iterator(new_rest), std::make_move_iterator(rows.end()));
        rows.erase(new_rest, rows.end());
    } else {
        rows.insert(rows.end(), std::make_move_iterator(old_rest), std::make_move_iterator(cells_.end()));
        cells_.erase(old_rest, cells_.end());
    }
    // As many rows as before change only their texts: the shape and the scroll bars stay as they are.
    if (std::ssize(cells_) == RowCount()) return Repaint();
    SetRowCount(static_cast<int>(cells_.size()));
}

void StringGrid::SetColCount(int count) {
    Reshape([&] { cols_.SetCount(count); });
}

void StringGrid::SetRowCount(int count) {
    Reshape([&] { rows_.SetCount(count); });
}

void StringGrid::SetFixedCols(int count) {
    if (count == FixedCols()) return;
    current_.Col = anchor_.Col = count;
    Reshape([&] { cols_.SetFixed(count); });
}

void StringGrid::SetFixedRows(int count) {
    if (count == FixedRows()) return;
    current_.Row = anchor_.Row = count;
    Reshape([&] { rows_.SetFixed(count); });
}

void StringGrid::SetColWidth(int col, int width) {
    Reshape([&] { cols_.SetSize(col, width); });
}

void StringGrid::SetRowHeight(int row, int height) {
    Reshape([&] { rows_.SetSize(row, height); });
}

void StringGrid::SetDefaultColWidth(int width) {
    Reshape([&] { cols_.SetDefaultSize(width); });
}

void StringGrid::SetDefaultRowHeight(int height) {
    Reshape([&] { rows_.SetDefaultSize(height); });
}

void StringGrid::SetGridLines(GridLines lines, Color color) {
    line_color_ = color;
    Reshape([&] {
        cols_.SetGap(lines == GridLines::Vertical || lines == GridLines::Both ? 1 : 0);
        rows_.SetGap(lines == GridLines::Horizontal || lines == GridLines::Both ? 1 : 0);
    });
}

void StringGrid::SetOuterWidth(int width) {
    outer_size_.setWidth(width);
    if (minimumWidth() == maximumWidth()) setFixedWidth(width);
    resize(width, height());
    updateGeometry();
}

void StringGrid::SetOuterHeight(int height) {
    outer_size_.setHeight(height);
    if (minimumHeight() == maximumHeight()) setFixedHeight(height);
    resize(width(), height);
    updateGeometry();
}

void StringGrid::SetBackColor(Color color) {
    back_color_ = color;
    Repaint();
}

void StringGrid::SetPaintHook(std::function<void(const CellPaint&)> hook) {
    paint_hook_ = std::move(hook);
    Repaint();
}

// After any change of shape the current cell exists, and no room is wasted beyond the last cells.
void StringGrid::Reshape(const std::function<void()>& change) {
    const GridCell before{LeftCol(), TopRow()};
    change();
    if (!IsData(current_)) CloseEditor();
    current_ = {cols_.Clamp(current_.Col), rows_.Clamp(current_.Row)};
    anchor_ = {cols_.Clamp(anchor_.Col), rows_.Clamp(anchor_.Row)};
    const GridCell last = LastTopLeft();
    cols_.SetFirst(std::min(LeftCol(), last.Col));
    rows_.SetFirst(std::min(TopRow(), last.Row));
    ViewChanged(before);
}

void StringGrid::ViewChanged(GridCell old_top_left) {
    UpdateScrollBars();
    PlaceEditor();
    Repaint();
    if (old_top_left != GridCell{LeftCol(), TopRow()}) emit TopLeftChanged();
}

GridCell StringGrid::LastTopLeft() const {
    return {cols_.FirstToShow(ColCount() - 1, viewport()->width()),
            rows_.FirstToShow(RowCount() - 1, viewport()->height())};
}

void StringGrid::UpdateScrollBars() {
    const QScopedValueRollback guard(setting_scroll_bars_, true);
    const GridCell last = LastTopLeft();
    ShowPosition(*horizontalScrollBar(), cols_, last.Col, viewport()->width());
    ShowPosition(*verticalScrollBar(), rows_, last.Row, viewport()->height());
}

void StringGrid::ScrollTo(GridCell top_left) {
    const GridCell before{LeftCol(), TopRow()};
    cols_.SetFirst(top_left.Col);
    rows_.SetFirst(top_left.Row);
    if (before != GridCell{LeftCol(), TopRow()}) ViewChanged(before);
}

void StringGrid::SetTopRow(int row) {
    scroll_when_shown_ = false;
    ScrollTo({LeftCol(), row});
}

void StringGrid::KeepTopRow(int row) {
    SetTopRow(std::min(row, LastTopLeft().Row));
}

void StringGrid::SetLeftCol(int col) {
    ScrollTo({col, TopRow()});
}

void StringGrid::ScrollRows(int rows) {
    SetTopRow(std::min(rows_.Step(TopRow(), rows), std::max(LastTopLeft().Row, TopRow())));
}

void StringGrid::ScrollToCurrent() {
    scroll_when_shown_ = !isVisible();  // until then the size isn't known
    if (scroll_when_shown_) return;
    const int left = std::clamp(LeftCol(), cols_.FirstToShow(Col(), viewport()->width()), Col());
    const int top = std::clamp(TopRow(), rows_.FirstToShow(Row(), viewport()->height()), Row());
    ScrollTo({SelectsRows() ? LeftCol() : left, top});
}

void StringGrid::scrollContentsBy(int, int) {
    if (setting_scroll_bars_) return;
    ScrollTo({FixedCols() + horizontalScrollBar()->value(), FixedRows() + verticalScrollBar()->value()});
}

int StringGrid::VisibleRowCount() const {
    return rows_.WholeCount(viewport()->height());
}

int StringGrid::VisibleColCount() const {
    return cols_.WholeCount(viewport()->width());
}

QRect StringGrid::CellRect(int col, int row) const {
    const auto across = cols_.Find(col, viewport()->width());
    const auto down = rows_.Find(row, viewport()->height());
    return across && down ? QRect(across->Start, down->Start, across->Size, down->Size) : QRect();
}

GridCell StringGrid::CellAt(QPoint position) const {
    const GridCell cell{cols_.IndexAt(position.x(), viewport()->width()),
                        rows_.IndexAt(position.y(), viewport()->height())};
    return cell.Col >= 0 && cell.Row >= 0 ? cell : GridCell{};
}

void StringGrid::RepaintCell(int col, int row) {
    viewport()->update(CellRect(col, row));
}

void StringGrid::RepaintRow(int row) {
    if (const auto track = rows_.Find(row, viewport()->height())) {
        viewport()->update(0, track->Start, viewport()->width(), track->Size);
    }
}

void StringGrid::resizeEvent(QResizeEvent*) {
    Reshape([] {});
}

void StringGrid::showEvent(QShowEvent*) {
    if (scroll_when_shown_) ScrollToCurrent();
}

void StringGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) font_ = &GetFont(font());
    QAbstractScrollArea::changeEvent(event);
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const GridRange selection = Selection();
    const std::vector<GridAxis::Track> cols = cols_.TracksInView(viewport()->width());
    const std::vector<GridAxis::Track> rows = rows_.TracksInView(viewport()->height());
    if (cells_opaque_ && !cols.empty() && !rows.empty()) {
        // The cells and their lines cover the view from its corner to the end of the last track in view.
        const QRect cells(0, 0, cols.back().Start + cols.back().Size + cols_.Gap(),
                          rows.back().Start + rows.back().Size + rows_.Gap());
        for (const QRect& ground : event->region() - cells) FillRect(painter, ground, back_color_);
    } else {
        FillRect(painter, event->rect(), back_color_);
    }
    for (const GridAxis::Track& row : rows) {
        for (const GridAxis::Track& col : cols) {
            const QRect rect(col.Start, row.Start, col.Size, row.Size);
            const QRect with_lines = rect.adjusted(0, 0, cols_.Gap(), rows_.Gap());
            if (!event->region().intersects(with_lines)) continue;
            FillRect(painter, {rect.right() + 1, rect.top(), cols_.Gap(), with_lines.height()}, line_color_);
            FillRect(painter, {rect.left(), rect.bottom() + 1, rect.width(), rows_.Gap()}, line_color_);

            const PaintArea area(painter, rect);
            const GridCell at{col.Index, row.Index};
            const CellPaint cell{painter, at.Col, at.Row, {{}, rect.size()}, !IsData(at), selection.Contains(at)};
            paint_hook_ ? paint_hook_(cell) : PaintPlainCell(cell);
        }
    }
}

void StringGrid::PaintPlainCell(const CellPaint& cell) const {
    if (cell.Fixed) cell.Painter.fillRect(cell.Rect, palette().button());
    if (cell.Selected) cell.Painter.fillRect(cell.Rect, palette().highlight());
    const QColor ink = palette().color(cell.Selected ? QPalette::HighlightedText : QPalette::Text);
    const QPoint at(3, (cell.Rect.height() - font_->Height()) / 2);
    DrawTextAt(cell.Painter, at, Cell(cell.Col, cell.Row), *font_, ToColor(ink));
}

void SetCellSizes(StringGrid& grid, const std::vector<int>& widths, const std::vector<int>& heights, int fixed_rows) {
    grid.SetFixedRows(0);
    grid.SetColCount(static_cast<int>(widths.size()));
    grid.SetRowCount(static_cast<int>(heights.size()));
    grid.SetFixedRows(fixed_rows);
    for (int col = 0; const int width : widths) grid.SetColWidth(col++, width);
    for (int row = 0; const int height : heights) grid.SetRowHeight(row++, height);
    grid.SetLeftCol(0);
    grid.SetTopRow(fixed_rows);
}

}  // namespace sorvan
