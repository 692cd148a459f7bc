#include "sorvan/store/main_race.h"

#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kMainRaceNum = 11;
constexpr int kLatestMainPostTime = 1549;

bool IsGraded(TextView grade) {
    return grade == "A" || grade == "B" || grade == "C";
}

// Local courses tell a race's grade in its name only.
bool IsGradedElsewhere(RaceLine race) {
    if (race.JyouCode().ToInt() < 11) return false;
    const Text name = ZenkakuSpaceTrim(race.Hondai());
    return name.Contains("Ｇ１"_t) || name.Contains("Ｇ２"_t) || name.Contains("Ｇ３"_t);
}

}  // namespace

Text MakeNitteiLine(RaceLine race) {
    const RaceKeyView key = race.Key();
    const Text name = GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true});
    return Format("{}{}{}{}{}{}{}", key.MonthDay(), key.JyouCode(), key.Kaiji(), key.Nichiji(),
                  PadSpace(Pad::Right, NitteiLine::kRaceName.Length, name), PadSpace(Pad::Right, 1, race.GradeCode()),
                  PadSpace(Pad::Right, NitteiLine::kJyokenCode.Length, race.Field(RaceLine::kJyokenCode)));
}

bool MayStandForDay(RaceLine race) {
    return race.RaceNum() == kMainRaceNum || !race.IsJump();
}

bool TakesTheDay(RaceLine race, NitteiLine shown) {
    const TextView grade = race.GradeCode();
    if (grade == "A" || (IsGraded(grade) && shown.GradeCode() != "A")) return true;
    const bool is_main_race = race.RaceNum() == kMainRaceNum && race.HassoTime().ToInt() <= kLatestMainPostTime;
    return (is_main_race && !IsGraded(shown.GradeCode())) || IsGradedElsewhere(race);
}

}  // namespace sorvan
