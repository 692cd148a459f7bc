#include "sorvan/racecard_panels/data/past_race_links.h"

#include "common/records/keys.h"
#include "common/records/runner_line.h"
#include "sorvan/state/race_click.h"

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
    FollowRaceClick(race_key, horse_ids, with_ctrl, settings, windows);
}

}  // namespace sorvan
