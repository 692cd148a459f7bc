#include "sorvan/yosou/positions.h"

#include <algorithm>
#include <cstdlib>

namespace sorvan::yosou {
namespace {

// Where a past run was at the corners.
struct CornerRun {
    int FirstCorner = 0;  // the first one with a position; 0: none
    int EarlyPosition = 0;
    int LatePosition = 0;
    bool HasData = false;  // it has a position, and the horse finished
    int EarlyPct = -1;
    int LatePct = -1;
    int RunPoints = -1;  // how much it says about today
};

using CornerRuns = PerRun<CornerRun>;

bool HadLayoff(const Ctx& c) {
    return c.DaysSinceRun > 89;
}

// Here a jump race counts as dirt.
bool OnSameFooting(const Ctx& c, int run) {
    return (c.RunSurface[run] == Surface::Turf) == (c.RaceSurface == Surface::Turf);
}

bool FitsSprint(const Ctx& c, int run) {
    if (c.KindToday <= kThreeYearOlds) return c.Dist[run] <= 1600;
    return OnSameFooting(c, run) && c.Dist[run] <= (c.RaceSurface == Surface::Turf ? 1200 : 1600);
}

int DistancePoints(int distance, int diff) {
    if ((distance <= 1200 && diff <= -800) || (InRange(distance, 1400, 2200) && diff >= 800)) return -1;
    const bool unlike = (distance <= 1200 && diff <= -400) || (InRange(distance, 1800, 2000) && diff >= 600) ||
                        (InRange(distance, 1400, 1700) && (diff >= 400 || diff <= -500));
    return unlike ? 0 : 2;
}

int RunPointsOf(const Ctx& c, int run, const CornerRun& corners) {
    const int early = corners.EarlyPct;
    const int late = corners.LatePct;
    const int finish = c.RunFinish[run];
    const bool young_graded = c.KindToday <= kThreeYearOlds && IsFlatGrade(c.GradeToday);

    int points = -1 + DistancePoints(c.DistToday, c.RunDistDiff[run]);
    if (OnSameFooting(c, run)) points += 5;
    if (!(HadLayoff(c) && run != 0 && early >= 70 && late >= 60)) points += 1;
    if (early >= 90 && late >= 90 && finish >= 10) points -= 10;
    if (c.RunNinki[run] == 1 && early >= 50 && finish >= 10) points -= 5;
    if (!(early >= 80 && finish >= 10 && c.RunDistDiff[run] > 0)) points += 1;
    if (finish <= 8 && std::abs(c.RunTimeDiff[run]) <= 20) points += 1;
    if (young_graded && c.RunClassLevel[run] == 0) points -= 2;
    return points;
}

CornerRun ReadCorners(const Ctx& c, int run, const KakoLine& line) {
    CornerRun corners;
    for (int corner = 1; corner <= 4 && corners.FirstCorner == 0; ++corner) {
        corners.EarlyPosition = line.Corner(corner);
        if (corners.EarlyPosition != 0) corners.FirstCorner = corner;
    }
    corners.LatePosition = line.Corner(4);
    corners.HasData = corners.FirstCorner != 0 && c.OfficialFinish[run] != 0;
    if (!corners.HasData) return corners;

    const int field = line.TorokuTousu();
    corners.EarlyPct = PercentOfField(corners.EarlyPosition, field);
    corners.LatePct = PercentOfField(corners.LatePosition, field);
    if (run < kRuns - 1) corners.RunPoints = RunPointsOf(c, run, corners);
    return corners;
}

// The newest of the runs with data that have the most points, leaving one run aside; -1 without any.
int MostTellingRun(const CornerRuns& runs, int except = -1) {
    int most = -1;
    for (int run = 0; run < kRuns; ++run) {
        if (!runs[run].HasData || run == except) continue;
        if (most < 0 || runs[most].RunPoints < runs[run].RunPoints) most = run;
    }
    return most;
}

struct Choice {
    int Best = 0;
    int Second = 1;
};

// Only the two newest runs with data can be the best; an older one can still be second.
Choice ChooseRuns(const CornerRuns& runs) {
    Choice choice;
    int seen = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (!runs[run].HasData) continue;
        ++seen;
        if (run == choice.Best) continue;
        if (seen <= 2 && runs[choice.Best].RunPoints < runs[run].RunPoints) {
            choice = {.Best = run, .Second = choice.Best};
        } else if (runs[choice.Second].RunPoints < runs[run].RunPoints) {
            choice.Second = run;
        }
    }
    if (runs[choice.Best].HasData) return choice;

    // The newest run has no positions and every other was poor: a poor one still says more than none.
    const int best = MostTellingRun(runs);
    return {.Best = best, .Second = std::max(MostTellingRun(runs, best), 0)};
}

int Blend(int best, int second) {
    const int sum = 2 * best + second;
    return sum == 0 ? best : sum / 3;
}

struct Points {
    int Early;
    int Late;

