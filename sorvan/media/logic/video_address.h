// Where on the race-video service the video of a stored race lies. The service keeps recent races by the week of
// their meeting, older G1 races and the big races of local courses in archives of their own.
#pragma once

#include "platform/text.h"

namespace sorvan {

struct VideoAddressInput {
    TextView RaceKey;
    TextView RaceLine;
    TextView Today;        // yyyymmdd
    bool High = false;     // the user prefers the high-resolution video
    TextView ContentsUrl;  // the base of the service's content pages
    // The lines ("YS") of the race's year, in date order; null when its file is missing.
    const Lines* Schedule = nullptr;
};

struct VideoAddress {
    enum class Outcome {
        Found,
        Refused,  // Message tells why
        Silent,   // the service has no video of the race, and nobody needs telling
    };
    Outcome Result = Outcome::Silent;
    Text Address;
    Text Message;
    Text Notice;  // to show before the video opens
};

VideoAddress BuildVideoAddress(const VideoAddressInput& input);

// The week of the meeting season in which the race falls, counted in pairs of meeting days at the eastern courses.
int WeekNumber(TextView race_key, const Lines& schedule);

// 0 Sunday to 6 Saturday.
int WeekdayOf(TextView yyyymmdd);

}  // namespace sorvan
