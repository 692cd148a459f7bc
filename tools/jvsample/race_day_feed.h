// The real-time data specs.
#pragma once

#include "tools/jvsample/feed_folder.h"
#include "tools/jvsample/world.h"

namespace sorvan::sample {

// The feed stands at this time of its last day: on a race day, six races have been run at each course.
inline constexpr int kFeedTime = Clock(13, 0);

// Reports as much of a weekend as is known by then. Its races must have been run.
void ReportWeekend(FeedFolder& feed, const World& world, const Races& weekend);

}  // namespace sorvan::sample
