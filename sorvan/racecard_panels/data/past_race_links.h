// Where a click on a past race in one of the race card's lists leads.
#pragma once

#include "sorvan/state/navigator.h"
#include "sorvan/state/options.h"

namespace sorvan {

// Follows a click on the race as FollowRaceClick does, `horse_ids` marked. An empty key does nothing.
void OpenPastRace(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings, Navigator& windows);

}  // namespace sorvan
