// The order in which the card shows the runners.
#pragma once

#include <optional>
#include <vector>

#include "common/racecard/cde_layout.h"
#include "common/racecard/race_card_model.h"

namespace sorvan {

// Whether the order's switch is enabled for this race.
bool IsOrderAvailable(const RaceCardModel& model, OrderMode mode);

// The user's choice or, before there is one, the layout's; by horse number when the race doesn't allow that order.
OrderMode ChooseOrderMode(const RaceCardModel& model, std::optional<OrderMode> chosen, OrderMode layout_default);

// The slot at each display position. Unless the order is by horse number, scratched runners come last.
std::vector<int> SortRunners(const RaceCardModel& model, OrderMode mode);

}  // namespace sorvan
