// The local date and time, which tests and tools can set.
#pragma once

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

LocalTime Now();
Text Today();  // yyyymmdd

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
