#include "sorvan/racecard_panels/sankou_grid.h"

#include "common/controls/cell_text.h"
#include "common/records/keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "sorvan/racecard_panels/data/past_race_links.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace sankou_column;

constexpr Color kPurple = Rgb(128, 0, 128);

const Lines& Headings() {
    static const Lines headings{"日付", "開催", "ﾚｰｽ名", "ｸﾗｽ",    "距離", "前半", "基準前半", "3F", "基準3F",  "P",
                                "馬名", "人",   "着",    "タイム", "",     "3F",   "指",       "脚", "コメント"};
    return headings;
}

Color ClassColor(TextView text) {
    if (text.Contains("Ⅰ"_t)) return kBlue;
    if (text.Contains("Ⅱ"_t)) return kRed;
    return text.Contains("Ⅲ"_t) ? kGreen : kGray;
}

Color StyleColor(TextView text) {
    if (text.Contains("逃"_t)) return kBlue;
    if (text.Contains("先"_t)) return kRed;
    if (text.Contains("差"_t)) return kGreen;
    return text.Contains("追"_t) ? kPurple : kWhite;
}

// A percentage such as " 99.5": 1005 and more is faster than the standard.
Color RateColor(TextView text) {
    const Text digits = text.Left(3) + text.Field(5, 1);
    const int rate = digits.ToInt(-1);
    if (rate < 0) return kBlack;
    return rate >= 1005 ? kBlue : rate >= 995 ? kGreen : kRed;
}

int ShownBytes(int col) {
    switch (col) {
        case kDate: return TextAfter(kHiddenDateBytes);
        case kKaisai: return TextAfter(kHiddenKaisaiBytes);
        case kBamei: return kBameiBytes;
        default: return kWholeText;
    }
}

}  // namespace

SankouGrid::SankouGrid(const Services& services) : services_(services) {
    SetUpList(*this, "SG_Sankou", Headings(), services);
    SetPaintHook([this](const CellPaint& cell) { DrawSankouCell(cell); });
    connect(this, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (services_.State.IsBusy() || !IsData(mouse.Cell)) return;
        if (mouse.Cell.Row >= TopRow() + VisibleRowCount() || mouse.Cell == Current()) return;
        SetCurrent(mouse.Cell);
        Repaint();
    });
    connect(this, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) SankouMouseDown(mouse);
    });
    connect(this, &StringGrid::TopLeftChanged, this, [this] {
        const int last = TopRow() + std::max(VisibleRowCount(), 1) - 1;
        if (Row() < TopRow() || Row() > last) SetRow(std::clamp(Row(), TopRow(), std::min(last, RowCount() - 1)));
        Repaint();
    });
}

void SankouGrid::SetRows(const std::vector<const Lines*>& rows, Text axis, Text horse_ids) {
    axis_ = std::move(axis);
    horse_ids_ = std::move(horse_ids);
    sort_col_ = -1;
    sort_asc_.fill(true);
    for (const int col : {kClass, kKijunZenhan, kKijunAgari, kHaron3}) sort_asc_[static_cast<std::size_t>(col)] = false;
    ClearRows(1);
    SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 1; const Lines* cells : rows) SetRowCells(row++, *cells);
    SetTopRow(1);
    SetCurrent({kBamei, 1});
    Repaint();
}

bool SankouGrid::SameRaceAsAbove(int row) const {
    return row > 1 && Cell(kDate, row) == Cell(kDate, row - 1);
}

int SankouGrid::RaceHighlightRow() const {
    int first = Row();
    while (first > 1 && SameRaceAsAbove(first)) --first;
    if (first >= TopRow()) return first;
    int last = Row();
    while (last + 1 < RowCount() && SameRaceAsAbove(last + 1)) ++last;
    return std::min(TopRow(), last);
}

void SankouGrid::DrawBoxCell(const CellPaint& cell, Color fill, TextView shown, bool right_rule) const {
    FillRect(cell.Painter, cell.Rect, fill);
    const FontSpec font = CellFont().WithBold(true).Spec();
    DrawOutlineText(cell.Painter,
                    {Scaled(3, services_.Look().GridScale), GetTextMargin(cell.Rect.height(), CellFont())}, shown,
                    font);
    if (right_rule) FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kBlack);
}

