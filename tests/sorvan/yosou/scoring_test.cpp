// Runners of every branch, with their scores worked out by hand.
#include <gmock/gmock.h>

#include <optional>
#include <span>

#include "sorvan/yosou/branches.h"
#include "sorvan/yosou/class2.h"
#include "sorvan/yosou/class3.h"
#include "sorvan/yosou/open_class.h"
#include "sorvan/yosou/young.h"
#include "tests/sorvan/yosou/card_builder.h"

namespace sorvan::yosou {
namespace {

struct Case {
    const char* What;
    TestRace Race;
    TestHorse Horse;
    float ScoreA;
    float ScoreB;
};

void ExpectScores(const std::vector<Case>& cases) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        const RaceCardModel card = MakeCard(test.Race, {test.Horse});
        const Ctx c = ContextOf(card);
        const Branch* branch = BranchFor(c);
        ASSERT_NE(branch, nullptr);
        EXPECT_FLOAT_EQ(Evaluate(branch->A, c), test.ScoreA);
        EXPECT_FLOAT_EQ(Evaluate(branch->B, c), test.ScoreB);
    }
}

// A score rule tried alone on a horse whose score has come to 80 before it: how the horse differs from the one given,
// and the score the rule leaves.
using Change = void (*)(Ctx&);
struct RuleCase {
    const char* What;
    const Rule& Tried;
    Change Changed;
    float Expected;
};

void ExpectRuleScores(const Ctx& horse, std::span<const RuleCase> cases) {
    for (const RuleCase& test : cases) {
        Ctx c = horse;
        c.WorkFigure = 80;
        test.Changed(c);
        const Rule rules[] = {test.Tried};
        EXPECT_FLOAT_EQ(Evaluate({.EndsBefore = Always, .ScoreRules = rules}, c), test.Expected) << test.What;
    }
}

// How each of a horse's runs went, all alike: on today's surface, placed as it was favoured, with one figure, and
// where given in races of one class, grade, kind and course, carrying one weight.
struct AlikeRuns {
    int Place = 0;  // and the favourite it was
    int Figure = 0;
    std::optional<int> ClassLevel;
    std::optional<int> GradeLevel;
    std::optional<char> GradeCode;
    std::optional<int> Kind;
    std::optional<TextView> Course;
    std::optional<int> Weight;
};

void SetEveryRun(Ctx& c, const AlikeRuns& form) {
    for (int run = 0; run < kRuns; ++run) {
        c.RunSameSurface[run] = true;
        c.RunFinish[run] = c.RunNinki[run] = form.Place;
        c.Figure[run] = form.Figure;
        if (form.ClassLevel) c.RunClassLevel[run] = *form.ClassLevel;
        if (form.GradeLevel) c.RunGradeLevel[run] = *form.GradeLevel;
        if (form.GradeCode) c.GradeCode[run] = *form.GradeCode;
        if (form.Kind) c.Kind[run] = *form.Kind;
        if (form.Course) c.Course[run] = *form.Course;
        if (form.Weight) c.Weight[run] = *form.Weight;
    }
}

TEST(Scoring, TheBranchFollowsTheClassAndForYoungHorsesTheKind) {
    constexpr int kNone = -1;
    struct Case {
        int Kind, Cond;
        int Branch;  // of AllBranches
    };
    const Case cases[] = {
        {12, 703, 0}, {13, 701, 0}, {11, 5, 5},   {12, 999, 5}, {12, 100, 5},     {13, 5, 1},     {14, 10, 2},
        {13, 16, 3},  {14, 98, 3},  {13, 999, 4}, {14, 999, 4}, {13, 100, kNone}, {14, 0, kNone},
    };
    for (const Case& test : cases) {
        const RaceCardModel card = MakeCard({.Kind = test.Kind, .Cond = test.Cond}, {{}});
        const Branch* branch = BranchFor(ContextOf(card));
        EXPECT_EQ(branch == nullptr ? kNone : branch - AllBranches().data(), test.Branch)
            << test.Kind << " " << test.Cond;
    }
}

