// An indexed text file: lines of fixed-width cells at the top, the keys in the first, then a record for each key.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "sorvan/download/held_file.h"
#include "sorvan/download/key_table.h"

namespace sorvan {

// A row is the k-th cell of every index line with the k-th record. Its number holds for as long as the file is held.
class IndexedFile : public HeldFile {
public:
    // `widths` has the width of each index line's values, without the "*" behind them.
    IndexedFile(SharedContent content, std::vector<int> widths);
    IndexedFile(std::string content, std::vector<int> widths)
        : IndexedFile(std::make_shared<const std::string>(std::move(content)), std::move(widths)) {}

    std::string Content() const override;

    // False when the file was cut off within its index lines.
    bool HasIndexLines() const { return lines_.size() >= widths_.size(); }
    std::optional<int> Find(TextView key) const { return rows_.Find(key); }
    // The row that Add would give.
    int NextRow() const { return static_cast<int>(removed_.size()); }
    int Add(TextView key);
    void Remove(int row);

    TextView Cell(int row, int column) const;
    // The value is cut or padded to the column's width.
    void SetCell(int row, int column, TextView value);

    bool HasRecord(int row) const { return RecordIndex(row) < lines_.size(); }
    // False when the next record wouldn't come to stand on the line of the next cell.
    bool CanAddRecord() const { return RecordIndex(NextRow()) == lines_.size(); }
    int AddRecord(TextView key, TextView record);
    TextView Record(int row) const { return lines_[RecordIndex(row)].View(); }
    void SetRecord(int row, TextView record);
    void ExtendRecord(int row, TextView tail);
    // Whether a record of `key`, for which Find gave `row`, has a line of its own: a known row's line must hold the
    // key at `key_field` (in a file whose lines have moved, it holds another's), and a new key needs CanAddRecord.
    bool HasOwnLine(std::optional<int> row, FieldSpan key_field, TextView key) const {
        return row ? HasRecord(*row) && Record(*row).Field(key_field) == key : CanAddRecord();
    }

    // For the error log: the line number of the row, or of the next row where there is none, and the count of lines,
    // as "5/4".
    Text DescribeLine(std::optional<int> row) const;

private:
    // A line stays in the content that was read, or among the records added, until it changes, as few of them do.
    struct Line {
        TextView Read;
        std::optional<Text> Changed;

        TextView View() const { return Changed ? Changed->View() : Read; }
        Text& Change() {
            if (!Changed) Changed.emplace(Read);
            return *Changed;
        }
    };

    std::size_t RecordIndex(int row) const { return widths_.size() + static_cast<std::size_t>(row); }
    int Width(int column) const { return widths_[static_cast<std::size_t>(column)]; }
    bool IsRemoved(std::size_t row) const { return row < removed_.size() && removed_[row]; }
    // `removed` has the rows removed, in their order.
    void AppendIndexLine(std::size_t column, const std::vector<std::size_t>& removed, std::string& content) const;
    // A copy of an added record, among the others, where its line can view it: a set-up adds hundreds of thousands.
    TextView Keep(TextView record);

    std::vector<int> widths_;
    SharedContent content_;          // as it was read, never changed
    std::deque<std::string> added_;  // blocks that are never filled beyond their first capacity, so they don't move
    std::vector<Line> lines_;
    KeyTable rows_;
    std::vector<bool> removed_;  // by row; Content() leaves them out
};

}  // namespace sorvan
