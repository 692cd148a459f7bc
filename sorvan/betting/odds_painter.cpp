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
            case kBracketOdds: band = BetType::Wakuren; break;
            case kQuinellaOdds: band = BetType::Umaren; break;
            case kAxisFirstOdds:
            case kPartnerFirstOdds: band = BetType::Umatan; break;
            case kWideOdds: band = BetType::Wide; break;
            default: break;
        }
    }
    return band;
}

// The axis view's headings each stand over a kind's columns, the exacta's over both orders.
bool StartsAxisHeading(int col) {
    return col == kBracketKumi || col == kQuinellaKumi || col == kAxisFirstKumi || col == kWideKumi;
}
bool EndsAxisHeading(int col) {
    return col == kBracketOdds || col == kQuinellaOdds || col == kPartnerFirstOdds || col == kWideOdds;
}
bool IsAxisKumi(int col) {
    return col % 2 == 0;
}
// Only the bracket, quinella and exacta odds carry a mark of the better buy.
bool IsMarked(int col) {
    return col < kWideKumi;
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
        if (!p.AxisView || StartsAxisHeading(c)) DrawLine(painter, rect.topLeft(), rect.bottomLeft(), kWhite);
        DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kBlack);
        if (!p.AxisView || EndsAxisHeading(c)) DrawLine(painter, rect.topRight(), rect.bottomRight(), kBlack);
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

struct CellColors {
    Color Fill = kWhite;
    Color Ink = kBlack;
    bool RedOutline = false;
};

// The changes between announcements, and the current row and the current horse's column.
CellColors JikeiColors(const Painting& p, TextView text) {
    const int c = p.Cell.Col;
    const int r = p.Cell.Row;
    CellColors colors{.RedOutline = true};
    // The two oldest announcements are left plain.
    if (c > 1 && r >= kJikeiFirstRow && r < p.Grid.RowCount() - 2) {
        const int newer = BandValue(p.Band, text);
        const int older = BandValue(p.Band, p.Grid.Cell(c, r + 1));
        if (const auto change = JikeiChangeColors(p.Band, newer, older)) colors = {change->Fill, change->Ink, true};
    }
    if (colors.Fill == kWhite && (p.InCurrentRow() || (c > 1 && p.InCurrentCol())))
        colors.Fill = p.State.Look.SelectionColor;
    return colors;
}

// The combinations as labels, and the better and the worse buy of each partner.
CellColors AxisViewColors(const Painting& p, TextView text, bool blank) {
    const int c = p.Cell.Col;
    CellColors colors;
    if (IsAxisKumi(c) && !blank) {
        colors = {kLabelBlue, kWhite};
    } else if (p.Cell.Selected && !blank) {
        colors.Fill = p.State.Look.SelectionColor;
    } else if (IsMarked(c) && text.At(kMarkPosition) == '1') {
        colors.Fill = kLightBlue;
    } else if (IsMarked(c) && text.At(kMarkPosition) == '0') {
        colors.Fill = kLightPink;
    }
    if (!IsAxisKumi(c)) colors.RedOutline = p.InCurrentRow() && !blank;
    return colors;
}

CellColors GridColors(const Painting& p, TextView text, bool blank) {
    if (p.Which == OddsGrid::Jikei) return JikeiColors(p, text);
    if (p.AxisView) return AxisViewColors(p, text, blank);
    CellColors colors;
    if (p.Which == OddsGrid::Odds && p.State.Type >= BetType::Wakuren) {
        // A matrix shows the current row and column as a cross.
        if (p.InCurrentRow() || p.InCurrentCol()) colors = {p.State.Look.SelectionColor, kBlack, true};
    } else if (p.Cell.Selected && !blank) {
        colors.Fill = p.State.Look.SelectionColor;
    }
    return colors;
}

// Whether the cell holds odds read by their band.
bool IsBanded(const Painting& p, TextView text, const CellColors& colors) {
    const int c = p.Cell.Col;
    if (p.Which == OddsGrid::Jikei) return c > 1 && colors.Fill != kBlue && colors.Fill != kRed;
    if (p.AxisView) return !IsAxisKumi(c) && !text.IsEmpty();
    if (p.Which == OddsGrid::Ninki) return c == 2;
    return true;
}

