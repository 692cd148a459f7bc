#include "sorvan/download/indexed_file.h"

#include "common/text/text_helpers.h"
#include "platform/files.h"

namespace sorvan {

IndexedFile::IndexedFile(std::string_view content, std::vector<int> widths)
    : HeldFile(content), widths_(std::move(widths)) {
    const std::vector<TextView> lines = SplitLines(content);
    lines_.assign(lines.begin(), lines.end());
    if (lines_.empty()) lines_.resize(widths_.size());

    const int count = lines_[0].Length() / (Width(0) + 1);
    removed_.resize(static_cast<std::size_t>(count));
    rows_.Reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) rows_.Insert(Cell(row, 0), row);
    while (lines_.size() > RecordIndex(count) && lines_.back().IsEmpty()) lines_.pop_back();
}

std::string IndexedFile::Content() const {
    if (std::ranges::find(removed_, true) == removed_.end()) return JoinLines(lines_);
    std::string content;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        if (line < widths_.size()) {
            AppendIndexLine(line, content);
        } else if (!IsRemoved(line - widths_.size())) {
            content.append(lines_[line].Bytes()).append("\r\n");
        }
    }
    return content;
}

void IndexedFile::AppendIndexLine(std::size_t column, std::string& content) const {
    const std::string_view cells = lines_[column].Bytes();
    const auto width = static_cast<std::size_t>(widths_[column] + 1);
    for (std::size_t row = 0; row * width < cells.size(); ++row) {
        if (!IsRemoved(row)) content += cells.substr(row * width, width);
    }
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
    const TextView stored = Cell(row, column);
    if (line >= lines_.size() || stored == value) return;

    stored.IsEmpty() ? MarkGrown(value) : MarkChanged();
    const int position = row * (width + 1) + 1;
    lines_[line].Overwrite(position, value);
    lines_[line].Overwrite(position + width, "*");
}

int IndexedFile::AddRecord(TextView key, TextView record) {
    lines_.emplace_back(record);
    MarkGrown(record);
    return Add(key);
}

void IndexedFile::SetRecord(int row, TextView record) {
    if (Record(row) == record) return;
    lines_[RecordIndex(row)] = record;
    MarkChanged();
}

void IndexedFile::ExtendRecord(int row, TextView tail) {
    lines_[RecordIndex(row)] += tail;
    MarkGrown(tail);
}

Text IndexedFile::DescribeLine(int row) const {
    const auto removed_above = std::count(removed_.begin(), removed_.begin() + row, true);
    const auto removed = std::ranges::count(removed_, true);
    return Format("{}/{}", static_cast<std::ptrdiff_t>(RecordIndex(row)) - removed_above, std::ssize(lines_) - removed);
}

}  // namespace sorvan
