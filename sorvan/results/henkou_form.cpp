#include "sorvan/results/henkou_form.h"

#include <QComboBox>
#include <QLabel>

#include "common/controls/cell_text.h"
#include "common/controls/tab_strip.h"
#include "platform/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"
#include "sorvan/results/result_look.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace change_column;

Color KindColor(int sort_digit) {
    constexpr Color kColors[] = {kRed, kBlue, kGreen, Rgb(240, 112, 48), kYellow, Rgb(128, 0, 128), Rgb(240, 96, 192)};
    return sort_digit >= 0 && sort_digit < std::ssize(kColors) ? kColors[sort_digit] : kGray;
}

}  // namespace

THenkouForm::THenkouForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Henkou),
      BX_Henkou(MakePicker("BX_Henkou", 11)),
      SG_HenkouTab(new TabStrip),
      SG_Henkou(new StringGrid),
      P_Back(new QLabel(ToQString("変更情報はありません。"_t))) {
    setObjectName("HenkouForm");
    setWindowTitle(ToQString("変更情報"_t));
    setWindowIcon(GetIcon("henkou_on"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QWidget* strip = MakeMenuStrip("GP_HenkouMenu", 34);
    strip->layout()->addWidget(BX_Henkou);
    SG_HenkouTab->setObjectName("SG_HenkouTab");
    SG_HenkouTab->SetTabs({"すべて", "取消・除外", "騎手", "天候・馬場", "発走時刻", "コース"});
    SetUpList(*SG_Henkou, "SG_Henkou", {"種別", "日付/開催", "変更内容", "発表時刻"}, services);
    P_Back->setObjectName("P_Back");
    P_Back->setAlignment(Qt::AlignCenter);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(SG_HenkouTab);
    layout->addWidget(SG_Henkou, 1);
    layout->addWidget(P_Back, 1);
    Enlarge({.FontPrefixes = "BX_ SG_", .SizePrefixes = "BX_ GP_", .Keep = {"P_Back"}});
    SetSizeLimits(strip->minimumHeight());

    SG_Henkou->SetPaintHook([this](const CellPaint& cell) { SG_HenkouDrawCell(cell); });
    SG_HenkouTab->SetTabHook([this](int tab) {
        if (!services_.State.IsBusy()) SetHenkou(tab);
        return true;
    });
    ConnectChoice(*BX_Henkou, services.State, [this] { BX_HenkouChange(); });
    connect(SG_Henkou, &StringGrid::MousePressed, this, &THenkouForm::SG_HenkouMouseDown);
    OpenOnEnter(*SG_Henkou, services_.State, [this](GridCell cell, Qt::KeyboardModifiers) { OpenRaceCard(cell.Row); });
    connect(SG_Henkou, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) FollowPointer(*SG_Henkou, mouse);
    });
}

void THenkouForm::SetSizeLimits(int strip_height) {
    const int border = 2 * SG_Henkou->frameWidth();
    const auto height_for = [&](int rows) {
        return strip_height + SG_HenkouTab->ContentSize().height() + rows * SG_Henkou->DefaultRowHeight() + border;
    };
    setMinimumSize(SG_HenkouTab->ContentSize().width() + 8, height_for(6));
    setMaximumWidth(std::max(SG_Henkou->ContentSize().width() + GetScrollBarExtent(*this) + border, minimumWidth()));
    resize(maximumWidth(), height_for(11));
}

void THenkouForm::Load(const WindowContent&) {
    const BusyScope busy(services_.State);
    dates_ = ListChangeDates(services_.Store, Today());
    BX_Henkou->clear();
    BX_Henkou->addItem(ToQString("すべて表示"_t));
    for (const Choice& date : dates_) BX_Henkou->addItem(ToQString(date.Caption));
    BX_Henkou->setEnabled(!dates_.empty());
    dates_.empty() ? ShowRows({}) : SetHenkou(SG_HenkouTab->CurrentTab());
}

// Empty for all dates.
Text THenkouForm::ChosenDate() const {
    return KeyAt(dates_, BX_Henkou->currentIndex() - 1);
}

void THenkouForm::BX_HenkouChange() {
    const BusyScope busy(services_.State);
    const Text date = ChosenDate();
    for (int tab = 0; tab < kHenkouKindCount; ++tab) {
        SG_HenkouTab->SetTabEnabled(tab,
                                    date.IsEmpty() || HasChanges(services_.Store, date, static_cast<HenkouKind>(tab)));
    }
    if (!SG_HenkouTab->IsTabEnabled(0)) return ShowRows({});
    if (!SG_HenkouTab->IsTabEnabled(SG_HenkouTab->CurrentTab())) SG_HenkouTab->SetCurrentTab(0);
    SetHenkou(SG_HenkouTab->CurrentTab());
}

void THenkouForm::SetHenkou(int tab) {
    ShowRows(MakeChangeRows(services_.Store, {.Today = Today(),
                                              .Date = ChosenDate(),
                                              .Kind = static_cast<HenkouKind>(tab),
                                              .CancelledRaceKeys = services_.State.SokuhouRaceKeys}));
}

void THenkouForm::ShowRows(std::vector<Lines> rows) {
    SG_Henkou->ClearRows(1);
    SG_Henkou->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 1; Lines & cells : rows) SG_Henkou->SetRowCells(row++, std::move(cells));
    SortColumn = kRace;
    SortAscending.fill(true);
    SortGrid(*SG_Henkou, SortColumn, SortOrder::Ascending);
    SG_Henkou->SetRow(1);
    SG_Henkou->setVisible(!rows.empty());
    P_Back->setVisible(rows.empty());
}

void THenkouForm::SG_HenkouDrawCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_Henkou;
    const GridLook look = services_.Look();
    const ChangeRow row(grid.RowCells(cell.Row));
    const QPoint at = GetTextOrigin(grid, cell, look, 3);
    if (cell.Fixed) {
        DrawGridCell(grid, cell, look, {.SortCol = SortColumn});
    } else if (cell.Col == kKind) {
        FillRect(cell.Painter, cell.Rect, KindColor(row.SortDigit()));
        DrawRaisedEdge(cell);
        DrawOutlineText(cell.Painter, at, row.Shown(kKind), grid.CellFont().WithBold(true).Spec());
    } else {
        FillRect(cell.Painter, cell.Rect, cell.Selected ? look.SelectionColor : kWhite);
        DrawTextAt(cell.Painter, at, row.Shown(cell.Col), grid.CellFont(), kBlack);
    }
    DrawListRules(grid, cell);
}

void THenkouForm::SG_HenkouMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) return GridHeaderMouseDown(*SG_Henkou, mouse, services_.Layout());
    if (mouse.Button != Qt::LeftButton || mouse.Cell.Col < 0) return;
    if (mouse.Cell.Row == 0) return SortBy(mouse.Cell.Col);
    if (SG_Henkou->IsData(mouse.Cell)) OpenRaceCard(mouse.Cell.Row);
}

void THenkouForm::OpenRaceCard(int row) {
    const Text race_key = ChangeRow(SG_Henkou->RowCells(row)).RaceKey();
    if (!race_key.IsEmpty()) services_.Windows.OpenRaceCard({.RaceKey = race_key});
}

void THenkouForm::SortBy(int column) {
    bool& ascending = SortAscending.at(static_cast<std::size_t>(column));
    SortColumn = column;
    SortGrid(*SG_Henkou, column, ascending ? SortOrder::Ascending : SortOrder::Descending);
    ascending = !ascending;
    SG_Henkou->Repaint();
}

}  // namespace sorvan
