// Where in the field a runner is expected to race, and the pace that follows for the race.
#pragma once

#include <span>

#include "common/racecard/race_card_model.h"
#include "sorvan/yosou/context.h"

namespace sorvan::yosou {

// Early is the first corner at which a run has a position, late the last corner.
struct Positions {
    RunningStyle Style = RunningStyle::None;
    RunningStyle LateStyle = RunningStyle::None;
    // The position in each run, in percent of its field; -1: none.
    PerRun<int> EarlyPct{-1, -1, -1, -1, -1};
    PerRun<int> LatePct{-1, -1, -1, -1, -1};
    // The position expected today, on the same scale; 100 without any data.
    int EarlyPoints = -1;
    int LatePoints = -1;
};

Positions AnalysePositions(const Ctx& c, const CardRunner& runner);

// A position in a run, in percent of the runners entered, rounded down; 0 where the field's size is unknown.
constexpr int PercentOfField(int position, int field) {
    return field == 0 ? 0 : position * 100 / field;
}

// From 0 (the fastest) to 8; -1 when any runner's style is unknown.
int PaceClassOf(std::span<const RunningStyle> styles, int distance);

}  // namespace sorvan::yosou
