// What is worked out for the race on the card each time that a layout is applied or the order changes.
#pragma once

#include <optional>

#include "common/racecard/card_layout.h"
#include "sorvan/state/groupe.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// Sets the display order, the silks codes, the figures, the watch groups and the prediction, all afresh; then hides
// the layout's tables that have no data. Returns the order in force: see ChooseOrderMode. Throws FileError.
OrderMode ApplyLayoutToRace(const DataStore& store, const GroupeTable& groupes, std::optional<OrderMode> chosen_order,
                            CardLayout& layout, RaceCardModel& model);

// The same for a page to be printed: in horse-number order, without watch groups.
void ApplyPrintLayoutToRace(const DataStore& store, CardLayout& layout, RaceCardModel& model);

// Sets each runner's CheckGroupIndex from the list of watched horses.
void SetCheckGroups(const DataStore& store, const GroupeTable& groupes, RaceCardModel& model);

}  // namespace sorvan
