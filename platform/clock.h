// The date and time in Japan, where the races are run, which tests and tools can set.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace sorvan {

struct LocalTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // From yyyymmdd, optionally followed by hhmm or hhmmss.
    static LocalTime Parse(TextView digits);
    Text Date() const;   // yyyymmdd
    Text Stamp() const;  // yyyymmddhhmmss
};

// Japan's time, in which race dates, post times and IPAT's deadlines are told, whatever zone the machine is set to.
LocalTime Now();
Text Today();  // yyyymmdd
// Japan's time at so many seconds after 1 January 1970, 00:00 UTC. Japan keeps UTC + 9 all year.
LocalTime JapanTimeOf(std::int64_t unix_seconds);

// A steady clock that is read far more cheaply than std::chrono::steady_clock, to within a few milliseconds: for
// telling between records whether it is time to let the windows paint.
struct CoarseClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now();
};

// While it lives, the clock stands still at the given time.
class FixedClock {
public:
    explicit FixedClock(TextView digits);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(TextView digits);

private:
    std::optional<LocalTime> previous_;
};

}  // namespace sorvan
