#include <initializer_list>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan {
namespace {

Text BlankLine(TextView head, int length, std::initializer_list<FieldSpan> texts) {
    Text line(length, '0');
    for (const FieldSpan text : texts) line.Overwrite(text.Position, Text(text.Length, ' '));
    line.Overwrite(1, head);
    return line;
}

}  // namespace

Text RaceLine::Blank(TextView head) {
    constexpr FieldSpan kNames{33, 578};
    constexpr FieldSpan kJyokenName{638, 60};
    constexpr FieldSpan kOrders[] = {{984, 70}, {1056, 70}, {1128, 70}, {1200, 70}};
    return BlankLine(head, kLength,
                     {kNames, kGradeCode, kGradeCodeBefore, kJyokenName, kCourseKubun, kCourseKubunBefore, kOrders[0],
                      kOrders[1], kOrders[2], kOrders[3]});
}

Text RunnerLine::Blank(TextView head) {
    constexpr FieldSpan kReserved{229, 60};
    constexpr FieldSpan kOtherAiteBamei[] = {{450, 36}, {496, 36}};
    return BlankLine(head, kLength,
                     {kBamei, kChokyosiRyakusyo, kBanusiName, kFukushoku, kReserved, kKisyuRyakusyo,
                      kKisyuRyakusyoBefore, kBataijyu, kZougenFugou, kZougenSa, kChakusaCode, kChakusaCodeP,
                      kChakusaCodePP, kAiteBamei, kOtherAiteBamei[0], kOtherAiteBamei[1]});
}

}  // namespace sorvan
