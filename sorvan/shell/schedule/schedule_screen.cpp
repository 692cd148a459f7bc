#include "sorvan/shell/schedule/schedule_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/shell/schedule/schedule_cells.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"

namespace sorvan {
namespace {

constexpr int kRowHeight = 19;
constexpr int kRaceRows = 13;  // with the header
constexpr int kMargin = 6;

StringGrid* MakeGrid(const char* name, int columns, const Services& services, QWidget* parent) {
    auto* grid = MakeNamed<StringGrid>(name, parent);
    grid->SetColCount(columns);
    grid->SetDefaultRowHeight(Scaled(kRowHeight, services.State.AtStart.GridScale));
    grid->SetColSizing(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

}  // namespace

ScheduleScreen::ScheduleScreen(const Services& services) : services_(services) {
    setObjectName("GP_Nittei");
    SetColors({kWhite, Rgb(214, 224, 238)});
    SetGradationVector(false);
    SetGradationBevel(false);
    BuildMenu();
    BuildGrids();
    for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
        TRoundPanel* panel = RP_Baba[meeting] = MakeNamed<TRoundPanel>(QString("RP_Baba%1").arg(meeting + 1), this);
        panel->SetColor(kWhite);
        panel->SetWakuColor(palette::kAccent);
        panel->setFont(ToQFont({}));
        panel->hide();
    }
    side_scroller_ = MakeNamed<QScrollBar>("NitteiScroller", Qt::Horizontal, this);
    connect(side_scroller_, &QScrollBar::valueChanged, this, &ScheduleScreen::SetNitteiLayout);
    ApplyZoom(*this, services_.Enlargement());
}

void ScheduleScreen::BuildMenu() {
    GP_NitteiMenu = MakeNamed<TGradationPanelN>("GP_NitteiMenu", this);
    GP_NitteiMenu->SetColors(palette::kBar);
    GP_NitteiMenu->SetGradationVector(false);
    GP_NitteiMenu->SetGradationWakuColor(palette::kRule);

    BX_Year = MakeNamed<QComboBox>("BX_Year", GP_NitteiMenu);
    BX_Year->setMinimumContentsLength(7);
    UD_Year = MakeNamed<UpDown>("UD_Year", GP_NitteiMenu);
    BX_Jyou = MakeNamed<QComboBox>("BX_Jyou", GP_NitteiMenu);
    BX_Jyou->addItem("中央全場");
    for (const TextView course : ChuoJyouNames()) BX_Jyou->addItem(ToQString(course));
    BX_Jyou->addItems({"地方海外", "特別登録"});
    BX_Jyou->setMaxVisibleItems(BX_Jyou->count());

    SB_NitteiDenma = MakeSpeedButton("SB_NitteiDenma", " 出馬表"_t, "denma");
    SB_NitteiSeiseki = MakeSpeedButton("SB_NitteiSeiseki", " 成 績 "_t, "seiseki");
    SB_NitteiRavelo = MakeSpeedButton("SB_NitteiRavelo", " Ravelo　"_t, "ravelo");
    SB_NitteiRavelo->setEnabled(services_.Windows.CanPlayRace());

    auto* row = new QHBoxLayout(GP_NitteiMenu);
    row->setContentsMargins(kMargin, 3, kMargin, 3);
    row->setSpacing(0);
    row->addWidget(BX_Year);
    row->addWidget(UD_Year);
    row->addSpacing(Scaled(6, services_.State.AtStart.GridScale));
    row->addWidget(BX_Jyou);
    row->addSpacing(8);
    auto* modes = new QButtonGroup(this);
    for (QToolButton* mode : {SB_NitteiDenma, SB_NitteiSeiseki, SB_NitteiRavelo}) {
        mode->setCheckable(true);
        modes->addButton(mode);
        row->addWidget(mode);
    }
    SB_NitteiDenma->setChecked(true);
    SB_Print = MakeSpeedButton("SB_Print", " 印 刷 "_t, "print");
    SB_Text = MakeSpeedButton("SB_Text", "ﾃｷｽﾄ出力"_t, "text");
    for (QToolButton* output : {SB_Print, SB_Text}) {
        row->addSpacing(4);
        row->addWidget(output);
        connect(output, &QToolButton::clicked, this,
                UnlessBusy(services_.State, [this, output] { SB_PrintClick(output == SB_Print); }));
    }
    row->addStretch();

    for (QComboBox* box : {BX_Year, BX_Jyou}) ConnectChoice(*box, services_.State, [this] { BX_YearChange(); });
    connect(UD_Year, &UpDown::Clicked, this,
            [this] { BX_Year->setCurrentIndex(BX_Year->count() - UD_Year->Position() - 1); });
    connect(UD_Year, &UpDown::Released, this, &ScheduleScreen::BX_YearChange);
}

void ScheduleScreen::BuildGrids() {
    SG_Nittei = MakeGrid("SG_Nittei", kNitteiColumns, services_, this);
    SG_Nittei->SetSelectionMode(GridSelection::Row);
    Lines header{"日付"_t};
    for (int meeting = 1; meeting <= kMeetingsOfDay; ++meeting) {
        header.insert(header.end(), {"開催"_t + ZenkakuNumber(meeting), "ﾒｲﾝﾚｰｽ"_t, "ｸﾗｽ"_t});
    }
    SG_Nittei->SetRowCells(0, header);
    SG_Nittei->SetPaintHook([this](const CellPaint& cell) {
        DrawMeetingDayCell(*SG_Nittei, cell, services_.Look(), view_, NitteiSortCol);
    });
    SG_Nittei->SetKeyHook([this](const QKeyEvent& key) { return SG_NitteiKeyDown(key); });
    SG_Nittei->SetSelectHook([this](GridCell) { return !services_.State.IsBusy(); });
    connect(SG_Nittei, &StringGrid::MousePressed, this, &ScheduleScreen::SG_NitteiMouseDown);
    connect(SG_Nittei, &StringGrid::DoubleClicked, this, &ScheduleScreen::SG_NitteiDblClick);
    connect(SG_Nittei, &StringGrid::Clicked, this, UnlessBusy(services_.State, [this] { SetRaceList(); }));

    SG_Race = MakeGrid("SG_Race", 1 + kMeetingsOfDay, services_, this);
    SG_Race->SetPaintHook([this](const CellPaint& cell) {
        DrawRaceListCell(*SG_Race, cell, services_.Look(), RaceAt({cell.Col, cell.Row}));
    });
    connect(SG_Race, &StringGrid::MouseMoved, this, &ScheduleScreen::SG_RaceMouseMove);
    connect(SG_Race, &StringGrid::MousePressed, this, &ScheduleScreen::SG_RaceMouseDown);
    SG_Race->SetKeyHook([this](const QKeyEvent& key) { return SG_RaceKeyDown(key); });

    for (StringGrid* grid : {SG_Nittei, SG_Race}) {
        SetGridLayout(*grid, services_.Layout());
        connect(grid, &StringGrid::ColResized, this, &ScheduleScreen::SetNitteiLayout);
    }
}

void ScheduleScreen::resizeEvent(QResizeEvent* event) {
    TGradationPanelN::resizeEvent(event);
    SetNitteiLayout();
}

void ScheduleScreen::showEvent(QShowEvent* event) {
    TGradationPanelN::showEvent(event);
    SetNitteiLayout();
    SG_Nittei->setFocus();
}

// Enlarged grids can be wider than the window. Returns the height that the bar takes.
int ScheduleScreen::PlaceSideScroller(int grid_width) {
    const int hidden_width = std::max(grid_width - width(), 0);
    const int bar_height = hidden_width > 0 ? side_scroller_->sizeHint().height() : 0;
    const QSignalBlocker quiet(side_scroller_);
    side_scroller_->setRange(0, hidden_width);
    side_scroller_->setPageStep(width());
    side_scroller_->setSingleStep(SG_Race->ColWidth(0));
    side_scroller_->setGeometry(0, height() - bar_height, width(), bar_height);
    side_scroller_->setVisible(hidden_width > 0);
    return bar_height;
}

// Placed by hand, because each meeting's days, races and going stand exactly one above the other.
void ScheduleScreen::SetNitteiLayout() {
    FitGridPair(*SG_Nittei, *SG_Race);
    const int grid_width = SG_Nittei->width();
    const int bottom = height() - PlaceSideScroller(grid_width);
    const int left = std::max((width() - grid_width) / 2, 0) - side_scroller_->value();
    GP_NitteiMenu->setGeometry(left, kMargin, grid_width, GP_NitteiMenu->sizeHint().height());

    // The races and the going get their room first, and the days as many whole rows as are left.
    const int row = SG_Nittei->DefaultRowHeight();
    const int border = 2 * SG_Nittei->frameWidth();
    const int going_height = RP_Baba[0]->sizeHint().height();
    const int top = GP_NitteiMenu->geometry().bottom() + 2;
    const int rows = (bottom - top - 2 * (border + 2) - going_height - kMargin) / row;
    const int day_rows = std::max(rows - kRaceRows, 4);
    const int race_rows = std::clamp(rows - day_rows, 2, kRaceRows);
    SG_Nittei->setGeometry(left, top, grid_width, day_rows * row + border);
    SG_Race->setGeometry(left, SG_Nittei->geometry().bottom() + 3, grid_width, race_rows * row + border);

    int x = left + SG_Race->ColWidth(0);
    for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
        const int column = SG_Race->ColWidth(meeting + 1);
        RP_Baba[meeting]->setGeometry(x, SG_Race->geometry().bottom() + 3, column - 1, going_height);
        x += column;
    }
}

void ScheduleScreen::ClearYears() {
    BX_Year->clear();
    year_shown_ = -1;
}

void ScheduleScreen::Refresh() {
    if (BX_Year->count() > 0) return SetRaceList();
    BX_Jyou->setCurrentIndex(0);
    for (const Text& year : ListScheduleYears(services_.Store)) BX_Year->addItem(ToQString(year + "年"_t));
    UD_Year->SetRange(0, std::max(BX_Year->count() - 1, 0));
    BX_Year->setCurrentIndex(BX_Year->count() - 1);
    BX_YearChange();
}

void ScheduleScreen::BX_YearChange() {
    if (BX_Year->currentIndex() < 0) return;
    // The arrows refused while busy go back to the year whose days are listed.
    if (services_.State.IsBusy() && year_shown_ >= 0) BX_Year->setCurrentIndex(year_shown_);
    UD_Year->SetPosition(BX_Year->count() - 1 - BX_Year->currentIndex());
    if (services_.State.IsBusy()) return;
    year_shown_ = BX_Year->currentIndex();

    const WaitCursor wait;
    view_ = {BX_Jyou->currentIndex()};
    // Local and overseas races have no race cards, and registration days none yet.
    for (QToolButton* output : {SB_Print, SB_Text}) output->setEnabled(!view_.IsLocal() && !view_.IsRegistrations());
    days_ = ListMeetingDays(services_.Store, ToText(BX_Year->currentText()).Left(4), view_);
    FillMeetingDays();
    SetRaceList();
}

void ScheduleScreen::FillMeetingDays() {
    const int count = static_cast<int>(days_.size());
    NitteiSortCol = -1;
    NitteiSortAsc.fill(true);
    SG_Nittei->ClearRows(1);
    SG_Nittei->SetRowCount(std::max(count, 1) + 1);
    SG_Nittei->setEnabled(count > 0);
    SG_Nittei->SetRow(1);
    if (count == 0) return SG_Nittei->SetCell(2, 1, "ﾃﾞｰﾀがありません。"_t);

    for (int i = 0; i < count; ++i) {
        // A cell beyond the last column follows its row through every sort, and tells which day it shows.
        SG_Nittei->SetRowCells(i + 1, MakeNitteiRow(days_[i]));
        SG_Nittei->SetCell(kNitteiColumns, i + 1, IntToText(i));
    }
    NitteiSortCol = 0;
    NitteiSortAsc[0] = false;
    SortGrid(*SG_Nittei, 0, SortOrder::Descending);
    const Text today = Today();
    for (int row = 1; row <= count; ++row) {
        if (DayOfRow(row)->Date == today) SG_Nittei->SetRow(row);
    }
}

void ScheduleScreen::SortMeetingDays(int col) {
    NitteiSortCol = col;
    SortGrid(*SG_Nittei, col, NitteiSortAsc[col] ? SortOrder::Ascending : SortOrder::Descending);
    NitteiSortAsc[col] = !NitteiSortAsc[col];
    SG_Nittei->Repaint();
    SetRaceList();
}

const MeetingDay* ScheduleScreen::DayOfRow(int row) const {
    const int index = SG_Nittei->Cell(kNitteiColumns, row).ToInt(-1);
    return index >= 0 && index < std::ssize(days_) ? &days_[index] : nullptr;
}

const ListedRace* ScheduleScreen::RaceAt(GridCell cell) const {
    if (cell.Col < 1 || cell.Col > kMeetingsOfDay || cell.Row < 1 || cell.Row > std::ssize(races_.Rows)) return nullptr;
    const std::optional<ListedRace>& race = races_.Rows[cell.Row - 1].Races[cell.Col - 1];
    return race ? &*race : nullptr;
}

void ScheduleScreen::SetRaceList() {
    const MeetingDay* day = DayOfRow(SG_Nittei->Row());
    races_ = day != nullptr ? MakeRaceList(services_.Store, *day, view_) : RaceList();

    SG_Race->ClearRows();
    SG_Race->SetRowCount(std::max(static_cast<int>(races_.Rows.size()), 1) + 1);
    SG_Race->SetCell(0, 0, "競走番号"_t);
    for (int row = 1; row <= std::ssize(races_.Rows); ++row) SG_Race->SetCell(0, row, races_.Rows[row - 1].Label);
    for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
        SG_Race->SetCell(meeting + 1, 0, races_.Headers[meeting]);
        for (int row = 1; row < SG_Race->RowCount(); ++row) {
            if (const ListedRace* race = RaceAt({meeting + 1, row})) SG_Race->SetCell(meeting + 1, row, race->RaceKey);
        }
        RP_Baba[meeting]->SetCaption(races_.Going[meeting]);
        RP_Baba[meeting]->setVisible(!races_.Going[meeting].IsEmpty());
    }
    if (SG_Race->Row() == 1) SG_Race->SetCurrent({1, 1});
    SG_Race->setVisible(!races_.Rows.empty());
    SG_Race->Repaint();
}

}  // namespace sorvan
