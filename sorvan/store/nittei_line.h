// A meeting day in a schedule file, viewed in place. The day lines follow the file's index line.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

class NitteiLine : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 54;
    static constexpr FieldSpan kKey{1, 6};  // month, day and course, as in the index line
    static constexpr FieldSpan kRaceName{11, 40};
    static constexpr FieldSpan kGradeCode{51, 1};
    static constexpr FieldSpan kJyokenCode{52, 3};

    TextView MonthDay() const { return line_.Field(1, 4); }
    TextView JyouCode() const { return line_.Field(5, 2); }
    TextView Kaiji() const { return line_.Field(7, 2); }
    TextView Nichiji() const { return line_.Field(9, 2); }
    // A race key without its race number. The year is in the file's name.
    Text KaisaiKey(TextView year) const { return year + line_.Left(10); }

    // Of the race that stands for the day.
    TextView RaceName() const { return line_.Field(kRaceName); }
    TextView GradeCode() const { return line_.Field(kGradeCode); }
    int JyokenCode() const { return line_.Number(kJyokenCode); }
};

}  // namespace sorvan
