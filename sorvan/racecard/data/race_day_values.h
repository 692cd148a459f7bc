// What the race day changes on a card: scratches, jockeys, body weights, post time, course and odds.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

// The announcements for one race, each kind in the order of its file.
struct RaceFlashLines {
    Lines Scratches;
    Lines JockeyChanges;
    Lines Weights;
    Lines TimeChanges;
    Lines CourseChanges;
};

void ApplyFlashLines(RaceCardModel& model, RaceFlashLines flash);

// Takes each runner's odds from its own line or else from the model's win-odds line, and from its own line the body
// weight that no announcement has given.
void SetOddsAndWeights(RaceCardModel& model);

}  // namespace sorvan
