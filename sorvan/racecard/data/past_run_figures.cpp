#include "sorvan/racecard/data/past_run_figures.h"

#include <algorithm>

#include "common/records/race_line.h"
#include "sorvan/store/time_figure.h"

namespace sorvan {
namespace {

constexpr int kNewcomers = 701;
constexpr int kStraightTurf = 10;
constexpr TextView kNiigata = "04";

int FigureOf(const DataStore& store, const RaceLine& today, const KakoLine& run) {
    const TimeFigureKey key = TimeFigureKey::Of(run);
    const bool jumps = key.TrackCode > 50 && today.TrackCode() > 50;
    return static_cast<int>(jumps ? CalcTimeFigureJump(store, key) : CalcTimeFigure(store, key));
}

// A young horse that finished fastest in a slow race had no chance to set a good time. It is credited with its margin
// over the next-best finish.
void AddAgariBonus(PastRunValues& values, const RaceLine& today, const KakoLine& run, const PaceEntry& pace) {
    const TextView agari_digits = run.Field(kako_field::kHaronTimeL3);
    const int agari = agari_digits.ToInt(999);
    const bool turf = run.TrackCode() < 23;
    if (agari >= (turf ? 360 : 380) || values.TimeFigure == kNoFigure) return;
    if (run.TrackCode() == kStraightTurf || run.SyubetuCode() > 12) return;
    if (pace.Best() != agari_digits || pace.SecondBest() == "   ") return;

    const int margin = pace.SecondBest().ToInt() - agari;
    if (pace.Grade() == PaceEntry::kSlowestGrade && (turf || run.Kyori() >= 1600)) {
        values.AgariBonus = margin;
        values.TimeFigure += 2 * margin;
    } else if (pace.Grade() >= 5 && run.JyokenCode() == kNewcomers && turf && run.Kyori() <= 1600 && margin >= 10) {
        values.AgariBonus = margin / 2;
        values.TimeFigure += margin / 2;
    }
    if (agari < 340 && today.JyouCode() != kNiigata) values.TimeFigure += 2 * values.AgariBonus;
}

}  // namespace

void SetPastRunFigures(const DataStore& store, int kako_count, RaceCardModel& model) {
    const RaceLine today(model.RaLine);
    model.MaxTimeFigure = 0;
    for (CardRunner& runner : model.Runners) {
        for (int index = 0; index < kMaxPastRuns; ++index) {
            const KakoLine run = runner.PastRun(index);
            PastRunValues& values = runner.Kako[static_cast<std::size_t>(index)];
            values.TimeFigure = run.Exists() && index < kako_count ? FigureOf(store, today, run) : kNoFigure;
            values.AgariBonus = 0;
            values.PaceGrade = PaceEntry::kNoGrade;
            if (!runner.Torikeshi) model.MaxTimeFigure = std::max(model.MaxTimeFigure, values.TimeFigure);
            if (!run.Exists() || run.IsMini()) continue;

            const Text pace = GetPace(store, run.RaceKey());
            values.PaceGrade = PaceEntry(pace).Grade();
            AddAgariBonus(values, today, run, PaceEntry(pace));
        }
    }
}

}  // namespace sorvan
