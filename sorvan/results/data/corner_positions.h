// The runners' positions at the corners, worked out from the race's passing orders while their own lines lack them.
#pragma once

#include <optional>

#include "sorvan/results/data/race_result.h"

namespace sorvan {

// `order` reads like "(*3,5)-1=2". Horses in brackets run abreast and share a position, unless "*" marks one as the
// leader. Those after a blank didn't pass the corner and, like those not named, have no position.
std::optional<int> GetCornerPosition(TextView order, int umaban);

// Does nothing when any runner has a position at the last corner.
void DeriveCornerPositions(RaceResult& result);

}  // namespace sorvan
