#include "sorvan/racecard/data/card_facts.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan {

Text WakubanList(const RaceCardModel& model) {
    Text list;
    for (const CardRunner& runner : model.Runners) list += runner.SeLine.Field(RunnerLine::kWakuban);
    return list;
}

bool NotTokubetu(const RaceCardModel& model) {
    return RaceLine(model.RaLine).DataKubun() != "1";
}

bool CanUpdate(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    const TextView kubun = race.DataKubun();
    return race.Kind() != "TK" && kubun != "1" && kubun != "6" && kubun != "7";
}

bool CanReplay(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    const TextView grade = race.GradeCode();
    if (race.Key().IsChuo()) return race.Key().Year().ToInt() >= 2002 || grade == "A";
    return race.JyouCode().ToInt() != 0 && (grade == "A" || grade == "B" || grade == "C");
}

bool CanSimulate(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    const int track = race.TrackCode();
    // The replay program draws only the central courses: it would call a local or overseas race a faulty file.
    return model.YosouReady && race.Key().IsChuo() && !RaceLine::IsStraightTrack(track);
}

bool HasKakoKekka(RaceLine race) {
    return race.TokubetuNum() != 0 || race.Ryakusyo3() != "　　　"_t;
}

bool HasFinishingOrder(const RaceCardModel& model) {
    const int kubun = RaceLine(model.RaLine).DataKubun().ToInt();
    return kubun >= 5 && kubun <= 7;
}

}  // namespace sorvan
