#include "sorvan/results/result_grids.h"

#include "common/controls/cell_text.h"
#include "common/racecard/layout_colors.h"
#include "platform/ui/canvas.h"
#include "sorvan/results/result_look.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/watch_menu.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace result_column;

constexpr int kRunnerColumns = kName + 1;
constexpr Color kMarkedColor = Rgb(255, 207, 255);

Color PlaceShade(int row) {
    const int light = std::max(15 - row, 1);
    return Rgb(2 * light, 8 * light, 16 * light - 1);
}

// Blue for a runner that did better than the betting expected.
Color NinkiColor(RunnerLine runner) {
    const int place = runner.KakuteiJyuni();
    if (place == 0) return kBlack;
    if (place == runner.Ninki()) return kGreen;
    return place < runner.Ninki() ? kBlue : kRed;
}

}  // namespace

RunnerGrid::RunnerGrid(const Services& services) : services_(services) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetPaintHook([this](const CellPaint& cell) { DrawSeisekiCell(cell); });
    connect(this, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) OnMouseMove(mouse);
    });
    connect(this, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) OnMouseDown(mouse);
    });
    OpenOnEnter(*this, services_.State, [this](GridCell cell, Qt::KeyboardModifiers) { OpenCell(cell); });
}

void RunnerGrid::SetRunners(const Lines& headings, std::vector<ResultRow> rows, Text marked_ids) {
    rows_ = std::move(rows);
    marked_ids_ = std::move(marked_ids);
    ClearRows();
    SetRowCount(static_cast<int>(rows_.size()) + 1);
    SetRowCells(0, headings);
    for (int row = 1; const ResultRow& runner : rows_) SetRowCells(row++, runner.Cells);
}

RunnerLine RunnerGrid::RunnerAt(int row) const {
    const bool exists = row >= 1 && row <= std::ssize(rows_);
    return RunnerLine(exists ? rows_[static_cast<std::size_t>(row - 1)].Runner.View() : TextView());
}

Color RunnerGrid::NameFill(int row) const {
    const TextView id = RunnerAt(row).UmaKey();
    return !id.IsEmpty() && id != kNoUmaKey && marked_ids_.Contains(id + '*') ? kMarkedColor : kWhite;
}

void RunnerGrid::DrawSeisekiCell(const CellPaint& cell) const {
    if (cell.Row == 0) return DrawBlueHeader(*this, cell, services_.Look());
    if (cell.Col >= kName) return DrawRunnerCell(cell);
    FillRect(cell.Painter, cell.Rect, kWhite);
    if (cell.Col == kUmaban) return DrawPlainCell(cell, kWhite);
    if (RunnerAt(cell.Row).Line().IsEmpty()) return;
    cell.Col == kPlace ? DrawPlaceCell(cell) : DrawWakuCell(cell);
}

void RunnerGrid::DrawPlaceCell(const CellPaint& cell) const {
    if (RunnerAt(cell.Row).KakuteiJyuni() == 0) return FillRect(cell.Painter, cell.Rect, kGray);
    FillRect(cell.Painter, cell.Rect, PlaceShade(cell.Row));
    DrawRaisedEdge(cell);
    const FontSpec font{.Face = CellFont().Spec().Face, .Bold = true};
    const Text& place = Cell(cell.Col, cell.Row);
    DrawOutlineText(cell.Painter, CenterText(cell.Rect.size(), place, GetFont(font)), place, font);
}

void RunnerGrid::DrawWakuCell(const CellPaint& cell) const {
    const int wakuban = RunnerAt(cell.Row).Wakuban();
    FillRect(cell.Painter, cell.Rect.adjusted(1, 1, 0, 0), GetWakuColor(wakuban));
    const QPoint at = GetTextOrigin(*this, cell, services_.Look(), 3);
    const Font& font = CellFont().WithBold(true);
    if (wakuban == 1 || wakuban == 5) return DrawTextAt(cell.Painter, at, Cell(cell.Col, cell.Row), font, kBlack);
    DrawOutlineText(cell.Painter, at, Cell(cell.Col, cell.Row), font.Spec());
}

void RunnerGrid::DrawPlainCell(const CellPaint& cell, Color fill, Color ink) const {
    FillRect(cell.Painter, cell.Rect, fill);
    DrawTextAt(cell.Painter, GetTextOrigin(*this, cell, services_.Look()), Cell(cell.Col, cell.Row),
               CellFont().WithBold(cell.Col < kName), ink);
    FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kSilver);
}

ResultGrid::ResultGrid(const Services& services) : RunnerGrid(services), PM_Check(new WatchMenu(services, this)) {
    SetUpList(*this, "SG_Seiseki", Lines(kCount), services);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &StringGrid::ColResized, this, &ResultGrid::WidthsChanged);
}

void ResultGrid::SetResult(const RaceResult& result, Text marked_ids) {
    SetRunners(GetResultHeadings(result.Race()), MakeResultRows(services_.Store, result), std::move(marked_ids));
    race_key_ = result.Race().RaceKey();
}

Color ResultGrid::InkOf(const CellPaint& cell) const {
    switch (cell.Col) {
        case kSex: return GetSexColor(RunnerAt(cell.Row).SexCode());
        case kMargin: return Cell(cell.Col, cell.Row) == kRecordMark ? kRed : kBlack;
        case kNinki: return NinkiColor(RunnerAt(cell.Row));
        default: return kBlack;
    }
}

// A mark shows through the selection.
void ResultGrid::DrawRunnerCell(const CellPaint& cell) const {
    Color fill = cell.Col == kName ? NameFill(cell.Row) : kWhite;
    if (fill == kWhite && cell.Selected) fill = services_.Look().SelectionColor;
    DrawPlainCell(cell, fill, InkOf(cell));
}

