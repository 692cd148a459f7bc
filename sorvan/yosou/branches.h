// Which rules score which race.
#pragma once

#include <span>

#include "sorvan/yosou/rules.h"

namespace sorvan::yosou {

// Score A rates the chance to win, score B the chance to be placed.
struct Branch {
    const Scoring& A;
    const Scoring& B;
};

// Null for a race of an unusual class, whose runners stay unscored.
const Branch* BranchFor(const RaceFacts& race);
std::span<const Branch> AllBranches();

}  // namespace sorvan::yosou