TEST(Scoring, MaidenRaces) {
    const TestRace race{.Kind = 12, .Cond = 703};
    const auto second_on_debut = [](int last_3f) {
        return TestHorse{0, {0, 1}, {{.Cond = 701, .Finish = 2, .Ninki = 1, .Margin = 1, .Last3F = last_3f}}};
    };
    const TestHorse beaten_twice{8,
                                 {0, 0, 0, 0, 0, 2},
                                 {{.Cond = 703, .Finish = 10, .Ninki = 8, .Figure = 50, .Margin = 20},
                                  {.Cond = 703, .Finish = 12, .Ninki = 9, .Figure = 70, .Margin = 12}}};
    ExpectScores({
        // A: 58 87 95 104 114 148 222 244, less 2. B: 58 87 95 123 184.
        {"fast finisher", race, second_on_debut(339), 242, 184},
        {"a missing closing time earns nothing", race, second_on_debut(0), 146, 123},
        // A: 40 34 27, stopped; less 10 and 9. B: 40, then 58, capped.
        {"beaten twice", race, beaten_twice, 8, 40},
        {"debut on dirt", {.Kind = 12, .Cond = 703, .Track = kDirtTrack}, {4, {}, {}}, 30, 30},
    });
}

// The fast finisher's score B of 184, worked out above, at Tokyo in June; Fukushima in November is a weaker course.
TEST(Scoring, ADebutAtAStrongerCourseLiftsAMaidensScoreBAtAWeakOne) {
    const auto debut = [](int margin) {
        return TestHorse{0, {0, 1}, {{.Cond = 701, .Finish = 2, .Ninki = 1, .Margin = margin, .Last3F = 339}}};
    };
    const TestRace fukushima{.Date = "20241110", .Course = "03", .Kind = 12, .Cond = 703};
    struct Case {
        const char* What;
        TestRace Race;
        TestHorse Horse;
        float ScoreB;
    };
    const Case cases[] = {
        {"beaten a tenth at Tokyo", fukushima, debut(1), 184 * 1.2f},
        {"beaten six tenths", fukushima, debut(6), 184},
        {"at a course no weaker", {.Kind = 12, .Cond = 703}, debut(1), 184},
    };
    for (const Case& test : cases) {
        const RaceCardModel card = MakeCard(test.Race, {test.Horse});
        const Ctx c = ContextOf(card);
        EXPECT_FLOAT_EQ(Evaluate(BranchFor(c)->B, c), test.ScoreB) << test.What;
    }
}

TEST(Scoring, YoungHorses) {
    ExpectScores({
        // A: 63, the margin twice 73, less 1, plus 1. B: 73 87 95 104 124 186, less 1, plus 1.
        {"easy winner on debut",
         {.Kind = 12},
         {3, {1}, {{.Kind = 11, .Cond = 701, .Finish = 1, .Ninki = 1, .Figure = 64}}},
         73,
         186},
        // A: 63, less 1, times 0.9. B: 63 69 75 112, less 1, times 0.9.
        {"a missing closing time earns nothing",
         {.Kind = 12},
         {3, {1, 0, 0, 0, 0, 1}, {{.Kind = 11, .Cond = 703, .Finish = 1, .Figure = 64, .Last3F = 0}}},
         55.8f,
         99.9f},
        // Both passes end at 0. A: 35 - 18 - 6 - 6. B: 70 - 18 - 6 - 6.
        {"outclassed in a classic",
         {.Kind = 12, .Cond = 999, .Grade = "A"},
         {.Runs = {{.Kind = 12, .Finish = 6, .Ninki = 2, .Figure = 70, .Margin = 10}}},
         5,
         40},
    });
}

TEST(Scoring, Class1) {
    ExpectScores({
        // 60 66 72; A less 3.
        {"the best jockey counts twice",
         {},
         {0, {1, 0, 1, 0, 0, 2}, {{.Finish = 3, .Ninki = 4, .Figure = 63}}},
         69,
         72},
        // The pass stops at 0, before the good run. A: 27 * 0.5, less 12. B: 27 * 0.4.
        {"tailed off", {}, {.Runs = {{.Finish = 12, .Ninki = 11, .Figure = 50, .Margin = 25}, {.Figure = 80}}}, 1, 10},
        // A later run is taken when its own figure beats what the pass holds, even where it ends lower.
        // 70 - 3, then 64 is no better, 69 - 8 and 62 - 5 are; A less 3.
        {"later runs by their own figures",
         {},
         {.Runs = {{.Finish = 3, .Ninki = 2, .Figure = 70},
                   {.Finish = 4, .Figure = 64},
                   {.Finish = 8, .Figure = 69},
                   {.Figure = 62}}},
         54,
         57},
    });
}

