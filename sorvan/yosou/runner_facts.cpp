// The facts of a runner: its newest runs, the time since them, its riders and its career.
#include <initializer_list>

#include "common/records/horse_line.h"
#include "common/records/runner_line.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "sorvan/yosou/facts.h"
#include "sorvan/yosou/jockey_tiers.h"

namespace sorvan::yosou {
namespace {

void ReadRun(const RaceFacts& race, const KakoLine& line, int run, RunnerFacts& facts) {
    const int finish = line.Chakujun();
    facts.RunFinish[run] = finish == 0 && line.JyouCode() == "00" ? -1 : finish;
    facts.OfficialFinish[run] = line.KakuteiJyuni();
    facts.RunNinki[run] = line.Ninki();
    facts.Odds[run] = line.Odds();
    facts.RunTimeDiff[run] = finish == 1 ? -line.TimeDiffTenths() : line.TimeDiffTenths();
    facts.Last3F[run] = line.HaronTimeL3();
    facts.Weight[run] = line.Futan();
    facts.Jockey[run] = line.KisyuCode();
    facts.Apprentice[run] = line.MinaraiCode();

    facts.Course[run] = line.JyouCode();
    facts.RunCourseClass[run] = CourseClassOf(RaceKeyView(line.RaceKey()), line.GradeCode());
    facts.Kind[run] = line.SyubetuCode();
    facts.CondCode[run] = line.JyokenCode();
    facts.GradeCode[run] = line.GradeCode().At(1);
    facts.RunClassLevel[run] = ClassLevelOf(facts.CondCode[run], line.GradeCode());
    facts.RunGradeLevel[run] = GradeLevelOf(facts.CondCode[run], line.GradeCode());
    facts.Symbol1[run] = line.KigouCode().At(1);
    facts.Symbol2[run] = line.KigouCode().At(2);
    facts.WeightRule[run] = line.JyuryoCode();
    facts.RunSurface[run] = SurfaceOf(line.TrackCode());
    facts.RunSameSurface[run] = facts.RunSurface[run] == race.RaceSurface;
    facts.Dist[run] = line.Kyori();
    facts.RunDistDiff[run] = race.DistToday - facts.Dist[run];
    facts.RunNearDist[run] = InRange(facts.Dist[run], race.NearDistMin, race.NearDistMax);
}

int DaysApart(TextView later, TextView earlier) {
    return DaysBetween(ParseYmd(later), ParseYmd(earlier));
}

bool Started(const KakoLine& run) {
    return run.Exists() && !run.IsTorikeshi();
}

int DaysSinceRun(TextView today, const CardRunner& runner) {
    for (int run = 0; run < kRuns; ++run) {
        if (!Started(runner.PastRun(run))) continue;
        if (const int days = DaysApart(today, runner.PastRun(run).Date()); days != 0) return days;
        break;
    }
    // The newest run is today's own, so the gap before it is the one that counts.
    for (int run = 1; run < kRuns; ++run) {
        const KakoLine line = runner.PastRun(run);
        if (line.Chakujun() != 0) return DaysApart(runner.PastRun(run - 1).Date(), line.Date());
    }
    return 0;
}

// A campaign goes on while today comes within 59 days of the newest run and each run within 89 days of the next.
constexpr int kLongestGapBeforeToday = 59;
constexpr int kLongestGapBetweenRuns = 89;

int RunChain(TextView today, const CardRunner& runner) {
    int chain = 1;
    TextView later = today;
    for (int run = 0; run < kRuns; ++run, ++chain) {
        const KakoLine line = runner.PastRun(run);
        const int longest_gap = run == 0 ? kLongestGapBeforeToday : kLongestGapBetweenRuns;
        if (!Started(line) || DaysApart(later, line.Date()) > longest_gap) break;
        later = line.Date();
    }
    return chain;
}

// Several rows of placing counts, added up.
class Tally {
public:
    Tally(std::initializer_list<ChakuKaisu> rows) {
        for (const ChakuKaisu& row : rows) {
            for (int place = 0; place < ChakuKaisu::kPlaceCount; ++place) counts_[place] += row.Count(place);
        }
    }

