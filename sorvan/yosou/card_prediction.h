// The prediction as the race card shows it: pace, styles, marks, ranks, shares and the text of the picks panel.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

// Predicts the race on the card, whose speed figures must be in place, and replaces all of the model's Yosou members.
void SetYosouKaime(RaceCardModel& model);

}  // namespace sorvan
