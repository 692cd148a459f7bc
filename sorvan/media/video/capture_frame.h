// The red frame over the video that tells what a capture takes. Only its band takes the mouse: its edges size it,
// the rest of the band moves it. It stays within its parent.
#pragma once

#include <QWidget>

namespace sorvan {

class CaptureFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBand = 24;
    static constexpr int kEdge = 10;
    static constexpr int kSmallest = 64;

    explicit CaptureFrame(QWidget* parent);

    // Within the parent, which it is put back into.
    void SetArea(QRect area);

signals:
    // The user has let go of the frame where it now is.
    void Moved(QRect area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Which edges a point lies on: 1 left, 2 right, plus 3 top or 6 bottom; 0 for none.
    int EdgesAt(QPoint point) const;
    void FitIntoParent();

    int drag_mode_ = 0;
    bool moving_ = false;
    QPoint grabbed_;    // in the parent, where the drag began
    QRect drag_start_;  // the frame's geometry then
};

}  // namespace sorvan
