#include "sorvan/yosou/prediction.h"

#include "common/records/race_line.h"
#include "sorvan/yosou/branches.h"
#include "sorvan/yosou/facts.h"
#include "sorvan/yosou/picks.h"

namespace sorvan {
namespace {

using namespace yosou;

// A flat race from 1998 on, with a field of 5 to 18 that counts its scratched runners too.
constexpr std::size_t kFewestRunners = 5;
constexpr std::size_t kMostRunners = 18;
constexpr int kFirstYear = 1998;

bool IsPredictable(const RaceLine& race, std::size_t runners) {
    return !race.IsJump() && runners >= kFewestRunners && runners <= kMostRunners &&
           race.Key().Year().ToInt() >= kFirstYear;
}

// Fills in all that can be said of a runner without its rivals' scores, and returns its support.
Support Assess(const RaceFacts& race, const CardRunner& runner, YosouTrace trace, YosouUma& uma) {
    Ctx c{race, ReadRunnerFacts(race, runner)};
    static_cast<Positions&>(uma) = AnalysePositions(c, runner);
    c.Style = uma.Style;
    c.LateStyle = uma.LateStyle;
    uma.JockeyTier = c.JockeyTier[0];
    uma.NoData = !AnyOfLatest(kRuns, [&](int r) { return c.RunFinish[r] >= 1 && c.Figure[r] != -1; });
    if (uma.Scratched) return 0;

    if (const Branch* branch = BranchFor(race)) {
        Trace* const fired = trace == YosouTrace::RecordFiredRules ? &uma.FiredRules : nullptr;
        uma.ScoreA = Evaluate(branch->A, c, fired);
        uma.ScoreB = Evaluate(branch->B, c, fired);
    }
    return SupportOf(c, uma);
}

}  // namespace

Yosou SetYosou(TextView race_line, std::span<const CardRunner> runners, YosouTrace trace) {
    Yosou result;
    result.Runners.resize(runners.size());
    for (std::size_t slot = 0; slot < runners.size(); ++slot) result.Runners[slot].Scratched = runners[slot].Torikeshi;
    const RaceLine line(race_line);
    if (!IsPredictable(line, runners.size())) return result;

    const RaceFacts race = ReadRaceFacts(line, runners);
    std::vector<Support> supports;
    std::vector<RunningStyle> styles;
    for (std::size_t slot = 0; slot < runners.size(); ++slot) {
        supports.push_back(Assess(race, runners[slot], trace, result.Runners[slot]));
        styles.push_back(result.Runners[slot].Style);
    }
    result.PaceClass = PaceClassOf(styles, race.DistToday);
    SetPseudoOdds(supports, result.Runners);
    SetSharesAndPicks(race, result);
    return result;
}

}  // namespace sorvan
