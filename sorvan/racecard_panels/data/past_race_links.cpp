#include "sorvan/racecard_panels/data/past_race_links.h"

#include "common/records/keys.h"
#include "common/records/runner_line.h"

namespace sorvan {

Text JoinCardHorseIds(const RaceCardModel& model) {
    Text ids;
    for (const CardRunner& runner : model.Runners) {
        // The id that every horse without a registration number shares would mark all of them.
        const TextView uma_key = RunnerLine(runner.SeLine).UmaKey();
        if (uma_key != kNoUmaKey) ids += uma_key + '*';
    }
    return ids;
}

void OpenPastRace(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings, Navigator& windows) {
    if (race_key.Trim().IsEmpty()) return;
    const bool plays = with_ctrl != settings.JRVCtrlClick && windows.CanPlayRace();
    if (plays) windows.PlayRace(race_key, horse_ids);
    if (!plays || settings.SeisekiMovie) {
        windows.OpenWindow({.Kind = SubWindowKind::Seiseki, .Key = race_key, .MarkKettoNums = horse_ids});
    }
}

}  // namespace sorvan
