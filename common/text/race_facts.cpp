#include "common/text/race_facts.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"

namespace sorvan {

int GetClassRank(int condition_code, TextView grade_code, GradedRaces graded) {
    const bool flat_grade = grade_code == "A" || grade_code == "B" || grade_code == "C";
    const bool jump_grade = grade_code == "F" || grade_code == "G" || grade_code == "H";
    if ((flat_grade || jump_grade) && graded == GradedRaces::AboveOpen) return 5;
    if (IsMaidenJyoken(condition_code)) return 0;
    if (condition_code == kOpenJyokenCode || flat_grade) return 4;
    if (condition_code <= 0 || condition_code >= 99) return -1;
    if (condition_code < 8) return 1;
    return condition_code < 14 ? 2 : 3;
}

bool HasSlopedStraight(TextView jyou_code, int year) {
    if (jyou_code == "05" || jyou_code == "06" || jyou_code == "09") return true;
    return (jyou_code == "03" && year >= 1997) || (jyou_code == "07" && year >= 2012);
}

int GetChakujun(TextView runner_line) {
    const RunnerLine runner(runner_line);
    const int place = runner.NyusenJyuni();
    return place != 0 ? place : runner.KakuteiJyuni();
}

int GetTousu(TextView race_line) {
    const RaceLine race(race_line);
    const int count = race.TorokuTousu();
    return count != 0 ? count : race.SyussoTousu();
}

}  // namespace sorvan
