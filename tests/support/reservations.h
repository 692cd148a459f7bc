// Reserved bets as the bet panel files them, for the tests and tours of the reservation list.
#pragma once

#include <vector>

#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// A single's horses stand on the axis, one a leg; a box's are ticked in the first leg.
inline TouhyouRecord ReservedBet(TextView race, BetType type, BetMethod method, const std::vector<int>& horses,
                                 int units, TouhyouStatus status = TouhyouStatus::Yoyaku) {
    TouhyouRecord record;
    record.RaceKey = race;
    record.RaceName = "ｼﾞｬﾊﾟﾝ";
    record.PostTime = "1540";
    record.BetType = static_cast<std::uint8_t>(ToCode(type));
    record.BetMethod = static_cast<std::uint8_t>(ToCode(method));
    record.Axis = {kNoAxis, kNoAxis, kNoAxis};
    if (method == BetMethod::Single) {
        for (std::size_t leg = 0; leg < horses.size(); ++leg) record.Axis[leg] = static_cast<std::uint8_t>(horses[leg]);
        record.Points = 1;
    } else {
        for (const int horse : horses) record.Selection[0][static_cast<std::size_t>(horse - 1)] = 1;
        record.Points = static_cast<int>(horses.size() * (horses.size() - 1) / 2);
    }
    record.Units = units;
    record.Status = static_cast<std::uint8_t>(status);
    return record;
}

}  // namespace sorvan