TEST(Scoring, Class2) {
    const auto back_from_grade_1 = [](int tier, int track) {
        return TestHorse{
            tier,
            {2, 1, 0, 0, 0, 1},
            {{.Cond = 999, .Grade = "A", .Track = track, .Finish = 12, .Ninki = 2, .Figure = 66, .Margin = 12},
             {.Cond = 10, .Track = track, .Finish = 2, .Ninki = 1, .Figure = 72}}};
    };
    const TestRace dirt{.Cond = 10, .Track = kDirtTrack};
    ExpectScores({
        {"both runs stand unadjusted", {.Cond = 10}, back_from_grade_1(5, kTurfTrack), 70, 70},
        // The missing third run counts as turf and ends pass B with nothing settled: (66 - 12 - 2) / 2.
        {"on dirt", dirt, back_from_grade_1(5, kDirtTrack), 70, 26},
        {"the jockey's floor", dirt, back_from_grade_1(2, kDirtTrack), 70, 53},
        {"the floor lowers no better score", {.Cond = 10}, back_from_grade_1(2, kTurfTrack), 70, 70},
    });
}

TEST(Scoring, Class3) {
    const Placings career{3, 1, 1, 1, 0, 2};
    ExpectScores({
        {"plain run", {.Cond = 16}, {0, career, {{.Cond = 16, .Finish = 4, .Ninki = 3, .Figure = 64}}}, 72, 66},
        // A: 78 85 93 139, then * 1.5 * 1.7. B: 78 85 93 102 153, then * 1.5 * 1.5 * 1.7.
        {"second in a graded race",
         {.Cond = 16},
         {3, career, {{.Cond = 999, .Grade = "C", .Finish = 2, .Ninki = 2, .Figure = 80}}},
         354.45f,
         585.225f},
        {"no runs", {.Cond = 16}, {}, 0, -0.5f},
    });
}

TEST(Scoring, OpenClass) {
    const Placings career{5, 1, 1, 0, 0, 3};
    const TestRace dirt{.Cond = 999, .Track = kDirtTrack};
    ExpectScores({
        // Capped at 99, then raised to 85 * 1.2.
        {"grade 1 winner",
         {.Cond = 999},
         {1, career, {{.Cond = 999, .Grade = "A", .Finish = 1, .Ninki = 1, .Figure = 85, .Margin = 2}}},
         102,
         102},
        {"winner without a figure",
         {.Cond = 999},
         {7, career, {{.Cond = 999, .Grade = "C", .Finish = 1, .Figure = -1}}},
         85 - 21,
         80 - 21},
        // On dirt only as favourite and under a leading rider.
        {"favourite winning without a figure on dirt",
         dirt,
         {2, career, {{.Cond = 999, .Grade = "C", .Track = kDirtTrack, .Finish = 1, .Ninki = 1, .Figure = -1}}},
         85 - 6,
         80 - 6},
        {"under a lesser rider",
         dirt,
         {5, career, {{.Cond = 999, .Grade = "C", .Track = kDirtTrack, .Finish = 1, .Ninki = 1, .Figure = -1}}},
         0,
         0},
        // A: 80 40 32.
        {"fourth in a trial",
         {.Cond = 999, .Grade = "A"},
         {5, career, {{.Cond = 999, .Grade = "B", .Finish = 4, .Ninki = 3, .Figure = 84}}},
         32,
         80},
    });
}

