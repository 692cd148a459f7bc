#include "sorvan/racecard/data/past_run_figures.h"

#include <algorithm>

#include "common/records/race_line.h"
#include "sorvan/store/time_figure.h"

namespace sorvan {
namespace {

int FigureOf(const DataStore& store, const RaceLine& today, const TimeFigureKey& key) {
    const bool jumps = RaceLine::IsJumpTrack(key.TrackCode) && today.IsJump();
    return static_cast<int>(jumps ? CalcTimeFigureJump(store, key) : CalcTimeFigure(store, key));
}

// The card shows the figure of the result; the prediction keeps the one it is tuned to, with the margin short of its
// last digit.
void SetFigures(PastRunValues& values, const DataStore& store, const RaceLine& today, const KakoLine& run) {
    const TimeFigureKey key = TimeFigureKey::Of(run);
    TimeFigureKey short_margin = key;
    short_margin.Margin = run.TimeDiff().Left(3);
    values.TimeFigure = FigureOf(store, today, key);
    values.PredictionFigure = short_margin.Margin.Number(2, 2) == key.Margin.Number(2, 2)
                                  ? values.TimeFigure
                                  : FigureOf(store, today, short_margin);
}

void AddAgariBonus(PastRunValues& values, const RaceLine& today, const KakoLine& run, const PaceEntry& pace) {
    // The card weighs the bonus by the course of the run, as its result does; the prediction was tuned with it
    // weighed by the course of today's race.
    AgariRun agari{.JyouCode = run.JyouCode(),
                   .Kyori = run.Kyori(),
                   .TrackCode = run.TrackCode(),
                   .SyubetuCode = run.SyubetuCode(),
                   .JyokenCode = run.JyokenCode(),
                   .HaronTimeL3 = run.Field(kako_field::kHaronTimeL3)};
    const std::optional<AgariBonus> bonus = GetAgariBonus(agari, pace);
    if (!bonus || values.TimeFigure == kNoFigure) return;
    values.AgariBonus = bonus->Lead;
    values.TimeFigure += bonus->Points;
    agari.JyouCode = today.JyouCode();
    if (values.PredictionFigure != kNoFigure) values.PredictionFigure += GetAgariBonus(agari, pace)->Points;
}

}  // namespace

void SetPastRunFigures(const DataStore& store, int kako_count, RaceCardModel& model) {
    const RaceLine today(model.RaLine);
    model.MaxTimeFigure = 0;
    for (CardRunner& runner : model.Runners) {
        for (int index = 0; index < kMaxPastRuns; ++index) {
            const KakoLine run = runner.PastRun(index);
            PastRunValues& values = runner.Kako[static_cast<std::size_t>(index)];
            values.TimeFigure = kNoFigure;
            values.PredictionFigure = kNoFigure;
            values.AgariBonus = 0;
            values.PaceGrade = PaceEntry::kNoGrade;
            if (run.Exists() && index < kako_count) SetFigures(values, store, today, run);
            if (!runner.Torikeshi) model.MaxTimeFigure = std::max(model.MaxTimeFigure, values.TimeFigure);
            if (!run.Exists() || run.IsMini()) continue;

            const Text pace_line = GetPace(store, run.RaceKey());
            const PaceEntry pace(pace_line);
            values.PaceGrade = pace.Grade();
            AddAgariBonus(values, today, run, pace);
        }
    }
}

}  // namespace sorvan
