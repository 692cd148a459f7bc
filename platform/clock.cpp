#include "platform/clock.h"

#include <ctime>

#include "platform/os.h"

namespace sorvan {
namespace {

std::optional<LocalTime> fixed_time;

}  // namespace

LocalTime LocalTime::Parse(TextView digits) {
    return {digits.Number(1, 4), digits.Number(5, 2),  digits.Number(7, 2),
            digits.Number(9, 2), digits.Number(11, 2), digits.Number(13, 2)};
}

Text LocalTime::Date() const {
    return Format("{:04}{:02}{:02}", Year, Month, Day);
}

// Digit by digit, as some windows ask for it at every keystroke. A field too wide for its place is shown whole.
Text LocalTime::Stamp() const {
    const int fields[] = {Year, Month, Day, Hour, Minute, Second};
    std::string digits(14, '0');
    std::size_t end = 0;
    for (std::size_t field = 0; field < std::size(fields); ++field) {
        const int width = field == 0 ? 4 : 2;
        int value = fields[field];
        if (value < 0 || value >= (field == 0 ? 10000 : 100)) {
            return Format("{}{:02}{:02}{:02}", Date(), Hour, Minute, Second);
        }
        end += static_cast<std::size_t>(width);
        for (std::size_t digit = end; digit > end - static_cast<std::size_t>(width); --digit, value /= 10) {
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
