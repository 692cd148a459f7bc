#include "sorvan/betting/logic/book_texts.h"

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/bet_codes.h"

namespace sorvan {
namespace {

constexpr std::array<const char*, kBetTypeCount> kTypeLabels = {"0単勝", "1複勝", "2枠連", "3馬連",
                                                                "4ﾜｲﾄﾞ", "5馬単", "6３複", "7３単"};

Text Spaced(TextView two_digits) {
    return ReplaceSpaceZero(Leading::ZerosToSpaces, two_digits);
}

}  // namespace

Text Figure(std::int64_t number, int width) {
    const Text text = IntToText(number);
    return text.Length() >= width ? text : PadSpace(Pad::Left, width, text);
}

Text Balance(std::int64_t payout, std::int64_t stake, bool even_sign) {
    const std::int64_t difference = payout - stake;
    if (difference == 0 && !even_sign) return "±      0"_t;
    return Text(difference >= 0 ? "+" : "-") + Figure(difference < 0 ? -difference : difference, 8);
}

Text TenthsText(std::int64_t tenths) {
    const Text digits = Figure(tenths, 7);
    return Text(digits.View().Left(digits.Length() - 1)) + "." + digits.View().Right(1);
}

int TenthsOf(TextView text) {
    const TextView odds = text.Trim();
    const int point = odds.Find(".");
    if (point < 1) return odds.ToInt();
    return (Text(odds.Left(point - 1)) + odds.Field(point + 1, 1)).View().ToInt();
}

Text DayLabel(TextView race_key) {
    return Text(race_key.Left(4)) + "/" + Spaced(race_key.Field(5, 2)) + "/" + Spaced(race_key.Field(7, 2));
}

Text RaceLabel(TextView race_key) {
    return DayLabel(race_key) + GetJyouName(race_key.Field(9, 2)) + Spaced(race_key.Field(15, 2)) + "R";
}

Text BakenTypeLabel(int bet_type) {
    return Text::FromUtf8(kTypeLabels[static_cast<std::size_t>(bet_type % kBetTypeCount)]);
}

}  // namespace sorvan
