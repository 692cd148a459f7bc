#include "sorvan/media/logic/video_race.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

int FinalPosition(const VideoRunner& runner) {
    return runner.Line.IsEmpty() ? 0 : RunnerLine(runner.Line).KakuteiJyuni();
}

int HorseNumber(const VideoRunner& runner) {
    return runner.Line.IsEmpty() ? 0 : RunnerLine(runner.Line).Umaban();
}

bool ListsBefore(const VideoRunner& m, const VideoRunner& k) {
    const int m_final = FinalPosition(m);
    const int k_final = FinalPosition(k);
    if (m_final != 0 && (m_final < k_final || k_final == 0)) return true;
    return m_final == k_final && HorseNumber(m) < HorseNumber(k);
}

}  // namespace

Lines VideoRace::RunnerLines() const {
    Lines lines;
    for (const VideoRunner& runner : Slots) lines.push_back(runner.Line);
    return lines;
}

Text VideoRace::MarkedHorseIds() const {
    Text ids;
    for (const VideoRunner& runner : Slots) {
        if (runner.Marked && !runner.Line.IsEmpty()) ids += RunnerLine(runner.Line).UmaKey() + "*";
    }
    return ids;
}

bool VideoRace::IsCentral() const {
    return sorvan::RaceLine(RaceLine).JyouCode().ToInt(11) <= 10;
}

Lines MarkRunners(const Lines& race_data, TextView horse_ids) {
    Lines marked = race_data;
    for (std::size_t i = 1; i < marked.size(); ++i) {
        Text& line = marked[i];
        if (!TextView(line).StartsWith("SE")) continue;
        const bool wanted = horse_ids.Contains(RunnerLine(line).UmaKey());
        line = Text(wanted ? "1" : "0") + line;
    }
    return marked;
}

VideoRace TakeHandOver(const Lines& race_data) {
    VideoRace race;
    if (race_data.empty()) return race;
    race.RaceLine = race_data.front();
    const int count = std::min(GetTousu(race.RaceLine), kVideoSlots);
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(i) + 1;
        VideoRunner runner;
        if (entry < race_data.size() && !race_data[entry].IsEmpty()) {
            runner.Marked = race_data[entry].At(1) == '1';
            runner.Line = race_data[entry].From(2);
            runner.NotStarted = IsTorikeshiCode(RunnerLine(runner.Line).IjyouCode());
        }
        race.Slots.push_back(std::move(runner));
    }
    return race;
}

std::vector<int> ListOrder(const VideoRace& race, bool marked_first) {
    std::vector<int> order;
    for (int slot = 0; slot < static_cast<int>(race.Slots.size()); ++slot) order.push_back(slot);
    const auto runner = [&race](int slot) -> const VideoRunner& { return race.Slots[static_cast<std::size_t>(slot)]; };
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            if (ListsBefore(runner(order[m]), runner(order[k]))) std::swap(order[k], order[m]);
        }
    }
    if (!marked_first) return order;
    std::vector<int> marked;
    std::vector<int> others;
    for (const int slot : order) (runner(slot).Marked ? marked : others).push_back(slot);
    marked.insert(marked.end(), others.begin(), others.end());
    return marked;
}

Lines RowTexts(const VideoRace& race, int slot) {
    const Text& line = race.Slots[static_cast<std::size_t>(slot)].Line;
    if (line.IsEmpty()) return {"", ZenkakuNumber(0) + ZenkakuNumber(0) + PadZero(Pad::Left, 2, slot), ""};
    const RunnerLine runner(line);
    const int chakujun = GetChakujun(line);
    return {
        chakujun == 0 ? Text() : ZenkakuNumber(chakujun) + runner.Field(RunnerLine::kNyusenJyuni),
        ZenkakuNumber(runner.Wakuban()) + ZenkakuNumber(runner.Umaban()) + PadZero(Pad::Left, 2, slot),
        runner.Bamei().Left(18),
    };
}

int SlotOfRow(TextView second_column) {
    return second_column.Field(5, 2).ToInt(-1);
}

Text VideoRaceHeading(TextView race_line) {
    const RaceLine race(race_line);
    const RaceKeyView key = race.Key();
    return key.ShortYear() + "/" + key.Month() + "/" + key.Day() + GetJyouName(key.JyouCode()) +
           IntToText(key.RaceNum().ToInt()) + "R " + GetRaceNameShort(race_line, {.WithGrade = true});
}

}  // namespace sorvan
