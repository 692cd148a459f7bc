// The card's grids: their shape, their places on the page and their scrolling.
#include "sorvan/racecard/card_view.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace sorvan {
namespace {

TGradationPanelN* MakeStrip(const char* name, Gradient colors, QWidget* parent) {
    auto* strip = new TGradationPanelN(parent);
    strip->setObjectName(name);
    strip->SetColors(colors);
    strip->SetGradationVector(false);
    strip->SetGradationWakuColor(palette::kAccent);
    strip->hide();
    return strip;
}

void ShowScrollBars(StringGrid& grid, Qt::Orientations bars) {
    const auto policy = [&](Qt::Orientation bar) {
        return bars.testFlag(bar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    grid.setHorizontalScrollBarPolicy(policy(Qt::Horizontal));
    grid.setVerticalScrollBarPolicy(policy(Qt::Vertical));
}

// One bar takes room, and so can call for the other.
Qt::Orientations NeededScrollBars(QSize content, QSize room, int bar) {
    const bool too_wide = content.width() > room.width();
    const bool too_high = content.height() > room.height();
    Qt::Orientations bars;
    bars.setFlag(Qt::Horizontal, content.width() > room.width() - (too_high ? bar : 0));
    bars.setFlag(Qt::Vertical, content.height() > room.height() - (too_wide ? bar : 0));
    return bars;
}

}  // namespace

CardView::CardView(const Services& services, TDenmaForm& card)
    : services_(services),
      card_(card),
      SG_Info(MakeGrid("SG_Info", CardGrid::Info)),
      SG_Fixed(MakeGrid("SG_Fixed", CardGrid::Fixed)),
      SG_Denma(MakeGrid("SG_Denma", CardGrid::Denma)),
      GP_YosouKaime(MakeStrip("GP_YosouKaime", {kWhite, palette::kSelection}, this)),
      P_Comment(MakeStrip("P_Comment", {kWhite, Rgb(255, 248, 200)}, this)),
      SG_Kako(MakeGrid("SG_Kako", CardGrid::Kako)) {
    setObjectName("P_Denmahyou");
    SetColor(kWhite);
    GP_YosouKaime->setFont(ToQFont({.Points = 10, .Bold = true}));
    P_Comment->setAttribute(Qt::WA_TransparentForMouseEvents);
    SG_Kako->setAttribute(Qt::WA_TransparentForMouseEvents);
    SG_Info->setFocusPolicy(Qt::NoFocus);
    SG_Kako->setFocusPolicy(Qt::NoFocus);

    for (const CardGrid which : {CardGrid::Fixed, CardGrid::Denma}) {
        StringGrid& grid = GridOf(which);
        grid.SetKeyHook([this](const QKeyEvent& key) { return ScrollByKey(key); });
        connect(&grid, &StringGrid::TopLeftChanged, this, [this, &grid] {
            if (!DenmaGridReady) return;
            SyncDenmaScroll(grid);
            const QScrollBar& bar = *MainGrid().horizontalScrollBar();
            at_beginning_ = bar.value() == bar.maximum();
            HidePopups();
            emit Scrolled();
        });
        ConnectMouse(grid, which);
    }
    ConnectMouse(*SG_Info, CardGrid::Info);
}

StringGrid* CardView::MakeGrid(const char* name, CardGrid which) {
    auto* grid = new StringGrid(this);
    grid->setObjectName(name);
    grid->setFrameShape(QFrame::NoFrame);
    ShowScrollBars(*grid, {});
    grid->SetSelectHook([](GridCell) { return false; });  // the frame follows the pointer instead
    grid->SetPaintHook([this, which](const CellPaint& paint) { DrawCell(which, paint); });
    grid->SetWheelHook([this](int notches) { MainGrid().ScrollRows(notches); });
    grid->hide();
    return grid;
}

void CardView::Forget() {
    painter_.reset();
    pointed_.reset();
    pointed_slot_ = -1;
    SetPanning({});
    HidePopups();
}

void CardView::ShowCard() {
    Forget();
    painter_.emplace(card_.Layout, card_.Model);
    at_beginning_ = true;
    ShapeGrids();
    RefreshColors();
    ShowYosouKaime();
}

void CardView::RefreshColors() {
    card_.TakeColorSettings();
    for (StringGrid* grid : {SG_Info, SG_Fixed, SG_Denma}) grid->Repaint();
}

void CardView::ShowYosouKaime() {
    const RaceCardModel& model = card_.Model;
    GP_YosouKaime->SetCaption(model.YosouKaime);
    GP_YosouKaime->setVisible(services_.State.Settings.YosouKaime && model.YosouReady && !model.YosouKaime.IsEmpty());
    SetDenmaWidth();
}

std::optional<CardCell> CardView::CellOf(CardGrid which, GridCell place) const {
    if (!painter_) return std::nullopt;
    if (which == CardGrid::Info) return CardCell::RaceInfo();
    if (which != CardGrid::Kako) return card_.Geometry.CellAt(which, {place.Col, place.Row});
    return pointed_ ? std::optional(CardCell::Enlarged(pointed_->Position, pointed_->Kako)) : std::nullopt;
}

void CardView::DrawCell(CardGrid which, const CellPaint& paint) const {
    const std::optional<CardCell> cell = CellOf(which, {paint.Col, paint.Row});
    if (!cell) return;
    const bool hovered = cell->IsOnLine() && pointed_ && cell->Grid == pointed_->Grid &&
                         pointed_place_ == GridCell{paint.Col, paint.Row} && card_.IsSelectable(*cell);
    painter_->DrawDenmaCell(paint.Painter, paint.Rect, *cell, card_.Highlights,
                            hovered ? CellState::Hovered : CellState::Plain);
}

void CardView::ShapeGrids() {
    const QScopedValueRollback building(DenmaGridReady, false);
    const CdeTableRecord& info = card_.Layout.Table(kInfoTable);
    SetCellSizes(*SG_Info, {info.SizeX}, {info.SizeY});
    SG_Info->SetBackColor(info.Gradation == CdeGradation::Solid ? info.BackColor1 : info.BackColor2);
    SG_Info->setVisible(info.Visible);

    const CdeTableRecord& enlarged = card_.Layout.Table(kEnlargedKakoTable);
    SetCellSizes(*SG_Kako, {enlarged.SizeX}, {enlarged.SizeY});
    SG_Kako->resize(enlarged.SizeX, enlarged.SizeY);

    const CardGeometry& geometry = card_.Geometry;
    for (const CardGrid which : {CardGrid::Fixed, CardGrid::Denma}) {
        SetCellSizes(GridOf(which), geometry.ColWidths(which), geometry.RowHeights(which), geometry.FixedRows());
    }
    SG_Fixed->setVisible(geometry.FixedLines > 0);
    SG_Denma->setVisible(geometry.ScrollLines > 0);
}

void CardView::resizeEvent(QResizeEvent*) {
    SetDenmaWidth();
}

// A hidden grid doesn't know how many cells it has room for.
void CardView::showEvent(QShowEvent*) {
    SetDenmaWidth();
}

void CardView::SetDenmaWidth() {
    if (!painter_) return;
    DenmaGridReady = false;
    HidePopups();
    QRect area = rect();
    if (!SG_Info->isHidden()) {
        SG_Info->setGeometry(0, 0, width(), SG_Info->RowHeight(0));
        area.setTop(SG_Info->height());
    }
    if (!GP_YosouKaime->isHidden()) {
        const int strip_height = GP_YosouKaime->sizeHint().height();
        GP_YosouKaime->setGeometry(0, height() - strip_height, width(), strip_height);
        area.setBottom(GP_YosouKaime->y() - 1);
    }
    PlaceLineGrids(area);

    StringGrid& main = MainGrid();
    if (card_.Geometry.Tate && at_beginning_) main.SetLeftCol(card_.Geometry.OpeningLeftCol(main.viewport()->width()));
    SyncDenmaScroll(main);
    DenmaGridReady = isVisible();
    emit Scrolled();
}

OverlayPage CardView::OverlayView() const {
    const auto of = [](const StringGrid& grid) {
        OverlayGrid view{.Visible = !grid.isHidden(), .Width = grid.width(), .Height = grid.height()};
        for (int col = 0; col < grid.LeftCol(); ++col) view.ScrolledX += grid.ColWidth(col);
        for (int row = 0; row < grid.TopRow(); ++row) view.ScrolledY += grid.RowHeight(row);
        for (int row = 0; row < grid.FixedRows(); ++row) view.FixedHeight += grid.RowHeight(row);
        return view;
    };
    return {.Tate = card_.Geometry.Tate, .Info = of(*SG_Info), .Fixed = of(*SG_Fixed), .Denma = of(*SG_Denma)};
}

// The fixed grid is made exactly as broad as the other one's view, so that both can scroll equally far.
void CardView::PlaceLineGrids(QRect area) {
    const CardGeometry& geometry = card_.Geometry;
    StringGrid& main = MainGrid();
    const bool split = &main != SG_Fixed && geometry.FixedLines > 0;
    QRect main_area = area;
    if (split)
        main_area.adjust(geometry.Tate ? 0 : geometry.FixedExtent(), geometry.Tate ? geometry.FixedExtent() : 0, 0, 0);

    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const Qt::Orientations bars = NeededScrollBars(main.ContentSize(), main_area.size(), bar);
    const QSize bar_room(bars.testFlag(Qt::Vertical) ? bar : 0, bars.testFlag(Qt::Horizontal) ? bar : 0);
    if (geometry.Tate) main_area.setWidth(std::min(area.width(), main.ContentSize().width() + bar_room.width()));
    ShowScrollBars(main, bars);
    main.setGeometry(main_area);
    if (!split) return;

    const QSize view = main_area.size() - bar_room;
    ShowScrollBars(*SG_Fixed, {});
    SG_Fixed->setGeometry({area.topLeft(), geometry.Tate ? QSize(view.width(), geometry.FixedExtent())
                                                         : QSize(geometry.FixedExtent(), view.height())});
}

void CardView::SyncDenmaScroll(const StringGrid& moved) {
    const QScopedValueRollback following(DenmaGridReady, false);
    StringGrid& other = &moved == SG_Denma ? *SG_Fixed : *SG_Denma;
    card_.Geometry.Tate ? other.SetLeftCol(moved.LeftCol()) : other.SetTopRow(moved.TopRow());
}

bool CardView::ScrollByKey(const QKeyEvent& key) {
    const bool sideways = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    QScrollBar& bar = sideways ? *MainGrid().horizontalScrollBar() : *MainGrid().verticalScrollBar();
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: bar.triggerAction(QScrollBar::SliderSingleStepSub); break;
        case Qt::Key_Right:
        case Qt::Key_Down: bar.triggerAction(QScrollBar::SliderSingleStepAdd); break;
        case Qt::Key_PageUp: bar.triggerAction(QScrollBar::SliderPageStepSub); break;
        case Qt::Key_PageDown: bar.triggerAction(QScrollBar::SliderPageStepAdd); break;
        case Qt::Key_Home: bar.triggerAction(QScrollBar::SliderToMinimum); break;
        case Qt::Key_End: bar.triggerAction(QScrollBar::SliderToMaximum); break;
        default: return false;
    }
    return true;
}

}  // namespace sorvan
