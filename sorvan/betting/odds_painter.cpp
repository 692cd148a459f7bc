#include "sorvan/betting/odds_painter.h"

#include "common/controls/cell_text.h"
#include "common/controls/zoom.h"
#include "common/racecard/layout_colors.h"
#include "platform/ui/canvas.h"
#include "sorvan/betting/logic/jikei_table.h"
#include "sorvan/betting/logic/odds_tables.h"

namespace sorvan {
namespace {

constexpr Color kLabelBlue{0x8C6419};
constexpr Color kBrightBlue{0xD89F02};
constexpr Color kLightBlue{0xFFF0D0};
constexpr Color kLightPink{0xF0D0FF};

struct Painting {
    const StringGrid& Grid;
    OddsGrid Which;
    const CellPaint& Cell;
    const OddsPaintState& State;
    BetType Band;
    bool AxisView;

    int Scale(int pixels) const { return Scaled(pixels, State.Look.GridScale); }
    QRect Rect() const { return {0, 0, Cell.Rect.width(), Cell.Rect.height()}; }
    int Top(const Font& font) const { return GetTextMargin(Cell.Rect.height(), font); }
    const sorvan::Text& CellText() const { return Grid.Cell(Cell.Col, Cell.Row); }
    bool InCurrentRow() const { return Cell.Row == Grid.Row(); }
    bool InCurrentCol() const { return Cell.Col == Grid.Col(); }
};

BetType BandOf(OddsGrid which, const CellPaint& cell, const OddsPaintState& state) {
    BetType band = state.Type;
    if (which == OddsGrid::Odds && LegCount(state.Type) == 1 && cell.Col >= 1) {
        band = BetTypeOf(cell.Col - 1).value_or(band);
    }
    if (which == OddsGrid::Jikei) band = JikeiType(band);
    const bool axis_view =
        which == OddsGrid::Odds && state.Jiku > 0 && band >= BetType::Wakuren && band <= BetType::Umatan;
    if (axis_view && !cell.Fixed) {
        switch (cell.Col) {
            case 1: band = BetType::Wakuren; break;
            case 3: band = BetType::Umaren; break;
            case 5:
            case 7: band = BetType::Umatan; break;
            case 9: band = BetType::Wide; break;
            default: break;
        }
    }
    return band;
}

void RaisedEdge(QPainter& painter, const QRect& rect) {
    DrawLine(painter, rect.topLeft(), rect.topRight(), kWhite);
    DrawLine(painter, rect.topLeft(), rect.bottomLeft(), kWhite);
    DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kBlack);
    DrawLine(painter, rect.topRight(), rect.bottomRight(), kBlack);
}

void OutlinedText(const Painting& p, int left, TextView text) {
    const Font& font = p.Grid.CellFont().WithBold(true);
    DrawOutlineText(p.Cell.Painter, {p.Scale(left), p.Top(font)}, text, font.Spec());
}

void DrawFixedCell(const Painting& p) {
    QPainter& painter = p.Cell.Painter;
    const QRect rect = p.Rect();
    const int c = p.Cell.Col;
    const int r = p.Cell.Row;
    const bool gradient_header = p.Which == OddsGrid::Odds && (p.AxisView || (r == 0 && p.Band < BetType::Wakuren));
    if (gradient_header) {
        DrawGradation(painter, rect, palette::kSortedHeader, GradientDirection::TopToBottom);
        DrawLine(painter, rect.topLeft(), rect.topRight(), kWhite);
        if (!p.AxisView || c == 0 || c == 2 || c == 4 || c == 8)
            DrawLine(painter, rect.topLeft(), rect.bottomLeft(), kWhite);
        DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kBlack);
        if (!p.AxisView || c == 1 || c == 3 || c == 7 || c == 9)
            DrawLine(painter, rect.topRight(), rect.bottomRight(), kBlack);
        const Font& font = p.Grid.CellFont().WithBold(true);
        DrawShadowedText(painter, {p.Scale(2), p.Top(font)}, p.CellText(), font, kWhite);
        return;
    }
    Color fill = kLabelBlue;
    Color ink = kWhite;
    const bool jikei_label = p.Which == OddsGrid::Jikei && (c <= 1 || p.Band >= BetType::Wakuren);
    if (!jikei_label) {
        int frame = 0;
        if (p.Band == BetType::Wakuren && p.Which == OddsGrid::Odds) {
            frame = r == 0 ? c : r;
        } else {
            const int horse = p.Which == OddsGrid::Jikei ? c - 1 : r == 0 ? c : r;
            frame = horse >= 1 && horse <= kMaxUmaban ? p.State.Wakuban[static_cast<std::size_t>(horse)] : 0;
        }
        fill = frame >= 1 && frame <= kMaxWakuban ? GetWakuColor(frame) : kWhite;
        ink = frame == 1 || frame == 5 ? kBlack : kWhite;
        if (p.Which == OddsGrid::Odds && c == 0 && r == 0) {
            fill = kBrightBlue;
            ink = kWhite;
        }
    }
    FillRect(painter, rect, fill);
    RaisedEdge(painter, rect);
    int left = 19;
    if (c == 0 || p.Which == OddsGrid::Jikei) {
        left = 2;
    } else if (p.Band == BetType::Wakuren) {
        left = 16;
    } else if (p.Band == BetType::Wide) {
        left = 40;
    } else if (p.Band == BetType::Sanrentan) {
        left = 22;
    }
    if ((c == 0 || r == 0) && ink == kWhite) return OutlinedText(p, left, p.CellText());
    const Font& font = p.Grid.CellFont().WithBold(true);
    DrawTextAt(painter, {p.Scale(left), p.Top(font)}, p.CellText(), font, ink);
}

