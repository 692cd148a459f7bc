// What the race on the card allows, for the screen's buttons and the bet panel.
#pragma once

#include "common/racecard/race_card_model.h"
#include "common/records/race_line.h"

namespace sorvan {

// One frame-number character a slot.
Text WakubanList(const RaceCardModel& model);
// The race is past the stage of registrations and lists of names.
bool NotTokubetu(const RaceCardModel& model);

// Race-day data can still come: the update button.
bool CanUpdate(const RaceCardModel& model);
// The replay button.
bool CanReplay(const RaceCardModel& model);
// The race simulation needs a prediction and a central course with bends.
bool CanSimulate(const RaceCardModel& model);
// Only a race with a special-race number or a short name has earlier runnings to look for: the past-results tab.
bool HasKakoKekka(RaceLine race);

// The race line carries the whole finishing order.
bool HasFinishingOrder(const RaceCardModel& model);

}  // namespace sorvan