// Score rules of open races on grade 1 form, each on a score of 80 for a horse always second, second favourite, in
// graded races on today's turf, with a figure of 80 each time.
TEST(Scoring, OpenClassRulesOnGrade1Form) {
    Ctx open;
    open.ClassLevel = 4;
    open.GradeLevel = 4;
    open.ParFigure = 70;
    open.DaysSinceRun = 30;
    open.JockeyTier = {2, 2};
    open.Age = 4;
    open.CareerStarts.Today = 5;
    SetEveryRun(open, {.Place = 2,
                       .Figure = 80,
                       .ClassLevel = 4,
                       .GradeLevel = 5,
                       .GradeCode = 'C',
                       .Kind = 13,
                       .Course = TextView("05")});
    using namespace open_class;
    // Won a grade 2 race last time; second in grade 1 company two and three runs back, with figures of 70 and 60.
    static constexpr Change kGrade2Winner = [](Ctx& c) {
        c.GradeCode[0] = 'B';
        c.RunFinish[0] = 1;
        c.RunGradeLevel[2] = c.RunGradeLevel[3] = 6;
        c.Figure[2] = 70;
        c.Figure[3] = 60;
    };
    // Won a grade 1 race two runs back.
    static constexpr Change kGrade1Winner = [](Ctx& c) {
        c.RunGradeLevel[2] = 6;
        c.RunFinish[2] = 1;
    };
    const RuleCase cases[] = {
        {"the best of the grade 1 runs, times 1.5", kGrade2WinnerWithGrade1Form, kGrade2Winner, 105},
        {"not from a handicap", kGrade2WinnerWithGrade1Form,
         [](Ctx& c) {
             kGrade2Winner(c);
             c.WeightRule[0] = kHandicap;
         },
         80},
        {"nor a race for fillies", kGrade2WinnerWithGrade1Form,
         [](Ctx& c) {
             kGrade2Winner(c);
             c.Symbol2[2] = kFilliesAndMares;
         },
         90},
        {"nor one for three-year-olds", kGrade2WinnerWithGrade1Form,
         [](Ctx& c) {
             kGrade2Winner(c);
             c.Kind[2] = kThreeYearOlds;
         },
         90},
        {"and only when always placed", kGrade2WinnerWithGrade1Form,
         [](Ctx& c) {
             kGrade2Winner(c);
             c.RunFinish[4] = 4;
         },
         80},

        // On dirt for the first time: 0.9 of the best figure at today's level or above, here 100 four runs back.
        {"a first run on dirt", kFirstRunOnDirt,
         [](Ctx& c) {
             c.RaceSurface = Surface::Dirt;
             c.CareerStarts.Today = 0;
             c.Figure[4] = 100;
         },
         90},
        {"a figure below today's level counts for nothing", kFirstRunOnDirt,
         [](Ctx& c) {
             c.RaceSurface = Surface::Dirt;
             c.CareerStarts.Today = 0;
             c.Figure[4] = 100;
             c.RunGradeLevel[4] = 3;
             c.Figure[1] = 95;
         },
         85.5f},
        {"nor a second run on dirt", kFirstRunOnDirt,
         [](Ctx& c) {
             c.RaceSurface = Surface::Dirt;
             c.Figure[4] = 100;
         },
         80},
        {"nor one after a beaten run, unless at three", kFirstRunOnDirt,
         [](Ctx& c) {
             c.RaceSurface = Surface::Dirt;
             c.CareerStarts.Today = 0;
             c.Figure[4] = 100;
             c.RunFinish[0] = c.RunNinki[0] = 4;
         },
         80},
        {"at three", kFirstRunOnDirt,
         [](Ctx& c) {
             c.RaceSurface = Surface::Dirt;
             c.CareerStarts.Today = 0;
             c.Figure[4] = 100;
             c.RunFinish[0] = c.RunNinki[0] = 4;
             c.Age = 3;
         },
         90},

        {"a grade 1 winner's floor: 85 less the rider's tier", kGrade1WinnerFloor, kGrade1Winner, 83},
        {"not when won at a local course", kGrade1WinnerFloor,
         [](Ctx& c) {
             kGrade1Winner(c);
             c.Course[2] = "30";
         },
         80},
        {"nor when below par last time", kGrade1WinnerFloor,
         [](Ctx& c) {
             kGrade1Winner(c);
             c.Figure[0] = 69;
         },
         80},

        // 1.1 times the last figure.
        {"second in grade 1, always close up and fancied", kSteadyGrade1Contender,
         [](Ctx& c) { c.RunGradeLevel[1] = 6; }, 88},
        {"not when once sixth in the market", kSteadyGrade1Contender,
         [](Ctx& c) {
             c.RunGradeLevel[1] = 6;
             c.RunNinki[4] = 6;
         },
         80},
        {"nor from a race for fillies", kSteadyGrade1Contender,
         [](Ctx& c) {
             c.RunGradeLevel[1] = 6;
             c.Symbol2[1] = kFilliesAndMares;
         },
         80},
        {"nor after seven weeks off", kSteadyGrade1Contender,
         [](Ctx& c) {
             c.RunGradeLevel[1] = 6;
             c.DaysSinceRun = 50;
         },
         80},
    };
    ExpectRuleScores(open, cases);
}

