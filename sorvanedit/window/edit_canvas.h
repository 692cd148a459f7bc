// The canvas on which one table of the layout is drawn, magnified, and its items are selected, moved and sized.
#pragma once

#include <QWidget>

#include <optional>

#include "sorvanedit/model/layout_model.h"

class QRubberBand;

class QPainter;

namespace sorvanedit {

class TEditCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TEditCanvas(LayoutModel& model, QWidget* parent = nullptr);

    // Takes the current table's size at the zoom and repaints.
    void DrawLayout();
    bool IsDragging() const { return dragging_; }

signals:
    // A press chose an item (or the table, with -1); the tree and the property page follow.
    void ItemPicked(int item);
    void ItemsMoved();
    void DoubleClicked(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect ItemBox(const CdeItemRecord& item) const;
    void DrawHandles(QPainter& painter, const CdeItemRecord& item) const;

    // Selects the items that the band touches.
    void SelectInBand(const QRect& band);

    LayoutModel& model_;
    QRubberBand* band_ = nullptr;
    std::optional<QPoint> band_start_;
    int hover_ = -1;
    bool dragging_ = false;
    Drag drag_;
};

}  // namespace sorvanedit
