#include "sorvan/shell/schedule/schedule_cells.h"

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "common/controls/zoom.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "platform/ui/canvas.h"
#include "sorvan/windows/icons.h"

namespace sorvan {
namespace {

constexpr Color kPurple{0x800080};
constexpr Color kRunnerBadge{0xD08040};

std::optional<Color> GradeColor(TextView class_text) {
    if (class_text.Contains("Ⅰ"_t)) return kBlue;
    if (class_text.Contains("Ⅱ"_t)) return kRed;
    if (class_text.Contains("Ⅲ"_t)) return kGreen;
    return std::nullopt;
}

FontSpec BoldFont(const StringGrid& grid) {
    return grid.CellFont().WithBold(true).Spec();
}

int TextTop(const StringGrid& grid, const CellPaint& cell) {
    return GetTextMargin(cell.Rect.height(), grid.CellFont());
}

void DrawBadge(const StringGrid& grid, const CellPaint& cell, const GridLook& look, Color color) {
    FillRect(cell.Painter, cell.Rect, cell.Selected ? look.SelectionColor : kWhite);
    DrawRoundRect(cell.Painter, RectFromEdges(1, 1, cell.Rect.width() - 1, cell.Rect.height()), 5, {color, color});
    DrawOutlineText(cell.Painter, {Scaled(3, look.GridScale), TextTop(grid, cell) + 2}, grid.Cell(cell.Col, cell.Row),
                    BoldFont(grid));
}

void DrawRaceListHeader(const StringGrid& grid, const CellPaint& cell, float scale) {
    const TextView text = grid.Cell(cell.Col, cell.Row);
    if (text.Trim().IsEmpty()) return FillRect(cell.Painter, cell.Rect, kWhite);
    DrawHeaderFace(cell.Painter, cell.Rect, palette::kSortedHeader, GradientDirection::TopToBottom);
    DrawShadowedText(cell.Painter, {Scaled(2, scale), TextTop(grid, cell) + 1}, text, grid.CellFont().WithBold(true),
                     kWhite);
}

Color TrackColor(TextView track) {
    return track == "芝"_t ? kGreen : track == "ダ"_t ? kBlue : track == "障"_t ? kRed : kPurple;
}

const char* WeatherIcon(int tenko) {
    constexpr const char* kIcons[] = {"tenki_sunny", "tenki_cloudy", "tenki_rain",
                                      "tenki_rain",  "tenki_snow",   "tenki_snow"};
    return tenko >= 1 && tenko <= 6 ? kIcons[tenko - 1] : nullptr;
}

std::optional<Color> StateBadgeColor(RaceState state) {
    switch (state) {
        case RaceState::Coming: return std::nullopt;
        case RaceState::Cancelled: return kGray;
        case RaceState::Registered: return Color{0x80A040};
        default: return Color{0x4080FF};
    }
}

Color PostTimeColor(const ListedRace& race) {
    const std::optional<int> minutes = race.MinutesToPost(Now());
    if (!minutes || *minutes < 0) return kBlack;
    return *minutes <= 10 ? kRed : *minutes <= 30 ? kBlue : kGreen;
}

void DrawRace(const StringGrid& grid, const CellPaint& cell, float scale, const ListedRace& race) {
    QPainter& painter = cell.Painter;
    const auto x = [scale](int pixels) { return Scaled(pixels, scale); };
    const int top = TextTop(grid, cell);
    const auto write = [&](int left, TextView text, Color color) {
        DrawTextAt(painter, {x(left), top}, text, grid.CellFont(), color);
    };

    write(2, race.Name, kPurple);
    write(102, race.Track + race.DistanceText(), TrackColor(race.Track));
    if (const char* icon = WeatherIcon(race.Tenko)) {
        GetIcon(icon).paint(&painter, {x(128), (cell.Rect.height() - 15) / 2, 15, 15});
    }
    if (race.SibaBaba != 0) write(144, GetBabaName(race.SibaBaba), kGreen);
    if (race.DirtBaba != 0) write(159, GetBabaName(race.DirtBaba), kBlack);

    FillRect(painter, RectFromEdges(x(174), 0, x(192), x(18)), kRunnerBadge);
    DrawOutlineText(painter, {x(race.Tousu < 100 ? 176 : 174), x(4)}, Format("{:2}", race.Tousu), BoldFont(grid));

    if (const std::optional<Color> badge = StateBadgeColor(race.State)) {
        FillRect(painter, RectFromEdges(x(193), 0, x(228), x(18)), *badge);
        DrawOutlineText(painter, {x(194), top}, race.StateText(), BoldFont(grid));
    } else {
        write(195, race.StateText(), PostTimeColor(race));
    }
}

}  // namespace

void DrawMeetingDayCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, CourseView view,
                        int sort_col) {
    const TextView text = grid.Cell(cell.Col, cell.Row);
    const int class_col = (cell.Col + 2) / kColumnsOfMeeting * kColumnsOfMeeting;
    const bool unused_column = view.IsOneCourse() && cell.Col > kColumnsOfMeeting;
    const bool no_meeting = text.IsEmpty() || text == " " || text == "　"_t;
    if (unused_column || no_meeting) return FillRect(cell.Painter, cell.Rect, kWhite);
    if (cell.Fixed) return DrawGridCell(grid, cell, look, {.SortCol = sort_col});
    if (cell.Col == 0) return DrawBadge(grid, cell, look, palette::kAccent);

    const std::optional<Color> grade = GradeColor(grid.Cell(class_col, cell.Row));
    if (cell.Col == class_col) return DrawBadge(grid, cell, look, grade.value_or(text == "ＯＰ"_t ? kBlack : kGray));
    DrawGridCell(grid, cell, look, {.Ink = grade.value_or(kBlack)});
}

void DrawRaceListCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const ListedRace* race) {
    if (cell.Fixed) return DrawRaceListHeader(grid, cell, look.GridScale);

    if (const TextView label = grid.Cell(0, cell.Row); cell.Col == 0 && !label.IsEmpty()) {
        DrawHeaderFace(cell.Painter, cell.Rect, {palette::kAccent, palette::kAccent});
        DrawOutlineText(cell.Painter, {2, TextTop(grid, cell) + 2}, label.Left(8), BoldFont(grid));
    } else if (race != nullptr) {
        const Color fill = race->Name.Contains("　中止"_t) ? kSilver : cell.Selected ? look.SelectionColor : kWhite;
        FillRect(cell.Painter, cell.Rect, fill);
        DrawRace(grid, cell, look.GridScale, *race);
    } else {
        FillRect(cell.Painter, cell.Rect, kWhite);
    }
    const int right = cell.Rect.width() - 1;
    DrawLine(cell.Painter, {right, 0}, {right, cell.Rect.height()}, palette::kAccent);
}

}  // namespace sorvan
