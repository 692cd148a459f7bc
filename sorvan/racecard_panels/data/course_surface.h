// The surface that a race is run on, as the race card's side tabs tell races apart.
#pragma once

#include "common/records/race_line.h"

namespace sorvan {

enum class CourseSurface { Turf, Dirt, Jump };

// The unused codes between the last dirt track and the first jump one count as dirt.
constexpr CourseSurface CourseSurfaceOf(int track_code) {
    if (track_code <= RaceLine::kLastTurfTrack) return CourseSurface::Turf;
    return RaceLine::IsJumpTrack(track_code) ? CourseSurface::Jump : CourseSurface::Dirt;
}

}  // namespace sorvan
