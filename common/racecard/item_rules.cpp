#include "common/racecard/item_rules.h"

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"

namespace sorvan::item_rules {

Text NameText(TextView full_width_field) {
    return ZenkakuTrim(full_width_field);
}

Text FurlongTimeText(int tenths) {
    return Format("{:02}.{}", tenths / 10, tenths % 10);
}

Value MeasuredFurlongTime(int tenths) {
    return tenths < 1 || tenths == 999 ? Nothing() : FurlongTimeText(tenths);
}

Text RaceTimeText(TextView msst) {
    return Format("{}.{}.{}", msst.Left(1), msst.Field(2, 2), msst.Field(4, 1));
}

Text OddsText(int tenths) {
    return tenths > 0 ? Format("{}.{}", tenths / 10, tenths % 10) : Text();
}

Text FutanText(int tenths) {
    return Format("{:02}.{}", tenths / 10, tenths % 10);
}

Text ZougenText(TextView sign, int change) {
    if (sign.Trim().IsEmpty()) return change == 0 ? "±0"_t : TextView();
    return Format("{}{:2}", sign, std::min(change, 99));
}

Text TimeDiffText(TextView field, const CdeItemRecord& item) {
    const TextView sign = item.Flag1() ? field.Left(1) : TextView();
    if (field.Number(2, 1) != 0) return sign + "9.9";
    return Format("{}{}.{}", sign, field.Field(3, 1), field.Field(4, 1));
}

Text CornersText(const std::array<int, 4>& positions) {
    Text text;
    for (int position : positions) {
        if (position == 0) continue;
        if (!text.IsEmpty()) text += '-';
        text += Format("{:2}", position);
    }
    return text;
}

Text PaceText(int grade) {
    static constexpr TextView kGrades[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    return grade >= 0 && grade < std::ssize(kGrades) ? kGrades[grade] : TextView(" ?");
}

Text TenkoText(int code, const CdeItemRecord& item) {
    const TextView name = GetTenkoName(code);
    return item.Flag1() ? name.Right(2) : name;
}

Text IjyouText(int chakujun, int code, const CdeItemRecord& item) {
    return GetIjyouName({chakujun, code}, item.Flag1() ? Wording::Short : Wording::Long).TrimRight();
}

Text ClassText(int jyoken_code, TextView open_class, TextView race_date) {
    if (jyoken_code == 0) return {};
    return jyoken_code == kOpenJyokenCode ? Text(open_class)
                                          : GetGradeName(jyoken_code, {}, CharWidth::Full, race_date);
}

Text FittedGradeName(int jyoken_code, TextView grade_code, CharWidth width, TextView race_date) {
    const bool graded = !GetBareGradeName(grade_code, width).IsEmpty();
    if (!graded && GetClassWins(jyoken_code, race_date) != 0) {
        return GetGradeName(jyoken_code, grade_code, CharWidth::Half, race_date);
    }
    return GetGradeName(jyoken_code, grade_code, width);
}

Text PositiveText(int number) {
    return number > 0 ? IntToText(number) : Text();
}

}  // namespace sorvan::item_rules