void ResultGrid::OnMouseMove(const GridMouse& mouse) {
    FollowPointer(*this, mouse);
}

void ResultGrid::OnMouseDown(const GridMouse& mouse) {
    FollowPointer(*this, mouse);
    const RunnerLine runner = RunnerAt(Row());
    if (mouse.Button == Qt::RightButton && mouse.Cell.Row == 0) {
        GridHeaderMouseDown(*this, mouse, services_.Layout());
        emit WidthsChanged();
    } else if (mouse.Button == Qt::RightButton && !runner.Line().IsEmpty()) {
        PM_Check->Offer(
            {.KettoNum = runner.UmaKey(), .Bamei = Cell(kName, Row()).Left(kNameBytes), .RaceKey = race_key_},
            viewport()->mapToGlobal(mouse.Position));
    } else if (mouse.Button == Qt::LeftButton && IsData(mouse.Cell)) {
        OpenCell({mouse.Cell.Col, Row()});
    }
}

void ResultGrid::OpenCell(GridCell cell) {
    const RunnerLine runner = RunnerAt(cell.Row);
    if (cell.Col == kJockey) return OpenJockey(services_.Windows, runner.KisyuCode());
    services_.Windows.OpenWindow({SubWindowKind::Uma, runner.UmaKey()});
}

LaterRacesGrid::LaterRacesGrid(const Services& services) : RunnerGrid(services) {
    const int columns = kRunnerColumns + std::max(services.State.Settings.IkouSeiseki, 1);
    SetUpList(*this, "SG_IkouSeiseki", Lines(static_cast<std::size_t>(columns)), services);
    SetFixedCols(kRunnerColumns);
    SetSelectionMode(GridSelection::Cell);
}

void LaterRacesGrid::SetResult(const RaceResult& result, const ResultGrid& shown) {
    const Options& settings = services_.State.Settings;
    std::vector<std::vector<LaterRace>> races;
    std::vector<ResultRow> rows = shown.Rows();
    int columns = std::max(settings.GridWidth ? settings.IkouSeiseki : 0, 1);
    for (ResultRow& row : rows) {
        races.push_back(
            ListLaterRaces(services_.Store, result.Race(), RunnerLine(row.Runner).UmaKey(), settings.IkouSeiseki));
        row.Cells.resize(kRunnerColumns);
        for (const LaterRace& race : races.back()) row.Cells.push_back(race.Caption);
        columns = std::max(columns, static_cast<int>(races.back().size()));
    }

    Lines headings = shown.RowCells(0);
    headings.resize(kRunnerColumns);
    for (int index = 0; index < columns; ++index) headings.push_back(GetLaterRaceHeading(index));
    races_ = std::move(races);
    field_ids_ = result.HorseIds();
    SetRunners(headings, std::move(rows), shown.MarkKettoNums());
    SetLaterColumns(columns);
}

void LaterRacesGrid::SetLaterColumns(int count) {
    const bool grows = kRunnerColumns + count > ColCount();
    SetColCount(kRunnerColumns + count);
    if (grows) SetGridLayout(*this, services_.Layout());
    SetCurrent({kRunnerColumns, 1});
}

const LaterRace* LaterRacesGrid::RaceAt(GridCell cell) const {
    if (!IsData(cell) || cell.Row > std::ssize(races_)) return nullptr;
    const std::vector<LaterRace>& races = races_[static_cast<std::size_t>(cell.Row - 1)];
    const auto index = static_cast<std::size_t>(cell.Col - kRunnerColumns);
    return index < races.size() ? &races[index] : nullptr;
}

void LaterRacesGrid::DrawRunnerCell(const CellPaint& cell) const {
    const bool is_name = cell.Col == kName;
    if (is_name ? cell.Row == Row() : cell.Selected) return DrawPlainCell(cell, services_.Look().SelectionColor);
    const LaterRace* race = RaceAt({cell.Col, cell.Row});
    DrawPlainCell(cell, is_name ? NameFill(cell.Row) : GetPlaceColor(services_.State.Settings, race ? race->Place : 0));
}

// A column that is cut off isn't followed: making it current would scroll it away from under the pointer.
void LaterRacesGrid::OnMouseMove(const GridMouse& mouse) {
    GridCell cell = mouse.Cell;
    if (cell.Row < 1 || cell.Col < 0 || cell.Col >= FirstCutOffCol()) return;
    if (cell.Col < kRunnerColumns) cell.Col = Col() >= LeftCol() && Col() < FirstCutOffCol() ? Col() : LeftCol();
    if (cell != Current()) SetCurrent(cell);
}

void LaterRacesGrid::OnMouseDown(const GridMouse& mouse) {
    const GridCell cell = mouse.Cell;
    if (mouse.Button == Qt::RightButton && cell.Row == 0) return GridHeaderMouseDown(*this, mouse, services_.Layout());
    if (cell.Row < 1 || cell.Col < 0) return;
    if (mouse.Button == Qt::RightButton) {
        if (cell.Col >= FirstCutOffCol()) return SetLeftCol(LeftCol() + 1);
        if (cell.Col <= LeftCol()) SetLeftCol(std::max(LeftCol() - 1, kRunnerColumns));
    } else if (mouse.Button == Qt::LeftButton) {
        OpenCell(cell);
    }
}

void LaterRacesGrid::OpenCell(GridCell cell) {
    if (cell.Col < kRunnerColumns) {
        services_.Windows.OpenWindow({SubWindowKind::Uma, RunnerAt(cell.Row).UmaKey()});
    } else if (const LaterRace* race = RaceAt(cell)) {
        services_.Windows.OpenWindow(
            {.Kind = SubWindowKind::Seiseki, .Key = race->RaceKey, .MarkKettoNums = field_ids_});
    }
}

}  // namespace sorvan
