#include "sorvan/windows/tool_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

#include <algorithm>

#include "common/controls/window_shape.h"

namespace sorvan {
namespace {

constexpr int kCascadeStep = 16;

// Each of the others shifts the window a step, but one that stood within the screen's edge stays within it: far down
// the cascade it would leave the screen. Returns whether its frame, once known, is to be kept within the edge too.
bool Cascade(int& from, int size, int others, int end) {
    const bool within = from + size <= end;
    const int shifted = from + kCascadeStep * others;
    from = within ? std::min(shifted, end - size) : shifted;
    return within && others > 0;
}

// A window that opens at the corner under the main window's toolbar may not fit below it, as with larger sizes on a
// small screen or under a main window that stands low. If it fits the room at all, it is moved back from the end by as
// much as it stands past it, and its frame, once known, is kept within the end too. One whose corner stands before the
// start, as under a main window sticking out there or on the screen beside, stays at the corner. Returns whether it is
// kept within the end.
bool MoveWithin(int& from, int size, int start, int end) {
    if (from < start || end - size < start) return false;
    from = std::min(from, end - size);
    return true;
}

// The bounds that the window would have, at its size, with its corner at `at`.
Bounds BoundsAt(const QWidget& window, QPoint at) {
    return {at.x(), at.y(), at.x() + window.width(), at.y() + window.height()};
}

}  // namespace

ToolWindow::ToolWindow(const Services& services, SubWindowKind kind) : services_(services), kind_(kind) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void ToolWindow::Show(WindowContent content) {
    content_ = std::move(content);
    stale_ = false;
    Load(content_);
}

void ToolWindow::ReloadIfStale() {
    if (stale_) Show(content_);
}

void ToolWindow::Place(QPoint corner, int others) {
    AppState& state = services_.State;
    // A layout that fixes the size sets it when first activated. Should that come only as the window is shown, the
    // place would be taken for that of its inside, and the frame would stand above the corner.
    if (layout() != nullptr) layout()->activate();
    move(corner);
    // A window of fixed size keeps that size, whatever is remembered.
    SetFormBounds(*this, {state.Places.Of(kind_), state.Settings.WindowSize}, {minimumSize(), maximumSize()});
    // Enlarged grids and controls may make a window larger than the desktop, where its edges and buttons would be out
    // of reach: it is held to the desktop, as a remembered size is.
    const QSize held = size().boundedTo(screen()->availableVirtualSize()).expandedTo(minimumSize());
    if (held != size()) resize(held);
    const QPoint unshifted = pos();
    const QRect room = screen()->availableGeometry();
    QPoint at = unshifted;
    Qt::Orientations within;
    if (state.Settings.WindowSize) {
        if (Cascade(at.rx(), width(), others, room.right() + 1)) within |= Qt::Horizontal;
        if (Cascade(at.ry(), height(), others, room.bottom() + 1)) within |= Qt::Vertical;
    }
    // Where the user put the window is left as it is, even partly off the screen.
    if (unshifted == corner) {
        if (MoveWithin(at.rx(), width(), room.left(), room.right() + 1)) within |= Qt::Horizontal;
        if (MoveWithin(at.ry(), height(), room.top(), room.bottom() + 1)) within |= Qt::Vertical;
    }
    if (state.Settings.WindowSize || at != unshifted) {
        TakeAsPlaced(*this, BoundsAt(*this, at));
        move(at);
    }
    if (within) FitFrameOnceShown(*this, within);
    placement_ = {.Unshifted = unshifted, .Actual = pos()};
}

void ToolWindow::SaveGridWidths() {
    if (!services_.State.Settings.GridWidth) return;
    BuildAllPages();
    sorvan::SaveGridWidths(*this, services_.State);
}

void ToolWindow::Enlarge(const ZoomRules& rules) {
    ApplyZoom(*this, services_.Enlargement(), rules);
}

void ToolWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ReloadIfStale();
}

void ToolWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    RememberBounds();
}

void ToolWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RememberBounds();
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    RememberBounds();
    SaveGridWidths();
    event->accept();
    emit Closed();
}

void ToolWindow::RememberBounds() {
    // While a window is being shown, its position doesn't yet allow for its frame.
    if (!placement_ || !isVisible() || windowState() != Qt::WindowNoState) return;
    // Bounds left by a larger screen are kept until the user moves the window.
    if (const Bounds kept = BoundsToRemember(*this); kept != GetWindowBounds(*this)) {
        services_.State.Places.Of(kind_) = kept;
        return;
    }
    // The shift beside the others isn't the user's choice, and would add up from one window to the next; nor is the
    // step in by the frame at the screen's edge.
    const QPoint at = pos() == placement_->Actual || StandsAsPlaced(*this) ? placement_->Unshifted : pos();
    services_.State.Places.Of(kind_) = BoundsAt(*this, at);
}

}  // namespace sorvan
