#include "sorvan/results/data/lap_chart.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kStepMetres = 100;
constexpr int kFastestLap = 100;
constexpr int kSlowestLap = 150;

struct DistanceAxis {
    int Metres;
    int Steps;
    int StepWidth;
};

// In tenths, up to the first that is zero or no number.
std::vector<int> ReadLaps(TextView digits) {
    std::vector<int> laps;
    for (int index = 0; index < RaceLine::kLapCount; ++index) {
        const int lap = digits.Number(1 + 3 * index, 3);
        if (lap <= 0) break;
        laps.push_back(lap);
    }
    return laps;
}

int HeightOf(int tenths) {
    return LapChart::kBottom - 2 * (std::clamp(tenths, kFastestLap, kSlowestLap) - kFastestLap);
}

// A lap is 200 metres; what the distance has beyond that makes a short first lap.
std::vector<ChartPoint> PlaceLaps(const std::vector<int>& laps, const DistanceAxis& axis) {
    std::vector<ChartPoint> points;
    int x = LapChart::kLeft - (axis.Metres % (2 * kStepMetres) != 0 ? axis.StepWidth : 0);
    for (const int lap : laps) points.push_back({x += 2 * axis.StepWidth, HeightOf(lap)});
    return points;
}

void AddScales(LapChart& chart, const DistanceAxis& axis, int width) {
    constexpr int kLabelWidth = 25;  // with the chart's frame
    constexpr int kRoomForLabel = 30;
    for (int step = 0; step <= axis.Steps; ++step) {
        const int x = chart.GridLines.emplace_back(LapChart::kLeft + step * axis.StepWidth);
        const bool is_end = step == 0 || step == axis.Steps;
        const bool touches_last = step == axis.Steps - 1 && axis.StepWidth < kRoomForLabel;
        if (!is_end && (step % 2 != 0 || touches_last)) continue;
        const int left = std::min(x - (is_end ? 16 : 10), width - kLabelWidth);
        chart.DistanceLabels.push_back({{left, LapChart::kFoot + 1}, Format("{:4}", step * kStepMetres)});
    }
    for (int tenths = kSlowestLap; tenths >= kFastestLap; tenths -= 5) {
        chart.SecondLabels.push_back({{2, HeightOf(tenths) - 3}, Format("{}.{}", tenths / 10, tenths % 10)});
    }
}

void AddValueLabels(LapChart& chart, const std::vector<int>& laps, const DistanceAxis& axis) {
    constexpr int kLongestOnOneRow = 2000;
    int x = 24 - axis.StepWidth;
    int total = 0;
    for (std::size_t index = 0; index < laps.size(); ++index) {
        const int lap = laps[index];
        const bool is_short = index == 0 && axis.Steps % 2 != 0;
        x += is_short ? axis.StepWidth : 2 * axis.StepWidth;
        total += lap;
        chart.LapLabels.push_back({{is_short ? x : x - 6, 6}, Format("{:2}.{}", lap / 10, lap % 10)});
        const bool is_lowered = axis.Metres > kLongestOnOneRow && index % 2 == 0;
        if (index > 0) chart.RunningTimes.push_back({{x - 14, is_lowered ? 34 : 20}, FormatTime(total)});
    }
}

}  // namespace

bool HasLapChart(RaceLine race) {
    return race.LapTime(0) != 0 && !race.IsJump() && race.Kyori() >= kStepMetres;
}

std::optional<LapChart> MakeLapChart(RaceLine race, TextView standard_laps, int width) {
    if (!HasLapChart(race)) return std::nullopt;
    const int steps = race.Kyori() / kStepMetres;
    const DistanceAxis axis{.Metres = race.Kyori(), .Steps = steps, .StepWidth = (width - 36) / steps};
    const std::vector<int> laps = ReadLaps(race.Field(RaceLine::kLapTimes));

    LapChart chart;
    AddScales(chart, axis, width);
    chart.StandardLaps = PlaceLaps(ReadLaps(standard_laps), axis);
    chart.RaceLaps = PlaceLaps(laps, axis);
    AddValueLabels(chart, laps, axis);
    return chart;
}

}  // namespace sorvan
