#include "sorvan/download/cell_lists.h"

#include "common/records/master_lines.h"
#include "platform/files.h"

namespace sorvan {

std::vector<TextView> SplitCells(TextView line, int width) {
    std::vector<TextView> cells;
    for (int cell = 0; cell < line.Length() / width; ++cell) cells.push_back(line.Field(cell * width + 1, width));
    return cells;
}

TextView FirstLine(std::string_view content) {
    const std::vector<TextView> lines = SplitLines(content);
    return lines.empty() ? TextView() : lines.front();
}

CellList::CellList(std::string_view content, int width) : HeldFile(content) {
    for (const TextView cell : SplitCells(FirstLine(content), width)) {
        if (places_.emplace(cell, cells_.size()).second) cells_.emplace_back(cell);
    }
}

std::string CellList::Content() const {
    std::string content;
    for (const Text& cell : cells_) content += cell.Bytes();
    return content + "\r\n";
}

void CellList::Add(TextView cell) {
    if (places_.contains(cell)) return;
    places_.emplace(cell, cells_.size());
    cells_.emplace_back(cell);
    MarkGrown(cell);
}

void CellList::Remove(TextView cell) {
    const auto place = places_.find(cell);
    if (place == places_.end()) return;
    cells_[place->second].Clear();
    places_.erase(place);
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

void BirthYearLines::Add(TextView entry) {
    const auto [line, is_new] = line_of_year_.try_emplace(entry.Field(layout_.BirthYear), lines_.size());
    if (is_new) lines_.emplace_back();
    lines_[line->second] += entry;
    MarkGrown(entry);
}

void BirthYearLines::AddOnce(TextView entry) {
    if (!entries_) {
        entries_.emplace();
        for (const Text& line : lines_) {
            for (const TextView stored : SplitCells(line, layout_.EntryWidth)) entries_->emplace(stored);
        }
    }
    if (entries_->emplace(entry).second) Add(entry);
}

RideIndex::RideIndex(std::string_view content) : IndexedFile(content, {KishuLine::kCode.Length}) {}

void RideIndex::AddOnce(int row, TextView entry) {
    const auto [entries, is_first_use] = entries_.try_emplace(row);
    if (is_first_use) {
        for (const TextView stored : SplitCells(Record(row), entry.Length())) entries->second.emplace(stored);
    }
    if (entries->second.emplace(entry).second) ExtendRecord(row, entry);
}

}  // namespace sorvan
