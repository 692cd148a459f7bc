#include "common/controls/progress_bar.h"

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"

namespace sorvan {

TGradationProgressBar::TGradationProgressBar(QWidget* parent) : Panel(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TGradationProgressBar::SetMax(int max) {
    if (max > 0) Restyle(*this, max_, max);
}

void TGradationProgressBar::SetPosition(int position) {
    if (position <= max_) Reset(position);
}

float TGradationProgressBar::Step() const {
    return static_cast<float>(width() - 4 * Inset()) / static_cast<float>(max_);
}

void TGradationProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillRect(painter, rect(), BackColor());
    if (border_line_) FrameRect(painter, rect(), border_color_);
    if (position_ > 0) PaintFill(painter);
    if (position_text_) PaintPositionText(painter);
}

void TGradationProgressBar::PaintFill(QPainter& painter) const {
    const int inset = Inset();
    const int reached = position_ < max_ ? static_cast<int>(static_cast<float>(position_) * Step()) : width();
    const int end = std::min(reached, width() - inset);
    if (!gradation_) {
        FillRect(painter, RectFromEdges(inset, inset, end, height() - inset), colors_.Start);
        return;
    }
    const bool segmented = segment_width_ > 0 && gap_width_ > 0;
    if (segmented && position_ < max_ && end < inset + segment_width_) return;
    FillGradientBands(painter, RectFromEdges(inset, 0, end, height() - inset), colors_, GradientDirection::TopToBottom,
                      inset);
    if (segmented) PaintGaps(painter, end);
}

// Until the bar is full, only whole segments show.
void TGradationProgressBar::PaintGaps(QPainter& painter, int fill_end) const {
    const int inset = Inset();
    const int pitch = segment_width_ + gap_width_;
    for (int start = inset + segment_width_; start < fill_end; start += pitch) {
        const bool is_last = position_ < max_ && start + pitch > fill_end;
        const int end = std::min(is_last ? fill_end : start + gap_width_, fill_end);
        FillRect(painter, RectFromEdges(start, inset, end, height() - inset), BackColor());
    }
}

void TGradationProgressBar::PaintPositionText(QPainter& painter) const {
    const Font& text_font = GetFont(font());
    const Text text = Format("{:3}%", position_);
    const QPoint at = CenterText(size(), text, text_font);
    const Color outline = FontColor() == kBlack ? kWhite : kBlack;
    for (const int dy : {-1, 0, 1}) {
        for (const int dx : {-1, 0, 1}) DrawTextAt(painter, at + QPoint(dx, dy), text, text_font, outline);
    }
    DrawTextAt(painter, at, text, text_font, FontColor());
}

}  // namespace sorvan
