// Where a click on the race card, or a command of its menu, leads.
#pragma once

#include "common/racecard/card_layout.h"
#include "sorvan/state/navigator.h"
#include "sorvan/state/options.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

struct LinkClick {
    CardLink Link = CardLink::None;
    int Slot = 0;
    int Kako = -1;  // the past run; -1 off the past-run lines
    bool WithCtrl = false;
};

// A link whose data are missing does nothing. A link to another race card replaces `model`.
void FollowLink(const LinkClick& click, const RaceCardModel& model, Options& settings, const DataStore& store,
                Navigator& windows);

// The ids of the card's registered runners, each followed by "*": those that a race opened from the card marks.
Text JoinCardHorseIds(const RaceCardModel& model);

// The key of every race in the runners' past, once and in ascending order.
Lines ListPastRaces(const RaceCardModel& model);

}  // namespace sorvan
