// Days and times of day that can be counted with.
#pragma once

#include <compare>
#include <optional>

#include "platform/text.h"

namespace sorvan::sample {

class Date {
public:
    Date() = default;
    Date(int year, int month, int day);
    static std::optional<Date> Parse(TextView yyyymmdd);

    int Year() const { return digits_ / 10000; }
    int Month() const { return digits_ / 100 % 100; }
    int Digits() const { return digits_; }             // yyyymmdd
    int Weekday() const { return (serial_ + 4) % 7; }  // 0 is Sunday
    bool IsSunday() const { return Weekday() == 0; }
    Date SaturdayOnOrAfter() const { return *this + (6 - Weekday()); }

    Date operator+(int days) const;
    Date operator-(int days) const { return *this + -days; }
    int operator-(Date earlier) const { return serial_ - earlier.serial_; }
    auto operator<=>(const Date&) const = default;

private:
    int serial_ = 0;
    int digits_ = 0;
};

// Times of day are minutes after midnight.
constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}
constexpr int ClockDigits(int minutes) {
    return minutes / 60 * 100 + minutes % 60;
}

struct Moment {
    Date Day;
    int Time = 0;
    auto operator<=>(const Moment&) const = default;
};

}  // namespace sorvan::sample
