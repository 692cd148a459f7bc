// Calendar arithmetic on yyyymmdd dates.
#pragma once

#include <cstdint>

#include "common/records/keys.h"
#include "platform/text.h"

namespace sorvan {

// Not validated: records hold zeros for unknown dates.
struct YmdDate {
    std::int16_t Year = 0;
    std::int8_t Month = 0;
    std::int8_t Day = 0;
    bool operator==(const YmdDate&) const = default;
};

YmdDate ParseYmd(TextView yyyymmdd);
// Positive when `date1` is the later one.
int DaysBetween(YmdDate date1, YmdDate date2);

// The race's day as the lists show it: "2008/ 6/ 1", month and day padded to two places.
Text SlashedDate(RaceKeyView key);

}  // namespace sorvan
