#include "sorvan/yosou/branches.h"

#include "sorvan/yosou/class1.h"
#include "sorvan/yosou/class2.h"
#include "sorvan/yosou/class3.h"
#include "sorvan/yosou/maiden.h"
#include "sorvan/yosou/open_class.h"
#include "sorvan/yosou/young.h"

namespace sorvan::yosou {
namespace {

// By class level, and last the one for young horses.
constexpr std::array<Branch, 6> kBranches{{
    {kMaidenA, kMaidenB},
    {kClass1A, kClass1B},
    {kClass2A, kClass2B},
    {kClass3A, kClass3B},
    {kOpenClassA, kOpenClassB},
    {kYoungA, kYoungB},
}};

}  // namespace

const Branch* BranchFor(const RaceFacts& race) {
    if (race.ClassLevel == 0) return &kBranches.front();
    if (InRange(race.KindToday, kTwoYearOlds, kThreeYearOlds)) return &kBranches.back();
    if (race.KindToday > kThreeYearOlds && race.ClassLevel > 0) return &kBranches[race.ClassLevel];
    return nullptr;
}

std::span<const Branch> AllBranches() {
    return kBranches;
}

}  // namespace sorvan::yosou
