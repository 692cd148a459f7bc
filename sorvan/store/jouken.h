// The class in which a horse runs today, and the distances that count as near to each other.
#pragma once

#include <optional>
#include <span>

#include "sorvan/state/options.h"

namespace sorvan {

struct HorseCareer {
    int Age = 0;
    int Earnings = 0;  // in 10,000 yen
    int Runs = 0;
};

// The class's number, 0 to 5, by which labels sort, then its name.
TextView GetJouken(const HorseCareer& horse);

std::optional<KinkyoriEntry> GetKinkyori(std::span<const KinkyoriEntry> table, int kyori);

}  // namespace sorvan
