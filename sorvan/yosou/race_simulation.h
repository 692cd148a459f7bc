// The race as the prediction sees it, written as a replay file for the replay program to draw and animate.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

// Runs the prediction on the race of the card, whose speed figures must be in place. Empty, with `refusal` set,
// for a field that can't be simulated.
Lines MakeSimulationFile(const RaceCardModel& model, Text& refusal);

}  // namespace sorvan
