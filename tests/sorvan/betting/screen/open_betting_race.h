// The program over the sample season with the race card's odds tab open on a race whose betting is open.
#pragma once

#include "sorvan/betting/logic/bet_codes.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

inline constexpr TextView kOpenBettingRace = "2025112905050711";

class OpenBettingRace : public RunningProgram {
public:
    OpenBettingRace() {
        UseSampleStore();
        Start();
        Main().resize(1016, 624);
        ClickRace(kOpenBettingRace);
        ClickCell(Find<StringGrid>("SG_DenmaTab"), {1, 0});
        ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Umaren), 0});
    }
};

}  // namespace sorvan
