#include "platform/clock.h"

#include <ctime>

#include "platform/os.h"

namespace sorvan {
namespace {

std::optional<LocalTime> fixed_time;

// The fields of a stamp, year to second, each in its width of digits.
struct StampField {
    int LocalTime::*Value;
    int Width;
    int Limit;  // ten to the width: the first value too wide for it
};
constexpr StampField kStampFields[] = {
    {&LocalTime::Year, 4, 10'000}, {&LocalTime::Month, 2, 100},  {&LocalTime::Day, 2, 100},
    {&LocalTime::Hour, 2, 100},    {&LocalTime::Minute, 2, 100}, {&LocalTime::Second, 2, 100},
};
constexpr std::size_t kStampLength = 14;

}  // namespace

LocalTime LocalTime::Parse(TextView digits) {
    LocalTime time;
    int position = 1;
    for (const StampField& field : kStampFields) {
        time.*field.Value = digits.Number(position, field.Width);
        position += field.Width;
    }
    return time;
}

Text LocalTime::Date() const {
    return Format("{:04}{:02}{:02}", Year, Month, Day);
}

// Digit by digit, as some windows ask for it at every keystroke. A field too wide for its place is shown whole.
Text LocalTime::Stamp() const {
    std::string digits(kStampLength, '0');
    std::size_t end = 0;
    for (const StampField& field : kStampFields) {
        int value = this->*field.Value;
        if (value < 0 || value >= field.Limit) return Format("{}{:02}{:02}{:02}", Date(), Hour, Minute, Second);
        const auto width = static_cast<std::size_t>(field.Width);
        end += width;
        for (std::size_t digit = end; digit > end - width; --digit, value /= 10) {
            digits[digit - 1] = static_cast<char>('0' + value % 10);
        }
    }
    return Text::TakeBytes(std::move(digits));
}

LocalTime JapanTimeOf(std::int64_t unix_seconds) {
    using namespace std::chrono;
    const sys_seconds japan{seconds(unix_seconds) + hours(9)};
    const sys_days day = floor<days>(japan);
    const year_month_day date(day);
    const hh_mm_ss time(japan - day);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

LocalTime Now() {
    if (fixed_time) return *fixed_time;
    return JapanTimeOf(std::time(nullptr));
}

CoarseClock::time_point CoarseClock::now() {
    return time_point(duration(os::CoarseSteadyNanoseconds()));
}

Text Today() {
    return Now().Date();
}

FixedClock::FixedClock(TextView digits) : previous_(fixed_time) {
    Set(digits);
}

FixedClock::~FixedClock() {
    fixed_time = previous_;
}

void FixedClock::Set(TextView digits) {
    fixed_time = LocalTime::Parse(digits);
}

}  // namespace sorvan
