// Small facts about races and runners that take more than one field to tell.
#pragma once

#include "platform/text.h"

namespace sorvan {

constexpr int GetBarei(int race_year, int birth_year) {
    return race_year - birth_year;
}

enum class GradedRaces { AsOpen, AboveOpen };
// 0 for newcomers and maidens, 1 to 3 for the prize classes, 4 for open races, 5 above them; -1 when unknown.
int GetClassRank(int condition_code, TextView grade_code, GradedRaces graded);

// Whether a central course's home straight climbs to the post: Tokyo, Nakayama and Hanshin always, Fukushima since its
// rebuilding of 1997 and Chukyo since its rebuilding of 2012.
bool HasSlopedStraight(TextView jyou_code, int year);

// The order past the post or, without one, the official place.
int GetChakujun(TextView runner_line);
// The registered runners or, without them, the starters.
int GetTousu(TextView race_line);

}  // namespace sorvan
