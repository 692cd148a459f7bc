// The display texts of JV-Data codes. An unknown code gives a neutral text. Returned views never dangle.
#pragma once

#include <span>

#include "platform/text.h"

namespace sorvan {

enum class Wording { Short, Long };
enum class CharWidth { Half, Full };
enum class MawariParts { None, Direction, Course, Both };

// Always four bytes.
TextView GetJyouName(TextView code);
// The names of the ten JRA courses, in the order of their codes, 01 to 10.
std::span<const TextView> ChuoJyouNames();
TextView GetJyouChar(TextView code);
// 1 to 10 for the name of a JRA course, else 0.
int GetJyouCode(TextView name);

TextView GetKeiroName(int code);
TextView GetHinsyuName(int code);
TextView GetMinaraiMark(int code);
TextView GetBabaName(int code);
TextView GetSexName(int code);
TextView GetTozaiName(int code);
TextView GetTenkoName(int code);
TextView GetKyakusituName(int code);
TextView GetYoubiName(int code);
TextView GetJyuryoName(int code);
TextView GetTrackName(int track_code);

Text GetMawariName(int track_code, MawariParts parts);
Text GetChakusaName(TextView code);

struct Ijyou {
    int Chakujun = 0;  // 0 without a place
    int Code = 0;
};
Text GetIjyouName(Ijyou ijyou, Wording wording);

// One character for the well-known countries, else the first `length` bytes of the name.
Text GetCountryName(TextView name, int length);
Text GetSyubetuName(int code, Wording wording);

// The kinds of flat race by the runners' ages: two-year-olds, three-year-olds, then three and up and four and up. Jump
// races have kinds above these.
inline constexpr int kTwoYearOldRace = 11;
inline constexpr int kThreeYearOldRace = 12;
inline constexpr int kFirstOlderRace = 13;
inline constexpr int kLastFlatRace = 14;

// The condition codes that name no prize class: open races, and the races for newcomers (新馬), for horses yet to run
// (未出走) and for maidens (未勝利).
inline constexpr int kOpenJyokenCode = 999;
inline constexpr int kNewcomerJyokenCode = 701;
inline constexpr int kUnracedJyokenCode = 702;
inline constexpr int kMaidenJyokenCode = 703;
constexpr bool IsMaidenJyoken(int condition_code) {
    return condition_code >= kNewcomerJyokenCode && condition_code <= kMaidenJyokenCode;
}
// From June 2019 the prize classes 500万, 1000万 and 1600万 are named by wins, 1勝クラス to 3勝クラス, with their
// codes unchanged. `race_date` is the race's yyyymmdd or a text that starts with it, such as its key; the number of
// wins, or 0 for a class that keeps its money name (as every class does without a date).
int GetClassWins(int condition_code, TextView race_date);
// The money by which a prize class is named, in ten thousands of yen and four bytes, as its code counts it in
// millions: " 500" for 5, "1600" for 16.
Text GetClassMoney(int condition_code);
// The grade or, without one, the class: "1勝クラス" ("1勝ｸﾗｽ" in half width) for a class named by wins.
Text GetGradeName(int condition_code, TextView grade_code, CharWidth width, TextView race_date = {});
// The grade alone, unpadded: "G1", "JG3" ("ＧⅠ", "JGⅢ" in full width); empty for a race without one.
Text GetBareGradeName(TextView grade_code, CharWidth width);
// Condition codes 1 to 699 are the prize classes, each its money in millions of yen (5 is 500万); newcomer, maiden and
// open races have codes above them.
constexpr bool IsPrizeClass(int condition_code) {
    return condition_code >= 1 && condition_code <= 699;
}
// A prize class in six bytes: " 500万", or " 500牝" for fillies and mares; "1勝ｸﾗｽ" or "1勝牝" when named by wins.
Text GetPrizeClassLabel(int condition_code, bool fillies, TextView race_date);
Text GetKigouName(TextView code);

}  // namespace sorvan
