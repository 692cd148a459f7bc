#include "sorvan/results/data/later_races.h"

#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

int ClassRank(RaceLine race) {
    return GetClassRank(race.JyokenCode(), {}, GradedRaces::AsOpen);
}

TextView Trend(RaceLine from, RaceLine to) {
    if (ClassRank(to) == ClassRank(from)) return "  ";
    return ClassRank(to) > ClassRank(from) ? "↑"_t : "↓"_t;
}

Text BriefName(RaceLine race) {
    constexpr int kWidth = 6;
    Text name = race.Ryakusyo3();
    if (DeleteSpace(name).IsEmpty()) name = ZenkakuTrim(race.Hondai());
    if (const int jyoken = race.JyokenCode(); name.IsEmpty()) {
        name = IsPrizeClass(jyoken) ? GetPrizeClassLabel(jyoken, false, race.Date())
                                    : GetGradeName(jyoken, {}, CharWidth::Full);
    }
    return PadSpace(Pad::Right, kWidth, LeftWholeCharacters(name, kWidth));
}

Text Outcome(RunnerLine runner) {
    if (runner.IjyouCode() != 0)
        return " " + GetIjyouName({GetChakujun(runner.Line()), runner.IjyouCode()}, Wording::Long);
    const Text ninki = runner.Ninki() != 0 ? Format(" {:2}人", runner.Ninki()) : Text(5, ' ');
    return Format("{}{:2}着", ninki, runner.KakuteiJyuni());
}

LaterRace Describe(RaceLine earlier, RaceLine race, RunnerLine runner) {
    const RaceKeyView key = race.Key();
    const Text date = Format("{}/{:2}/{:2}", key.ShortYear(), key.Month().ToInt(), key.Day().ToInt());
    return {.RaceKey = race.RaceKey(),
            .Caption = Format("{}{} {}{:2}R {}{}", Trend(earlier, race), date, GetJyouName(key.JyouCode()),
                              race.RaceNum(), BriefName(race), Outcome(runner)),
            .Place = runner.IjyouCode() == 0 ? runner.KakuteiJyuni() : 0};
}

}  // namespace

std::vector<LaterRace> ListLaterRaces(const DataStore& store, RaceLine race, TextView uma_key, int limit) {
    if (limit <= 0) return {};
    const std::vector<UmaRun> runs = store.GetUmaRuns(
        {.UmaKey = uma_key, .Date = IntToText(race.Date().ToInt() + 1), .Direction = Walk::Forward, .Limit = limit});
    std::vector<LaterRace> races;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (!run->Runner.IsEmpty()) races.push_back(Describe(race, RaceLine(run->Race), RunnerLine(run->Runner)));
    }
    return races;
}

Text GetLaterRaceHeading(int index) {
    return index == 0 ? Text("次走"_t) : Format("{}走後", index + 1);
}

}  // namespace sorvan
