#include "sorvan/state/race_click.h"

namespace sorvan {

RaceClick ChooseRaceClick(bool with_ctrl, const Options& settings, const Navigator& windows, bool may_play) {
    const bool plays = may_play && with_ctrl != settings.JRVCtrlClick && windows.CanPlayRace();
    return {.Plays = plays, .OpensResult = !plays || settings.SeisekiMovie};
}

void FollowRaceClick(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings,
                     Navigator& windows) {
    const RaceClick click = ChooseRaceClick(with_ctrl, settings, windows);
    if (click.Plays) windows.PlayRace(race_key, horse_ids);
    if (click.OpensResult) {
        windows.OpenWindow({.Kind = SubWindowKind::Seiseki, .Key = race_key, .MarkKettoNums = horse_ids});
    }
}

}  // namespace sorvan
