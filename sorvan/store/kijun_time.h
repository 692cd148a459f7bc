// The standard times against which runs and tracks are measured.
#pragma once

#include "platform/text.h"

namespace sorvan {

struct RaceCourse {
    int Kyori = 0;
    int TrackCode = 0;
    TextView JyouCode;
};

// Seconds per 1000 m; 0 without a standard.
float GetKijunTime(const RaceCourse& course);

}  // namespace sorvan
