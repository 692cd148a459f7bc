#include "sorvan/store/check_list.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

Text MakeCell(CheckLine line) {
    return Format("{}_{}*", line.UmaKey(), line.Field(CheckLine::kGroupe));
}

int CellPosition(std::size_t line_number) {
    return (static_cast<int>(line_number) - 1) * kCheckCellWidth + 1;
}

}  // namespace

bool IsCheckListSound(const Lines& list) {
    return list.empty() || list.front().Length() / kCheckCellWidth + 1 == std::ssize(list);
}

std::optional<std::size_t> FindCheckLine(const Lines& list, TextView uma_key) {
    const int position = list.empty() ? 0 : list.front().Find(uma_key);
    if (position % kCheckCellWidth != 1) return std::nullopt;
    const std::size_t number = position / kCheckCellWidth + 1;
    if (number >= list.size() || CheckLine(list[number]).UmaKey() != uma_key) return std::nullopt;
    return number;
}

std::optional<int> FindCheckGroupe(TextView index_line, TextView uma_key) {
    const int position = index_line.Find(uma_key + "_");
    if (position == 0) return std::nullopt;
    return index_line.Number(position + kUmaKeyLength + 1, CheckLine::kGroupe.Length);
}

std::optional<AddResult> RefusalOfAnyHorse(const Lines& list) {
    if (std::ssize(list) > kMaxCheckHorses) return AddResult::ListFull;
    if (!IsCheckListSound(list)) return AddResult::ListBroken;
    return std::nullopt;
}

AddResult AddCheckLine(Lines& list, CheckLine line) {
    if (const std::optional<AddResult> refusal = RefusalOfAnyHorse(list)) return *refusal;
    if (list.empty()) list.emplace_back();
    if (list.front().Contains(line.UmaKey())) return AddResult::AlreadyWatched;
    list.front() = list.front().Left(CellPosition(list.size()) - 1) + MakeCell(line);
    list.emplace_back(line.Line());
    return AddResult::Added;
}

bool SetCheckGroupe(Lines& list, int groupe, TextView uma_key) {
    // Only a damaged Groupe.dat names another group as a move's target; a horse moved there would be in no group
    // that the watch window shows, where it could be neither moved nor removed.
    if (groupe != kRemoveFromList && (groupe < 1 || groupe > kCheckGroupes)) return false;
    const std::optional<std::size_t> number = FindCheckLine(list, uma_key);
    if (!number) return false;
    if (groupe == kRemoveFromList) {
        list.front().Erase(CellPosition(*number), kCheckCellWidth);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(*number));
    } else {
        PutField(list[*number], CheckLine::kGroupe, PadZero(Pad::Left, CheckLine::kGroupe.Length, groupe));
        list.front().Overwrite(CellPosition(*number), MakeCell(CheckLine(list[*number])));
    }
    return true;
}

}  // namespace sorvan
