// The page that shows the card itself: the race information, the two grids of runners and the prediction's picks.
#pragma once

#include <optional>

#include "common/controls/panels.h"
#include "common/racecard/paint/card_painter.h"
#include "platform/ui/string_grid.h"
#include "sorvan/racecard/denma_form.h"
#include "sorvan/racecard/logic/overlay_place.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class CardView : public Panel {
    Q_OBJECT

public:
    CardView(const Services& services, TDenmaForm& card);

    // Shapes the grids for the card's layout and shows their beginning.
    void ShowCard();
    // Paints nothing until the next ShowCard, so that the race and the layout can be replaced.
    void Forget();
    // After a change of the colouring, of the watch groups or of the settings.
    void RefreshColors();
    void ShowYosouKaime();
    void FocusCard() { MainGrid().setFocus(); }
    bool HasCard() const { return painter_.has_value(); }
    const TDenmaForm& Card() const { return card_; }
    // What the notes on the card need to know of the grids' places and scrolling.
    OverlayPage OverlayView() const;

    // A press that comes within the double-click interval of the click in a list that opened the card is that
    // click's habitual second half, and not meant for the card. 0: the card wasn't opened by a click.
    void FollowOpeningClick(std::uint64_t click_time) { opening_click_ = click_time; }

    // The cell that the pointer was last on.
    const std::optional<CardCell>& PointedCell() const { return pointed_; }
    // The runner that it was last on, which the title line doesn't change; -1 beside the card.
    int PointedSlot() const { return pointed_slot_; }

signals:
    // `point` lies within the cell.
    void CellClicked(const sorvan::CardCell& cell, QPoint point, Qt::KeyboardModifiers modifiers);
    void InfoClicked(QPoint point);
    void MenuRequested(sorvan::CardGrid grid, QPoint global_position);
    // The grids have scrolled or taken new places.
    void Scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Where drag-scrolling began.
    struct PanStart {
        QPoint Position;
        GridCell TopLeft;
    };

    StringGrid* MakeGrid(const char* name, CardGrid which);
    StringGrid& GridOf(CardGrid which) const { return which == CardGrid::Fixed ? *SG_Fixed : *SG_Denma; }
    // The one with the scroll bars.
    StringGrid& MainGrid() const { return card_.Geometry.ScrollLines > 0 ? *SG_Denma : *SG_Fixed; }
    std::optional<CardCell> CellOf(CardGrid which, GridCell place) const;
    void DrawCell(CardGrid which, const CellPaint& paint) const;

    void ShapeGrids();
    void SetDenmaWidth();
    void PlaceLineGrids(QRect area);
    void SyncDenmaScroll(const StringGrid& moved);
    bool ScrollByKey(const QKeyEvent& key);

    // In card_view_mouse.cpp.
    void ConnectMouse(StringGrid& grid, CardGrid which);
    void DenmaMouseDown(CardGrid which, const GridMouse& mouse);
    bool EchoesOpeningClick(const GridMouse& mouse) const;
    void DenmaMouseMove(CardGrid which, const GridMouse& mouse);
    void PointAt(CardGrid which, GridCell place);
    void EnterPastRun(const CardCell& cell);
    void RepaintPointedCell();
    bool PointsAtPastRun() const;
    void ShowPopups();
    void HidePopups();
    void SetPanning(std::optional<PanStart> start);
    void Pan(QPoint position);

    const Services services_;
    TDenmaForm& card_;
    std::optional<CardPainter> painter_;

    StringGrid* SG_Info;
    StringGrid* SG_Fixed;
    StringGrid* SG_Denma;
    TGradationPanelN* GP_YosouKaime;
    TGradationPanelN* P_Comment;
    StringGrid* SG_Kako;

    bool DenmaGridReady = false;  // the grids' scrolling is the user's doing
    bool at_beginning_ = true;    // the user hasn't scrolled sideways, so a resize keeps the first runner in view
    std::optional<CardCell> pointed_;
    GridCell pointed_place_;
    int pointed_slot_ = -1;
    std::uint64_t opening_click_ = 0;
    std::optional<PanStart> Panning;
};

}  // namespace sorvan
