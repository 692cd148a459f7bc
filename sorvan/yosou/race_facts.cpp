// The facts of a race: its class, its par figure and the distances that count as near its own.
#include "common/text/race_facts.h"

#include <algorithm>

#include "sorvan/yosou/facts.h"

namespace sorvan::yosou {
namespace {

// Par figures; 0 where there is no such race.
struct ParRow {
    int OtherClass;
    std::array<int, 5> ByClassLevel;
    std::array<int, 3> ByGrade;  // A, B, C
    int JumpGrade;               // F, G, H
};
// For two-year-olds, three-year-olds and all others.
constexpr ParRow kTurfPar[] = {
    {54, {54, 60, 60, 60, 61}, {68, 65, 61}, 61},
    {58, {58, 62, 66, 68, 68}, {74, 72, 69}, 68},
    {0, {0, 64, 70, 74, 76}, {82, 80, 78}, 0},
};
constexpr ParRow kDirtPar[] = {
    {48, {48, 56, 56, 56, 64}, {64, 64, 64}, 64},
    {0, {54, 60, 68, 68, 68}, {70, 70, 70}, 70},
    {0, {0, 62, 68, 72, 74}, {80, 77, 75}, 0},
};

struct NearBand {
    int Distance;
    int Min;
    int Max;
};
// The last row serves every other distance.
constexpr NearBand kTurfBands[] = {
    {1000, 1000, 1200}, {1200, 1000, 1600}, {1400, 1200, 1800}, {1500, 1200, 1800},
    {1600, 1200, 2000}, {1700, 1400, 3200}, {1800, 1400, 3200}, {2000, 1400, 3200},
    {2200, 1600, 4000}, {2300, 1600, 4000}, {2400, 1600, 4000}, {0, 1800, 4000},
};
constexpr NearBand kDirtBands[] = {
    {1000, 1000, 1200}, {1200, 1000, 1600}, {1300, 1000, 1700}, {1400, 1200, 1800},
    {1600, 1200, 2000}, {1700, 1300, 2400}, {0, 1400, 4000},
};

int ParFigureOf(const RaceFacts& race) {
    const int age_group = race.KindToday == kTwoYearOlds ? 0 : race.KindToday == kThreeYearOlds ? 1 : 2;
    const ParRow& row = (race.RaceSurface == Surface::Turf ? kTurfPar : kDirtPar)[age_group];
    if (IsFlatGrade(race.GradeToday)) return row.ByGrade[race.GradeToday - 'A'];
    if (race.GradeLevel > 4) return row.JumpGrade;
    return race.GradeLevel < 0 ? row.OtherClass : row.ByClassLevel[race.GradeLevel];
}

NearBand NearBandOf(const RaceFacts& race) {
    using Bands = std::span<const NearBand>;
    const Bands bands = race.RaceSurface == Surface::Turf ? Bands(kTurfBands) : Bands(kDirtBands);
    const auto band = std::ranges::find(bands, race.DistToday, &NearBand::Distance);
    return band != bands.end() ? *band : bands.back();
}

int TopFigureOf(std::span<const CardRunner> runners) {
    int top = 0;
    for (const CardRunner& runner : runners) {
        if (runner.Torikeshi) continue;
        for (int run = 0; run < kRuns; ++run) top = std::max(top, runner.Kako[run].PredictionFigure);
    }
    return top;
}

}  // namespace

Surface SurfaceOf(int track_code) {
    if (track_code <= RaceLine::kLastTurfTrack) return Surface::Turf;
    return track_code < 50 ? Surface::Dirt : Surface::Jump;
}

int ClassLevelOf(int condition_code, TextView grade_code) {
    return GetClassRank(condition_code, grade_code, GradedRaces::AsOpen);
}

int GradeLevelOf(int condition_code, TextView grade_code) {
    return grade_code == "A" ? 6 : GetClassRank(condition_code, grade_code, GradedRaces::AboveOpen);
}

int CourseClassOf(RaceKeyView race, TextView grade_code) {
    // Summer lasts from 1 May to 15 September. In its last half-month the ungraded races of the four main courses
    // are rated lower than in the rest of their year.
    const int month_day = race.MonthDay().ToInt();
    const bool summer = InRange(month_day, 501, 915);
    const bool opening_weeks = InRange(month_day, 901, 915) && !IsFlatGrade(grade_code.At(1));
    // In turn Sapporo and Hakodate, Fukushima and Niigata, Tokyo and Nakayama, Chukyo and Kokura, Kyoto and Hanshin;
    // any other course has no class.
    switch (race.JyouCode().ToInt()) {
        case 1:
        case 2: return 4;
        case 3:
        case 4: return summer ? 3 : 1;
        case 5:
        case 6: return opening_weeks ? 3 : 5;
        case 7:
        case 10: return summer ? 4 : 2;
        case 8:
        case 9: return opening_weeks ? 4 : 6;
        default: return 0;
    }
}

RaceFacts ReadRaceFacts(const RaceLine& race, std::span<const CardRunner> runners) {
    const TextView course = race.JyouCode();
    RaceFacts facts{
        .DateToday = race.Date(),
        .MonthToday = race.Key().Month().ToInt(),
        .DayToday = race.Key().Day().ToInt(),
        .CourseToday = course,
        .OnMainCourse = course == "05" || course == "06" || course == "08" || course == "09",
        .RaceCourseClass = CourseClassOf(race.Key(), race.GradeCode()),
        .KindToday = race.SyubetuCode(),
        .CondCodeToday = race.JyokenCode(),
        .GradeToday = race.GradeCode().At(1),
        .ClassLevel = ClassLevelOf(race.JyokenCode(), race.GradeCode()),
        .GradeLevel = GradeLevelOf(race.JyokenCode(), race.GradeCode()),
        .Symbol1Today = race.KigouCode().At(1),
        .Symbol2Today = race.KigouCode().At(2),
        .WeightRuleToday = race.JyuryoCode(),
        .TrackToday = race.TrackCode(),
        .RaceSurface = SurfaceOf(race.TrackCode()),
        .DistToday = race.Kyori(),
        .DistBeforeChangeToday = race.KyoriBefore(),
        .FieldTopFigure = TopFigureOf(runners),
    };
    const NearBand band = NearBandOf(facts);
    facts.NearDistMin = band.Min;
    facts.NearDistMax = band.Max;
    facts.ParFigure = ParFigureOf(facts);
    return facts;
}

}  // namespace sorvan::yosou
