#include "sorvan/yosou/race_simulation.h"

#include <cmath>

#include "common/records/keys.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/yosou/order.h"
#include "sorvan/yosou/prediction.h"
#include "sorvan/yosou/replay_lines.h"

namespace sorvan {
namespace {

using yosou::OrderBy;

constexpr int kNewestRuns = 3;

// Positions in percent of the field, from the newest runs; empty until one is taken.
struct Range {
    int Min = 99;
    int Max = 0;

    void Take(int percent) { *this = {std::min(Min, percent), std::max(Max, percent)}; }
};

struct PositionRanges {
    Range Early;
    Range Late;
};

// Margins in the simulation's own steps. A runner within a point of score B of the one before it finishes a close
// step behind it, any other one and a half steps a point behind it but no more than the longest step.
constexpr int kCloseStep = 5;
constexpr double kStepsPerPoint = 1.5;
constexpr int kLongestStep = 15;
constexpr int kFurthestBehind = 100;

// How far behind the runner with the best chance each runner finishes, in order of score B. The first runner that
// beats it on score B finishes a close step behind it.
std::vector<int> Margins(const std::vector<YosouUma>& runners) {
    std::vector<int> margins(runners.size(), 0);
    const int winner = OrderBy(runners, &YosouUma::ScoreA).front();
    const float winner_score = runners[winner].ScoreB;
    int behind = 0;
    int previous = static_cast<int>(winner_score);
    for (const int slot : OrderBy(runners, &YosouUma::ScoreB)) {
        if (slot == winner) continue;
        const float score = runners[slot].ScoreB;
        int& margin = margins[slot];
        if (behind == 0 && winner_score < score) {
            margin = behind = kCloseStep;
        } else {
            const int step = previous - score < 1 ? kCloseStep : static_cast<int>((previous - score) * kStepsPerPoint);
            behind += std::min(step, kLongestStep);
            margin = behind;
        }
        previous = static_cast<int>(score);
        margin = std::clamp(margin, 0, kFurthestBehind);
    }
    return margins;
}

void KeepToStyle(Range& range, RunningStyle style) {
    switch (style) {
        case RunningStyle::Front:
            range.Min = std::min(range.Min, 10);
            range.Max = std::min(range.Max, 20);
            break;
        case RunningStyle::Stalker:
            range.Min = std::clamp(range.Min, 10, 20);
            range.Max = std::clamp(range.Max, 20, 30);
            break;
        case RunningStyle::MidField:
            range.Min = std::clamp(range.Min, 30, 40);
            range.Max = std::clamp(range.Max, 40, 60);
            break;
        case RunningStyle::Rear:
            range.Min = std::max(range.Min, 40);
            range.Max = std::max(range.Max, 50);
            break;
        case RunningStyle::None: break;
    }
    if (range.Min > range.Max) {
        if (range.Min < 90) {
            range.Max = range.Min + 10;
        } else {
            range.Min = range.Max - 10;
        }
    }
}

Text RangeText(Range range, bool no_data) {
    range.Max = std::min(range.Max, range.Min + 30);
    range.Min = std::max(range.Min, 0);
    range.Max = std::clamp(range.Max, 0, 99);
    if (no_data) range = {50, 50};
    return PadZero(Pad::Left, 2, range.Min) + PadZero(Pad::Left, 2, range.Max);
}

Text MarginRange(int margin, float score) {
    struct Step {
        float Score;
        int Ahead;
        int Behind;
    };
    static constexpr Step kSteps[] = {{100, 28, 0}, {80, 24, 0}, {70, 20, 3}, {60, 14, 8}, {50, 10, 12},
                                      {40, 8, 16},  {30, 6, 20}, {20, 4, 25}, {10, 2, 30}};
    Step step{0, 1, 40};
    for (const Step& row : kSteps) {
        if (score >= row.Score) {
            step = row;
            break;
        }
    }
    return PadZero(Pad::Left, 2, std::max(margin - step.Ahead, 0)) +
           PadZero(Pad::Left, 2, std::min(margin + step.Behind, 99));
}

// Early is the first of the first three corners at which a run has a position, late the fourth corner.
PositionRanges PositionRangesOf(const CardRunner& runner) {
    PositionRanges ranges;
    for (int run = 0; run < kNewestRuns; ++run) {
        const KakoLine past = runner.PastRun(run);
        const int field = past.TorokuTousu();
        if (field == 0) continue;
        int early = 0;
        for (int corner = 1; corner <= 3 && early == 0; ++corner) early = past.Corner(corner);
        if (early != 0) ranges.Early.Take(yosou::PercentOfField(early, field));
        if (const int late = past.Corner(4); late != 0) ranges.Late.Take(yosou::PercentOfField(late, field));
    }
    return ranges;
}

Text RunnerLineOf(const CardRunner& runner, const YosouUma& uma, int margin, int race_year, const Text& silks) {
    const RunnerLine line(runner.SeLine);
    auto [early, late] = PositionRangesOf(runner);
    KeepToStyle(early, uma.Style);
    KeepToStyle(late, uma.LateStyle);

    const int odds = runner.TanshoOdds.ToInt();
    return ReplayRunnerHead(line) + (runner.Torikeshi ? TextView("1") : TextView("0")) + RangeText(early, uma.NoData) +
           RangeText(late, uma.NoData) + MarginRange(margin, uma.ScoreA) + PadZero(Pad::Left, 2, runner.UmaNinki) +
           PadZero(Pad::Left, 2, GetBarei(race_year, UmaKeyView(line.UmaKey()).BirthYear().ToInt())) +
           FixedField(line.Line(), RunnerLine::kKeiroCode) + FixedField(line.Line(), RunnerLine::kUmaKigouCode) +
           silks + PadZero(Pad::Left, 4, odds);
}

}  // namespace

Lines MakeSimulationFile(const RaceCardModel& model, Text& refusal) {
    const RaceLine race(model.RaLine);
    const int entered = std::min(GetTousu(model.RaLine), model.RunnerCount());
    int starters = 0;
    for (int slot = 0; slot < entered; ++slot) starters += model.Runner(slot).Torikeshi ? 0 : 1;
    if (starters > kReplayRunnersMax || starters < kReplayRunnersMin) {
        refusal = "出走頭数が19頭以上、または３頭未満のレースは、レースシミュレーションを行うことができません。"_t;
        return {};
    }
    const std::span<const CardRunner> runners(model.Runners.data(), static_cast<std::size_t>(entered));
    const Yosou yosou = SetYosou(model.RaLine, runners);
    const std::vector<int> margins = Margins(yosou.Runners);

    // Every runner is written, unless that would make more lines than the replay can show.
    const bool all = entered <= kReplayRunnersMax;
    Lines runner_lines;
    ReplaySilks silks;
    for (int slot = 0; slot < entered; ++slot) {
        const CardRunner& runner = model.Runner(slot);
        const Text code = silks.Next(RunnerLine(runner.SeLine));
        if (!all && runner.Torikeshi) continue;
        runner_lines.push_back(RunnerLineOf(runner, yosou.Runners[static_cast<std::size_t>(slot)],
                                            margins[static_cast<std::size_t>(slot)], race.Key().Year().ToInt(), code));
    }
    Lines file{ReplayHeader(), ReplayRaceLine(race, static_cast<int>(runner_lines.size()), ReplayMode::Simulation)};
    file.insert(file.end(), runner_lines.begin(), runner_lines.end());
    return file;
}

}  // namespace sorvan
