// Predicts one race from its record lines and its runners' speed figures.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/racecard/race_card_model.h"
#include "sorvan/yosou/positions.h"
#include "sorvan/yosou/rules.h"

namespace sorvan {

struct YosouUma : yosou::Positions {
    bool Scratched = false;
    bool NoData = false;  // no recent run has both a finish and a figure
    int JockeyTier = 0;
    // A rates the chance to win, B the chance to be placed.
    float ScoreA = 0;
    float ScoreB = 0;
    float ShareA = 0;  // percent
    float ShareB = 0;
    float PseudoOdds = 0;  // at most 999.9
    yosou::Trace FiredRules;
};

struct Yosou {
    // False for a race that can't be predicted. It has no picks then, but may have styles and scores.
    bool Made = false;
    std::vector<YosouUma> Runners;  // one for each runner given
    int PaceClass = -1;
    int TanshoPick = -1;                 // a horse number
    std::vector<UmarenPair> UmarenPick;  // at most six
};

enum class YosouTrace { Off, RecordFiredRules };

// Of a runner it reads the lines, the past runs with their figures, and whether it is scratched.
Yosou SetYosou(TextView race_line, std::span<const CardRunner> runners, YosouTrace trace = YosouTrace::Off);

}  // namespace sorvan
