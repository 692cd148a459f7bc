#include "tools/jvsample/date.h"

#include <chrono>

namespace sorvan::sample {
namespace {

std::chrono::year_month_day Civil(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

}  // namespace

Date::Date(int year, int month, int day)
    : serial_(static_cast<int>(std::chrono::sys_days(Civil(year, month, day)).time_since_epoch().count())),
      digits_(year * 10000 + month * 100 + day) {}

std::optional<Date> Date::Parse(TextView yyyymmdd) {
    if (yyyymmdd.Length() != 8 || !std::ranges::all_of(yyyymmdd.Bytes(), IsDigit)) return std::nullopt;
    const int year = yyyymmdd.Number(1, 4);
    const int month = yyyymmdd.Number(5, 2);
    const int day = yyyymmdd.Number(7, 2);
    if (year < 1980 || year > 2999 || !Civil(year, month, day).ok()) return std::nullopt;
    return Date(year, month, day);
}

Date Date::operator+(int days) const {
    const std::chrono::year_month_day civil{std::chrono::sys_days(std::chrono::days(serial_ + days))};
    return Date(static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
                static_cast<int>(static_cast<unsigned>(civil.day())));
}

}  // namespace sorvan::sample