    int InFirst(int places) const {
        int sum = 0;
        for (int place = 0; place < places; ++place) sum += counts_[place];
        return sum;
    }
    int Starts() const { return InFirst(ChakuKaisu::kPlaceCount); }
    float RateInFirst(int places) const {
        return Starts() == 0 ? 0 : static_cast<float>(100.0 * InFirst(places) / Starts());
    }

private:
    std::array<int, ChakuKaisu::kPlaceCount> counts_{};
};

// Track codes 11 to 16 turn left on turf and 17 to 22 right; on dirt and sand 23, 25 and 27 turn left. Any other code
// up to 28, the straight turf course's 10 among them, reads the right-handed dirt counts; a straight dirt course and
// the jumps read none.
Tally TallyThisWayRound(const HorseLine& horse, int track) {
    enum { kTurfRight = 1, kTurfLeft = 2, kDirtRight = 4, kDirtLeft = 5 };  // rows of the placings by course
    if (track > 28) return {};
    if (InRange(track, 11, 16)) return {horse.ChakuByCourse(kTurfLeft)};
    if (InRange(track, 17, 22)) return {horse.ChakuByCourse(kTurfRight)};
    return {horse.ChakuByCourse(track == 23 || track == 25 || track == 27 ? kDirtLeft : kDirtRight)};
}

void ReadCareer(const RaceFacts& race, const HorseLine& horse, RunnerFacts& facts) {
    const Tally all{horse.ChakuSogo()};
    const Tally turf{horse.ChakuByKyori(0), horse.ChakuByKyori(1), horse.ChakuByKyori(2)};
    const Tally dirt{horse.ChakuByKyori(3), horse.ChakuByKyori(4), horse.ChakuByKyori(5)};
    const Tally& today = race.RaceSurface == Surface::Turf ? turf : dirt;
    const auto rates = [&](int places) {
        return Career<float>{all.RateInFirst(places), turf.RateInFirst(places), dirt.RateInFirst(places),
                             today.RateInFirst(places)};
    };
    facts.CareerStarts = {all.Starts(), turf.Starts(), dirt.Starts(), today.Starts()};
    facts.CareerWins = {all.InFirst(1), turf.InFirst(1), dirt.InFirst(1), today.InFirst(1)};
    facts.CareerWinRate = rates(1);
    facts.CareerTop2Rate = rates(2);
    facts.CareerTop3Rate = rates(3);

    const ChakuKaisu central = horse.ChakuChuo();
    facts.JraStarts = Tally{central}.Starts();
    facts.JraFirsts = central.Count(0);
    facts.JraSeconds = central.Count(1);
    facts.JraThirds = central.Count(2);

    const Tally this_way = TallyThisWayRound(horse, race.TrackToday);
    facts.StartsThisWayRound = this_way.Starts();
    facts.Top3ThisWayRound = this_way.InFirst(3);
}

}  // namespace

RunnerFacts ReadRunnerFacts(const RaceFacts& race, const CardRunner& runner) {
    const RunnerLine entry(runner.SeLine);
    const HorseLine horse(runner.UmLine);
    RunnerFacts facts;
    for (int run = 0; run < kRuns; ++run) {
        facts.Figure[run] = runner.Kako[run].PredictionFigure;
        ReadRun(race, runner.PastRun(run), run, facts);
    }
    ReadCareer(race, horse, facts);

    // The runner line has the same id as the horse line, and is there even when the store lacks the horse.
    facts.Age = GetBarei(ParseYmd(race.DateToday).Year, UmaKeyView(entry.UmaKey()).BirthYear().ToInt());
    facts.WeightToday = entry.Futan();
    facts.JockeyToday = entry.KisyuCode();
    facts.ApprenticeToday = entry.MinaraiCode();
    const Circuit circuit = race.OnMainCourse ? Circuit::Main : Circuit::Other;
    facts.JockeyTier = {JockeyTierOf(facts.JockeyToday, circuit), JockeyTierOf(facts.Jockey[0], circuit)};
    facts.DaysSinceRun = DaysSinceRun(race.DateToday, runner);
    facts.RunChain = RunChain(race.DateToday, runner);
    return facts;
}

}  // namespace sorvan::yosou