void DrawDataCell(const Painting& p) {
    QPainter& painter = p.Cell.Painter;
    const QRect rect = p.Rect();
    const int c = p.Cell.Col;
    const int r = p.Cell.Row;
    const TextView text = p.CellText();
    const bool blank = text.Trim().IsEmpty();
    const bool ninki = p.Which == OddsGrid::Ninki;
    const bool chosen = ninki && p.Grid.Cell(0, r).View().At(1) == '1';
    Color ink = kBlack;
    Color fill = kWhite;
    bool red_outline = p.Which == OddsGrid::Jikei;

    if (p.Which == OddsGrid::Jikei) {
        // The two oldest announcements are left plain.
        if (c > 1 && r >= kJikeiFirstRow && r < p.Grid.RowCount() - 2) {
            const int newer = BandValue(p.Band, text);
            const int older = BandValue(p.Band, p.Grid.Cell(c, r + 1));
            if (const auto change = JikeiChangeColors(p.Band, newer, older)) {
                fill = change->Fill;
                ink = change->Ink;
            }
        }
        if (fill == kWhite && (p.InCurrentRow() || (c > 1 && p.InCurrentCol()))) fill = p.State.Look.SelectionColor;
    } else if (p.AxisView) {
        if (c % 2 == 0 && !blank) {
            fill = kLabelBlue;
            ink = kWhite;
        } else if (p.Cell.Selected && !blank) {
            fill = p.State.Look.SelectionColor;
        } else if (c < 8 && text.At(kMarkPosition) == '1') {
            fill = kLightBlue;
        } else if (c < 8 && text.At(kMarkPosition) == '0') {
            fill = kLightPink;
        }
        if (c % 2 == 1) red_outline = p.InCurrentRow() && !blank;
    } else if (p.Which == OddsGrid::Odds && p.State.Type >= BetType::Wakuren) {
        if (p.InCurrentRow() || p.InCurrentCol()) {
            fill = p.State.Look.SelectionColor;
            red_outline = true;
        }
    } else if (p.Cell.Selected && !blank) {
        fill = p.State.Look.SelectionColor;
    }

    bool banded = true;
    if (p.Which == OddsGrid::Jikei) {
        banded = c > 1 && fill != kBlue && fill != kRed;
    } else if (p.AxisView) {
        banded = c % 2 == 1 && !text.IsEmpty();
        if (c <= 1 && r > 8 && text.IsEmpty()) fill = kWhite;
    } else if (ninki) {
        banded = c == 2;
    }
    if (banded) {
        if (blank && p.Which != OddsGrid::Jikei) {
            fill = kSilver;
        } else if (text.Contains("取消"_t) || text.Contains("-")) {
            fill = kSilver;
        } else if (!blank && !(p.Which == OddsGrid::Jikei && c <= 1)) {
            const int tenths = BandValue(p.Band, text);
            ink = BandInk(p.Band, tenths);
            if (p.State.Mask.Hides(tenths)) fill = kSilver;
        }
        if (ninki && !chosen) fill = kSilver;
    } else if (ninki) {
        ink = kWhite;
        if (c == 0) fill = chosen ? kLabelBlue : kGray;
        if (c == 1) fill = chosen ? kBrightBlue : kGray;
    }

    FillRect(painter, rect, fill);
    if (fill == kLabelBlue || (ninki && c == 0)) RaisedEdge(painter, rect);
    const Font& font = p.Grid.CellFont();
    const QPoint at{p.Scale(4), p.Top(font)};
    if ((ninki && c <= 1) || fill == kLabelBlue) {
        OutlinedText(p, 4, ninki && c == 0 ? text.From(2) : text);
    } else if (p.AxisView && c <= 7) {
        DrawTextAt(painter, at, text.Left(kMarkPosition - 1), font, ink);
    } else {
        DrawTextAt(painter, at, text, font, ink);
    }

    const bool last_col = c == p.Grid.ColCount() - 1;
    if (p.Which != OddsGrid::Ninki && (!p.AxisView || last_col)) {
        DrawLine(painter, rect.topRight(), rect.bottomRight(), last_col ? kBlack : kSilver);
    }
    const bool last_row = r == p.Grid.RowCount() - 1;
    if (last_row) DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kBlack);
    if (p.Which == OddsGrid::Jikei && r == kJikeiFirstRow - 1)
        DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kSilver);
    if (ninki && r % 10 == 0 && !last_row) DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kSilver);
    if (red_outline) {
        if (p.InCurrentRow()) {
            DrawLine(painter, rect.topLeft(), rect.topRight(), kRed);
            DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kRed);
        }
        if (p.InCurrentCol() && (p.Which != OddsGrid::Jikei || c > 1)) {
            DrawLine(painter, rect.topLeft(), rect.bottomLeft(), kRed);
            DrawLine(painter, rect.topRight(), rect.bottomRight(), kRed);
        }
    }
}

}  // namespace

void DrawOddsCell(const StringGrid& grid, OddsGrid which, const CellPaint& cell, const OddsPaintState& state) {
    if (which == OddsGrid::Ninki && cell.Fixed) {
        return DrawGridCell(grid, cell, state.Look, {.SortCol = state.NinkiSortCol});
    }
    const BetType band = BandOf(which, cell, state);
    const bool axis_view =
        which == OddsGrid::Odds && state.Jiku > 0 && state.Type >= BetType::Wakuren && state.Type <= BetType::Umatan;
    const Painting painting{grid, which, cell, state, band, axis_view};
    if (cell.Fixed) return DrawFixedCell(painting);
    DrawDataCell(painting);
}

}  // namespace sorvan
