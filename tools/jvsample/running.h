// The running of a race: weights, the finish, laps and the positions on the way.
#pragma once

#include "tools/jvsample/world.h"

namespace sorvan::sample {

// In seconds, on good going.
double ExpectedWinningTime(const Race& race);

// Fills in the result of a race whose incidents are drawn. The horses' careers are left as they were.
void RunRace(World& world, Race& race);

// The time of the first or last `count` laps of 200 m.
int OpeningTime(const Race& race, int count);
int ClosingTime(const Race& race, int count);

}  // namespace sorvan::sample
