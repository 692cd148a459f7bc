#include "sorvan/store/horse_index.h"

#include <limits>
#include <numeric>

namespace sorvan::horse_index {
namespace {

constexpr std::int64_t kLineEnd = 2;

int CellWidth(Column column) {
    return ColumnWidths()[static_cast<std::size_t>(column)] + 1;
}

// As the index's writer leaves a line: a whole cell for each horse, each ending in "*".
bool IsColumnLine(TextView line, Column column, int horses) {
    const int width = CellWidth(column);
    if (line.Length() != horses * width) return false;
    const std::string_view bytes = line.Bytes();
    const auto step = static_cast<std::size_t>(width);
    for (std::size_t end = step - 1; end < bytes.size(); end += step) {
        if (bytes[end] != '*') return false;
    }
    return true;
}

// Nothing when the file isn't laid out as its places have it, or has changed since its first line was read.
std::optional<Lines> ReadByPlaces(const FileLines& index, std::span<const Column> columns) {
    if (index.Location().empty()) return std::nullopt;  // held whole
    // The first line fills what was read of the file but for its end.
    const TextView keys = index.Head().Line(kKey);
    const auto horses = static_cast<int>((index.Head().Content().size() - kLineEnd) / CellWidth(kKey));
    if (!IsColumnLine(keys, kKey, horses)) return std::nullopt;
    // The ids came with the first line.
    std::vector<int> numbers;
    for (const Column column : columns) numbers.push_back(column == kKey ? -1 : column);
    std::optional<Lines> lines = index.WholeLines(numbers);
    if (!lines) return std::nullopt;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == kKey) lines->at(i) = keys;
        if (!IsColumnLine(lines->at(i), columns[i], horses)) return std::nullopt;
    }
    return lines;
}

}  // namespace

const std::vector<int>& ColumnWidths() {
    static const std::vector<int> widths = [] {
        std::vector<int> widths{10, 36, 2, 1, 2};
        widths.insert(widths.end(), kAncestorCount, 8);
        widths.insert(widths.end(), {5, 6, 6, 1});
        return widths;
    }();
    return widths;
}

std::optional<LinePlaces> PlacesOf(const FileStamp& stamp) {
    const std::vector<int>& widths = ColumnWidths();
    const std::int64_t row = std::accumulate(widths.begin(), widths.end(), std::int64_t{0}) + std::ssize(widths);
    const std::int64_t cells = stamp.Size - kLineEnd * std::ssize(widths);
    if (cells < 0 || cells % row != 0 || stamp.Size >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const std::int64_t horses = cells / row;
    LinePlaces places{.Of = stamp, .Starts = {0}};
    for (const int width : widths) {
        places.Starts.push_back(static_cast<std::uint32_t>(places.Starts.back() + horses * (width + 1) + kLineEnd));
    }
    return places;
}

Lines ReadColumns(const DataStore& store, const CheckedPath& index, std::span<const Column> columns) {
    if (std::optional<Lines> lines = ReadByPlaces(*store.LinesOf(index, PlacesOf), columns)) return std::move(*lines);
    const SharedFile whole = store.File(index);
    if (whole->LineCount() == 0) return {};
    Lines lines;
    for (const Column column : columns) lines.emplace_back(whole->Line(column));
    return lines;
}

}  // namespace sorvan::horse_index
