// The progress bar of long jobs.
#pragma once

#include "common/controls/panels.h"

namespace sorvan {

// A job sets Max to its number of items, calls Reset, and then StepIt for each. The bar is redrawn when the job
// next lets events through.
class TGradationProgressBar : public Panel {
    Q_OBJECT

public:
    explicit TGradationProgressBar(QWidget* parent = nullptr);

    int Max() const { return max_; }
    // Ignores a value below 1.
    void SetMax(int max);
    int Position() const { return position_; }
    // Ignores a value above Max.
    void SetPosition(int position);
    void Reset(int position = 0) { Restyle(*this, position_, position); }
    void StepIt() { Reset(position_ + 1); }
    // Pixels for each unit of the position.
    float Step() const;

    void SetProgressColor(Color color) { Restyle(*this, colors_.Start, color); }
    void SetGradationColor(Color color) { Restyle(*this, colors_.End, color); }
    void SetGradation(bool on) { Restyle(*this, gradation_, on); }
    void SetBorderLine(bool on) { Restyle(*this, border_line_, on); }
    void SetBorderColor(Color color) { Restyle(*this, border_color_, color); }
    // With both above 0, a gradient bar is cut into segments with gaps between them.
    void SetProgressWidth(int width) { Restyle(*this, segment_width_, width); }
    void SetSkipWidth(int width) { Restyle(*this, gap_width_, width); }
    // Shows the position followed by "%".
    void SetPositionText(bool on) { Restyle(*this, position_text_, on); }

    QSize sizeHint() const override { return {200, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Inset() const { return border_line_ ? 1 : 0; }
    void PaintFill(QPainter& painter) const;
    void PaintGaps(QPainter& painter, int fill_end) const;
    void PaintPositionText(QPainter& painter) const;

    int max_ = 100;
    int position_ = 0;
    Gradient colors_{kRed, kRed};
    Color border_color_ = kWhite;
    int segment_width_ = 0;
    int gap_width_ = 0;
    bool gradation_ = true;
    bool border_line_ = true;
    bool position_text_ = false;
};

}  // namespace sorvan