    void Scale(double factor) { *this = {static_cast<int>(Early * factor), static_cast<int>(Late * factor)}; }
    void Add(int points) { *this = {Early + points, Late + points}; }
    void AtLeast(int floor) { *this = {std::max(Early, floor), std::max(Late, floor)}; }
    void AtMost(int cap) { *this = {std::min(Early, cap), std::min(Late, cap)}; }
};

// Moves a horse back in the field for whatever makes early speed less likely today.
Points Adjusted(Points points, const Ctx& c, const CornerRuns& runs, bool led_last_time) {
    if (HadLayoff(c) && c.DistToday <= 2000) {
        if (points.Early <= 20) points.Scale(1.2);
        if (!led_last_time && c.ClassLevel >= c.RunClassLevel[0]) {
            points.Scale(c.DaysSinceRun < 365 || c.ClassLevel < 2 ? 1.5 : 3);
        }
    }
    const bool same_surface_run = AnyOfLatest(kRuns, [&](int r) { return runs[r].HasData && OnSameFooting(c, r); });
    if (!same_surface_run && c.ClassLevel > 2 && c.RaceSurface == Surface::Turf) {
        points.AtLeast(20);
        points.Scale(3);
    }
    const bool sprint_fit = AnyOfLatest(kRuns, [&](int r) { return FitsSprint(c, r); });
    if (!sprint_fit && c.DistToday <= 1200) points.Scale(4);

    const bool never_led = AllOfLatest(kRuns, [&](int r) { return runs[r].EarlyPosition > 1; });
    if ((points.Early <= 30 || points.Late <= 30) && never_led) {
        points.Add(10);
        points.AtLeast(30);
    }
    points.AtMost(100);
    return points;
}

struct Standing {
    RunningStyle Style;
    int Points;
};

Standing StandingOf(int points, int position) {
    if (points == 0) return {RunningStyle::None, points};
    if (points >= 71) return {RunningStyle::Rear, points};
    if (points <= 20 && position <= 2) return {RunningStyle::Front, points};
    if (points <= 45 && position <= 6) return {RunningStyle::Stalker, points};
    return {RunningStyle::MidField, points < 50 ? points + 10 : points};
}

}  // namespace

Positions AnalysePositions(const Ctx& c, const CardRunner& runner) {
    Positions positions{.EarlyPoints = 100, .LatePoints = 100};
    CornerRuns runs;
    for (int run = 0; run < kRuns; ++run) {
        runs[run] = ReadCorners(c, run, runner.PastRun(run));
        positions.EarlyPct[run] = runs[run].EarlyPct;
        positions.LatePct[run] = runs[run].LatePct;
    }
    const auto data_runs = std::ranges::count_if(runs, &CornerRun::HasData);
    if (data_runs == 0) return positions;

    const Choice choice = ChooseRuns(runs);
    const CornerRun& best = runs[choice.Best];
    const CornerRun& second = data_runs < 4 ? best : runs[choice.Second];
    const bool led_last_time = runner.PastRun(0).Corner(best.FirstCorner) == 1 && runs[0].LatePosition == 1;
    const Points blended{Blend(best.EarlyPct, second.EarlyPct), Blend(best.LatePct, second.LatePct)};
    const Points points = Adjusted(blended, c, runs, led_last_time);

    const Standing early = StandingOf(points.Early, best.EarlyPosition);
    const Standing late = StandingOf(points.Late, best.LatePosition);
    positions.Style = early.Style;
    positions.EarlyPoints = early.Points;
    positions.LateStyle = late.Style;
    positions.LatePoints = late.Points;
    return positions;
}

int PaceClassOf(std::span<const RunningStyle> styles, int distance) {
    if (styles.empty() || std::ranges::count(styles, RunningStyle::None) > 0) return -1;
    const auto percent = [&](auto count) {
        return static_cast<double>(count) / static_cast<double>(styles.size()) * 100;
    };
    const auto leaders = std::ranges::count(styles, RunningStyle::Front);
    const double leading = percent(leaders);
    const double forward = percent(leaders + std::ranges::count(styles, RunningStyle::Stalker));

    const bool contested = leading >= 25 || (leaders >= 3 && leading >= 17.5) || (forward > 50 && leaders > 0);
    if (styles.size() > 10 && contested) {
        const int pace = forward >= 60 && leaders >= 3 ? 0 : forward >= 50 && leaders >= 2 ? 1 : 2;
        return distance <= 1400 ? pace + 1 : pace;
    }
    if (forward > 30 && (leaders > 0 || forward >= 40)) return forward >= 60 ? 3 : forward > 40 ? 4 : 5;
    if (forward > 25) return 6;
    return leaders == 0 ? 8 : 7;
}

}  // namespace sorvan::yosou
