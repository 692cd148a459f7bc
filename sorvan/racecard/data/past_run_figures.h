// The speed figures, pace grades and finishing bonuses of the runners' past runs.
#pragma once

#include "common/racecard/race_card_model.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// Sets MaxTimeFigure and every run's TimeFigure, PredictionFigure, AgariBonus and PaceGrade afresh. Only the newest
// `kako_count` runs of a runner get a figure.
void SetPastRunFigures(const DataStore& store, int kako_count, RaceCardModel& model);

}  // namespace sorvan
