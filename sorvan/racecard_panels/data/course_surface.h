// The surface that a race is run on, as the race card's side tabs tell races apart.
#pragma once

namespace sorvan {

enum class CourseSurface { Turf, Dirt, Jump };

// Track codes up to 22 are turf courses, up to 50 dirt ones, and those above them jump courses.
constexpr CourseSurface CourseSurfaceOf(int track_code) {
    return track_code <= 22 ? CourseSurface::Turf : track_code <= 50 ? CourseSurface::Dirt : CourseSurface::Jump;
}

}  // namespace sorvan
