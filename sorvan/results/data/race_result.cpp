#include "sorvan/results/data/race_result.h"

#include <numeric>
#include <tuple>

#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"

namespace sorvan {
namespace {

TextView ProvisionalPrefix(RaceLine race) {
    switch (race.DataKubun().ToInt()) {
        case 3: return "速報レース成績（３着まで確定）："_t;
        case 4: return "速報レース成績（５着まで確定）："_t;
        case 5:
        case 6: return "速報レース成績："_t;
        default: return {};
    }
}

// Before the local races were graded, only a few great ones were filmed.
bool IsFilmedClassic(RaceLine race, int year) {
    struct Classic {
        TextView Name;
        int Since;
    };
    const Classic classics[] = {{"帝王賞"_t, 0},
                                {"南部杯"_t, 1995},
                                {"東京大賞典"_t, 1995},
                                {"川崎記念"_t, 1996},
                                {"ダービーグランプリ"_t, 1996}};
    return std::ranges::any_of(classics, [&](const Classic& classic) {
        return year >= classic.Since && race.Hondai().Contains(classic.Name);
    });
}

}  // namespace

RunnerLine RaceResult::Runner(int slot) const {
    const bool exists = slot >= 0 && slot < std::ssize(ResultUma);
    return RunnerLine(exists ? ResultUma[static_cast<std::size_t>(slot)].View() : TextView());
}

Text RaceResult::HorseIds() const {
    Text ids;
    for (const Text& line : ResultUma) {
        if (!line.IsEmpty()) ids += RunnerLine(line).UmaKey() + '*';
    }
    return ids;
}

bool IsLocalOrOverseas(RecordLine race) {
    return race.DataKubun() == "A" || race.DataKubun() == "B";
}

bool HasResult(RecordLine race) {
    const int kind = race.DataKubun().ToInt();
    return IsLocalOrOverseas(race) || (kind >= 3 && kind <= 7);
}

FoundRace FindResultRace(const DataStore& store, TextView race_key) {
    Text line = store.GetRecord("RA", race_key);
    if (line.IsEmpty()) return {{}, "レースデータがありません。"_t};
    if (!HasResult(RecordLine(line))) return {{}, "成績データがありません。"_t};
    return {std::move(line), {}};
}

RaceResult LoadRaceResult(const DataStore& store, TextView race_line) {
    const auto count = static_cast<std::size_t>(std::clamp(GetTousu(race_line), 0, kMaxResultRunners));
    RaceResult result{race_line, Lines(count)};
    Lines stored = store.GetRaceData(RaceLine(race_line).RaceKey());
    for (std::size_t line = 1; line < stored.size(); ++line) {
        const int umaban = RunnerLine(stored[line]).Umaban();
        const std::size_t slot = (umaban > 0 ? static_cast<std::size_t>(umaban) : line) - 1;
        if (slot < count && !stored[line].IsEmpty()) result.ResultUma[slot] = std::move(stored[line]);
    }
    return result;
}

std::vector<int> FinishOrder(const Lines& runners) {
    const auto runner = [&](int slot) { return RunnerLine(runners[static_cast<std::size_t>(slot)]); };
    std::vector<int> order(runners.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int slot) {
        const int place = runner(slot).KakuteiJyuni();
        return std::tuple(place == 0, place, runner(slot).Umaban());
    });

    for (auto row = order.begin(); row != order.end(); ++row) {
        const int place = runner(*row).KakuteiJyuni();
        if (place != 0 && place <= row - order.begin() + 1) continue;
        const auto missing = std::find_if(row, order.end(), [&](int slot) { return runner(slot).Line().IsEmpty(); });
        if (missing != order.end()) std::rotate(row, missing, missing + 1);
    }
    return order;
}

Text GetResultCaption(RaceLine race) {
    const TextView course = GetJyouName(race.JyouCode());
    const Text name = GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true});
    if (race.RaceNum() == 0) return Format("{} {}", course, name);
    return Format("{}{}{:2}R {}", ProvisionalPrefix(race), course, race.RaceNum(), name);
}

bool HasReplay(RaceLine race) {
    const int year = race.Key().Year().ToInt();
    const TextView grade = race.GradeCode();
    if (race.Key().IsChuo()) return year >= 2002 || grade == "A";
    if (year < 1997) return IsFilmedClassic(race, year);
    return (grade == "A" || grade == "B" || grade == "C") && race.JyouCode().ToInt() != 0;
}

}  // namespace sorvan
