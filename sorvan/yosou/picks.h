// From scores to pseudo-odds, shares and the bets that the prediction suggests.
#pragma once

#include <cstdint>
#include <span>

#include "sorvan/yosou/context.h"
#include "sorvan/yosou/prediction.h"

namespace sorvan::yosou {

// How much the public is expected to stake on a runner, on no particular scale.
using Support = std::int64_t;

Support SupportOf(const Ctx& c, const YosouUma& uma);
void SetPseudoOdds(std::span<const Support> supports, std::span<YosouUma> runners);

// Decides whether the prediction stands. Needs five runners or more, with their scores and pseudo-odds.
void SetSharesAndPicks(const RaceFacts& race, Yosou& result);

}  // namespace sorvan::yosou
