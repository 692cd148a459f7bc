#include "sorvan/racecard/logic/race_day_needs.h"

#include "common/records/record_line.h"

namespace sorvan {

RaceDayRequest GetRaceDayNeeds(const DataStore& store, const RaceCardRequest& race) {
    RaceDayRequest needs;
    if (!race.ResultsFinal) needs.Dates.emplace_back(RaceKeyView(race.RaceKey).Date());
    const Text odds = store.GetRecord("O1", race.RaceKey);
    const int kubun = RecordLine(odds).DataKubun().ToInt();
    if (odds.IsEmpty() || (kubun >= 1 && kubun <= 3)) needs.RaceKeys.push_back(race.RaceKey);
    return needs;
}

}  // namespace sorvan