void SankouGrid::DrawSankouCell(const CellPaint& cell) const {
    if (cell.Row == 0) return DrawGridCell(*this, cell, services_.Look(), {.SortCol = sort_col_});
    const QRect& rect = cell.Rect;
    const Text& text = Cell(cell.Col, cell.Row);
    const bool race_col = cell.Col < kRaceColumns;
    // The first row in view shows its race, even when the race began above it.
    const bool blank = race_col && SameRaceAsAbove(cell.Row) && cell.Row > TopRow();
    const bool highlighted = race_col ? cell.Row == RaceHighlightRow() : cell.Row == Row();
    CellStyle style{.HighlightSelected = false, .TextMode = ShownBytes(cell.Col)};

    if (blank) {
        FillRect(cell.Painter, rect, kWhite);
    } else if (cell.Col == kClass) {
        return DrawBoxCell(cell, ClassColor(text), text.View().Field(2, 4), false);
    } else if (cell.Col == kKyakusitu) {
        return DrawBoxCell(cell, StyleColor(text), text.View().Field(2, 2), true);
    }
    if (!blank) {
        if (cell.Col == kKijunZenhan || cell.Col == kKijunAgari || cell.Col == kTimeRate) style.Ink = RateColor(text);
        if (cell.Col == kPace) {
            style.Ink = text.Contains("H") ? kBlue : text.Contains("M") ? kGreen : text.Contains("S") ? kRed : kBlack;
        }
        if (cell.Col >= kBamei && cell.Col <= kFigure) {
            const Text& place = Cell(kChakujun, cell.Row);
            for (std::size_t rank = 1; rank <= 3; ++rank) {
                if (place.Contains(Format(" {}", rank))) style.Fill = services_.State.Settings.CheckColor[rank];
            }
        }
        if (cell.Col == kBamei && !axis_.IsEmpty() && NamesAxis(text, axis_)) {
            style.Ink = kRed;
            style.Bold = true;
        }
        if (highlighted && style.Fill == kWhite) style.Fill = services_.Look().SelectionColor;
        DrawGridCell(*this, cell, services_.Look(), style);
    }

    if (!blank || cell.Col == kPace) {
        const bool black = cell.Col == ColCount() - 1 || cell.Col == kPace;
        FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, black ? kBlack : kSilver);
    }
    if (cell.Row > 1 && !SameRaceAsAbove(cell.Row)) FillRect(cell.Painter, {0, 0, rect.width(), 1}, kSilver);
    if (cell.Row == RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
    if (highlighted && !blank) {
        FillRect(cell.Painter, {0, 0, rect.width(), 1}, kRed);
        FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kRed);
    }
}

void SankouGrid::SankouMouseDown(const GridMouse& mouse) {
    if (mouse.Button == Qt::RightButton) {
        if (mouse.Cell.Row == 0) GridHeaderMouseDown(*this, mouse, services_.Layout());
        return;
    }
    if (mouse.Button != Qt::LeftButton) return;
    if (mouse.Cell.Row == 0) {
        if (mouse.Cell.Col < 0) return;
        const auto col = static_cast<std::size_t>(mouse.Cell.Col);
        sort_col_ = mouse.Cell.Col;
        SortGrid(*this, mouse.Cell.Col, sort_asc_[col] ? SortOrder::Ascending : SortOrder::Descending);
        sort_asc_[col] = !sort_asc_[col];
        return Repaint();
    }
    // The first press of a double click has opened what the cell links to: a second would start a video once more.
    if (mouse.Second || !IsData(mouse.Cell)) return;
    SetCurrent(mouse.Cell);
    const int row = Row();
    const Text race_key = Cell(kDate, row).Left(kRaceKeyLength);
    if (mouse.Cell.Col < kRaceColumns) {
        return OpenPastRace(race_key, horse_ids_, mouse.Modifiers.testFlag(Qt::ControlModifier),
                            services_.State.Settings, services_.Windows);
    }
    if (mouse.Cell.Col == kComment) {
        const Lines lines = services_.Store.GetRaceData(race_key);
        if (lines.size() < 2) return ShowMessage("成績データが不足しています。"_t);
        return services_.Windows.OpenWindow({SubWindowKind::Comment, lines.front(), {lines.begin() + 1, lines.end()}});
    }
    const TextView uma_key = Cell(kBamei, row).View().Field(kBameiBytes + 1, kUmaKeyLength);
    if (!uma_key.IsEmpty()) services_.Windows.OpenWindow({SubWindowKind::Uma, uma_key});
}

}  // namespace sorvan
