#include "sorvan/download/nittei_file.h"

#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "sorvan/download/cell_lists.h"
#include "sorvan/store/nittei_line.h"

namespace sorvan {
namespace {

constexpr int kKeyWidth = NitteiLine::kKey.Length;
constexpr int kMainRaceNum = 11;
constexpr int kLatestMainPostTime = 1549;
constexpr int kFirstJumpTrack = 51;

Text DayLine(RaceLine race) {
    const RaceKeyView key = race.Key();
    const Text name = GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true});
    return Format("{}{}{}{}{}{}{}", key.MonthDay(), key.JyouCode(), key.Kaiji(), key.Nichiji(),
                  PadSpace(Pad::Right, NitteiLine::kRaceName.Length, name), PadSpace(Pad::Right, 1, race.GradeCode()),
                  PadSpace(Pad::Right, RaceLine::kJyokenCode.Length, race.Field(RaceLine::kJyokenCode)));
}

bool IsGraded(char grade) {
    return grade == 'A' || grade == 'B' || grade == 'C';
}

// Local courses tell a race's grade in its name only.
bool IsGradedElsewhere(RaceLine race) {
    if (race.JyouCode().ToInt() < 11) return false;
    const Text name = ZenkakuSpaceTrim(race.Hondai());
    return name.Contains("Ｇ１"_t) || name.Contains("Ｇ２"_t) || name.Contains("Ｇ３"_t);
}

bool TakesTheDay(RaceLine race, char shown_grade) {
    const char grade = race.GradeCode().At(1);
    if (grade == 'A' || (IsGraded(grade) && shown_grade != 'A')) return true;
    const bool is_main_race = race.RaceNum() == kMainRaceNum && race.HassoTime().ToInt() <= kLatestMainPostTime;
    return (is_main_race && !IsGraded(shown_grade)) || IsGradedElsewhere(race);
}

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
        MarkGrown(day_lines_.emplace_back(DayLine(race)));
    } else if (race.RaceNum() == kMainRaceNum || race.TrackCode() < kFirstJumpTrack) {
        if (!day.HasLine) return Format("{}/{}", day.Index + 1, day_lines_.size() + 1);
        if (TakesTheDay(race, NitteiLine(day_lines_[day.Index]).GradeCode().At(1))) {
            day_lines_[day.Index] = DayLine(race);
            MarkChanged();
        }
    }
    return std::nullopt;
}

}  // namespace sorvan
