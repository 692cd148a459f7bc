// Where the points and labels of a race's lap chart lie, in pixels.
#pragma once

#include <optional>
#include <vector>

#include "common/records/race_line.h"

namespace sorvan {

struct ChartPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartLabel {
    ChartPoint At;  // its top left corner
    Text Caption;
    bool operator==(const ChartLabel&) const = default;
};

struct LapChart {
    static constexpr int kHeight = 120;
    static constexpr int kLeft = 30;            // the start of the race
    static constexpr int kTop = 4;              // 15 seconds
    static constexpr int kBottom = 104;         // 10 seconds
    static constexpr int kFoot = kHeight - 15;  // of the vertical lines, and where each series begins

    std::vector<int> GridLines;  // one for every 100 metres, from the start to the finish
    std::vector<ChartLabel> DistanceLabels;
    std::vector<ChartLabel> SecondLabels;
    std::vector<ChartPoint> StandardLaps;
    std::vector<ChartPoint> RaceLaps;
    std::vector<ChartLabel> LapLabels;
    std::vector<ChartLabel> RunningTimes;
};

// Jump races have none, nor have races without laps or without a distance.
bool HasLapChart(RaceLine race);
// `standard_laps` has three digits for each lap, or nothing.
std::optional<LapChart> MakeLapChart(RaceLine race, TextView standard_laps, int width);

}  // namespace sorvan
