#include "sorvan/store/store_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/files.h"

namespace sorvan {
namespace {

constexpr int kNoCell = -1;

bool AreAlike(const CellLayout& a, const CellLayout& b) {
    return a.Width == b.Width && a.Prefix == b.Prefix && a.Key.Position == b.Key.Position &&
           a.Key.Length == b.Key.Length;
}

std::uint64_t WordAt(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A key is a few bytes, taken a word at a time, the last word reaching back to the key's end: several times quicker
// than the library's hash of a string, which a table pays for each cell of a first line that holds tens of thousands.
std::size_t Bucket(std::string_view key, const std::vector<int>& buckets) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15;
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    std::uint64_t hash = key.size();
    if (key.size() >= kWord) {
        for (std::size_t at = 0; at + kWord < key.size(); at += kWord) hash = (hash ^ WordAt(key.data() + at)) * kMix;
        hash = (hash ^ WordAt(key.data() + key.size() - kWord)) * kMix;
    } else {
        std::uint64_t word = 0;
        for (const char byte : key) word = word << 8 | static_cast<unsigned char>(byte);
        hash = (hash ^ word) * kMix;
    }
    return static_cast<std::size_t>((hash ^ (hash >> 32)) % buckets.size());
}

// As StoreFile::Cell gives it, of the first line read once.
TextView CellOf(TextView first_line, const CellLayout& layout, int cell) {
    return first_line.Field(layout.Prefix + cell * layout.Width + 1, layout.Width);
}

}  // namespace

StoreFile::StoreFile(std::string content) : content_(std::move(content)), lines_(SplitLines(content_)) {}

TextView StoreFile::Line(int number) const {
    return number >= 0 && number < LineCount() ? lines_[number] : TextView();
}

TextView StoreFile::WholeLine(int number) const {
    const bool is_cut = number == LineCount() - 1 && !content_.ends_with('\n') && !content_.ends_with('\r');
    return is_cut ? TextView() : Line(number);
}

std::optional<int> StoreFile::FindCell(const CellLayout& layout, TextView key) const {
    const CellTable* table = TableFor(layout);
    const int cell = table ? FirstMatch(*table, key) : ScanFrom(layout, 0, key);
    return cell == kNoCell ? std::nullopt : std::optional(cell);
}

std::vector<int> StoreFile::FindCells(const CellLayout& layout, TextView key) const {
    const CellTable* table = TableFor(layout);
    std::vector<int> cells;
    if (table == nullptr) {
        for (int cell = ScanFrom(layout, 0, key); cell != kNoCell; cell = ScanFrom(layout, cell + 1, key)) {
            cells.push_back(cell);
        }
        return cells;
    }
    for (int cell = FirstMatch(*table, key); cell != kNoCell; cell = NextMatch(*table, table->Next[cell], key)) {
        cells.push_back(cell);
    }
    return cells;
}

TextView StoreFile::Cell(const CellLayout& layout, int cell) const {
    return CellOf(Line(0), layout, cell);
}

std::size_t StoreFile::Weight() const {
    return sizeof(StoreFile) + content_.capacity() + lines_.capacity() * sizeof(TextView) + 2 * Line(0).Bytes().size();
}

const StoreFile::CellTable* StoreFile::TableFor(const CellLayout& layout) const {
    for (const CellTable& table : tables_) {
        if (AreAlike(table.Layout, layout)) return &table;
    }
    if (std::ranges::none_of(scanned_, [&](const CellLayout& known) { return AreAlike(known, layout); })) {
        scanned_.push_back(layout);
        return nullptr;
    }
    const TextView first_line = Line(0);
    const std::string_view cells = first_line.From(layout.Prefix + 1).Bytes();
    const int count = static_cast<int>(cells.size()) / layout.Width;
    CellTable table{layout, std::vector<int>(count + 1, kNoCell), std::vector<int>(count)};
    // The cells counted are whole, so each key stands at the same place in its cell, as far as the cell reaches.
    const auto width = static_cast<std::size_t>(layout.Width);
    const auto start = static_cast<std::size_t>(std::max(layout.Key.Position, 1) - 1);
    const std::size_t length = layout.Key.Length <= 0 || start >= width
                                   ? 0
                                   : std::min(static_cast<std::size_t>(layout.Key.Length), width - start);
    for (int cell = count - 1; cell >= 0; --cell) {
        const std::string_view key = layout.Prefix < 0 ? CellOf(first_line, layout, cell).Field(layout.Key).Bytes()
                                     : length == 0
                                         ? std::string_view()
                                         : cells.substr(static_cast<std::size_t>(cell) * width + start, length);
        int& first = table.First[Bucket(key, table.First)];
        table.Next[cell] = first;
        first = cell;
    }
    return &tables_.emplace_back(std::move(table));
}

int StoreFile::ScanFrom(const CellLayout& layout, int cell, TextView key) const {
    const std::string_view cells = Line(0).From(layout.Prefix + 1).Bytes();
    const auto width = static_cast<std::size_t>(layout.Width);
    const auto offset = static_cast<std::size_t>(layout.Key.Position - 1);
    const std::size_t count = cells.size() / width;
    if (key.Length() != layout.Key.Length || layout.Key.Position < 1 || offset + key.Bytes().size() > width) {
        return kNoCell;
    }
    const std::string_view wanted = key.Bytes();
    // The key's last bytes, where keys differ most, looked at as one word turn nearly every cell away without a call.
    const bool by_word = wanted.size() >= sizeof(std::uint64_t);
    const std::size_t tail = by_word ? wanted.size() - sizeof(std::uint64_t) : 0;
    const std::uint64_t last = by_word ? WordAt(wanted.data() + tail) : 0;
    for (auto index = static_cast<std::size_t>(std::max(cell, 0)); index < count; ++index) {
        const char* const at = cells.data() + index * width + offset;
        if ((!by_word || WordAt(at + tail) == last) && std::string_view(at, wanted.size()) == wanted) {
            return static_cast<int>(index);
        }
    }
    return kNoCell;
}

int StoreFile::FirstMatch(const CellTable& table, TextView key) const {
    return NextMatch(table, table.First[Bucket(key.Bytes(), table.First)], key);
}

int StoreFile::NextMatch(const CellTable& table, int cell, TextView key) const {
    const TextView first_line = Line(0);
    while (cell != kNoCell && CellOf(first_line, table.Layout, cell).Field(table.Layout.Key) != key) {
        cell = table.Next[cell];
    }
    return cell;
}

}  // namespace sorvan
