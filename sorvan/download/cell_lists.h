// Store files that hold runs of fixed-width cells instead of records.
#pragma once

#include <limits>

#include "sorvan/download/held_file.h"
#include "sorvan/download/indexed_file.h"

namespace sorvan {

// The whole cells of a line.
std::vector<TextView> SplitCells(TextView line, int width);
TextView FirstLine(std::string_view content);
// Those of a file's first line; none of a missing file. Throws FileError.
Lines ReadFirstLineCells(const Path& file, int width);

// One line in which each cell stands once, in the order of arrival.
class CellList : public HeldFile {
public:
    CellList(std::string_view content, int width);

    // Always one line.
    std::string Content() const override;

    void Add(TextView cell);
    void Remove(TextView cell);

private:
    bool Append(TextView cell);

    int width_;
    Text cells_;
    KeyTable positions_;  // of the cells that are still listed
};

// One line for each birth year, of entries that hold a horse id.
class BirthYearLines : public HeldFile {
public:
    struct Layout {
        int EntryWidth;
        FieldSpan BirthYear;  // within an entry
    };
    BirthYearLines(std::string_view content, Layout layout);

    std::string Content() const override;

    void Add(TextView entry);
    // The same for an entry that is `value` and the "*" that ends it, as every gallop adds one.
    void AddEnded(TextView value);
    void AddOnce(TextView entry);
    void Remove(TextView entry);

private:
    Text& LineOf(TextView year);

    Layout layout_;
    Lines lines_;
    TextMap<std::size_t> line_of_year_;
    Text last_year_;
    std::size_t last_line_ = std::numeric_limits<std::size_t>::max();
    std::optional<KeyTable> entries_;  // gathered when AddOnce first needs them
};

// The rides of a year: an index line of jockeys' or trainers' codes, then a line of entries for each of them.
class RideIndex : public IndexedFile {
public:
    explicit RideIndex(SharedContent content);

    void AddOnce(int row, TextView entry);

private:
    // A week's update asks for a few entries of a row: a search of the row costs less than a table of its entries.
    // A row asked for more often, as in a set-up, gets its table.
    static constexpr int kSearchesBeforeTable = 64;
    struct RowEntries {
        int Searches = 0;
        std::optional<KeyTable> Table;
    };
    bool IsInRecord(int row, TextView entry) const;

    std::unordered_map<int, RowEntries> entries_;  // of the rows that were asked for
};

}  // namespace sorvan
