#include "sorvan/racecard_panels/data/past_race_links.h"

#include "sorvan/state/race_click.h"

namespace sorvan {

void OpenPastRace(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings, Navigator& windows) {
    if (race_key.Trim().IsEmpty()) return;
    FollowRaceClick(race_key, horse_ids, with_ctrl, settings, windows);
}

}  // namespace sorvan
