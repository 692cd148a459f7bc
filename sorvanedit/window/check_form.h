// The display check: the open layout as the race card shows it, filled with the sample race, through the card's own
// painter, with the enlarged past run under the pointer and the link of a clicked cell in the caption.
#pragma once

#include <QWidget>

#include <optional>

#include "common/racecard/paint/card_painter.h"
#include "platform/files.h"
#include "platform/ui/string_grid.h"

namespace sorvanedit {

class TCheckForm : public QWidget {
    Q_OBJECT

public:
    explicit TCheckForm(QWidget* parent = nullptr);

    // Reads the sample race afresh and shows it in a copy of the layout. False, after the message, when the sample
    // files don't agree; the grids then stay as they were.
    bool LoadSampleData(const sorvan::Path& data_folder, const sorvan::CdeLayout& layout);

    const sorvan::RaceCardModel* Model() const { return model_ ? &*model_ : nullptr; }
    const sorvan::CardGeometry& Geometry() const { return geometry_; }
    const sorvan::CardLayout& Layout() const { return layout_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    sorvan::StringGrid* MakeGrid(const char* name, sorvan::CardGrid which);
    sorvan::StringGrid& GridOf(sorvan::CardGrid which) const;
    sorvan::StringGrid& MainGrid() const;
    std::optional<sorvan::CardCell> CellOf(sorvan::CardGrid which, sorvan::GridCell place) const;
    void DrawCell(sorvan::CardGrid which, const sorvan::CellPaint& paint) const;
    void SetCheckLayout();
    void PlaceGrids();
    void Follow(const sorvan::StringGrid& moved);
    void MouseDown(sorvan::CardGrid which, const sorvan::GridMouse& mouse);
    void MouseMove(sorvan::CardGrid which, const sorvan::GridMouse& mouse);
    void Clicked(sorvan::CardGrid which, sorvan::GridCell place);
    void ShowPopup(const sorvan::CardCell& cell, QRect cell_rect);
    void Unhover();

    std::optional<sorvan::RaceCardModel> model_;
    sorvan::CardLayout layout_;
    sorvan::CardGeometry geometry_;
    std::optional<sorvan::CardPainter> painter_;
    sorvan::CardHighlights highlights_;

    sorvan::StringGrid* SG_Info;
    sorvan::StringGrid* SG_Fixed;
    sorvan::StringGrid* SG_Denma;
    sorvan::StringGrid* SG_Kako;

    bool painted_ = false;
    bool following_ = false;
    bool at_beginning_ = true;  // the view shows the first runners, at the right end of a vertical card
    std::optional<sorvan::CardCell> hovered_;
    sorvan::CardGrid hovered_grid_ = sorvan::CardGrid::Denma;
    sorvan::GridCell hovered_place_;
    std::optional<sorvan::CardCell> popup_;
    QPoint last_down_;
    QPoint last_kako_down_;
    struct DragStart {
        QPoint Position;
        sorvan::GridCell TopLeft;
    };
    std::optional<DragStart> drag_scroll_;
};

}  // namespace sorvanedit
