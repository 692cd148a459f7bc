// The canvas on which one table of the layout is drawn, magnified, and its items are selected, moved and sized.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "sorvanedit/model/layout_model.h"

class QRubberBand;

class QPainter;

namespace sorvanedit {

class TEditCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TEditCanvas(LayoutModel& model, QWidget* parent = nullptr);

    // Takes the current table's size at the zoom and repaints what changed.
    void DrawLayout();
    // Repaints the part of the canvas that differs from the model, as it stands.
    void Refresh();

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
    bool event(QEvent* event) override;

private:
    // What the table itself looks like: when it changes, the whole picture is drawn again.
    struct Backdrop {
        int Table = -1;
        QSize Size;
        sorvan::CdeGradation Gradation = sorvan::CdeGradation::Solid;
        sorvan::Color BackColor1{};
        sorvan::Color BackColor2{};
        sorvan::CdeFont Face = sorvan::CdeFont::Gothic;

        bool operator==(const Backdrop&) const = default;
    };

    // What one item looks like; the picture is drawn again only where these change.
    struct DrawnItem {
        int Index = -1;
        QRect Box;
        std::optional<std::array<QPoint, 4>> Handles;  // the top left corners of the selected item's handles
        bool Framed = false;
        sorvan::Color FrameColor{};
        bool Clear = true;
        sorvan::Color BackColor{};
        sorvan::Text Code;  // the catalogue's label is drawn
        sorvan::CdeMuki Muki = sorvan::CdeMuki::Horizontal;
        int FontSize = 0;
        bool Bold = false;
        sorvan::Color FontColor{};

        bool operator==(const DrawnItem&) const = default;
        // The pixels that the item may touch, its handles with them.
        QRect Reach() const { return Box.adjusted(-4, -4, 5, 5); }
    };

    struct Scene {
        Backdrop Table;
        std::vector<DrawnItem> Items;  // from back to front
    };

    // A square of the picture, kept from one paint to the next, in the pixels of the device that it is shown on.
    struct Tile {
        QRect Area;
        QImage Picture;
    };

    QRect ItemBox(const CdeItemRecord& item) const;
    void Compose(Scene& scene) const;
    // What item `i` of the model looks like.
    void Describe(DrawnItem& drawn, int i, const sorvan::CdeTableRecord& table) const;
    // Refreshes the items that a drag moves, which alone it changes.
    void RefreshDragged();
    // Where the picture of `now` differs from the one shown; everything when the table itself changed.
    QRegion ChangedArea(const Scene& now) const;
    // Takes the model as it stands as the scene that the picture shows and returns where it differs from the one
    // before.
    QRegion Recompose();
    // Asks for a paint of the area, which shows `shown_` as it stands.
    void AskPaint(const QRegion& area);
    void DrawScene(QPainter& painter, const QRegion& area) const;
    void DrawItem(QPainter& painter, const DrawnItem& item) const;
    Tile& TileAt(QPoint origin, const QRect& needed, qreal density);

    // Ends a press of the left button as its release does: also when the release goes elsewhere, as to a box or menu
    // that opens while the button is down, which the canvas learns from its window's deactivation, from a move
    // without the button or from the next press. A drag then leaves the items where it had taken them, and no later
    // move goes on with it.
    void EndPress();
    // Selects the items that the band touches.
    void SelectInBand(const QRect& band);

    LayoutModel& model_;
    QRubberBand* band_ = nullptr;
    std::optional<QPoint> band_start_;
    int hover_ = -1;
    bool dragging_ = false;
    Drag drag_;
    Scene shown_;
    Scene spare_;     // the scene shown before, whose room the next one is composed in
    DrawnItem look_;  // where a dragged item's look is taken before it is compared with the one shown
    std::vector<Tile> tiles_;
    QRegion stale_;          // where the tiles still show an earlier scene than `shown_`
    bool composed_ = false;  // `shown_` was composed for the paint to come
    QRegion asked_;          // where the refreshes since the last paint asked for one
};

}  // namespace sorvanedit
