// What depends on the racecourse, the surface and the year: the length of the home straight and the course map.
#pragma once

#include <optional>

#include "platform/text.h"

namespace ravelo {

using sorvan::Lines;
using sorvan::Text;
using sorvan::TextView;

// How the installed pictures are put together for a course.
struct CoursePictures {
    int PoleStyle = 0;       // row of the pole heads
    int SignRow = 1;         // row of the distance signs
    int ShaftStyle = 0;      // 0 turf, 1 dirt
    int Rails[2] = {0, -1};  // -1: none
    int Posts[2] = {0, -1};
    int MapX = 0;  // top-left of the course's piece in the map pictures
    int MapY = 0;
    int PostColumn = 0;  // the racecourse's column in the finishing-post pictures
    bool Dirt = false;
};

struct CourseGeometry {
    int StraightLength = 0;  // metres
    float BendLeft = 0;
    float StraightLeft = 0;
    int MapX = 0;  // start of the map dot inside the 120 x 80 map
    int MapY = 0;
    int MapGoalX = 0;
    float MapSpeedBend = 1;  // map pixels per metre
    float MapSpeedStraight = 1;
    int MapTurn = -1;
    bool InnerTurf = true;
    bool TwoRails = false;
    CoursePictures Pictures;
};

// Reads the race line's date, racecourse and track code. None for a course that the replay can't show.
// `inner_turf` is the previous value, kept for track codes outside 11-22.
std::optional<CourseGeometry> SetCourse(TextView race_line, bool inner_turf = true);

}  // namespace ravelo
