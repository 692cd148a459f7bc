// Builds the lines of watched horses and of the favourites shared with Brantic.
#pragma once

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/records/tokubetu_line.h"
#include "sorvan/store/check_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// CheckLine::kHorseBlock from the horse's record, from one of its runner records, or blank from anything else.
Text MakeUmaLine(TextView horse_record);
// CheckLine::kLatestRunBlock. Either line may be empty.
Text MakeUmaLine(RaceLine race, RunnerLine runner);
RunStatus GetRunStatus(RunnerLine runner);
// Six bytes of the race's short name or else of its title; empty when it has neither.
Text GetRaceLabel(NamedRaceLine race);
// What a CheckRegistration views.
Text MakeCheckRegistration(TokubetuLine race);

struct NewCheckHorse {
    int Groupe = 1;
    Text UmaKey;
    Text Bamei;
    Text RaceKey;  // of one of its races, if known: for a horse without a record of its own
};
// The whole CheckLine.
Text MakeCheckHorseLine(const DataStore& store, const NewCheckHorse& horse);

// Brantic's favourites line for a horse id, or for a whole foal record. Empty for a horse without a record.
Text MakeCheckLine(const DataStore& store, TextView key);

}  // namespace sorvan
