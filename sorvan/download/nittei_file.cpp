#include "sorvan/download/nittei_file.h"

#include "platform/files.h"
#include "sorvan/download/cell_lists.h"
#include "sorvan/store/main_race.h"

namespace sorvan {
namespace {

constexpr int kKeyWidth = NitteiLine::kKey.Length;

}  // namespace

NitteiFile::NitteiFile(std::string_view content) : HeldFile(content) {
    const std::vector<TextView> lines = SplitLines(content);
    if (lines.empty()) return;
    day_lines_.assign(lines.begin() + 1, lines.end());
    std::size_t index = 0;
    for (const TextView cell : SplitCells(lines[0], kKeyWidth + 1)) {
        days_.emplace(cell.Left(kKeyWidth), Day{index, index < day_lines_.size()});
        ++index;
    }
}

std::string NitteiFile::Content() const {
    Lines lines = day_lines_;
    std::erase_if(lines, [](TextView line) { return line.Length() < kKeyWidth; });
    std::ranges::sort(lines, [](TextView a, TextView b) { return a < b; });
    Text index_line;
    for (const Text& line : lines) index_line += line.Left(kKeyWidth) + '*';
    lines.insert(lines.begin(), index_line);
    return JoinLines(lines);
}

std::optional<Text> NitteiFile::Offer(RaceLine race) {
    if (race.Ryakusyo3() == "　　　"_t) return std::nullopt;
    const auto [entry, is_new] =
        days_.try_emplace(race.Key().MonthDay() + race.JyouCode(), Day{day_lines_.size(), true});
    const Day day = entry->second;
    if (is_new) {
        MarkGrown(day_lines_.emplace_back(MakeNitteiLine(race)));
    } else if (MayStandForDay(race)) {
        if (!day.HasLine) return Format("{}/{}", day.Index + 1, day_lines_.size() + 1);
        if (TakesTheDay(race, NitteiLine(day_lines_[day.Index]))) {
            day_lines_[day.Index] = MakeNitteiLine(race);
            MarkChanged();
        }
    }
    return std::nullopt;
}

}  // namespace sorvan