// A score of 80 for a horse second as favourite last time at today's level and course class, four weeks ago, over
// 200 metres less, under a leading rider and as much weight, with a figure of 70 against a par of 60, and third in
// the four runs before; it has made the first three in seven of its ten runs.
TEST(Scoring, ClassRulesOnSteadyForm) {
    Ctx base;
    base.ClassLevel = base.GradeLevel = 2;
    base.ParFigure = 60;
    base.RaceCourseClass = 5;
    base.DaysSinceRun = 28;
    base.JockeyTier = {3, 3};
    base.WeightToday = 560;
    base.CareerTop3Rate.All = 70;
    SetEveryRun(base, {.Place = 3, .Figure = 70, .ClassLevel = 2, .GradeLevel = 2, .Kind = 13, .Weight = 560});
    base.RunFinish[0] = 2;
    base.RunNinki[0] = 1;
    base.RunDistDiff[0] = 200;
    base.RunCourseClass[0] = 5;
    // Three wins on today's surface, and second in open company three runs back.
    static constexpr Change kOpenPlaced = [](Ctx& c) {
        c.ClassLevel = c.GradeLevel = 3;
        c.CareerWins.Today = 3;
        c.RunClassLevel[3] = 4;
        c.RunFinish[3] = 2;
    };
    const RuleCase cases[] = {
        {"a reliable favourite", class2::kReliableFavourite, [](Ctx&) {}, 120},
        {"not from weaker courses", class2::kReliableFavourite, [](Ctx& c) { c.RunCourseClass[0] = 4; }, 80},
        {"nor over a longer change of trip", class2::kReliableFavourite, [](Ctx& c) { c.RunDistDiff[0] = -300; }, 80},
        {"nor under more weight today", class2::kReliableFavourite, [](Ctx& c) { c.WeightToday = 565; }, 80},
        {"nor once out of the first three", class2::kReliableFavourite, [](Ctx& c) { c.RunFinish[4] = 4; }, 80},
        {"nor without a run", class2::kReliableFavourite, [](Ctx& c) { c.RunFinish[4] = 0; }, 80},
        {"nor placed less often", class2::kReliableFavourite, [](Ctx& c) { c.CareerTop3Rate.All = 69; }, 80},

        {"placed in open company at the weights", class3::kOpenClassForm, kOpenPlaced, 120},
        {"carrying less there, fancied with open form instead", class3::kOpenClassForm,
         [](Ctx& c) {
             kOpenPlaced(c);
             c.Weight[3] = c.Weight[0] = 555;
             c.RunClassLevel[0] = 4;
             c.RunNearDist[3] = true;
         },
         96},
        {"carrying less there, and no more", class3::kOpenClassForm,
         [](Ctx& c) {
             kOpenPlaced(c);
             c.Weight[3] = 555;
         },
         80},
        {"a two-year-olds' race", class3::kOpenClassForm,
         [](Ctx& c) {
             kOpenPlaced(c);
             c.Kind[3] = kTwoYearOlds;
         },
         80},
        {"only with three wins", class3::kOpenClassForm,
         [](Ctx& c) {
             kOpenPlaced(c);
             c.CareerWins.Today = 2;
         },
         80},
    };
    ExpectRuleScores(base, cases);
}

