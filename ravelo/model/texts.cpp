#include "ravelo/model/texts.h"

#include "common/text/text_helpers.h"

namespace ravelo {

using namespace sorvan;

TextView GetJyouFullName(TextView code) {
    switch (code.ToInt()) {
        case 1:
        case 58: return "札幌"_t;
        case 2:
        case 59: return "函館"_t;
        case 3: return "福島"_t;
        case 4:
        case 60: return "新潟"_t;
        case 5: return "東京"_t;
        case 6: return "中山"_t;
        case 7:
        case 61: return "中京"_t;
        case 8: return "京都"_t;
        case 9: return "阪神"_t;
        case 10: return "小倉"_t;
        default: return {};
    }
}

TextView GetCourseSide(int track) {
    switch (track) {
        case 10:
        case 29: return "直"_t;
        case 11:
        case 14:
        case 15:
        case 17:
        case 20:
        case 21: return "内"_t;
        case 12:
        case 13:
        case 16:
        case 18:
        case 19:
        case 22: return "外"_t;
        default: return {};
    }
}

TextView GetBabaName(int code) {
    switch (code) {
        case 1: return "良"_t;
        case 2: return "稍"_t;
        case 3: return "重"_t;
        default: return "不"_t;
    }
}

TextView GetTenkoName(int code) {
    switch (code) {
        case 1: return "晴"_t;
        case 2: return "曇"_t;
        case 3: return "雨"_t;
        case 4: return "小雨"_t;
        case 5: return "雪"_t;
        case 6: return "小雪"_t;
        default: return {};
    }
}

Text RaceName(TextView race_line) {
    return ZenkakuSpaceTrim(race_line.Field(17, 40).TrimRight());
}

Text HorseName(TextView runner_line) {
    return ZenkakuTrim(runner_line.Field(4, 18));
}

Text Spaced(TextView digits) {
    return ReplaceSpaceZero(Leading::ZerosToSpaces, digits);
}

Text CourseWords(TextView race_line) {
    const int track = race_line.Number(62, 2);
    return (track > 22 ? "ダ"_t : "芝"_t) + GetCourseSide(track) + race_line.Field(58, 4) + "m ";
}

Text RaceDescription(TextView race_line) {
    return Spaced(race_line.Field(1, 4)) + "年"_t + Spaced(race_line.Field(5, 2)) + "月"_t +
           Spaced(race_line.Field(7, 2)) + "日 "_t + GetJyouFullName(race_line.Field(9, 2)) +
           Spaced(race_line.Field(15, 2)) + "R " + RaceName(race_line) + " " + CourseWords(race_line) +
           GetTenkoName(race_line.Number(67, 1)) + "・"_t + GetBabaName(race_line.Number(66, 1));
}

}  // namespace ravelo
