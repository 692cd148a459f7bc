#include "sorvan/download/indexed_file.h"

#include <algorithm>

#include "common/text/text_helpers.h"
#include "platform/files.h"

namespace sorvan {

IndexedFile::IndexedFile(SharedContent content, std::vector<int> widths)
    : HeldFile(*content), widths_(std::move(widths)), content_(std::move(content)) {
    const std::vector<TextView> lines = SplitLines(*content_);
    lines_.reserve(std::max(lines.size(), widths_.size()));
    for (const TextView line : lines) lines_.push_back({line, std::nullopt});
    if (lines_.empty()) lines_.resize(widths_.size());

    const int count = lines_[0].View().Length() / (Width(0) + 1);
    removed_.resize(static_cast<std::size_t>(count));
    rows_.Reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) rows_.Insert(Cell(row, 0), row);
    while (lines_.size() > RecordIndex(count) && lines_.back().View().IsEmpty()) lines_.pop_back();
}

std::string IndexedFile::Content() const {
    std::vector<std::size_t> removed;
    for (std::size_t row = 0; row < removed_.size(); ++row) {
        if (removed_[row]) removed.push_back(row);
    }
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.View().Bytes().size() + 2;
    std::string content;
    content.reserve(size);
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        if (line < widths_.size()) {
            AppendIndexLine(line, removed, content);
        } else if (!IsRemoved(line - widths_.size())) {
            content.append(lines_[line].View().Bytes()).append("\r\n");
        }
    }
    return content;
}

// The cells between two removed ones go in at once. A birth year's horse index has many lines of thousands of cells,
// of which a week's download removes a few.
void IndexedFile::AppendIndexLine(std::size_t column, const std::vector<std::size_t>& removed,
                                  std::string& content) const {
    const std::string_view cells = lines_[column].View().Bytes();
    const auto width = static_cast<std::size_t>(widths_[column] + 1);
    std::size_t kept = 0;  // where the cells not yet appended begin
    for (const std::size_t row : removed) {
        if (row * width >= cells.size()) break;
        content.append(cells.substr(kept, row * width - kept));
        kept = (row + 1) * width;
    }
    if (kept < cells.size()) content.append(cells.substr(kept));
    content += "\r\n";
}

int IndexedFile::Add(TextView key) {
    const int row = NextRow();
    removed_.push_back(false);
    rows_.Insert(key, row);
    SetCell(row, 0, key);
    return row;
}

void IndexedFile::Remove(int row) {
    rows_.Erase(Cell(row, 0));
    removed_[static_cast<std::size_t>(row)] = true;
    MarkChanged();
}

TextView IndexedFile::Cell(int row, int column) const {
    const auto line = static_cast<std::size_t>(column);
    if (line >= lines_.size()) return {};
    return lines_[line].View().Field(row * (Width(column) + 1) + 1, Width(column));
}

void IndexedFile::SetCell(int row, int column, TextView value) {
    const int width = Width(column);
    if (value.Length() != width) return SetCell(row, column, PadSpace(Pad::Right, width, value));
    const auto line = static_cast<std::size_t>(column);
    if (line >= lines_.size()) return;
    const int position = row * (width + 1) + 1;
    // The cells of an added row, which come at the ends of their lines, as hundreds of thousands do in a set-up.
    if (lines_[line].View().Length() == position - 1) {
        Text& cells = lines_[line].Change();
        cells += value;
        cells += '*';
        return MarkGrown(value);
    }
    const TextView stored = Cell(row, column);
    if (stored == value) return;

    stored.IsEmpty() ? MarkGrown(value) : MarkChanged();
    Text& cells = lines_[line].Change();
    cells.Overwrite(position, value);
    cells.Overwrite(position + width, "*");
}

TextView IndexedFile::Keep(TextView record) {
    constexpr std::size_t kFirstBlock = 1024;
    constexpr std::size_t kLargestBlock = 64 * 1024;
    const std::string_view bytes = record.Bytes();
    if (added_.empty() || added_.back().capacity() - added_.back().size() < bytes.size()) {
        // Each block twice the one before, so that the room left unused stays within what was added.
        const std::size_t size = added_.empty() ? kFirstBlock : std::min(2 * added_.back().capacity(), kLargestBlock);
        added_.emplace_back().reserve(std::max(size, bytes.size()));
    }
    std::string& block = added_.back();
    const std::size_t at = block.size();
    block.append(bytes);
    return TextView::FromBytes(std::string_view(block).substr(at));
}

int IndexedFile::AddRecord(TextView key, TextView record) {
    lines_.push_back({Keep(record), std::nullopt});
    MarkGrown(record);
    return Add(key);
}

void IndexedFile::SetRecord(int row, TextView record) {
    if (Record(row) == record) return;
    std::optional<Text>& changed = lines_[RecordIndex(row)].Changed;
    // A horse's record is replaced by each of its updates, which are as long: the record keeps its room.
    if (changed && changed->Length() == record.Length()) {
        changed->Overwrite(1, record);
    } else {
        changed = record;
    }
    MarkChanged();
}

void IndexedFile::ExtendRecord(int row, TextView tail) {
    lines_[RecordIndex(row)].Change() += tail;
    MarkGrown(tail);
}

Text IndexedFile::DescribeLine(std::optional<int> row_or_none) const {
    const int row = row_or_none.value_or(NextRow());
    const auto removed_above = std::count(removed_.begin(), removed_.begin() + row, true);
    const auto removed = std::ranges::count(removed_, true);
    return Format("{}/{}", static_cast<std::ptrdiff_t>(RecordIndex(row)) - removed_above, std::ssize(lines_) - removed);
}

}  // namespace sorvan
