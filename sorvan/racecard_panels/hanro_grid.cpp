#include "sorvan/racecard_panels/hanro_grid.h"

#include <QCheckBox>
#include <QComboBox>

#include "common/records/keys.h"
#include "platform/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard_panels/data/past_race_links.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace hanro_column;

constexpr Color kMihoInk = Rgb(223, 96, 0);
constexpr Color kRittoInk = Rgb(128, 0, 128);

int TextModeOf(TextView text, int col) {
    // A time without its total shows nothing, one without its lap the total alone.
    if (text.Contains(kHanroNoTotal)) return TextAfter(kHanroNoTotal.Length() + kHanroNoLap.Length());
    if (text.Contains(kHanroNoLap)) return kHanroNoTotal.Length();
    if (col == kCenter) return TextAfter(kMarkBytes);
    if (col == kRace) return TextAfter(kRaceKeyLength);
    return kWholeText;
}

}  // namespace

QComboBox* MakeHanroKikanBox(const Services& services) {
    QComboBox* box = MakePicker("BX_HanroKikan", 14);
    QStringList items;
    for (const Text& item : GetHanroKikanItems()) items.append(ToQString(item));
    box->addItems(items);
    box->setCurrentIndex(std::clamp(services.State.Settings.HanroKikan, 0, box->count() - 1));
    return box;
}

QCheckBox* MakeHanroSaisokuBox() {
    auto* box = new QCheckBox(ToQString("週間最速タイム"_t));
    box->setObjectName("BB_HanroSaisoku");
    return box;
}

HanroGrid::HanroGrid(const Services& services, QWidget* parent) : StringGrid(parent), services_(services) {
    SetUpList(*this, "SG_Hanro", Lines(kCount), services);
    SetPaintHook([this](const CellPaint& cell) { DrawHanroCell(cell); });
    connect(this, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) FollowPointer(*this, mouse);
    });
    connect(this, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) HanroMouseDown(mouse);
    });
}

void HanroGrid::SetDenmaHanro(const HanroHorse& horse, int kikan_item, Text marked_ids) {
    const BusyScope busy(services_.State);
    uma_key_ = horse.UmaKey;
    marked_ids_ = std::move(marked_ids);
    sort_col_ = -1;
    sort_asc_.fill(true);
    // Emptied first: a horse whose gallops can't be read shows none of the horse before.
    ClearRows(1);
    SetRowCount(2);
    setEnabled(false);
    const std::vector<Lines> rows = MakeHanroRows(services_.Store, horse, HanroPeriod::OfItem(kikan_item), Now().Year);

    SetRowCount(std::max(static_cast<int>(rows.size()), 1) + 1);
    for (int row = 1; const Lines& cells : rows) SetRowCells(row++, cells);
    setEnabled(!rows.empty());
    if (rows.empty()) {
        SetCell(kDate, 1, "データなし"_t);
    } else {
        SortGrid(*this, kDate, SortOrder::Descending);
        sort_col_ = kDate;
    }
    SetTopRow(1);
    SetCurrent({0, 1});
    if (saisoku_) SetHanroSaisoku(true);
    Repaint();
}

std::vector<Lines> HanroGrid::Rows() const {
    std::vector<Lines> rows;
    for (int row = 1; row < RowCount(); ++row) rows.push_back(RowCells(row));
    return rows;
}

void HanroGrid::SetHanroSaisoku(bool on) {
    saisoku_ = on;
    if (!isEnabled()) return Repaint();
    if (on) {
        SortGrid(*this, kDate, SortOrder::Descending);
        sort_asc_[kDate] = true;
        sort_col_ = kDate;
    }
    std::vector<Lines> rows = Rows();
    MarkWeeklyFastest(rows, on);
    for (int row = 1; const Lines& cells : rows) SetCell(kCenter, row++, cells[kCenter]);
    if (on) sort_asc_[kCenter] = false;
    Repaint();
}

void HanroGrid::SortBy(int col, bool ascending) {
    sort_col_ = col;
    SortGrid(*this, col, ascending ? SortOrder::Ascending : SortOrder::Descending);
    Repaint();
}

void HanroGrid::HanroMouseDown(const GridMouse& mouse) {
    if (mouse.Button == Qt::RightButton) {
        if (mouse.Cell.Row == 0) GridHeaderMouseDown(*this, mouse, services_.Layout());
        return;
    }
    if (mouse.Button != Qt::LeftButton) return;
    if (mouse.Cell.Row == 0) {
        if (mouse.Cell.Col < 0 || !isEnabled()) return;
        const auto col = static_cast<std::size_t>(mouse.Cell.Col);
        SortBy(mouse.Cell.Col, sort_asc_[col]);
        sort_asc_[col] = !sort_asc_[col];
        return;
    }
    FollowPointer(*this, mouse);
    // The first press of a double click has opened the race: a second would start its video once more.
    if (mouse.Second || !IsData(mouse.Cell) || !IsHanroRaceRow(RowCells(Row()))) return;
    OpenPastRace(Cell(kRace, Row()).Left(kRaceKeyLength), marked_ids_, mouse.Modifiers.testFlag(Qt::ControlModifier),
                 services_.State.Settings, services_.Windows);
}

void HanroGrid::DrawHanroCell(const CellPaint& cell) const {
    const Text& text = Cell(cell.Col, cell.Row);
    const bool is_race = cell.Row >= 1 && IsHanroRaceRow(RowCells(cell.Row));
    CellStyle style{.SortCol = sort_col_, .HighlightSelected = cell.Row >= 1, .TextMode = TextModeOf(text, cell.Col)};
    if (cell.Fixed) style.TextMode = kWholeText;
    if (!cell.Fixed) {
        if (cell.Col == kCenter && text.Contains("美浦"_t)) style.Ink = kMihoInk;
        if (cell.Col == kCenter && text.Contains("栗東"_t)) style.Ink = kRittoInk;
        if (saisoku_ && !is_race && !IsWeeklyFastest(RowCells(cell.Row)) && isEnabled()) style.Fill = kSilver;
        if (is_race) {
            const int place = HanroPlace(Cell(kRace, cell.Row));
            if (place != 0) style.Fill = services_.State.Settings.CheckColor[static_cast<std::size_t>(place)];
        }
    }
    DrawGridCell(*this, cell, services_.Look(), style);

    const QRect& rect = cell.Rect;
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, cell.Col == ColCount() - 1 ? kBlack : kSilver);
    if (cell.Row == RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
    if (is_race) {
        FillRect(cell.Painter, {0, 0, rect.width(), 1}, kRed);
        FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kRed);
    }
}

}  // namespace sorvan
