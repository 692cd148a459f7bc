#include "sorvan/download/cell_lists.h"

#include <algorithm>
#include <cstring>

#include "common/records/master_lines.h"
#include "platform/files.h"

namespace sorvan {

std::vector<TextView> SplitCells(TextView line, int width) {
    std::vector<TextView> cells;
    for (int cell = 0; cell < line.Length() / width; ++cell) cells.push_back(line.Field(cell * width + 1, width));
    return cells;
}

namespace {

// The place of `wanted` as one of the whole cells of `cells`, each as long as it is, or npos. The first bytes of a
// cell tell most cells apart at one comparison.
std::size_t FindCell(std::string_view cells, std::string_view wanted) {
    if (wanted.empty()) return std::string_view::npos;
    std::uint64_t head = 0;
    if (wanted.size() < sizeof head) {
        for (std::size_t cell = 0; cell + wanted.size() <= cells.size(); cell += wanted.size()) {
            if (cells.substr(cell, wanted.size()) == wanted) return cell;
        }
        return std::string_view::npos;
    }
    std::memcpy(&head, wanted.data(), sizeof head);
    for (std::size_t cell = 0; cell + wanted.size() <= cells.size(); cell += wanted.size()) {
        std::uint64_t stored = 0;
        std::memcpy(&stored, cells.data() + cell, sizeof stored);
        if (stored == head && cells.substr(cell, wanted.size()) == wanted) return cell;
    }
    return std::string_view::npos;
}

}  // namespace

TextView FirstLine(std::string_view content) {
    const std::vector<TextView> lines = SplitLines(content);
    return lines.empty() ? TextView() : lines.front();
}

Lines ReadFirstLineCells(const Path& file, int width) {
    const std::string content = ReadFile(file).value_or("");
    const std::vector<TextView> cells = SplitCells(FirstLine(content), width);
    return Lines(cells.begin(), cells.end());
}

CellList::CellList(std::string_view content, int width) : HeldFile(content), width_(width) {
    for (const TextView cell : SplitCells(FirstLine(content), width_)) Append(cell);
}

std::string CellList::Content() const {
    std::string content;
    for (int position = 1; position <= cells_.Length(); position += width_) {
        const TextView cell = cells_.View().Field(position, width_);
        if (positions_.Find(cell) == position) content += cell.Bytes();
    }
    return content + "\r\n";
}

bool CellList::Append(TextView cell) {
    if (cell.Length() != width_ || !positions_.Insert(cell, cells_.Length() + 1)) return false;
    cells_ += cell;
    return true;
}

void CellList::Add(TextView cell) {
    if (Append(cell)) MarkGrown(cell);
}

void CellList::Remove(TextView cell) {
    if (!positions_.Find(cell)) return;
    positions_.Erase(cell);
    MarkChanged();
}

BirthYearLines::BirthYearLines(std::string_view content, Layout layout) : HeldFile(content), layout_(layout) {
    for (const TextView line : SplitLines(content)) {
        line_of_year_.emplace(line.Field(layout_.BirthYear), lines_.size());
        // Behind half an entry, all later ones would be out of step.
        lines_.emplace_back(line.Left(line.Length() - line.Length() % layout_.EntryWidth));
    }
}

std::string BirthYearLines::Content() const {
    return JoinLines(lines_);
}

// Looked up by its view: the year becomes a text of its own only on its first entry. Entries come in runs of a year,
// so the line of the one before is tried first.
Text& BirthYearLines::LineOf(TextView year) {
    if (last_line_ < lines_.size() && year == last_year_) return lines_[last_line_];
    auto line = line_of_year_.find(year);
    if (line == line_of_year_.end()) {
        line = line_of_year_.emplace(year, lines_.size()).first;
        lines_.emplace_back();
    }
    last_year_ = year;
    last_line_ = line->second;
    return lines_[last_line_];
}

void BirthYearLines::Add(TextView entry) {
    LineOf(entry.Field(layout_.BirthYear)) += entry;
    MarkGrown(entry);
}

void BirthYearLines::AddEnded(TextView value) {
    Text& line = LineOf(value.Field(layout_.BirthYear));
    line += value;
    line += '*';
    MarkGrown(line.View().Right(value.Length() + 1));
}

void BirthYearLines::AddOnce(TextView entry) {
    if (!entries_) {
        entries_.emplace();
        for (const Text& line : lines_) {
            for (const TextView stored : SplitCells(line, layout_.EntryWidth)) entries_->Insert(stored);
        }
    }
    if (entries_->Insert(entry)) Add(entry);
}

void BirthYearLines::Remove(TextView entry) {
    const auto found = line_of_year_.find(entry.Field(layout_.BirthYear));
    if (found == line_of_year_.end()) return;
    // Only a whole entry: a match across two of them would put every later one out of step.
    if (entry.Length() != layout_.EntryWidth) return;
    Text& line = lines_[found->second];
    const std::size_t at = FindCell(line.Bytes(), entry.Bytes());
    if (at == std::string_view::npos) return;
    line.Erase(static_cast<int>(at) + 1, entry.Length());
    // The table is kept rather than gathered again, which a set-up's removals made it do over all the entries.
    const auto holds = [&](const Text& other) {
        return FindCell(other.Bytes(), entry.Bytes()) != std::string_view::npos;
    };
    if (entries_ && std::ranges::none_of(lines_, holds)) entries_->Erase(entry);
    MarkChanged();
}

RideIndex::RideIndex(SharedContent content) : IndexedFile(std::move(content), {KishuLine::kCode.Length}) {}

bool RideIndex::IsInRecord(int row, TextView entry) const {
    return FindCell(Record(row).Bytes(), entry.Bytes()) != std::string_view::npos;
}

void RideIndex::AddOnce(int row, TextView entry) {
    RowEntries& entries = entries_[row];
    // Behind a cut-off cell, the entries added would be out of step with a search: the table keeps them apart.
    const bool is_in_step = entry.Length() > 0 && Record(row).Length() % entry.Length() == 0;
    if (!entries.Table && is_in_step && entries.Searches < kSearchesBeforeTable) {
        ++entries.Searches;
        if (!IsInRecord(row, entry)) ExtendRecord(row, entry);
        return;
    }
    if (!entries.Table) {
        const std::vector<TextView> stored = SplitCells(Record(row), entry.Length());
        entries.Table.emplace();
        entries.Table->Reserve(stored.size() + 1);
        for (const TextView cell : stored) entries.Table->Insert(cell);
    }
    if (entries.Table->Insert(entry)) ExtendRecord(row, entry);
}

}  // namespace sorvan
