#include "common/controls/panels.h"

#include <QMouseEvent>
#include <QPointer>

#include <utility>

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"

namespace sorvan {

void Panel::SetCaption(Text caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    updateGeometry();
    update();
}

QSize Panel::SizeForCaption(QSize margins) const {
    if (layout()) return QWidget::sizeHint();
    const Font& caption_font = GetFont(font());
    return QSize(caption_font.Width(caption_), caption_font.Height()) + margins;
}

QSize Panel::minimumSizeHint() const {
    return layout() || caption_.IsEmpty() ? QWidget::minimumSizeHint() : QSize(0, sizeHint().height());
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillRect(painter, rect(), color_);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clicking_ = true;
    emit MousePressed(event);
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked =
        event->button() == Qt::LeftButton && std::exchange(clicking_, false) && rect().contains(event->pos());
    const QPointer<Panel> alive(this);
    emit MouseReleased(event);
    if (alive && clicked) emit Clicked();
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
    } else {
        emit MousePressed(event);
    }
}

void TGradationPanelN::SetColors(Gradient colors) {
    SetGradationStartColor(colors.Start);
    SetGradationEndColor(colors.End);
}

void TGradationPanelN::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawGradation(painter, rect(), colors_, across_ ? GradientDirection::LeftToRight : GradientDirection::TopToBottom);
    if (framed_) FrameRect(painter, rect(), waku_color_);

    const Font& caption_font = GetFont(font());
    TextView shown = Caption();
    while (!shown.IsEmpty() && caption_font.Width(shown) >= width() - 12) {
        shown = LeftWholeCharacters(shown, shown.Length() - 1);
    }
    DrawShadowedText(painter, {8, 5}, shown, caption_font, FontColor());
}

void TRoundPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRoundRect(painter, RectFromEdges(1, 1, width(), height()), round_size_, {BackColor(), waku_color_});
    DrawShadowedText(painter, {16, 5}, Caption(), GetFont(font()), FontColor());
}

}  // namespace sorvan
