// Everything that a scoring rule may look at, parsed once: the race, the runner and its five newest runs.
#pragma once

#include <array>

#include "common/text/code_names.h"
#include "platform/text.h"

namespace sorvan {

enum class RunningStyle { None = -1, Front, Stalker, MidField, Rear };

namespace yosou {

// Runs count from 0, newest first. A run that the horse doesn't have reads as one on turf, with all numbers 0.
inline constexpr int kRuns = 5;
template <class T>
using PerRun = std::array<T, kRuns>;

// Race kinds; higher ones admit older horses.
inline constexpr int kTwoYearOlds = kTwoYearOldRace;
inline constexpr int kThreeYearOlds = kThreeYearOldRace;
// Condition codes.
inline constexpr int kNewcomerRace = kNewcomerJyokenCode;
inline constexpr int kUnracedRace = kUnracedJyokenCode;
inline constexpr int kMaidenRace = kMaidenJyokenCode;
// The first and the second character of a race's symbol code.
inline constexpr char kKyushuBred = 'M';
inline constexpr char kFilliesAndMares = '2';
// A weight rule.
inline constexpr int kHandicap = 1;
// The course whose long straight flatters closing times.
inline constexpr TextView kNiigata = "04";

enum class Surface { Turf, Dirt, Jump };

// Class levels: 0 newcomers and maidens, 1 to 3 the prize classes, 4 open, -1 anything else.
// Grade levels are the same, but 5 for a graded race and 6 for grade 1.
// Course classes, 0 to 6, tell how strong the fields are at a course in that season.
struct RaceFacts {
    TextView DateToday;
    int MonthToday = 0;
    int DayToday = 0;
    TextView CourseToday;
    bool OnMainCourse = false;  // Tokyo, Nakayama, Kyoto or Hanshin
    int RaceCourseClass = 0;

    int KindToday = 0;
    int CondCodeToday = 0;
    char GradeToday = ' ';
    int ClassLevel = 0;
    int GradeLevel = 0;
    char Symbol1Today = ' ';
    char Symbol2Today = ' ';
    int WeightRuleToday = 0;

    int TrackToday = 0;
    Surface RaceSurface = Surface::Turf;
    int DistToday = 0;
    int DistBeforeChangeToday = 0;  // 0 unless the distance was changed
    int NearDistMin = 0;
    int NearDistMax = 0;

    int ParFigure = 0;       // the speed figure that this class calls for
    int FieldTopFigure = 0;  // the best among the runners that start
};

template <class T>
struct Career {
    T All{};
    T Turf{};
    T Dirt{};
    T Today{};  // on today's surface
};

// Weights are in tenths of a kilogram, times in tenths of a second, odds in tenths and rates in percent.
struct RunnerFacts {
    int Age = 0;
    int WeightToday = 0;
    TextView JockeyToday;
    int ApprenticeToday = 0;
    std::array<int, 2> JockeyTier{};  // of today's rider and of the last one: 0 (the best) to 9
    int DaysSinceRun = 0;
    int RunChain = 1;  // which run of an unbroken campaign today's is, up to 6
    RunningStyle Style = RunningStyle::None;
    RunningStyle LateStyle = RunningStyle::None;

    Career<int> CareerStarts;
    Career<int> CareerWins;
    Career<float> CareerWinRate;
    Career<float> CareerTop2Rate;
    Career<float> CareerTop3Rate;
    // In central racing.
    int JraStarts = 0;
    int JraFirsts = 0;
    int JraSeconds = 0;
    int JraThirds = 0;
    // On today's surface, turning the same way as today.
    int StartsThisWayRound = 0;
    int Top3ThisWayRound = 0;

    PerRun<int> Figure{};     // -1: none
    PerRun<int> RunFinish{};  // 0: none; -1: none, at an unknown course
    PerRun<int> OfficialFinish{};
    PerRun<int> RunNinki{};
    PerRun<int> Odds{};
    PerRun<int> RunTimeDiff{};  // behind the winner; a winning margin is negative
    PerRun<int> Last3F{};
    PerRun<int> Weight{};
    PerRun<TextView> Jockey{};
    PerRun<int> Apprentice{};

    PerRun<TextView> Course{};
    PerRun<int> RunCourseClass{};
    PerRun<int> Kind{};
    PerRun<int> CondCode{};
    PerRun<char> GradeCode{};
    PerRun<int> RunClassLevel{};
    PerRun<int> RunGradeLevel{};
    PerRun<char> Symbol1{};
    PerRun<char> Symbol2{};
    PerRun<int> WeightRule{};
    PerRun<Surface> RunSurface{};
    PerRun<bool> RunSameSurface{};
    PerRun<int> Dist{};
    PerRun<int> RunDistDiff{};   // today's distance minus the run's
    PerRun<bool> RunNearDist{};  // from NearDistMin to NearDistMax
};

// The facts, and how far a scoring has come.
struct Ctx : RaceFacts, RunnerFacts {
    int Run = 0;  // the run that a pass or a scan is at
    int WorkFigure = 0;
    int SettledFigure = 0;  // WorkFigure after the last run that the pass didn't skip
    float Score = 0;
};

constexpr bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Grade codes A to C are the three grades of flat racing.
constexpr bool IsFlatGrade(char grade_code) {
    return InRange(grade_code, 'A', 'C');
}

template <class Test>
bool AllOfLatest(int runs, Test test) {
    for (int run = 0; run < runs; ++run) {
        if (!test(run)) return false;
    }
    return true;
}

template <class Test>
bool AnyOfLatest(int runs, Test test) {
    return !AllOfLatest(runs, [&](int run) { return !test(run); });
}

}  // namespace yosou
}  // namespace sorvan