// Up from a maiden race on today's surface, won by 1.2 seconds with a figure of 65 against a par of 60.
TEST(Scoring, AYoungHorsesWinningMarginInALowerClass) {
    Ctx base;
    base.KindToday = kThreeYearOlds;
    base.ClassLevel = 1;
    base.ParFigure = 60;
    base.FieldTopFigure = 70;
    base.JockeyTier = {5, 5};
    base.CareerStarts.All = 2;
    base.RunClassLevel[0] = 0;
    base.RunSameSurface[0] = true;
    base.CondCode[0] = kMaidenRace;
    base.RunNinki[0] = 2;
    base.RunTimeDiff[0] = -12;
    base.Figure[0] = 65;
    struct Case {
        const char* What;
        Change Changed;
        double Allowance;
    };
    const Case cases[] = {
        {"three tenths of a maiden win's margin", [](Ctx&) {}, -3.6},
        {"over today's trip only", [](Ctx& c) { c.RunDistDiff[0] = 200; }, 0},
        {"with a par figure", [](Ctx& c) { c.Figure[0] = 59; }, 0},
        {"by more than 0.9 seconds", [](Ctx& c) { c.RunTimeDiff[0] = -9; }, 0},
        {"half a newcomer win's margin", [](Ctx& c) { c.CondCode[0] = kNewcomerRace; }, -6},
        {"a favoured newcomer under a leading rider, the whole margin",
         [](Ctx& c) {
             c.CondCode[0] = kNewcomerRace;
             c.JockeyTier[0] = 3;
         },
         -12},
        {"twice over on a brilliant debut",
         [](Ctx& c) {
             c.CondCode[0] = kNewcomerRace;
             c.JockeyTier[0] = 3;
             c.CareerStarts.All = 1;
         },
         -24},
        {"and a favoured newcomer's defeat its margin the other way",
         [](Ctx& c) {
             c.CondCode[0] = kNewcomerRace;
             c.JockeyTier[0] = 3;
             c.RunTimeDiff[0] = 4;
         },
         4},
        {"nothing in today's class", [](Ctx& c) { c.RunClassLevel[0] = 1; }, 0},
        {"nor on another surface", [](Ctx& c) { c.RunSameSurface[0] = false; }, 0},
    };
    for (const Case& test : cases) {
        Ctx c = base;
        test.Changed(c);
        EXPECT_NEAR(young::MarginAllowance(c), test.Allowance, 1e-9) << test.What;
    }
}

// A score of 80 for a horse whose runs all had a figure of 70 against a par of 60, two runs back in a grade 1 race.
TEST(Scoring, AYoungHorsesFanciedGrade1Form) {
    Ctx base;
    base.ParFigure = 60;
    SetEveryRun(base, {.Place = 5, .Figure = 70});
    base.GradeCode[2] = 'A';
    const Rule& form = young::kFanciedGrade1Form;
    const RuleCase cases[] = {
        {"won as fifth favourite", form, [](Ctx& c) { c.RunFinish[2] = 1; }, 120},
        {"won as sixth favourite", form, [](Ctx& c) { c.RunFinish[2] = 1, c.RunNinki[2] = 6; }, 80},
        {"second as second favourite", form, [](Ctx& c) { c.RunFinish[2] = 2, c.RunNinki[2] = 2; }, 120},
        {"second as third favourite", form, [](Ctx& c) { c.RunFinish[2] = 2, c.RunNinki[2] = 3; }, 80},
        {"below par", form, [](Ctx& c) { c.RunFinish[2] = 1, c.Figure[2] = 59; }, 80},
        {"beaten a second since", form, [](Ctx& c) { c.RunFinish[2] = 1, c.RunTimeDiff[1] = 10; }, 80},
        {"beyond the newest three runs", form,
         [](Ctx& c) { c.GradeCode[3] = 'A', c.RunFinish[3] = 1, c.GradeCode[2] = 'B'; }, 80},
    };
    ExpectRuleScores(base, cases);
}

