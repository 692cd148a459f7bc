#include "sorvan/profiles/uma_grids.h"

#include <charconv>

#include "common/controls/cell_text.h"
#include "common/controls/grid_cells.h"
#include "common/racecard/paint/horse_symbols.h"
#include "platform/ui/canvas.h"
#include "sorvan/profiles/data/kyoudai.h"
#include "sorvan/profiles/data/uma_info.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr Color kInfoBack = Rgb(246, 248, 251);
constexpr Color kSireBack = Rgb(226, 236, 250);
constexpr Color kDamBack = Rgb(250, 230, 234);
constexpr Color kCaptionBox = Rgb(70, 110, 160);
constexpr Color kDamInk = Rgb(150, 30, 60);
constexpr int kShousaiLabelBytes = 12;

// The running styles' marks, in front of the corners.
Color KyakusituColor(char digit) {
    switch (digit) {
        case '1': return Rgb(220, 40, 40);
        case '2': return Rgb(240, 150, 20);
        case '3': return Rgb(40, 140, 60);
        case '4': return Rgb(40, 80, 200);
        default: return kWhite;
    }
}

Color RateColor(const Options& settings, int level, TextView cell) {
    const int rate = cell.Left(3).ToInt();
    const RateLevel limits = settings.RateColorLevel[static_cast<std::size_t>(level)];
    if (rate < limits.Low) return kRed;
    return rate < limits.High ? kGreen : kBlue;
}

// The figure that a cell begins with. The cells write their decimals after a full stop, so they are read so, not by
// the C library's rule, which follows the user's locale: under a decimal comma, 99.50 would be read as 99.
double LeadingNumber(TextView cell) {
    const std::string_view bytes = cell.Bytes();
    double value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

Color KaisyuColor(TextView cell) {
    const Text number = cell.Trim();
    if (number.IsEmpty() || !IsDigit(number.At(1))) return kBlack;
    const double value = LeadingNumber(number);
    if (value > 99) return kBlue;
    return value < 80 ? kRed : kGreen;
}

Color ChakujunColor(TextView chakujun, TextView ninki) {
    const Text place = chakujun.Trim();
    const Text expected = ninki.Trim();
    if (!IsDigit(place.At(1)) || !IsDigit(expected.At(1))) return kBlack;
    const double difference = LeadingNumber(place) - LeadingNumber(expected);
    if (difference > 0.5) return kRed;
    return difference < -0.5 ? kBlue : kGreen;
}

}  // namespace

void DrawUmaInfoCell(const StringGrid& grid, const CellPaint& cell, HorseLine horse) {
    using namespace uma_info_cell;
    QPainter& painter = cell.Painter;
    FillRect(painter, cell.Rect, kInfoBack);
    FillRect(painter, {0, cell.Rect.bottom(), cell.Rect.width(), 1}, palette::kRule);
    if (cell.Col < grid.ColCount() - 1)
        FillRect(painter, {cell.Rect.right(), 4, 1, cell.Rect.height() - 8}, palette::kRule);
    const Text& text = grid.Cell(cell.Col, cell.Row);
    const Font& small = grid.CellFont();
    const int half = cell.Rect.height() / 2;
    if (cell.Col == 0) {
        int left = 6;
        const int square = small.Height() + 2;
        for (const HorseSymbol symbol : GetHorseSymbols(horse.UmaKigouCode())) {
            DrawHorseSymbol(painter, {left, (cell.Rect.height() - square) / 2, square, square}, symbol);
            left += square + 2;
        }
        const FontSpec big{.Face = small.Spec().Face, .Points = small.Spec().Points + 5, .Bold = true};
        const Font& name = GetFont(big);
        // A filly or mare is named in the dam's colour, as in the pedigree.
        DrawTextAt(painter, {left + 2, (cell.Rect.height() - name.Height()) / 2},
                   text.Left(kShownNameBytes).TrimRight(), name, horse.SexCode() == 2 ? kDamInk : palette::kAccent);
        return;
    }
    const int top = std::max((half - small.Height()) / 2, 0);
    const Font& bold = small.WithBold(true);
    if (cell.Col == 1) {
        const int width = DrawCellText(painter, {6, top}, text.Left(kProfileBoldBytes), bold.Spec(), palette::kInk);
        DrawTextAt(painter, {6 + width + 6, top},
                   text.Field(kProfileBoldBytes + 1, kProfileBytes - kProfileBoldBytes).TrimRight(), small,
                   palette::kInk);
        DrawTextAt(painter, {6, half + top}, text.Field(kProfileBytes + 1, kStatusBytes).TrimRight(), small,
                   palette::kMutedInk);
        return;
    }
    constexpr int kDamLabelAt = kParentLabelBytes + kSireBytes + 1;
    const Text sire_label = text.Left(kParentLabelBytes);
    const Text dam_label = text.Field(kDamLabelAt, kParentLabelBytes);
    DrawTextAt(painter, {6, top}, sire_label, small, palette::kMutedInk);
    DrawTextAt(painter, {6 + small.Width(sire_label), top}, text.Field(kParentLabelBytes + 1, kSireBytes).TrimRight(),
               bold, Rgb(30, 60, 140));
    DrawTextAt(painter, {6, half + top}, dam_label, small, palette::kMutedInk);
    const int dam_left = 6 + small.Width(dam_label);
    DrawFittedText(painter, {dam_left, half + top}, text.From(kDamLabelAt + kParentLabelBytes).TrimRight(), bold,
                   kDamInk, cell.Rect.width() - dam_left - 6);
}

void DrawUmaShousaiCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look) {
    QPainter& painter = cell.Painter;
    FillRect(painter, cell.Rect, kWhite);
    const Text& text = grid.Cell(cell.Col, cell.Row);
    if (text.IsEmpty()) return;
    const Font& font = grid.CellFont();
    const Text label = text.Left(kShousaiLabelBytes);
    const int box_width = font.Width(label) + Scaled(8, look.GridScale);
    FillRect(painter, {1, 1, box_width, cell.Rect.height() - 2}, kCaptionBox);
    const int top = GetTextMargin(cell.Rect.height(), font);
    DrawOutlineText(painter, {Scaled(4, look.GridScale), top}, label, font.WithBold(true).Spec(),
                    {kWhite, Rgb(30, 50, 90)});
    DrawTextAt(painter, {box_width + Scaled(6, look.GridScale), top}, text.From(kShousaiLabelBytes + 1), font,
               palette::kInk);
}

void DrawKettouCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look) {
    QPainter& painter = cell.Painter;
    FillRect(painter, cell.Rect, cell.Row % 2 == 0 ? kSireBack : kDamBack);
    FillRect(painter, {0, cell.Rect.bottom(), cell.Rect.width(), 1}, kWhite);
    FillRect(painter, {0, 0, 1, cell.Rect.height()}, kWhite);
    const Font& font = grid.CellFont().WithBold(cell.Rect.height() > 40);
    const Text& name = grid.Cell(cell.Col, cell.Row);
    DrawTextAt(painter, {Scaled(5, look.GridScale), GetTextMargin(cell.Rect.height(), font)}, name, font,
               palette::kInk);
}

void DrawUmaSeisekiCell(const StringGrid& grid, const CellPaint& cell, const Services& services, int sort_col) {
    using namespace uma_column;
    const GridLook look = services.Look();
    if (cell.Row == 0) return DrawGridCell(grid, cell, look, {.SortCol = sort_col});
    const Options& settings = services.State.Settings;
    const int place = grid.Cell(kChakujun, cell.Row).ToInt();
    CellStyle style{.SortCol = sort_col,
                    .Fill = place >= 1 && place <= 3 ? settings.CheckColor[static_cast<std::size_t>(place)] : kWhite};
    switch (cell.Col) {
        case kDate: style.TextMode = kDateBytes; break;
        case kAite: style.TextMode = kAiteBytes; break;
        case kKisyu: style.TextMode = kKisyuBytes; break;
        case kPosition: style.TextMode = TextAfter(1); break;
        case kChakujun: style.Bold = place >= 1 && place <= 3; break;
        case kRaceName:
        case kJouken: style.Ink = grid.Cell(kJouken, cell.Row).Contains("G") ? kRed : kBlack; break;
        default: break;
    }
    DrawGridCell(grid, cell, look, style);
    if (cell.Col == kPosition) {
        const Color mark = KyakusituColor(grid.Cell(cell.Col, cell.Row).At(1));
        if (mark != kWhite) FillRect(cell.Painter, {1, 2, Scaled(3, look.GridScale) - 1, cell.Rect.height() - 4}, mark);
    }
    DrawListRules(grid, cell);
}

void DrawUmaShukeiCell(const StringGrid& grid, const CellPaint& cell, const Services& services, int sort_col) {
    using namespace shukei_column;
    const GridLook look = services.Look();
    if (cell.Row == 0) return DrawGridCell(grid, cell, look, {.SortCol = sort_col});
    const Text& text = grid.Cell(cell.Col, cell.Row);
    CellStyle style{.SortCol = sort_col, .Fill = cell.Row % 2 == 0 ? palette::kStripe : kWhite};
    if (cell.Col == kKey) {
        style.TextMode = TextAfter(kPrefixBytes);
        style.Bold = true;
    } else if (cell.Col >= kWinRate && cell.Col <= kFukuRate) {
        style.Ink = RateColor(services.State.Settings, cell.Col - kWinRate, text);
    } else if (cell.Col == kTanKaisyu || cell.Col == kFukuKaisyu) {
        style.Ink = KaisyuColor(text);
        style.Whole = true;
    } else if (cell.Col == kMeanChakujun) {
        style.Ink = ChakujunColor(text, grid.Cell(kMeanNinki, cell.Row));
    }
    DrawGridCell(grid, cell, look, style);
    DrawListRules(grid, cell);
}

void DrawKyoudaiCell(const StringGrid& grid, const CellPaint& cell, const Services& services) {
    using namespace kyoudai_column;
    const GridLook look = services.Look();
    if (cell.Row == 0) return DrawGridCell(grid, cell, look);
    const bool retired = grid.Cell(kGeneki, cell.Row) == "抹"_t;
    CellStyle style{.Fill = cell.Row % 2 == 0 ? palette::kStripe : kWhite,
                    .Ink = retired ? palette::kMutedInk : kBlack};
    if (cell.Col == kBamei) style.Bold = true;
    DrawGridCell(grid, cell, look, style);
    DrawListRules(grid, cell);
}

}  // namespace sorvan
