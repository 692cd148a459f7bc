#include "sorvan/racecard/runner_list.h"

#include "common/controls/cell_text.h"
#include "common/racecard/layout_colors.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/ui/canvas.h"
#include "sorvan/racecard/logic/card_texts.h"

namespace sorvan {
namespace {

Color GetInk(const CardRunner& runner, int column) {
    if (column == RunnerList::kTansho && !IsShownScratched(runner)) return WinOddsInk(runner.TanshoOdds.ToInt());
    if (column == RunnerList::kBataijyu && runner.BataijyuZougen.Number(2, 3) > 9) {
        return runner.BataijyuZougen.At(1) == '-' ? kBlue : kRed;
    }
    return kBlack;
}

Text ZenkakuOr(int number, TextView none) {
    return number == 0 ? Text(none) : ZenkakuNumber(number);
}

}  // namespace

RunnerList::RunnerList(const Services& services, const RaceCardModel& model, QWidget* parent)
    : StringGrid(parent), services_(services), model_(model) {
    setObjectName("SG_DenmaS");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColCount(kColumnCount);
    SetDefaultRowHeight(Scaled(DefaultRowHeight(), services_.Look().GridScale));
    SetSelectionMode(GridSelection::Row);
    SetPaintHook([this](const CellPaint& cell) { DrawDenmaSCell(cell); });
    hide();
}

void RunnerList::MoveInto(QWidget& panel, Beside page) {
    page_ = page;
    setParent(&panel);
    SetGridLayout(*this, services_.Layout());
    if (page == Beside::Hanro) {
        SetColWidth(kFukusho, 0);
        SetColWidth(kBataijyu, 0);
        FitGrid(*this);
        panel.setFixedWidth(width());
    }
    SetMarks({.AxisChosen = page == Beside::Hanro});
    SetDenmaS();
    show();
}

void RunnerList::SetDenmaS() {
    SetRowCount(model_.RunnerCount() + 1);
    for (int row = 1; const CardRunner& runner : model_.Runners) {
        const RunnerLine line(runner.SeLine);
        const bool has_odds = !runner.Torikeshi && !runner.TanshoOdds.IsEmpty();
        SetCell(kWakuban, row, ZenkakuOr(line.Wakuban(), "  ") + line.UmaKey());
        SetCell(kUmaban, row, ZenkakuOr(line.Umaban(), {}));
        SetCell(kBamei, row, GetShortBamei(runner));
        SetCell(kTansho, row, GetWinOddsText(runner));
        if (page_ != Beside::Sankou || (!has_odds && !runner.Torikeshi)) {
            SetCell(kFukusho, row, has_odds ? runner.FukushoOdds : Text());
        }
        SetCell(kBataijyu, row++, GetBataijyuText(runner));
    }
}

void RunnerList::SetMarks(const RunnerListMarks& marks) {
    const RunnerListMarks before = std::exchange(marks_, marks);
    if (before.AxisChosen != marks.AxisChosen) return Repaint();
    // The other marks fall on rows of their own: those that a mark leaves or reaches are painted again.
    for (const RunnerListMarks* shown : {&before, &marks}) {
        if (shown->AxisUmaban > 0) RepaintRow(shown->AxisUmaban);
        for (const int umaban : shown->SelectUmaban) {
            if (umaban > 0) RepaintRow(umaban);
        }
        if (shown->AxisWakuban == 0) continue;
        for (int row = 1; row <= model_.RunnerCount(); ++row) {
            if (RunnerLine(model_.Runner(row - 1).SeLine).Wakuban() == shown->AxisWakuban) RepaintRow(row);
        }
    }
}

QPoint RunnerList::TextCorner(const CellPaint& cell, int indent) const {
    return {Scaled(indent, services_.Look().GridScale), GetTextMargin(cell.Rect.height(), CellFont())};
}

void RunnerList::DrawDenmaSCell(const CellPaint& cell) const {
    if (cell.Fixed) return DrawGridCell(*this, cell, services_.Look(), {.SortCol = cell.Col});  // all headers are blue
    if (cell.Row > model_.RunnerCount()) return;
    const CardRunner& runner = model_.Runner(cell.Row - 1);
    const int wakuban = RunnerLine(runner.SeLine).Wakuban();
    Color fill = IsShownScratched(runner) ? kSilver : kWhite;
    if (cell.Col == kWakuban) return DrawFrameCell(cell, wakuban, fill);

    if (cell.Selected && marks_.AxisChosen && !IsShownScratched(runner)) fill = services_.Look().SelectionColor;
    const bool is_axis = cell.Row == marks_.AxisUmaban || (wakuban != 0 && wakuban == marks_.AxisWakuban);
    const bool inverted = cell.Col == kBamei && is_axis;
    FillRect(cell.Painter, cell.Rect, inverted ? kBlack : fill);
    DrawTextAt(cell.Painter, TextCorner(cell, 2), Cell(cell.Col, cell.Row), CellFont().WithBold(cell.Col == kUmaban),
               inverted ? kWhite : GetInk(runner, cell.Col));

    const QRect& rect = cell.Rect;
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, cell.Col == ColCount() - 1 ? kBlack : kSilver);
    if (cell.Row == RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
    if (cell.Col == kBamei) DrawSelectionFrame(cell);
}

void RunnerList::DrawFrameCell(const CellPaint& cell, int wakuban, Color fill) const {
    if (wakuban == 0) return FillRect(cell.Painter, cell.Rect, kWhite);
    if (wakuban <= 8) fill = GetWakuColor(wakuban);
    DrawHeaderFace(cell.Painter, cell.Rect, {fill, fill});

    const QPoint at = TextCorner(cell, 3) + QPoint(0, 1);
    const Text digit = Cell(kWakuban, cell.Row).Left(2);
    const FontSpec& font = CellFont().WithBold(true).Spec();
    if (wakuban == 1 || wakuban == 5) {
        DrawCellText(cell.Painter, at, digit, font, kBlack);
    } else {
        DrawOutlineText(cell.Painter, at, digit, font);
    }
}

void RunnerList::DrawSelectionFrame(const CellPaint& cell) const {
    constexpr Color kPlaceColors[] = {kBlue, kRed, kGreen};
    const auto& chosen = marks_.SelectUmaban;
    const auto place = std::ranges::find(chosen, cell.Row);
    if (chosen[0] == -1 || chosen[1] == -1 || place == chosen.end()) return;
    const Color color = kPlaceColors[marks_.InOrder ? place - chosen.begin() : 0];
    FrameRect(cell.Painter, cell.Rect, color);
    FrameRect(cell.Painter, cell.Rect.adjusted(1, 1, -1, -1), color);
}

}  // namespace sorvan
