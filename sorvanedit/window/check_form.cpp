#include "sorvanedit/window/check_form.h"

#include <QCursor>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "common/controls/window_shape.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/sample_race.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

constexpr int kPopupGap = 12;
constexpr int kPopupIndent = 4;
constexpr int kPixelsPerDraggedCell = 20;

TextView Caption() {
    return "出馬表 表示チェック"_t;
}

// The words of the caption for a link of a table or an item.
TextView LinkWords(CardLink link) {
    switch (link) {
        case CardLink::RaceResult: return "　（リンク->レース成績"_t;
        case CardLink::Horse: return "　（リンク->競走馬"_t;
        case CardLink::KakoResult: return "　（リンク->過去レース成績"_t;
        case CardLink::KakoCard: return "　（リンク->過去レース出馬表"_t;
        default: return {};
    }
}

}  // namespace

TCheckForm::TCheckForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      SG_Info(MakeGrid("SG_Info", CardGrid::Info)),
      SG_Fixed(MakeGrid("SG_Fixed", CardGrid::Fixed)),
      SG_Denma(MakeGrid("SG_Denma", CardGrid::Denma)),
      SG_Kako(MakeGrid("SG_Kako", CardGrid::Kako)) {
    setObjectName("TCheckForm");
    setWindowTitle(ToQString(Caption()));
    setMinimumSize(800, 600);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    SG_Kako->raise();
    // Wider than the window until a layout gives the race information its own size.
    SetCellSizes(*SG_Info, {width() + 100}, {SG_Info->RowHeight(0)});
    SG_Denma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SG_Denma->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (StringGrid* grid : {SG_Fixed, SG_Denma}) {
        connect(grid, &StringGrid::TopLeftChanged, this, [this, grid] {
            Follow(*grid);
            const QScrollBar& bar = *MainGrid().horizontalScrollBar();
            at_beginning_ = bar.value() == bar.maximum();
        });
    }
}

StringGrid* TCheckForm::MakeGrid(const char* name, CardGrid which) {
    auto* grid = new StringGrid(this);
    grid->setObjectName(name);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetSelectHook([](GridCell) { return false; });
    grid->SetPaintHook([this, which](const CellPaint& paint) { DrawCell(which, paint); });
    // The card's cells are painted whole, so that the ground is filled only beyond them; the enlarged run may leave
    // its cell to the ground.
    grid->SetCellsOpaque(which != CardGrid::Kako);
    grid->SetWheelHook([this](int notches) { MainGrid().ScrollRows(notches); });
    grid->hide();
    connect(grid, &StringGrid::MousePressed, this, [this, which](const GridMouse& mouse) { MouseDown(which, mouse); });
    connect(grid, &StringGrid::MouseReleased, this, [this, which](const GridMouse& mouse) {
        if (mouse.Button == Qt::LeftButton) Clicked(which, mouse.Cell);
    });
    if (which == CardGrid::Info || which == CardGrid::Kako) return grid;
    connect(grid, &StringGrid::MouseMoved, this, [this, which](const GridMouse& mouse) { MouseMove(which, mouse); });
    connect(grid, &StringGrid::MouseLeft, this, [this] {
        // The pointer may go over to the enlarged run, which stays for a click.
        const bool to_popup = SG_Kako->isVisible() && SG_Kako->geometry().contains(mapFromGlobal(QCursor::pos()));
        if (!drag_scroll_ && !to_popup) Unhover();
    });
    return grid;
}

StringGrid& TCheckForm::GridOf(CardGrid which) const {
    switch (which) {
        case CardGrid::Info: return *SG_Info;
        case CardGrid::Kako: return *SG_Kako;
        case CardGrid::Fixed: return *SG_Fixed;
        case CardGrid::Denma: break;
    }
    return *SG_Denma;
}

StringGrid& TCheckForm::MainGrid() const {
    return geometry_.ScrollLines > 0 ? *SG_Denma : *SG_Fixed;
}

bool TCheckForm::LoadSampleData(const Path& data_folder, const CdeLayout& layout) {
    std::optional<RaceCardModel> model;
    try {
        const std::optional<std::string> card = ReadFile(data_folder / kSampleCardFile);
        if (card) model = ReadSampleRace(ReadLines(data_folder / kSampleLinesFile), *card);
    } catch (const FileError& error) {
        // Not the content at fault: the file and the reason tell the user what to put right.
        ShowMessage(Text::FromUtf8(error.what()));
        return false;
    }
    if (!model) {
        ShowMessage("チェック用データの内容が正しくありません。"_t);
        return false;
    }
    painter_.reset();
    hovered_.reset();
    popup_.reset();
    drag_scroll_.reset();
    model_ = std::move(model);
    layout_ = PrepareSampleLayout(layout);
    ApplySampleLayout(*model_, layout_);
    geometry_ = SetDenmaGrid(layout_, *model_);
    painter_.emplace(layout_, *model_);
    setWindowTitle(ToQString(Caption()));
    SetCheckLayout();
    return true;
}

