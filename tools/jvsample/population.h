// The coming and going of horses, and the people around them.
#pragma once

#include "tools/jvsample/world.h"

namespace sorvan::sample {

void CreatePeople(World& world);

// Puts a horse into training whose ability suits the class.
Horse& Recruit(World& world, Date day, int age, Rank rank, std::optional<Sex> sex = std::nullopt);

// A week's foals, new arrivals and retirements.
void RenewHorses(World& world, Date monday);

}  // namespace sorvan::sample
