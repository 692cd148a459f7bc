#include "sorvan/results/data/result_choices.h"

#include <cstdlib>

#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_name.h"

namespace sorvan {
namespace {

constexpr TextView kOtherCourses = "00";
constexpr int kDaysAround = 2;

bool IsRaceWithResult(TextView line) {
    return line.StartsWith("RA") && HasResult(RecordLine(line));
}

Text DayCaption(RaceLine race) {
    const RaceKeyView key = race.Key();
    const Text date = Format("{:2}/{:2}", key.Month().ToInt(), key.Day().ToInt());
    if (IsLocalOrOverseas(race)) return date + " 地方・海外"_t;
    const int nichiji = key.Nichiji().ToInt();
    return Format("{} {}回{}{}{}", date, key.Kaiji().ToInt(), GetJyouName(key.JyouCode()), nichiji,
                  nichiji < 10 ? "日"_t : TextView(" "));
}

}  // namespace

Text GetResultDayKey(RaceLine race) {
    return race.Date() + (IsLocalOrOverseas(race) ? kOtherCourses : race.JyouCode());
}

Choices ListResultDays(const DataStore& store, RaceLine race) {
    const bool is_local = IsLocalOrOverseas(race);
    Choices days;
    for (const Text& day_key : store.ListRaceDayKeys(race.RaceKey())) {
        const RaceKeyView day(day_key);
        const int distance = std::abs(DaysBetween(ParseYmd(race.Date()), ParseYmd(day.Date())));
        if ((day.JyouCode() == kOtherCourses) != is_local || distance > (is_local ? 0 : kDaysAround)) continue;

        const SharedFile file = store.File(store.Paths().RaceDay(day_key));
        const auto lines = file->AllLines();
        const auto first = std::ranges::find_if(lines, IsRaceWithResult);
        if (first != lines.end()) days.push_back({DayCaption(RaceLine(*first)), day_key});
    }
    return days;
}

Choices ListResultRaces(const DataStore& store, TextView day_key) {
    constexpr int kNameWidth = 16;
    const SharedFile file = store.File(store.Paths().RaceDay(day_key));
    Choices races;
    for (const TextView line : file->AllLines()) {
        const RaceLine race(line);
        if (!IsRaceWithResult(line) || race.RaceNum() == 0) continue;
        const Text name = GetRaceNameShort(line, {.WithKai = true});
        races.push_back({Format("{:2}R {}", race.RaceNum(), LeftWholeCharacters(name, kNameWidth)), race.RaceKey()});
    }
    return races;
}

}  // namespace sorvan
