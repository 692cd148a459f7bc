#include "common/text/dates.h"

#include <algorithm>
#include <array>

namespace sorvan {
namespace {

bool IsLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DayNumber(YmdDate date) {
    constexpr std::array kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    const int years = date.Year - 1;
    const int months = std::clamp(date.Month - 1, 0, 12);
    const int leap_days = years / 4 - years / 100 + years / 400 + (months >= 2 && IsLeapYear(date.Year) ? 1 : 0);
    return years * 365 + leap_days + kDaysBeforeMonth[static_cast<std::size_t>(months)] + date.Day;
}

}  // namespace

YmdDate ParseYmd(TextView yyyymmdd) {
    return {static_cast<std::int16_t>(yyyymmdd.Number(1, 4)), static_cast<std::int8_t>(yyyymmdd.Number(5, 2)),
            static_cast<std::int8_t>(yyyymmdd.Number(7, 2))};
}

int DaysBetween(YmdDate date1, YmdDate date2) {
    return DayNumber(date1) - DayNumber(date2);
}

Text SlashedDate(RaceKeyView key) {
    return Format("{}/{:2}/{:2}", key.Year(), key.Month().ToInt(), key.Day().ToInt());
}

}  // namespace sorvan
