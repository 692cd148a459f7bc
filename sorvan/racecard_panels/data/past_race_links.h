// Where a click on a past race in one of the race card's lists leads.
#pragma once

#include "common/racecard/race_card_model.h"
#include "sorvan/state/navigator.h"
#include "sorvan/state/options.h"

namespace sorvan {

// Follows a click on the race as FollowRaceClick does, `horse_ids` marked. An empty key does nothing.
void OpenPastRace(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings, Navigator& windows);

// The ids of the card's registered runners, each followed by "*": those that a result opened from the card marks.
Text JoinCardHorseIds(const RaceCardModel& model);

}  // namespace sorvan
