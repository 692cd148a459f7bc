// Reads the facts that the rules need from the record lines. The results view those lines and must not outlive them.
#pragma once

#include <span>

#include "common/racecard/race_card_model.h"
#include "common/records/race_line.h"
#include "sorvan/yosou/context.h"

namespace sorvan::yosou {

RaceFacts ReadRaceFacts(const RaceLine& race, std::span<const CardRunner> runners);
// All but the running styles, which AnalysePositions derives from these facts.
RunnerFacts ReadRunnerFacts(const RaceFacts& race, const CardRunner& runner);

// What can be said of today's race and of a past one alike.
Surface SurfaceOf(int track_code);
int ClassLevelOf(int condition_code, TextView grade_code);
int GradeLevelOf(int condition_code, TextView grade_code);
int CourseClassOf(RaceKeyView race, TextView grade_code);

}  // namespace sorvan::yosou
