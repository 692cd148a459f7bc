#include "common/racecard/card_geometry.h"

#include <algorithm>
#include <numeric>

namespace sorvan {
namespace {

constexpr int kTitleColumnWidth = 24;
constexpr int kTitleRowHeight = 20;

int CountPastRuns(const RaceCardModel& model, int offered) {
    int most = 0;
    for (const CardRunner& runner : model.Runners) {
        int count = 0;
        for (int run = 0; run < offered; ++run) count += runner.PastRun(run).Exists() ? 1 : 0;
        most = std::max(most, count);
    }
    return most;
}

void AddLines(CardGeometry& geometry, const CardLayout& layout) {
    const bool oldest_first = layout.LayoutHeader.KakoOrder == CdeKakoOrder::OldestFirst;
    for (int index = kFirstLineTable; index < layout.TableCount(); ++index) {
        const CdeTableRecord& table = layout.Table(index);
        const auto add_line = [&](int kako) {
            geometry.LineTable.push_back(table.Number);
            geometry.LineKako.push_back(kako);
            geometry.LineSizes.push_back(table.Visible ? (geometry.Tate ? table.SizeY : table.SizeX) + 2 : 0);
        };
        if (table.Kind != CdeTableKind::Kako) {
            add_line(-1);
            continue;
        }
        geometry.KakoLine = static_cast<int>(geometry.LineTable.size());
        for (int i = 0; i < geometry.MaxKako; ++i) add_line(oldest_first ? geometry.MaxKako - 1 - i : i);
    }
}

std::vector<int> GetRunnerSizes(const CdeHeader& header, int runner_count, int scroll_bar_width) {
    std::vector<int> sizes(static_cast<std::size_t>(runner_count), header.TableSize + 1);
    const bool table_names = header.TitleMode == CdeTitleMode::TableNames;
    if (header.TitleMode != CdeTitleMode::None) {
        if (header.Tate) {
            sizes.push_back(table_names ? scroll_bar_width + kTitleColumnWidth : header.TableSize + 1);
        } else {
            sizes.insert(sizes.begin(), table_names ? kTitleRowHeight : header.TableSize);
        }
    }
    if (!sizes.empty()) ++sizes.back();  // for the closing line
    return sizes;
}

CardGeometry Shape(const CardLayout& layout, const RaceCardModel& model, int past_runs, CardGridOptions options) {
    const CdeHeader& header = layout.LayoutHeader;
    CardGeometry geometry;
    geometry.Tate = header.Tate;
    geometry.HasTitle = header.TitleMode != CdeTitleMode::None;
    geometry.MaxKako = past_runs;
    geometry.RunnerSizes = GetRunnerSizes(header, model.RunnerCount(), options.ScrollBarWidth);
    AddLines(geometry, layout);

    const int line_count = static_cast<int>(geometry.LineTable.size());
    geometry.FixedLines = options.Kotei ? std::clamp(header.FixedCount, 0, line_count) : 0;
    geometry.ScrollLines = line_count - geometry.FixedLines;
    return geometry;
}

std::vector<int> LineSizesOf(const CardGeometry& geometry, CardGrid grid) {
    const auto split = geometry.LineSizes.begin() + geometry.FixedLines;
    if (grid == CardGrid::Fixed) return {geometry.LineSizes.begin(), split};
    return {split, geometry.LineSizes.end()};
}

}  // namespace

int CardCell::Slot(const RaceCardModel& model) const {
    if (Position < 0 || Position >= std::ssize(model.DispOrder)) return -1;
    const int slot = model.DispOrder[static_cast<std::size_t>(Position)];
    return slot >= 0 && slot < model.RunnerCount() ? slot : -1;
}

std::vector<int> CardGeometry::ColWidths(CardGrid grid) const {
    return Tate ? RunnerSizes : LineSizesOf(*this, grid);
}

std::vector<int> CardGeometry::RowHeights(CardGrid grid) const {
    return Tate ? LineSizesOf(*this, grid) : RunnerSizes;
}

int CardGeometry::FixedExtent() const {
    return std::accumulate(LineSizes.begin(), LineSizes.begin() + FixedLines, 0);
}

int CardGeometry::OpeningLeftCol(int view_width) const {
    if (!Tate) return 0;
    std::size_t first = RunnerSizes.size();
    for (int width = 0; first > 0; --first) {
        width += RunnerSizes[first - 1];
        if (width > view_width && first < RunnerSizes.size()) break;
    }
    return static_cast<int>(first);
}

std::optional<CardCell> CardGeometry::CellAt(CardGrid grid, GridPlace place) const {
    const int line_count = grid == CardGrid::Fixed ? FixedLines : ScrollLines;
    const int across_count = static_cast<int>(RunnerSizes.size());
    const int col_count = Tate ? across_count : line_count;
    const int row_count = Tate ? line_count : across_count;
    if (place.Col < 0 || place.Col >= col_count || place.Row < 0 || place.Row >= row_count) return std::nullopt;

    const GridPlace on_card = ToCard(grid, place);
    const auto line = static_cast<std::size_t>(Tate ? on_card.Row : on_card.Col);
    return CardCell{
        .Grid = grid,
        .Table = LineTable[line],
        .Position = (Tate ? col_count - 1 - place.Col : place.Row) - (HasTitle ? 1 : 0),
        .Kako = LineKako[line],
        .InLastColumn = place.Col == col_count - 1,
        .InLastRow = place.Row == row_count - 1,
    };
}

GridPlace CardGeometry::ToCard(CardGrid grid, GridPlace place) const {
    if (grid == CardGrid::Denma) (Tate ? place.Row : place.Col) += FixedLines;
    return place;
}

CardGrid CardGeometry::GridOf(GridPlace card_place) const {
    return (Tate ? card_place.Row : card_place.Col) < FixedLines ? CardGrid::Fixed : CardGrid::Denma;
}

GridPlace CardGeometry::ToGrid(GridPlace card_place) const {
    if (GridOf(card_place) == CardGrid::Denma) (Tate ? card_place.Row : card_place.Col) -= FixedLines;
    return card_place;
}

CardGeometry SetDenmaGrid(const CardLayout& layout, const RaceCardModel& model, CardGridOptions options) {
    return Shape(layout, model, CountPastRuns(model, layout.LayoutHeader.KakoCount), options);
}

CardGeometry SetDenmaGridPrint(const CardLayout& layout, const RaceCardModel& model) {
    return Shape(layout, model, kPrintedPastRuns, {.Kotei = false});
}

}  // namespace sorvan
