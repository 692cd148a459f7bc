// The parts of a race key and of a horse id.
#pragma once

#include "platform/text.h"

namespace sorvan {

inline constexpr int kRaceKeyLength = 16;
inline constexpr int kUmaKeyLength = 10;
// The id of a runner that has no registration.
inline constexpr TextView kNoUmaKey = "0000000000";

// Year, month and day, course, meeting, day of the meeting, race number. Also reads any leading part of a key.
class RaceKeyView {
public:
    explicit RaceKeyView(TextView key) : line_(key) {}

    TextView Year() const { return line_.Field(1, 4); }
    TextView ShortYear() const { return line_.Field(3, 2); }
    TextView Month() const { return line_.Field(5, 2); }
    TextView Day() const { return line_.Field(7, 2); }
    TextView MonthDay() const { return line_.Field(5, 4); }
    TextView YearMonth() const { return line_.Field(1, 6); }
    TextView Date() const { return line_.Field(1, 8); }
    TextView JyouCode() const { return line_.Field(9, 2); }
    TextView Kaiji() const { return line_.Field(11, 2); }
    TextView Nichiji() const { return line_.Field(13, 2); }
    TextView RaceNum() const { return line_.Field(15, 2); }
    TextView DayJyouKey() const { return line_.Field(1, 10); }
    TextView KaisaiKey() const { return line_.Field(1, 14); }  // without the race number

    // At one of the ten JRA courses.
    bool IsChuo() const {
        const int jyou = JyouCode().ToInt();
        return IsDigit(JyouCode().At(1)) && jyou >= 1 && jyou <= 10;
    }

private:
    TextView line_;
};

// A pedigree registration number.
class UmaKeyView {
public:
    explicit UmaKeyView(TextView key) : line_(key) {}

    TextView BirthYear() const { return line_.Field(1, 4); }
    TextView Serial() const { return line_.Field(5, 6); }

private:
    TextView line_;
};

}  // namespace sorvan
