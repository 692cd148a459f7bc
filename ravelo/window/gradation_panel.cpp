#include "ravelo/window/gradation_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace ravelo {

TGradationPanel::TGradationPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradationPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const int size = left_to_right_ ? r.width() : r.height();
    const int band = std::max(size / 255, 1);
    const auto channel = [&](int from, int to, int at) { return from + (to - from) * at / std::max(size, 1); };
    for (int i = 0; i < size; i += band) {
        const QColor colour(channel(start_.red(), end_.red(), i), channel(start_.green(), end_.green(), i),
                            channel(start_.blue(), end_.blue(), i));
        painter.fillRect(left_to_right_ ? QRect(r.left() + i, r.top(), band, r.height())
                                        : QRect(r.left(), r.top() + i, r.width(), band),
                         colour);
    }
    if (framed_) {
        painter.setPen(frame_);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.setFont(font());
    const int ascent = painter.fontMetrics().ascent();
    if (!caption_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(17, 6 + ascent, caption_);
        painter.setPen(Qt::white);
        painter.drawText(16, 5 + ascent, caption_);
    }
    for (const auto& [colour, shift] : {std::pair{QColor(Qt::white), 0}, {QColor(Qt::black), -1}}) {
        painter.setPen(colour);
        int x = width() - 20 + shift;
        if (close_) {
            painter.drawText(x, 6 + shift + ascent, QString::fromUtf8("×"));
            x -= 14;
        }
        if (maximise_) {
            painter.drawText(x, 6 + shift + ascent, QString::fromUtf8("□"));
            x -= 16;
        }
        if (minimise_) painter.drawText(x, 4 + shift + ascent, QString::fromUtf8("＿"));
    }
}

void TGradationPanel::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint());
}

}  // namespace ravelo
