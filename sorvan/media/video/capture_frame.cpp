#include "sorvan/media/video/capture_frame.h"

#include <QMouseEvent>
#include <QPainter>

namespace sorvan {

CaptureFrame::CaptureFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("P_Capture");
    setMouseTracking(true);
    hide();
}

void CaptureFrame::SetArea(QRect area) {
    setGeometry(area);
    FitIntoParent();
}

void CaptureFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), Qt::red);
}

void CaptureFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect inner = rect().adjusted(kBand, kBand, -kBand, -kBand);
    setMask(QRegion(rect()).subtracted(QRegion(inner)));
}

int CaptureFrame::EdgesAt(QPoint point) const {
    int edges = 0;
    if (point.x() < kEdge)
        edges += 1;
    else if (point.x() > width() - kEdge)
        edges += 2;
    if (point.y() < kEdge)
        edges += 3;
    else if (point.y() > height() - kEdge)
        edges += 6;
    return edges;
}

void CaptureFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    drag_mode_ = EdgesAt(event->position().toPoint());
    moving_ = drag_mode_ == 0;
    grabbed_ = mapToParent(event->position().toPoint());
    drag_start_ = geometry();
}

void CaptureFrame::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!moving_ && drag_mode_ == 0) {
        static constexpr Qt::CursorShape kShapes[9] = {
            Qt::ArrowCursor,     Qt::SizeHorCursor, Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeFDiagCursor,
            Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
        };
        return setCursor(kShapes[EdgesAt(at)]);
    }
    const QPoint shift = mapToParent(at) - grabbed_;
    if (moving_) return move(drag_start_.topLeft() + shift);

    const QSize room = parentWidget()->size();
    QRect frame = drag_start_;
    const auto within = [](int length, int most) { return std::clamp(length, kSmallest, std::max(most, kSmallest)); };
    if (drag_mode_ % 3 == 1) frame.setLeft(frame.right() + 1 - within(frame.width() - shift.x(), room.width()));
    if (drag_mode_ % 3 == 2) frame.setWidth(within(frame.width() + shift.x(), room.width()));
    if (drag_mode_ / 3 == 1) frame.setTop(frame.bottom() + 1 - within(frame.height() - shift.y(), room.height()));
    if (drag_mode_ / 3 == 2) frame.setHeight(within(frame.height() + shift.y(), room.height()));
    setGeometry(frame);
}

void CaptureFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (!moving_ && drag_mode_ == 0)) return;
    drag_mode_ = 0;
    moving_ = false;
    FitIntoParent();
    emit Moved(geometry());
}

// Wider than the parent: as wide, at its left. Otherwise moved back in where it sticks out. One narrower than a drag
// leaves it, as from a damaged file, takes that size, so that it can be seen and taken hold of.
void CaptureFrame::FitIntoParent() {
    const QSize room = parentWidget()->size();
    QRect frame = geometry();
    const auto fit = [](int start, int length, int most, auto set) {
        length = std::max(length, std::min(kSmallest, most));
        if (length > most) return set(0, most);
        set(std::clamp(start, 0, std::max(most - length, 0)), length);
    };
    fit(frame.left(), frame.width(), room.width(), [&](int left, int width) {
        frame.moveLeft(left);
        frame.setWidth(width);
    });
    fit(frame.top(), frame.height(), room.height(), [&](int top, int height) {
        frame.moveTop(top);
        frame.setHeight(height);
    });
    setGeometry(frame);
}

}  // namespace sorvan