void TCheckForm::SetCheckLayout() {
    const CdeTableRecord& info = layout_.Table(kInfoTable);
    SetCellSizes(*SG_Info, {info.SizeX}, {info.SizeY});
    SG_Info->SetBackColor(info.Gradation == CdeGradation::Solid ? info.BackColor1 : info.BackColor2);
    SG_Info->setVisible(info.Visible);

    const CdeTableRecord& enlarged = layout_.Table(kEnlargedKakoTable);
    SetCellSizes(*SG_Kako, {enlarged.SizeX}, {enlarged.SizeY});
    SG_Kako->resize(enlarged.SizeX, enlarged.SizeY);
    SG_Kako->hide();

    for (const CardGrid which : {CardGrid::Fixed, CardGrid::Denma}) {
        SetCellSizes(GridOf(which), geometry_.ColWidths(which), geometry_.RowHeights(which), geometry_.FixedRows());
    }
    SG_Fixed->setVisible(geometry_.FixedLines > 0);
    SG_Denma->setVisible(geometry_.ScrollLines > 0);
    PlaceGrids();
    StringGrid& main = MainGrid();
    if (geometry_.Tate) main.SetLeftCol(geometry_.OpeningLeftCol(main.viewport()->width()));
    Follow(main);
    at_beginning_ = true;
    for (StringGrid* grid : {SG_Info, SG_Fixed, SG_Denma}) grid->Repaint();
}

// A vertical card still showing its first runners shows them again at the new width; one that the user has scrolled
// keeps its place.
void TCheckForm::resizeEvent(QResizeEvent*) {
    if (!painter_) return;
    PlaceGrids();
    StringGrid& main = MainGrid();
    if (geometry_.Tate && at_beginning_) main.SetLeftCol(geometry_.OpeningLeftCol(main.viewport()->width()));
}

// A vertical card narrower than the window keeps to its right edge, where the runners begin.
void TCheckForm::PlaceGrids() {
    QRect area = rect();
    if (!SG_Info->isHidden()) {
        SG_Info->setGeometry(0, 0, width(), SG_Info->RowHeight(0));
        area.setTop(SG_Info->height());
    }
    StringGrid& main = MainGrid();
    const bool split = &main == SG_Denma && geometry_.FixedLines > 0;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize content = main.ContentSize();
    if (geometry_.Tate) {
        const int card_width = content.width() + (&main == SG_Denma ? bar : 0);
        if (card_width < area.width()) area.setLeft(area.right() + 1 - card_width);
    }
    QRect main_area = area;
    if (split) {
        const int fixed = geometry_.FixedExtent();
        geometry_.Tate ? main_area.setTop(area.top() + fixed) : main_area.setLeft(area.left() + fixed);
        const QRect fixed_area = geometry_.Tate ? QRect(area.left(), area.top(), area.width() - bar, fixed)
                                                : QRect(area.left(), area.top(), fixed, area.height() - bar);
        SG_Fixed->setGeometry(fixed_area);
    }
    main.setGeometry(main_area);
}

void TCheckForm::Follow(const StringGrid& moved) {
    if (following_ || !painter_) return;
    following_ = true;
    StringGrid& other = &moved == SG_Denma ? *SG_Fixed : *SG_Denma;
    geometry_.Tate ? other.SetLeftCol(moved.LeftCol()) : other.SetTopRow(moved.TopRow());
    following_ = false;
    SG_Kako->hide();
}

std::optional<CardCell> TCheckForm::CellOf(CardGrid which, GridCell place) const {
    if (!painter_) return std::nullopt;
    if (which == CardGrid::Info) return CardCell::RaceInfo();
    if (which == CardGrid::Kako) return popup_;
    return geometry_.CellAt(which, {place.Col, place.Row});
}

void TCheckForm::DrawCell(CardGrid which, const CellPaint& paint) const {
    const std::optional<CardCell> cell = CellOf(which, {paint.Col, paint.Row});
    if (!cell) return FillRect(paint.Painter, paint.Rect, GridOf(which).BackColor());
    const bool hovered = hovered_ && which == hovered_grid_ && hovered_place_ == GridCell{paint.Col, paint.Row};
    painter_->DrawDenmaCell(paint.Painter, paint.Rect, *cell, highlights_,
                            hovered ? CellState::Hovered : CellState::Plain);
}

void TCheckForm::Unhover() {
    if (hovered_) GridOf(hovered_grid_).RepaintCell(hovered_place_.Col, hovered_place_.Row);
    hovered_.reset();
    SG_Kako->hide();
}

void TCheckForm::MouseDown(CardGrid which, const GridMouse& mouse) {
    if (which == CardGrid::Kako) {
        last_kako_down_ = mouse.Position;
        return;
    }
    last_down_ = mouse.Position;
    if (which == CardGrid::Info || (which == CardGrid::Fixed && SG_Denma->isVisible())) return;
    if (mouse.Button != Qt::MiddleButton && !drag_scroll_) return;
    StringGrid& grid = GridOf(which);
    if (drag_scroll_) {
        drag_scroll_.reset();
        grid.viewport()->unsetCursor();
    } else {
        drag_scroll_ = DragStart{mouse.Position, {grid.LeftCol(), grid.TopRow()}};
        grid.viewport()->setCursor(Qt::SizeAllCursor);
    }
}

