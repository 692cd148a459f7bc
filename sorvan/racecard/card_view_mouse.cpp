// What the card does under the pointer: the selection frame, the enlarged run, the comment and drag-scrolling.
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>

#include "sorvan/racecard/card_view.h"
#include "sorvan/racecard/logic/card_texts.h"

namespace sorvan {
namespace {

constexpr int kPopupGap = 12;
constexpr int kPopupIndent = 4;
constexpr int kPixelsPerPannedCell = 10;

// Left of a vertical card's cell, below a horizontal card's; on the other side where the page ends.
QPoint PlaceBeside(const QRect& cell, QSize popup, QSize page, bool tate) {
    QPoint at;
    if (tate) {
        at = {cell.x() - popup.width() - kPopupGap, std::min(cell.y() + kPopupIndent, page.height() - popup.height())};
        if (at.x() < 0) at.setX(cell.x() + cell.width() + kPopupGap);
    } else {
        at = {std::min(cell.x() + kPopupIndent, page.width() - popup.width()), cell.y() + cell.height() + kPopupGap};
        if (at.y() + popup.height() > page.height()) at.setY(cell.y() - popup.height() - kPopupGap);
    }
    return {std::max(at.x(), 0), std::max(at.y(), 0)};
}

}  // namespace

void CardView::ConnectMouse(StringGrid& grid, CardGrid which) {
    connect(&grid, &StringGrid::MouseReleased, this, [this, &grid, which](const GridMouse& mouse) {
        if (mouse.Button == Qt::RightButton) emit MenuRequested(which, grid.viewport()->mapToGlobal(mouse.Position));
        if (mouse.Button == Qt::LeftButton && which == CardGrid::Info) emit InfoClicked(mouse.Position);
    });
    if (which == CardGrid::Info) return;
    connect(&grid, &StringGrid::MousePressed, this,
            [=, this](const GridMouse& mouse) { DenmaMouseDown(which, mouse); });
    connect(&grid, &StringGrid::MouseMoved, this, [=, this](const GridMouse& mouse) { DenmaMouseMove(which, mouse); });
    connect(&grid, &StringGrid::MouseLeft, this, &CardView::HidePopups);
}

void CardView::DenmaMouseDown(CardGrid which, const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    const StringGrid& grid = GridOf(which);
    PointAt(which, mouse.Cell);  // the card may have scrolled under a resting pointer
    if (EchoesOpeningClick(mouse)) return;

    if (which == CardGrid::Denma && Panning) return SetPanning({});
    if (which == CardGrid::Denma && mouse.Button == Qt::MiddleButton) {
        return SetPanning(PanStart{mouse.Position, {grid.LeftCol(), grid.TopRow()}});
    }
    // The first press of a double click has followed the link: a second would start its video once more.
    if (mouse.Button != Qt::LeftButton || mouse.Second || !pointed_ || !card_.IsSelectable(*pointed_)) return;
    const CardCell cell = *pointed_;  // a link can open another race
    emit CellClicked(cell, mouse.Position - grid.CellRect(mouse.Cell.Col, mouse.Cell.Row).topLeft(), mouse.Modifiers);
}

bool CardView::EchoesOpeningClick(const GridMouse& mouse) const {
    const auto interval = static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return opening_click_ != 0 && mouse.Time >= opening_click_ && mouse.Time - opening_click_ < interval;
}

void CardView::DenmaMouseMove(CardGrid which, const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (isActiveWindow()) GridOf(which).setFocus();
    if (Panning) return Pan(GridOf(which).mapTo(this, mouse.Position) - SG_Denma->pos());
    PointAt(which, mouse.Cell);
    ShowPopups();
}

void CardView::PointAt(CardGrid which, GridCell place) {
    const std::optional<CardCell> cell = CellOf(which, place);
    if (cell == pointed_) return;
    RepaintPointedCell();
    pointed_ = cell;
    pointed_place_ = place;
    RepaintPointedCell();

    P_Comment->SetCaption({});
    if (!cell || !cell->IsTitle()) pointed_slot_ = cell ? cell->Slot(card_.Model) : -1;
    if (PointsAtPastRun()) EnterPastRun(*cell);
}

void CardView::EnterPastRun(const CardCell& cell) {
    const TextView race_key = card_.PastRunAt(cell).RaceKey();
    CardHighlights& highlights = card_.Highlights;
    if (highlights.Coloring.Mode == IrowakeMode::Mouse && highlights.DenmaSpare != race_key) {
        SG_Fixed->Repaint();
        SG_Denma->Repaint();
    }
    highlights.DenmaSpare = race_key;
    SG_Kako->Repaint();
    if (!services_.State.Settings.DenmaCommentView) return;
    try {
        P_Comment->SetCaption(GetRunComment(services_.Store, card_.Model.Runner(pointed_slot_), cell.Kako));
    } catch (const FileError& error) {
        P_Comment->SetCaption(Text::FromUtf8(error.what()));  // a box at every move would lock the user in
    }
}

void CardView::RepaintPointedCell() {
    if (!pointed_ || !card_.IsSelectable(*pointed_)) return;
    GridOf(pointed_->Grid).RepaintCell(pointed_place_.Col, pointed_place_.Row);
}

bool CardView::PointsAtPastRun() const {
    return pointed_ && card_.PastRunAt(*pointed_).Exists();
}

void CardView::ShowPopups() {
    const bool enlarges = PointsAtPastRun() && card_.Layout.Table(kEnlargedKakoTable).Visible;
    if (enlarges) {
        const StringGrid& grid = GridOf(pointed_->Grid);
        const QRect cell = grid.CellRect(pointed_place_.Col, pointed_place_.Row).translated(grid.pos());
        SG_Kako->move(PlaceBeside(cell, SG_Kako->size(), size(), card_.Geometry.Tate));
    }
    SG_Kako->setVisible(enlarges);

    const bool commented = !P_Comment->Caption().IsEmpty();
    if (commented) {
        const int comment_height = P_Comment->sizeHint().height();
        const int info_height = SG_Info->isHidden() ? 0 : SG_Info->height();
        P_Comment->setGeometry(0, std::max(info_height - comment_height, 0), width(), comment_height);
    }
    P_Comment->setVisible(commented);
}

void CardView::HidePopups() {
    SG_Kako->hide();
    P_Comment->hide();
}

void CardView::SetPanning(std::optional<PanStart> start) {
    Panning = start;
    Panning ? SG_Denma->viewport()->setCursor(Qt::SizeAllCursor) : SG_Denma->viewport()->unsetCursor();
}

// The bars stop where the last cells are in view.
void CardView::Pan(QPoint position) {
    const QPoint travel = position - Panning->Position;
    if (travel.x() != 0) {
        SG_Denma->horizontalScrollBar()->setValue(Panning->TopLeft.Col + travel.x() / kPixelsPerPannedCell);
    }
    if (travel.y() != 0) {
        const int top_row = Panning->TopLeft.Row + travel.y() / kPixelsPerPannedCell;
        SG_Denma->verticalScrollBar()->setValue(top_row - SG_Denma->FixedRows());
    }
}

}  // namespace sorvan
