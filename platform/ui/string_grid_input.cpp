// The grid's selection, and how mouse and keys move it.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "platform/ui/string_grid.h"

namespace sorvan {
namespace {

constexpr int kSizingReach = 3;
constexpr int kNarrowestDraggedCol = 4;
constexpr int kRowsPerNotch = 3;

}  // namespace

void StringGrid::SetSelectionMode(GridSelection mode) {
    selection_mode_ = mode;
    anchor_ = current_;
    Repaint();
}

bool StringGrid::SelectsRows() const {
    return selection_mode_ == GridSelection::Row || selection_mode_ == GridSelection::RowRange;
}

StringGrid::Anchor StringGrid::AnchorFor(Qt::KeyboardModifiers modifiers) const {
    const bool ranges = selection_mode_ == GridSelection::CellRange || selection_mode_ == GridSelection::RowRange;
    return ranges && modifiers.testFlag(Qt::ShiftModifier) ? Anchor::Keep : Anchor::Move;
}

GridRange StringGrid::Selection() const {
    const auto [top, bottom] = std::minmax(anchor_.Row, current_.Row);
    if (SelectsRows()) return {{FixedCols(), top}, {ColCount() - 1, bottom}};
    const auto [left, right] = std::minmax(anchor_.Col, current_.Col);
    return {{left, top}, {right, bottom}};
}

void StringGrid::SetCurrent(GridCell cell) {
    MoveCurrent(cell, Anchor::Move);
}

bool StringGrid::Select(GridCell cell) {
    return Choose(cell, Anchor::Move);
}

bool StringGrid::Choose(GridCell cell, Anchor anchor) {
    if (!IsData(cell) || (select_hook_ && !select_hook_(cell))) return false;
    MoveCurrent(cell, anchor);
    return true;
}

void StringGrid::MoveCurrent(GridCell cell, Anchor anchor) {
    if (cell != current_) CloseEditor();
    RepaintSelection();
    current_ = {cols_.Clamp(cell.Col), rows_.Clamp(cell.Row)};
    if (anchor == Anchor::Move) anchor_ = current_;
    RepaintSelection();
    ScrollToCurrent();
}

void StringGrid::RepaintSelection() {
    anchor_.Row == current_.Row ? RepaintRow(current_.Row) : Repaint();
}

GridMouse StringGrid::MouseOf(const QMouseEvent& event) const {
    return {CellAt(event.pos()),
            event.pos(),
            event.button(),
            event.buttons(),
            event.modifiers(),
            event.timestamp(),
            event.type() == QEvent::MouseButtonDblClick && double_click_.IsSecondPress(event)};
}

int StringGrid::SizingColAt(QPoint position) const {
    if (!col_sizing_) return -1;
    const int row = rows_.IndexAt(position.y(), viewport()->height());
    if (row < 0 || row >= FixedRows()) return -1;
    for (const GridAxis::Track& col : cols_.TracksInView(viewport()->width())) {
        if (cols_.IsData(col.Index) && std::abs(col.Start + col.Size - position.x()) <= kSizingReach) return col.Index;
    }
    return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const GridMouse mouse = MouseOf(*event);
    double_click_.Press(*event);
    pressed_ = mouse.Cell;
    if (mouse.Button == Qt::LeftButton) {
        drag_ = {.SizedCol = SizingColAt(mouse.Position), .LastCell = mouse.Cell, .LastPosition = mouse.Position};
        if (drag_.SizedCol >= 0) {
            drag_.SizingOffset = ColWidth(drag_.SizedCol) - mouse.Position.x();
            return;
        }
        const bool was_current = mouse.Cell == current_;
        drag_.Selecting = Choose(mouse.Cell, AnchorFor(mouse.Modifiers));
        if (drag_.Selecting && was_current) OpenEditor();
    }
    emit MousePressed(mouse);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const GridMouse mouse = MouseOf(*event);
    // A first press on a half-hidden row scrolls the next one under the pointer: the second press then only chooses
    // that one, as the user never pointed at it to open it.
    const bool moved = double_click_.IsSecondPress(*event) && mouse.Cell != pressed_;
    const QPointer<StringGrid> alive(this);
    mousePressEvent(event);
    if (alive && !moved && mouse.Button == Qt::LeftButton && drag_.SizedCol < 0) emit DoubleClicked(mouse);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    const GridMouse mouse = MouseOf(*event);
    if (!mouse.Held.testFlag(Qt::LeftButton)) drag_ = {};  // a box may have swallowed the release
    if (drag_.SizedCol >= 0) {
        SetColWidth(drag_.SizedCol, std::max(mouse.Position.x() + drag_.SizingOffset, kNarrowestDraggedCol));
        return;
    }
    if (drag_.Selecting) {
        DragSelection(mouse);
    } else if (col_sizing_) {
        SizingColAt(mouse.Position) >= 0 ? viewport()->setCursor(Qt::SplitHCursor) : viewport()->unsetCursor();
    }
    emit MouseMoved(mouse);
}

// Above or below the view, the selection moves on by a row, and the grid scrolls after it.
void StringGrid::DragSelection(const GridMouse& mouse) {
    GridCell target = mouse.Cell;
    if (mouse.Position.y() < 0) target = {Col(), rows_.Step(Row(), -1)};
    if (mouse.Position.y() >= viewport()->height()) target = {Col(), rows_.Step(Row(), 1)};
    const bool same_row = SelectsRows() && target.Row == Row();
    if (target == drag_.LastCell || target == current_ || same_row) return;
    // A press on a half-hidden cell scrolls another one under the pointer.
    if (mouse.Position == drag_.LastPosition) return;
    drag_.LastCell = target;
    drag_.LastPosition = mouse.Position;
    Choose(target, AnchorFor(Qt::ShiftModifier));
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const GridMouse mouse = MouseOf(*event);
    const Drag drag = mouse.Button == Qt::LeftButton ? std::exchange(drag_, {}) : Drag{};
    if (drag.SizedCol >= 0) {
        emit ColResized(drag.SizedCol);
        return;
    }
    const QPointer<StringGrid> alive(this);
    if (drag.Selecting) emit Clicked(current_);
    if (alive) emit MouseReleased(mouse);
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        double_click_.Leave();
        emit MouseLeft();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void StringGrid::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
    wheel_rest_ -= sideways ? delta.x() : delta.y();
    const int notches = wheel_rest_ / QWheelEvent::DefaultDeltasPerStep;
    wheel_rest_ %= QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) return;
    const GridCell before{LeftCol(), TopRow()};
    if (sideways || event->modifiers().testFlag(Qt::ShiftModifier)) {
        horizontalScrollBar()->setValue(cols_.Step(LeftCol(), notches) - FixedCols());
    } else if (wheel_hook_) {
        return wheel_hook_(notches);
    } else {
        ScrollRows(notches * std::clamp(VisibleRowCount(), 1, kRowsPerNotch));
    }
    // As with the toolkit's own scroll areas, a turn that moved nothing goes on to the page the grid lies on.
    if (before == GridCell{LeftCol(), TopRow()}) event->ignore();
}

std::optional<GridCell> StringGrid::TargetOfKey(const QKeyEvent& event) const {
    const auto down = [&](int steps) { return GridCell{Col(), rows_.Step(Row(), steps)}; };
    const auto across = [&](int steps) { return GridCell{cols_.Step(Col(), steps), Row()}; };
    const int page = std::max(VisibleRowCount(), 1);
    const bool whole_list = SelectsRows() || event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
        case Qt::Key_Up: return down(-1);
        case Qt::Key_Down: return down(1);
        case Qt::Key_PageUp: return down(-page);
        case Qt::Key_PageDown: return down(page);
        case Qt::Key_Left: return across(-1);
        case Qt::Key_Right: return across(1);
        case Qt::Key_Home: return whole_list ? down(-RowCount()) : across(-ColCount());
        case Qt::Key_End: return whole_list ? down(RowCount()) : across(ColCount());
        default: return {};
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if ((key_hook_ && key_hook_(*event)) || EditByKey(*event)) return;
    if (SelectsRows() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const std::optional<GridCell> target = TargetOfKey(*event);
    if (!target) {
        event->ignore();
    } else if (*target != current_ && Choose(*target, AnchorFor(event->modifiers()))) {
        emit Clicked(current_);
    }
}

}  // namespace sorvan
