// What a result leaves behind: runs, promotions, earnings, statistics and records.
#pragma once

#include "tools/jvsample/world.h"

namespace sorvan::sample {

void BookResult(World& world, Race& race);

// The figures of a horse's master record.
struct Career {
    FlatAndJump<int> Prize{};
    FlatAndJump<int> AddedPrize{};
    FlatAndJump<int> Earnings{};  // the part of the prizes that counts towards its class
    Placings Overall{};
    Placings Central{};
    std::array<Placings, 7> ByTrack{};
    std::array<Placings, 12> ByGoing{};
    std::array<Placings, 6> ByDistance{};
    std::array<int, 4> Styles{};
};

Career CareerOf(const Horse& horse);

}  // namespace sorvan::sample
