// Who runs where: nominations, fields, the draw, riders and weights.
#pragma once

#include "tools/jvsample/world.h"

namespace sorvan::sample {

// Adds the central races of a weekend to the world, with the nominations for its special races.
Races OpenWeekend(World& world, Date saturday);

// Gives each race of an opened weekend its runners.
void DeclareRunners(World& world, const Races& weekend);

// Adds the week's away races, with runners that have no other engagement.
Races EnterAwayRaces(World& world, Date saturday);

// In tenths of a kilogram.
int ImpostOf(const Race& race, const Horse& horse);

// How well a horse is expected to run, in standard deviations.
double Merit(const Horse& horse, const Route& route);

// Somebody who is at the course and has no ride in the race.
Professional& PickJockey(World& world, const Race& race, const Horse& horse);

}  // namespace sorvan::sample