// The odds take the band's ink, and silver where there are none or the range hides them. In the list a row left out
// is silver in its odds and grey in its rank and combination.
void PutBandColors(const Painting& p, TextView text, bool blank, CellColors& colors) {
    const int c = p.Cell.Col;
    const bool ninki = p.Which == OddsGrid::Ninki;
    const bool chosen = ninki && p.Grid.Cell(0, p.Cell.Row).View().At(1) == '1';
    if (IsBanded(p, text, colors)) {
        if (blank && p.Which != OddsGrid::Jikei) {
            colors.Fill = kSilver;
        } else if (text.Contains("取消"_t) || text.Contains("-")) {
            colors.Fill = kSilver;
        } else if (!blank && !(p.Which == OddsGrid::Jikei && c <= 1)) {
            const int tenths = BandValue(p.Band, text);
            colors.Ink = BandInk(p.Band, tenths);
            if (p.State.Mask.Hides(tenths)) colors.Fill = kSilver;
        }
        if (ninki && !chosen) colors.Fill = kSilver;
    } else if (ninki) {
        colors.Ink = kWhite;
        if (c == 0) colors.Fill = chosen ? kLabelBlue : kGray;
        if (c == 1) colors.Fill = chosen ? kBrightBlue : kGray;
    }
}

// The list's rank and combination, and every label, are outlined; the list's rank without its flag, the axis
// view's odds without their mark.
void DrawCellText(const Painting& p, TextView text, const CellColors& colors) {
    const int c = p.Cell.Col;
    const bool ninki = p.Which == OddsGrid::Ninki;
    const Font& font = p.Grid.CellFont();
    const QPoint at{p.Scale(4), p.Top(font)};
    if ((ninki && c <= 1) || colors.Fill == kLabelBlue) {
        OutlinedText(p, 4, ninki && c == 0 ? text.From(2) : text);
    } else if (p.AxisView && c < kWideKumi) {
        DrawTextAt(p.Cell.Painter, at, text.Left(kMarkPosition - 1), font, colors.Ink);
    } else {
        DrawTextAt(p.Cell.Painter, at, text, font, colors.Ink);
    }
}

// The grid's own lines: columns apart but in the list and the axis view, the last row closed, the announcements
// below the summary and every ten ranks of the list set off, and the red cross of the current cell.
void DrawCellLines(const Painting& p, bool red_outline) {
    QPainter& painter = p.Cell.Painter;
    const QRect rect = p.Rect();
    const int c = p.Cell.Col;
    const int r = p.Cell.Row;
    const bool last_col = c == p.Grid.ColCount() - 1;
    if (p.Which != OddsGrid::Ninki && (!p.AxisView || last_col)) {
        DrawLine(painter, rect.topRight(), rect.bottomRight(), last_col ? kBlack : kSilver);
    }
    const bool last_row = r == p.Grid.RowCount() - 1;
    if (last_row) DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kBlack);
    if (p.Which == OddsGrid::Jikei && r == kJikeiFirstRow - 1)
        DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kSilver);
    if (p.Which == OddsGrid::Ninki && r % 10 == 0 && !last_row)
        DrawLine(painter, rect.bottomLeft(), rect.bottomRight(), kSilver);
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

void DrawDataCell(const Painting& p) {
    const TextView text = p.CellText();
    const bool blank = text.Trim().IsEmpty();
    CellColors colors = GridColors(p, text, blank);
    PutBandColors(p, text, blank, colors);
    FillRect(p.Cell.Painter, p.Rect(), colors.Fill);
    if (colors.Fill == kLabelBlue || (p.Which == OddsGrid::Ninki && p.Cell.Col == 0))
        RaisedEdge(p.Cell.Painter, p.Rect());
    DrawCellText(p, text, colors);
    DrawCellLines(p, colors.RedOutline);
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
