// The categories into which each aggregation page of the horse window sorts a run: a three-character sort prefix
// followed by the label that the table shows.
#pragma once

#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan {

// The pages of the horse window, by their tabs.
enum class UmaPage {
    Shousai,
    Comment,
    Hanro,
    Kyoudai,
    Zenseiseki,
    Kyori,
    Keibajyou,
    Jouken,
    Rotation,
    Ninki,
    Kyakusitu,
    Pace,
    Waku,
    Futan,
};
inline constexpr int kUmaPageCount = 14;

constexpr bool IsShukeiPage(UmaPage page) {
    return page >= UmaPage::Zenseiseki;
}

int GetShukeiSlotCount(UmaPage page);

struct ShukeiRun {
    RaceLine Race;
    RunnerLine Runner;
    const RaceLine* Previous = nullptr;  // the last race before in which the horse started
    TextView Pace;                       // the race's pace entry, for the pace page
};

// Empty when the slot has no category for the run.
Text GetShukeiKey(UmaPage page, int slot, const ShukeiRun& run);

}  // namespace sorvan
