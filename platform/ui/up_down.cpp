#include "platform/ui/up_down.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 70;

void DrawTriangle(QPainter& painter, const QRectF& area, Arrow arrow, const QBrush& brush) {
    const qreal half = std::min(area.width() / 4, area.height() / 3);
    const qreal rise = arrow == Arrow::Up ? half * 0.6 : -half * 0.6;
    const QPointF middle = area.center();
    const QPointF corners[] = {middle + QPointF(-half, rise), middle + QPointF(half, rise), middle - QPointF(0, rise)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(corners, 3);
    painter.restore();
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    if (buddy_) buddy_->SetMaximum(max_);
}

int UpDown::Position() const {
    return std::clamp(buddy_ ? buddy_->Value().value_or(position_) : position_, min_, max_);
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (buddy_) buddy_->SetValue(position_);
}

void UpDown::SetBuddy(NumericEdit* edit) {
    if (buddy_) buddy_->removeEventFilter(this);
    buddy_ = edit;
    if (buddy_) {
        buddy_->installEventFilter(this);
        buddy_->SetMaximum(max_);
    }
    SetPosition(position_);
}

void UpDown::Step(Arrow arrow) {
    SetPosition(Position() + (arrow == Arrow::Up ? increment_ : -increment_));
    emit Clicked(arrow);
}

// The two share the line between them.
QRect UpDown::ArrowRect(Arrow arrow) const {
    const int middle = height() / 2;
    return arrow == Arrow::Up ? RectFromEdges(0, 0, width(), middle + 1) : RectFromEdges(0, middle, width(), height());
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const QRect area = ArrowRect(arrow);
        painter.fillRect(area, held_ == arrow ? palette().mid() : palette().button());
        FrameRect(painter, area, ToColor(palette().color(QPalette::Mid)));
        DrawTriangle(painter, area, arrow, palette().buttonText());
    }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    held_ = event->pos().y() < height() / 2 ? Arrow::Up : Arrow::Down;
    repeat_.start(kFirstRepeatMs, this);
    update();
    Step(*held_);
}

void UpDown::timerEvent(QTimerEvent*) {
    repeat_.start(kRepeatMs, this);
    if (held_) Step(*held_);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !held_) return;
    LetGo();
    emit Released();
}

void UpDown::LetGo() {
    repeat_.stop();
    held_.reset();
    update();
}

// In these cases the release never arrives.
void UpDown::changeEvent(QEvent* event) {
    if (!isEnabled() || (event->type() == QEvent::ActivationChange && !isActiveWindow())) LetGo();
    QWidget::changeEvent(event);
}

void UpDown::hideEvent(QHideEvent*) {
    LetGo();
}

bool UpDown::eventFilter(QObject*, QEvent* event) {
    if (!isEnabled() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down) return false;
    if (event->type() == QEvent::KeyPress) {
        Step(key.key() == Qt::Key_Up ? Arrow::Up : Arrow::Down);
    } else if (!key.isAutoRepeat()) {
        emit Released();
    }
    return true;
}

}  // namespace sorvan
