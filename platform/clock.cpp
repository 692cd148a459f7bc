#include "platform/clock.h"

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

Text LocalTime::Stamp() const {
    return Format("{}{:02}{:02}{:02}", Date(), Hour, Minute, Second);
}

LocalTime Now() {
    if (fixed_time) return *fixed_time;
    const std::tm now = os::ToLocalTime(std::time(nullptr));
    return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec};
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