void TCheckForm::MouseMove(CardGrid which, const GridMouse& mouse) {
    StringGrid& grid = GridOf(which);
    if (drag_scroll_ && which == CardGrid::Denma) {
        const QPoint moved = mouse.Position - drag_scroll_->Position;
        const auto keep = [](int wanted, int fixed, int count, int page) {
            return std::clamp(wanted, fixed, std::max(fixed, count - page));
        };
        grid.SetLeftCol(keep(drag_scroll_->TopLeft.Col + moved.x() / kPixelsPerDraggedCell, grid.FixedCols(),
                             grid.ColCount(), grid.VisibleColCount()));
        grid.SetTopRow(keep(drag_scroll_->TopLeft.Row + moved.y() / kPixelsPerDraggedCell, grid.FixedRows(),
                            grid.RowCount(), grid.VisibleRowCount()));
        return;
    }
    const std::optional<CardCell> cell = CellOf(which, mouse.Cell);
    const bool same = hovered_ && which == hovered_grid_ && hovered_place_ == mouse.Cell;
    if (!same) {
        Unhover();
        if (cell && cell->Slot(*model_) >= 0 && layout_.Table(cell->Table).Select) {
            hovered_ = cell;
            hovered_grid_ = which;
            hovered_place_ = mouse.Cell;
            grid.RepaintCell(mouse.Cell.Col, mouse.Cell.Row);
        }
    }
    if (cell && cell->Kako >= 0 && cell->Slot(*model_) >= 0 && layout_.Table(kEnlargedKakoTable).Visible) {
        ShowPopup(*cell, grid.CellRect(mouse.Cell.Col, mouse.Cell.Row).translated(grid.pos() + grid.viewport()->pos()));
    } else {
        SG_Kako->hide();
    }
}

// Beside the cell: left of a vertical card's, below a horizontal card's, and inside the window.
void TCheckForm::ShowPopup(const CardCell& cell, QRect at) {
    const CardCell enlarged = CardCell::Enlarged(cell.Position, cell.Kako);
    if (popup_ != enlarged) {
        popup_ = enlarged;
        SG_Kako->Repaint();
    }
    const QSize size = SG_Kako->size();
    QPoint place;
    if (geometry_.Tate) {
        place = {at.left() - size.width() - kPopupGap, std::min(at.top() + kPopupIndent, height() - size.height())};
        if (place.x() < 0) place.setX(at.right() + 1 + kPopupGap);
    } else {
        place = {std::min(at.left() + kPopupIndent, width() - size.width()), at.bottom() + 1 + kPopupGap};
        if (place.y() + size.height() > height()) place.setY(at.top() - size.height() - kPopupGap);
    }
    SG_Kako->move(std::max(place.x(), 0), std::max(place.y(), 0));
    SG_Kako->show();
    SG_Kako->raise();
}

void TCheckForm::Clicked(CardGrid which, GridCell place) {
    if (!painter_) return;
    if (which == CardGrid::Info) {
        const CardLink link = layout_.LinkAt(kInfoTable, last_down_.x(), last_down_.y());
        const int number = link == CardLink::Trainer || link == CardLink::Jockey
                               ? static_cast<int>(layout_.Table(kInfoTable).Link)
                               : static_cast<int>(link);
        Text caption = Caption() + IntToText(number);
        if (number == 1) caption += "　（リンク->レース成績）"_t;
        setWindowTitle(ToQString(caption));
        return;
    }
    if (which == CardGrid::Kako) {
        const CardLink link = layout_.LinkAt(kEnlargedKakoTable, last_kako_down_.x(), last_kako_down_.y());
        setWindowTitle(ToQString(Caption() + (link == CardLink::RaceResult ? "　（リンク->レース成績）"_t : ""_t)));
        return;
    }
    if (!hovered_ || hovered_grid_ != which || hovered_place_ != place) return;
    const StringGrid& grid = GridOf(which);
    const QPoint inside = last_down_ - grid.CellRect(place.Col, place.Row).topLeft();
    CardLink link = layout_.LinkAt(hovered_->Table, inside.x(), inside.y());
    if (link == CardLink::Trainer || link == CardLink::Jockey)
        link = static_cast<CardLink>(layout_.Table(hovered_->Table).Link);
    Text caption(Caption());
    const TextView words = LinkWords(link);
    if (!words.IsEmpty()) {
        caption += words;
        const int slot = hovered_->Slot(*model_);
        // The name field is padded to its width with spaces.
        if (slot >= 0) {
            caption += "->"_t + ZenkakuSpaceTrim(RunnerLine(model_->Runner(slot).SeLine).Bamei()).TrimRight();
        }
        caption += "）"_t;
    }
    setWindowTitle(ToQString(caption));
}

// A window as large as the screen is made smaller by its frame, which is known only once it is on the screen.
void TCheckForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (std::exchange(painted_, true)) return;
    QTimer::singleShot(0, this, [this] { MakeRoomForFrame(*this); });
}

}  // namespace sorvanedit
