#include "common/controls/buttons.h"

#include <QMouseEvent>

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"

namespace sorvan {

GradationButtonBase::GradationButtonBase(TextView caption, QWidget* parent) : QAbstractButton(parent) {
    SetCaption(caption);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

Text GradationButtonBase::Caption() const {
    return ToText(text());
}

void GradationButtonBase::SetCaption(TextView caption) {
    setText(ToQString(caption));
}

QSize GradationButtonBase::sizeHint() const {
    const Font& caption_font = GetFont(font());
    return QSize(caption_font.Width(Caption()) + 16, caption_font.Height() + 8).expandedTo({64, 20});
}

void GradationButtonBase::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!double_click_.IsSecondPress(*event)) QAbstractButton::mouseDoubleClickEvent(event);
}

void GradationButtonBase::mousePressEvent(QMouseEvent* event) {
    double_click_.Press(*event);
    QAbstractButton::mousePressEvent(event);
}

void GradationButtonBase::leaveEvent(QEvent* event) {
    double_click_.Leave();
    QAbstractButton::leaveEvent(event);
}

void GradationButtonBase::PaintFace(Face face, bool sunken) {
    if (sunken) face.Light = face.Shadow;
    if (!isEnabled()) face = {.Colors = {kSilver, kSilver}, .Light = kWhite, .Shadow = kGray};
    const int shift = sunken ? 1 : 0;
    const int inset = framed_ ? 1 : 0;
    const int shadow = sunken ? 1 : 2;
    const int right = width() - inset;
    const int bottom = height() - inset;

    QPainter painter(this);
    FillGradientBands(painter, rect(), face.Colors, GradientDirection::TopToBottom, shift);
    if (framed_) FrameRect(painter, rect(), isEnabled() ? waku_color_ : kBlack);
    FillRect(painter, RectFromEdges(inset, bottom - shadow, right - 1, bottom), face.Shadow);
    FillRect(painter, RectFromEdges(right - shadow, inset, right, bottom), face.Shadow);
    FillRect(painter, RectFromEdges(inset, inset, right - 1, inset + 1), face.Light);
    FillRect(painter, RectFromEdges(inset, inset, inset + 1, bottom - 1), face.Light);
    if (ShowsFocus(*this)) FrameRect(painter, rect().adjusted(2, 2, -3, -3), palette::kAccent);

    const Font& caption_font = GetFont(font());
    const Text caption = Caption();
    const QPoint at = CenterText(size(), caption, caption_font) + QPoint(shift, shift);
    DrawShadowedText(painter, at, caption, caption_font, isEnabled() ? font_color_ : kGray);
}

void TGradationButton::paintEvent(QPaintEvent*) {
    PaintFace(face_, isDown());
}

// Any mouse button presses the face; only the left one clicks.
void TGradationButton::mousePressEvent(QMouseEvent* event) {
    event->button() == Qt::LeftButton ? GradationButtonBase::mousePressEvent(event) : setDown(true);
}

void TGradationButton::mouseReleaseEvent(QMouseEvent* event) {
    event->button() == Qt::LeftButton ? QAbstractButton::mouseReleaseEvent(event) : setDown(false);
}

TGradationSwitch::TGradationSwitch(TextView caption, QWidget* parent) : GradationButtonBase(caption, parent) {
    setCheckable(true);
}

void TGradationSwitch::paintEvent(QPaintEvent*) {
    PaintFace(Down() ? down_ : up_, Down());
}

}  // namespace sorvan
