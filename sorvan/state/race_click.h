// What a click on a race in a list does: play its video, open its result, or both.
#pragma once

#include "sorvan/state/navigator.h"
#include "sorvan/state/options.h"

namespace sorvan {

struct RaceClick {
    bool Plays = false;
    bool OpensResult = false;
};

// The click plays the race when Ctrl is held or not, as the user has chosen, and a video can play; it opens the
// race's result unless it plays and the user doesn't want both. `may_play` is false where the place clicked leads to
// no video, and then the click only opens the result.
RaceClick ChooseRaceClick(bool with_ctrl, const Options& settings, const Navigator& windows, bool may_play = true);

// Does what the click chooses, playing before it opens. `horse_ids`, each followed by "*", are marked in either.
void FollowRaceClick(TextView race_key, TextView horse_ids, bool with_ctrl, const Options& settings,
                     Navigator& windows);

}  // namespace sorvan