// A young horse's score of 100 or more comes down at the end: by a fifth of a point a day after more than 45 days
// off, to 99 less twice the rider's tier when beaten and not favourite before a grade 1 race, to 100 less the tier
// when not one of the three favourites last time. Each horse won a newcomers' race on debut, or was second in a
// grade 2 race, under a rider of tier 3.
TEST(Scoring, AYoungHorsesScoreOfAHundredOrMoreComesDown) {
    const auto off_sixty_days = [](double was) { return was - 60 * 0.2; };
    const auto fourth_favourite = [](double) { return 100.0 - 3; };
    const auto beaten_before_a_classic = [](double) { return 99.0 - 2 * 3; };
    const TestRace classic{.Kind = 12, .Cond = 999, .Grade = "A"};
    const auto debut_win = [](int figure, int ninki, TextView date = {}) {
        return TestRun{.Date = date, .Kind = 11, .Cond = 701, .Finish = 1, .Ninki = ninki, .Figure = figure};
    };
    const auto trial_second = [](int figure) {
        return TestRun{.Kind = 12, .Cond = 999, .Grade = "B", .Finish = 2, .Ninki = 2, .Figure = figure};
    };
    struct Case {
        const char* What;
        bool ScoreA;
        TestRace Race;
        TestRun Run;
        int Row;                         // of the score rules
        double (*Expected)(double was);  // from the score before that row
    };
    const Case cases[] = {
        {"A, sixty days off", true, {.Kind = 12}, debut_win(100, 1, "20240410"), 13, off_sixty_days},
        {"A, fourth favourite", true, {.Kind = 12}, debut_win(100, 4), 18, fourth_favourite},
        {"A, beaten before a classic", true, classic, trial_second(110), 17, beaten_before_a_classic},
        {"B, sixty days off", false, {.Kind = 12}, debut_win(64, 1, "20240410"), 22, off_sixty_days},
        {"B, fourth favourite", false, {.Kind = 12}, debut_win(64, 4), 26, fourth_favourite},
        {"B, beaten before a classic", false, classic, trial_second(90), 25, beaten_before_a_classic},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        const RaceCardModel card = MakeCard(test.Race, {{3, {1}, {test.Run}}});
        const Ctx c = ContextOf(card);
        const Branch& branch = *BranchFor(c);
        Trace trace;
        const float score = Evaluate(test.ScoreA ? branch.A : branch.B, c, &trace);
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace.back().Table, RuleTable::ScoreRules);
        EXPECT_EQ(trace.back().Row, test.Row);
        const double was = trace[trace.size() - 2].Result;
        EXPECT_GE(was, 100);
        EXPECT_FLOAT_EQ(score, static_cast<float>(test.Expected(was)));
    }
}

TEST(Scoring, TheTraceNamesTheRowsThatFired) {
    const RaceCardModel card = MakeCard({}, {{0, {1, 0, 1, 0, 0, 2}, {{.Finish = 3, .Ninki = 4, .Figure = 63}}}});
    const Ctx c = ContextOf(card);
    const Scoring* scoring = &BranchFor(c)->A;
    Trace trace;
    Evaluate(*scoring, c, &trace);
    EXPECT_THAT(trace, testing::ElementsAre(testing::FieldsAre(scoring, RuleTable::Adjustments, 2, 0, 66),
                                            testing::FieldsAre(scoring, RuleTable::Adjustments, 3, 0, 72)));
}

TEST(Scoring, ScansEndWhereTheyAreTold) {
    Ctx c;
    c.RunFinish = {5, 2, 9, 1, 3};
    const auto finishes_taken = [&](Scan scan) {
        const Rule rules[] = {{Always, scan, SetTo([](const Ctx& x) { return x.Score * 10 + x.RunFinish[x.Run]; })}};
        return Evaluate({.ScoreRules = rules}, c);
    };
    const Condition placed = [](const Ctx& x) { return x.RunFinish[x.Run] <= 3; };
    EXPECT_EQ(finishes_taken(FirstRun(placed)), 2);
    EXPECT_EQ(finishes_taken(EveryRun(placed)), 213);
    EXPECT_EQ(finishes_taken(EveryRun(placed).While([](const Ctx& x) { return x.RunFinish[x.Run] != 1; })), 2);
    EXPECT_EQ(finishes_taken(EveryRun(placed).GivingUpAfter([](const Ctx& x) { return x.RunFinish[x.Run] == 1; })), 21);
}

}  // namespace
}  // namespace sorvan::yosou
