#include "sorvan/results/seiseki_list_form.h"

#include <QComboBox>

#include "common/controls/cell_text.h"
#include "common/records/runner_line.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/results/result_look.h"
#include "sorvan/state/race_click.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace day_column;

constexpr int kRowsInView = 1 + 3 * (1 + kListedFinishers);
constexpr Color kCurrentRaceColor = Rgb(2, 159, 216);

}  // namespace

TSeisekiListForm::TSeisekiListForm(const Services& services)
    : ToolWindow(services, SubWindowKind::SeisekiList),
      BX_Kaisai(MakePicker("BX_Kaisai", 24)),
      SG_SeisekiList(new StringGrid) {
    setObjectName("SeisekiListForm");
    setWindowTitle(ToQString("結果・払戻し一覧"_t));
    setWindowIcon(GetIcon("seiseki"));
    QWidget* strip = MakeMenuStrip("GP_SeisekiListMenu", 29);
    strip->layout()->addWidget(BX_Kaisai);
    SetUpList(*SG_SeisekiList, "SG_SeisekiList",
              {"馬名", "性齢", "騎手", "タイム", "人気", "単勝・連勝", "ワイド", "馬単・３連", "複勝", "通過順"},
              services);
    SG_SeisekiList->setFrameShape(QFrame::NoFrame);
    SG_SeisekiList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(SG_SeisekiList);
    Enlarge({.FontPrefixes = "BX_ SG_", .SizePrefixes = "BX_ GP_"});

    FitToColumns();
    setMinimumHeight(strip->minimumHeight() + kRowsInView * SG_SeisekiList->DefaultRowHeight());
    resize(minimumSize());

    SG_SeisekiList->SetPaintHook([this](const CellPaint& cell) { SG_SeisekiListDrawCell(cell); });
    ConnectChoice(
        *BX_Kaisai, [this] { return services_.State.Busy; }, [this] { BX_KaisaiChange(); });
    connect(SG_SeisekiList, &StringGrid::ColResized, this, &TSeisekiListForm::FitToColumns);
    connect(SG_SeisekiList, &StringGrid::MousePressed, this, &TSeisekiListForm::SG_SeisekiListMouseDown);
    OpenOnEnter(*SG_SeisekiList, services_.State,
                [this](GridCell cell, Qt::KeyboardModifiers modifiers) { OpenCell(cell, modifiers); });
    connect(SG_SeisekiList, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy() && mouse.Cell.Col != kName) FollowPointer(*SG_SeisekiList, mouse);
    });
}

// The list doesn't scroll sideways, so a widened column would push the last ones out of sight.
void TSeisekiListForm::FitToColumns() {
    const int list_width = SG_SeisekiList->ContentSize().width() + GetScrollBarExtent(*this);
    setFixedWidth(std::max(list_width, BX_Kaisai->parentWidget()->layout()->sizeHint().width() + 128));
}

void TSeisekiListForm::Load(const WindowContent& content) {
    KaisaiKeys = ListMeetings(content.LinkData);
    BX_Kaisai->clear();
    listed_ = -1;
    for (const Choice& meeting : KaisaiKeys) BX_Kaisai->addItem(ToQString(meeting.Caption));
    BX_KaisaiChange();
}

void TSeisekiListForm::BX_KaisaiChange() {
    if (services_.State.Busy) return;
    DayResults results = MakeDayResults(services_.Store, KeyAt(KaisaiKeys, BX_Kaisai->currentIndex()));
    if (!results.Refusal.IsEmpty()) {
        // The box goes on naming the meeting that stays listed; a day just opened keeps nothing of the one before.
        if (listed_ >= 0) {
            BX_Kaisai->setCurrentIndex(listed_);
        } else {
            rows_.clear();
            SG_SeisekiList->ClearRows(1);
            SG_SeisekiList->SetRowCount(2);
            SG_SeisekiList->hide();  // a row without its result is neither painted nor clicked
        }
        return ShowMessage(results.Refusal);
    }
    listed_ = BX_Kaisai->currentIndex();

    const WaitCursor wait;
    rows_ = std::move(results.Rows);
    SG_SeisekiList->ClearRows(1);
    SG_SeisekiList->SetRowCount(static_cast<int>(rows_.size()) + 1);
    for (int row = 1; const DayResultRow& listed : rows_) SG_SeisekiList->SetRowCells(row++, listed.Cells);
    SG_SeisekiList->SetRow(1);
    SG_SeisekiList->show();
}

void TSeisekiListForm::SG_SeisekiListDrawCell(const CellPaint& cell) const {
    if (cell.Fixed) return DrawBlueHeader(*SG_SeisekiList, cell, services_.Look());
    RowAt(cell.Row).Finisher == 0 ? DrawRaceCell(cell) : DrawFinisherCell(cell);
}

void TSeisekiListForm::DrawRaceCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_SeisekiList;
    FillRect(cell.Painter, cell.Rect, cell.Row == grid.Row() ? kCurrentRaceColor : kRaceBannerColor);
    if (cell.Col == kCorners) DrawListRules(grid, cell);
    DrawOutlineText(cell.Painter, GetTextOrigin(grid, cell, services_.Look()), grid.Cell(cell.Col, cell.Row),
                    grid.CellFont().WithBold(true).Spec());
}

void TSeisekiListForm::DrawFinisherCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_SeisekiList;
    const DayResultRow& row = RowAt(cell.Row);
    const bool is_payout = cell.Col >= kWinAndQuinella && cell.Col <= kPlacePayout;
    DrawGridCell(grid, cell, services_.Look(),
                 {.Fill = GetPlaceColor(services_.State.Settings, row.Finisher),
                  .Ink = cell.Col == kSex ? GetSexColor(RunnerLine(row.Runner).SexCode()) : kBlack,
                  .TextMode = is_payout ? 0 : kWholeText});
    if (is_payout) {
        const QPoint at = GetTextOrigin(grid, cell, services_.Look(), 3) + QPoint(0, 1);
        DrawFittedText(cell.Painter, at, grid.Cell(cell.Col, cell.Row), grid.CellFont(), kBlack,
                       cell.Rect.width() - at.x() - 1);
    }
    DrawListRules(grid, cell);
}

void TSeisekiListForm::SG_SeisekiListMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) {
        GridHeaderMouseDown(*SG_SeisekiList, mouse, services_.Layout());
        return FitToColumns();
    }
    if (mouse.Button == Qt::LeftButton && SG_SeisekiList->IsData(mouse.Cell)) OpenCell(mouse.Cell, mouse.Modifiers);
}

void TSeisekiListForm::OpenCell(GridCell cell, Qt::KeyboardModifiers modifiers) {
    const DayResultRow row = RowAt(cell.Row);
    const RunnerLine runner(row.Runner);
    if (row.Finisher == 0) {
        if (!row.RaceKey.IsEmpty()) {
            FollowRaceClick(row.RaceKey, {}, modifiers.testFlag(Qt::ControlModifier), services_.State.Settings,
                            services_.Windows);
        }
    } else if (cell.Col == kJockey) {
        OpenJockey(services_.Windows, runner.KisyuCode());
    } else {
        services_.Windows.OpenWindow({SubWindowKind::Uma, runner.UmaKey()});
    }
}

}  // namespace sorvan
