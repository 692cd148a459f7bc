// Rows of the scoring tables that the whole scorings seldom reach, each tried alone with its result worked out by hand.
#include <gtest/gtest.h>

#include <span>

#include "sorvan/yosou/class1.h"
#include "sorvan/yosou/class2.h"
#include "sorvan/yosou/class3.h"
#include "sorvan/yosou/maiden.h"
#include "sorvan/yosou/open_class.h"
#include "sorvan/yosou/young.h"

namespace sorvan::yosou {
namespace {

using Change = void (*)(Ctx&);

// A row of a scoring's table tried alone on a working figure of 80: how the horse differs from one with nothing
// filled in, and the figure or score that the row leaves. A row of the pass or of the figure rules is tried on the
// working figure, which is truncated after it as in the pass; a score row on the score, which keeps its fraction.
struct RowCase {
    const char* What;
    const Scoring& Of;
    RuleTable Table;
    int Row;  // from 1
    Change Changed;
    float Expected;
};

void ExpectRows(std::span<const RowCase> cases) {
    for (const RowCase& test : cases) {
        Ctx c;
        c.WorkFigure = 80;
        test.Changed(c);
        const bool score_row = test.Table == RuleTable::ScoreRules;
        const std::span<const Rule> table = score_row                              ? test.Of.ScoreRules
                                            : test.Table == RuleTable::FigureRules ? test.Of.FigureRules
                                                                                   : test.Of.Adjustments;
        ASSERT_LE(test.Row, static_cast<int>(table.size())) << test.What;
        if (test.Table == RuleTable::Adjustments) {
            // The pass must reach the latest run and adjust it, or the row could never act on this horse.
            c.Run = 0;
            EXPECT_FALSE(test.Of.EndsBefore(c) || test.Of.Excludes(c) || test.Of.Skips(c))
                << test.Of.Name << " row " << test.Row << ": " << test.What << ": the pass leaves the latest run alone";
        }
        const Rule rules[] = {table[test.Row - 1]};
        Scoring alone{.EndsBefore = Always};
        (score_row ? alone.ScoreRules : alone.FigureRules) = rules;
        EXPECT_FLOAT_EQ(Evaluate(alone, c), test.Expected) << test.Of.Name << " row " << test.Row << ": " << test.What;
    }
}

constexpr RuleTable kPass = RuleTable::Adjustments;
constexpr RuleTable kFigure = RuleTable::FigureRules;
constexpr RuleTable kScore = RuleTable::ScoreRules;

// Three months off after a run at or below this class, beaten out of the first three and out of the first five in the
// market, on today's surface.
void BeatenBeforeABreak(Ctx& c, int class_level, int tier) {
    c.DaysSinceRun = 90;
    c.RunClassLevel[0] = class_level;
    c.JockeyTier[0] = tier;
    c.RunNinki[0] = 6;
    c.RunSameSurface[0] = true;
    c.RunFinish[0] = 4;
}

// Never out of the first two, last in a race of class 1.
void AlwaysInTheFirstTwo(Ctx& c, int days_off) {
    c.CareerTop2Rate.All = 100;
    c.RunClassLevel[0] = 1;
    c.JockeyTier[0] = 5;
    c.DaysSinceRun = days_off;
}

// Six months off since a run in class 1 at a course three classes weaker, not favourite.
void BackFromAWeakerCourse(Ctx& c) {
    c.DaysSinceRun = 180;
    c.RaceCourseClass = 5;
    c.RunCourseClass[0] = 2;
    c.RunClassLevel[0] = 1;
    c.RunNinki[0] = 2;
}

// A veteran of twenty runs, three months off since a beaten run in class 1, sixth in the market.
void BeatenVeteran(Ctx& c, int tier) {
    c.DaysSinceRun = 90;
    c.RunClassLevel[0] = 1;
    c.RunFinish[0] = c.RunNinki[0] = 6;
    c.CareerStarts.All = 20;
    c.JockeyTier[0] = tier;
}

// Won last time in class 1 over today's trip and course, with a figure of 70 against a par of 60, a kilogram lighter.
void WonHereLastTime(Ctx& c) {
    c.DaysSinceRun = 49;
    c.RunFinish[0] = 1;
    c.RunClassLevel[0] = 1;
    c.RunSameSurface[0] = true;
    c.CourseToday = c.Course[0] = "05";
    c.WeightToday = 560;
    c.Weight[0] = 550;
    c.ParFigure = 60;
    c.Figure[0] = 70;
}

// In the first two, and fancied, at a stronger course than today's weak one.
void PlacedAtAStrongerCourse(Ctx& c) {
    c.DaysSinceRun = 49;
    c.RaceCourseClass = 3;
    c.RunCourseClass[0] = 4;
    c.RunFinish[0] = c.RunNinki[0] = 2;
    c.ParFigure = c.Figure[0] = 60;
}

// Second twice in class 1 over today's trip under today's rider, at par, before a weak course.
void SecondTwiceUnderTodaysRider(Ctx& c) {
    c.DaysSinceRun = 49;
    c.RaceCourseClass = 3;
    c.ParFigure = 60;
    c.JockeyToday = "00666";
    for (const int run : {0, 1}) {
        c.RunClassLevel[run] = 1;
        c.RunSameSurface[run] = true;
        c.RunFinish[run] = 2;
        c.Figure[run] = 60;
        c.Jockey[run] = "00666";
    }
}

// Three months off after a run in class 1 beaten a second, fourth in the market, finishing in this place.
void BeatenASecondBeforeABreak(Ctx& c, int finish) {
    c.DaysSinceRun = 90;
    c.RunClassLevel[0] = 1;
    c.RunFinish[0] = finish;
    c.RunNinki[0] = 4;
    c.RunTimeDiff[0] = 10;
}

// Three months off after a run in class 1 on today's surface beaten three seconds, at this place in the market.
void BeatenThreeSecondsBeforeABreak(Ctx& c, int ninki) {
    c.DaysSinceRun = 90;
    c.RunClassLevel[0] = 1;
    c.RunSameSurface[0] = true;
    c.RunNinki[0] = ninki;
    c.RunTimeDiff[0] = 30;
}

TEST(ScoringRows, Class1PassRows) {
    const RowCase cases[] = {
        {"beaten before a break, rider below tier 3", kClass1A, kPass, 30, [](Ctx& c) { BeatenBeforeABreak(c, 1, 4); },
         72},
        {"under a rider of tier 3", kClass1A, kPass, 30, [](Ctx& c) { BeatenBeforeABreak(c, 1, 3); }, 80},
        {"after 89 days", kClass1A, kPass, 30,
         [](Ctx& c) {
             BeatenBeforeABreak(c, 1, 4);
             c.DaysSinceRun = 89;
         },
         80},
        {"from a higher class", kClass1A, kPass, 30, [](Ctx& c) { BeatenBeforeABreak(c, 2, 4); }, 80},
        {"B: only below tier 5", kClass1B, kPass, 18, [](Ctx& c) { BeatenBeforeABreak(c, 1, 6); }, 72},
        {"B: not under a rider of tier 5", kClass1B, kPass, 18, [](Ctx& c) { BeatenBeforeABreak(c, 1, 5); }, 80},

        {"tenth and beaten a second before a break", kClass1A, kPass, 46,
         [](Ctx& c) { BeatenASecondBeforeABreak(c, 10); }, 64},
        {"ninth", kClass1A, kPass, 46, [](Ctx& c) { BeatenASecondBeforeABreak(c, 9); }, 80},

        {"always in the first two, seven weeks off", kClass1A, kPass, 52, [](Ctx& c) { AlwaysInTheFirstTwo(c, 49); },
         120},
        {"and after more than seven weeks", kClass1A, kPass, 52, [](Ctx& c) { AlwaysInTheFirstTwo(c, 50); }, 96},
        {"not under a rider below tier 5", kClass1A, kPass, 52,
         [](Ctx& c) {
             AlwaysInTheFirstTwo(c, 49);
             c.JockeyTier[0] = 6;
         },
         80},
        {"B: seven weeks off", kClass1B, kPass, 26, [](Ctx& c) { AlwaysInTheFirstTwo(c, 49); }, 120},
        {"B: more", kClass1B, kPass, 26, [](Ctx& c) { AlwaysInTheFirstTwo(c, 50); }, 96},

        {"back from a weaker course", kClass1A, kPass, 53, BackFromAWeakerCourse, 64},
        {"as favourite", kClass1A, kPass, 53,
         [](Ctx& c) {
             BackFromAWeakerCourse(c);
             c.RunNinki[0] = 1;
         },
         80},
        {"from a course two classes weaker", kClass1A, kPass, 53,
         [](Ctx& c) {
             BackFromAWeakerCourse(c);
             c.RunCourseClass[0] = 3;
         },
         80},
        {"B: back from a weaker course", kClass1B, kPass, 27, BackFromAWeakerCourse, 64},
        {"B: after 179 days", kClass1B, kPass, 27,
         [](Ctx& c) {
             BackFromAWeakerCourse(c);
             c.DaysSinceRun = 179;
         },
         80},

        {"a beaten veteran, rider below tier 3", kClass1A, kPass, 59, [](Ctx& c) { BeatenVeteran(c, 4); }, 0},
        {"nineteen runs", kClass1A, kPass, 59,
         [](Ctx& c) {
             BeatenVeteran(c, 4);
             c.CareerStarts.All = 19;
         },
         80},
        {"B: rider below tier 5", kClass1B, kPass, 30, [](Ctx& c) { BeatenVeteran(c, 6); }, 0},
        {"B: not under a rider of tier 4", kClass1B, kPass, 30, [](Ctx& c) { BeatenVeteran(c, 4); }, 80},

        {"won here last time", kClass1A, kPass, 110, WonHereLastTime, 96},
        {"carrying 1.1 kg more today", kClass1A, kPass, 110,
         [](Ctx& c) {
             WonHereLastTime(c);
             c.WeightToday = 561;
         },
         80},
        {"with a figure less than ten above par", kClass1A, kPass, 110,
         [](Ctx& c) {
             WonHereLastTime(c);
             c.Figure[0] = 69;
         },
         80},
        {"at another course", kClass1A, kPass, 110,
         [](Ctx& c) {
             WonHereLastTime(c);
             c.Course[0] = "06";
         },
         80},
        {"B: won here last time", kClass1B, kPass, 54, WonHereLastTime, 96},
        {"B: over another trip", kClass1B, kPass, 54,
         [](Ctx& c) {
             WonHereLastTime(c);
             c.RunDistDiff[0] = 200;
         },
         80},

        {"placed at a stronger course", kClass1A, kPass, 114, PlacedAtAStrongerCourse, 88},
        {"today at a course of class 4", kClass1A, kPass, 114,
         [](Ctx& c) {
             PlacedAtAStrongerCourse(c);
             c.RaceCourseClass = c.RunCourseClass[0] = 4;
         },
         80},
        {"below par", kClass1A, kPass, 114,
         [](Ctx& c) {
             PlacedAtAStrongerCourse(c);
             c.Figure[0] = 59;
         },
         80},
        {"B: placed at a stronger course", kClass1B, kPass, 60, PlacedAtAStrongerCourse, 88},
        {"B: third favourite", kClass1B, kPass, 60,
         [](Ctx& c) {
             PlacedAtAStrongerCourse(c);
             c.RunNinki[0] = 3;
         },
         80},

        {"second twice under today's rider", kClass1A, kPass, 115, SecondTwiceUnderTodaysRider, 88},
        {"another rider two runs back", kClass1A, kPass, 115,
         [](Ctx& c) {
             SecondTwiceUnderTodaysRider(c);
             c.Jockey[1] = "00945";
         },
         80},
        {"third two runs back", kClass1A, kPass, 115,
         [](Ctx& c) {
             SecondTwiceUnderTodaysRider(c);
             c.RunFinish[1] = 3;
         },
         80},
        {"B: second twice under today's rider", kClass1B, kPass, 61, SecondTwiceUnderTodaysRider, 88},
        {"B: below par two runs back", kClass1B, kPass, 61,
         [](Ctx& c) {
             SecondTwiceUnderTodaysRider(c);
             c.Figure[1] = 59;
         },
         80},

        {"beaten three seconds before a break", kClass1A, kPass, 119,
         [](Ctx& c) { BeatenThreeSecondsBeforeABreak(c, 2); }, 64},
        {"as favourite", kClass1A, kPass, 119, [](Ctx& c) { BeatenThreeSecondsBeforeABreak(c, 1); }, 80},
    };
    ExpectRows(cases);
}

// Seven weeks off, today at a weak course; fourth last time and third before it with a figure of 70, the field's best,
// both in class 1 on today's surface.
void FourthThenThirdWithTheFieldsBest(Ctx& c) {
    c.DaysSinceRun = 49;
    c.RaceCourseClass = 3;
    c.FieldTopFigure = 70;
    for (const int run : {0, 1}) {
        c.RunClassLevel[run] = 1;
        c.RunSameSurface[run] = true;
    }
    c.RunFinish[0] = 4;
    c.RunFinish[1] = 3;
    c.Figure[1] = 70;
}

TEST(ScoringRows, Class1ScoreBRows) {
    const RowCase cases[] = {
        // Won with 50 last time, no raise; second with 60 two runs back: one and a half times that.
        {"a class 2 figure one and a half times over", kClass1B, kScore, 3,
         [](Ctx& c) {
             c.JockeyTier[0] = 3;
             c.RunClassLevel[0] = c.RunClassLevel[1] = 2;
             c.RunSameSurface[0] = c.RunSameSurface[1] = true;
             c.RunFinish[0] = 1;
             c.Figure[0] = 50;
             c.RunFinish[1] = 2;
             c.Figure[1] = 60;
         },
         90},
        {"not from a weaker course", kClass1B, kScore, 3,
         [](Ctx& c) {
             c.JockeyTier[0] = 3;
             c.RaceCourseClass = 3;
             c.RunCourseClass[0] = 2;
             c.RunClassLevel[0] = 2;
             c.RunSameSurface[0] = true;
             c.RunFinish[0] = 1;
             c.Figure[0] = 60;
         },
         80},
        {"nor under a rider below tier 3", kClass1B, kScore, 3,
         [](Ctx& c) {
             c.JockeyTier[0] = 4;
             c.RunClassLevel[0] = 2;
             c.RunSameSurface[0] = true;
             c.RunFinish[0] = 1;
             c.Figure[0] = 60;
         },
         80},

        // Fourth last time, then third with the field's best figure.
        {"the field's best figure while in the first five", kClass1B, kScore, 4,
         [](Ctx& c) {
             FourthThenThirdWithTheFieldsBest(c);
             c.Figure[0] = 70;
         },
         88},
        {"the scan ends at a run beaten more than a second", kClass1B, kScore, 4,
         [](Ctx& c) {
             FourthThenThirdWithTheFieldsBest(c);
             c.RunTimeDiff[0] = 11;
         },
         80},
        {"a figure just below the field's best", kClass1B, kScore, 4,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RaceCourseClass = 3;
             c.FieldTopFigure = 70;
             c.RunClassLevel[0] = 1;
             c.RunSameSurface[0] = true;
             c.RunFinish[0] = 3;
             c.Figure[0] = 69;
         },
         80},
    };
    ExpectRows(cases);
}

// Seven weeks off, finishing in this place last time after a second in class 3 on today's surface with a figure of 90.
void PlacedBeforeASecondInClass3(Ctx& c, int finish) {
    c.DaysSinceRun = 49;
    c.RunFinish[0] = finish;
    c.RunClassLevel[1] = 3;
    c.RunSameSurface[1] = true;
    c.RunFinish[1] = 2;
    c.Figure[1] = 90;
}

// Seven weeks off since a second in class 2 with a figure of 81, at this place in the market.
void SecondInClass2LastTime(Ctx& c, int ninki) {
    c.DaysSinceRun = 49;
    c.RunClassLevel[0] = 2;
    c.RunFinish[0] = 2;
    c.RunNinki[0] = ninki;
    c.Figure[0] = 81;
}

TEST(ScoringRows, Class2Rows) {
    // In the first two as favourite in class 3 over today's trip, at today's course class, with 90 against a par of 60.
    static constexpr Change kFavouriteAbove = [](Ctx& c) {
        c.DaysSinceRun = 49;
        c.ParFigure = 60;
        for (int run = 0; run < 3; ++run) {
            c.RunClassLevel[run] = 3;
            c.RunSameSurface[run] = true;
            c.RunFinish[run] = 2;
            c.RunNinki[run] = 1;
            c.Figure[run] = 60;
        }
        c.Figure[2] = 90;
    };
    // Ran within a second of the winner in a graded race for older horses last time, under as much weight, with 85.
    static constexpr Change kGradedForm = [](Ctx& c) {
        c.DaysSinceRun = 359;
        c.Kind[0] = 13;
        c.RunSameSurface[0] = true;
        c.RunGradeLevel[0] = 5;
        c.RunTimeDiff[0] = 9;
        c.ParFigure = 80;
        c.Figure[0] = 85;
        c.Weight[0] = c.WeightToday = 560;
    };
    // A figure of 90 in class 2 over today's trip, placed, at today's course class, after carrying 58 kg last time.
    static constexpr Change kDownInWeight = [](Ctx& c) {
        c.DaysSinceRun = 49;
        c.Weight[0] = 580;
        c.WeightToday = 570;
        c.RunClassLevel[0] = 2;
        c.RunSameSurface[0] = true;
        c.RunFinish[0] = 3;
        c.Figure[0] = 90;
    };
    // Three wins on today's surface, second in class 3 near today's trip two runs back with 70 against a par of 60,
    // carrying 55.5 kg there and 56 today, under a rider of tier 5.
    static constexpr Change kClass3Form = [](Ctx& c) {
        c.DaysSinceRun = 179;
        c.CareerWins.Today = 3;
        c.JockeyTier[0] = 5;
        c.ParFigure = 60;
        c.WeightToday = 560;
        c.RunClassLevel[1] = 3;
        c.RunSameSurface[1] = c.RunNearDist[1] = true;
        c.RunFinish[1] = 2;
        c.Figure[1] = 70;
        c.Weight[1] = 555;
    };
    const RowCase cases[] = {
        {"beaten before a break", kClass2A, kPass, 22, [](Ctx& c) { BeatenBeforeABreak(c, 2, 4); }, 72},
        {"from class 3", kClass2A, kPass, 22, [](Ctx& c) { BeatenBeforeABreak(c, 3, 4); }, 80},
        {"fourth favourite", kClass2A, kPass, 22,
         [](Ctx& c) {
             BeatenBeforeABreak(c, 2, 4);
             c.RunNinki[0] = 5;
         },
         80},
        {"B: rider below tier 5", kClass2B, kPass, 17, [](Ctx& c) { BeatenBeforeABreak(c, 2, 6); }, 72},
        {"B: not under a rider of tier 5", kClass2B, kPass, 17, [](Ctx& c) { BeatenBeforeABreak(c, 2, 5); }, 80},

        // Three wins on today's surface; placed in class 3 over today's trip with 70 against a par of 60.
        {"placed a class up at the weights: half the figure on top", kClass2A, kScore, 3,
         [](Ctx& c) {
             kClass3Form(c);
             c.Weight[1] = 560;
         },
         115},
        {"under less weight, but fancied last time in class 3: a fifth on top", kClass2A, kScore, 3,
         [](Ctx& c) {
             kClass3Form(c);
             c.RunClassLevel[0] = 3;
             c.RunNinki[0] = 3;
         },
         96},
        {"the newest run that meets either ends the scan", kClass2A, kScore, 3,
         [](Ctx& c) {
             kClass3Form(c);
             c.Weight[1] = 560;
             c.RunClassLevel[0] = 3;
             c.RunNinki[0] = 3;
             c.RunSameSurface[0] = c.RunNearDist[0] = true;
             c.RunFinish[0] = 1;
             c.Figure[0] = 60;
         },
         96},
        {"under less weight, not fancied last time", kClass2A, kScore, 3, kClass3Form, 80},
        {"with two wins", kClass2A, kScore, 3,
         [](Ctx& c) {
             kClass3Form(c);
             c.Weight[1] = 560;
             c.CareerWins.Today = 2;
         },
         80},

        {"raised to the best of every placed favourite's run above", kClass2A, kScore, 5, kFavouriteAbove, 90},
        {"not to a run over another trip", kClass2A, kScore, 5,
         [](Ctx& c) {
             kFavouriteAbove(c);
             c.RunDistDiff[2] = 100;
         },
         80},
        {"nor as second favourite", kClass2A, kScore, 5,
         [](Ctx& c) {
             kFavouriteAbove(c);
             c.RunNinki[2] = 2;
         },
         80},

        {"within a second in grade 1, one and a half times the figure", kClass2A, kScore, 7,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RunSameSurface[0] = c.RunSameSurface[1] = true;
             c.RunGradeLevel[1] = 6;
             c.RunNinki[1] = 3;
             c.RunTimeDiff[1] = 9;
             c.Figure[1] = 70;
         },
         105},
        {"which may lower the score", kClass2A, kScore, 7,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RunSameSurface[0] = true;
             c.RunGradeLevel[0] = 6;
             c.RunNinki[0] = 1;
             c.Figure[0] = 40;
         },
         60},
        {"not beaten a second", kClass2A, kScore, 7,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RunSameSurface[0] = true;
             c.RunGradeLevel[0] = 6;
             c.RunNinki[0] = 1;
             c.RunTimeDiff[0] = 10;
             c.Figure[0] = 70;
         },
         80},

        {"graded form five above par", kClass2A, kScore, 9, kGradedForm, 85},
        {"four above par", kClass2A, kScore, 9,
         [](Ctx& c) {
             kGradedForm(c);
             c.ParFigure = 81;
         },
         80},
        {"in a race for three-year-olds", kClass2A, kScore, 9,
         [](Ctx& c) {
             kGradedForm(c);
             c.Kind[0] = 12;
         },
         80},
        {"carrying less there", kClass2A, kScore, 9,
         [](Ctx& c) {
             kGradedForm(c);
             c.Weight[0] = 555;
         },
         80},
        {"B: at par is enough", kClass2B, kScore, 14,
         [](Ctx& c) {
             kGradedForm(c);
             c.ParFigure = 85;
         },
         85},
        {"B: a year off", kClass2B, kScore, 14,
         [](Ctx& c) {
             kGradedForm(c);
             c.DaysSinceRun = 360;
         },
         80},

        {"B: the figure of the first placed graded run that beats the score", kClass2B, kScore, 4,
         [](Ctx& c) {
             c.RunGradeLevel[0] = c.RunGradeLevel[1] = c.RunGradeLevel[2] = 5;
             c.RunFinish[0] = 4;
             c.Figure[0] = 100;
             c.RunFinish[1] = 3;
             c.Figure[1] = 90;
             c.RunFinish[2] = 1;
             c.Figure[2] = 95;
         },
         90},

        // Third at a stronger course two runs back, the run since within the scan's bounds.
        {"B: placed at a stronger course", kClass2B, kScore, 7,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RaceCourseClass = 3;
             c.ParFigure = 60;
             for (const int run : {0, 1}) {
                 c.RunClassLevel[run] = 2;
                 c.RunSameSurface[run] = true;
                 c.RunNinki[run] = 5;
                 c.RunTimeDiff[run] = 9;
                 c.Figure[run] = 60;
             }
             c.RunFinish[0] = 4;
             c.RunFinish[1] = 3;
             c.RunCourseClass[1] = 4;
         },
         96},
        {"B: the scan ends at a run in class 1", kClass2B, kScore, 7,
         [](Ctx& c) {
             c.DaysSinceRun = 49;
             c.RaceCourseClass = 3;
             c.ParFigure = 60;
             for (const int run : {0, 1}) {
                 c.RunClassLevel[run] = 2;
                 c.RunSameSurface[run] = true;
                 c.Figure[run] = 60;
             }
             c.RunClassLevel[0] = 1;
             c.RunFinish[1] = 3;
             c.RunCourseClass[1] = 4;
         },
         80},

        {"B: down from 58 kg to 57", kClass2B, kScore, 10, kDownInWeight, 90},
        {"B: to 57.1 kg", kClass2B, kScore, 10,
         [](Ctx& c) {
             kDownInWeight(c);
             c.WeightToday = 571;
         },
         80},
        {"B: under an apprentice", kClass2B, kScore, 10,
         [](Ctx& c) {
             kDownInWeight(c);
             c.ApprenticeToday = 1;
         },
         80},

        {"B: placed last time, a class 3 figure", kClass2B, kScore, 11,
         [](Ctx& c) { PlacedBeforeASecondInClass3(c, 3); }, 90},
        {"B: not after a fourth", kClass2B, kScore, 11, [](Ctx& c) { PlacedBeforeASecondInClass3(c, 4); }, 80},

        {"B: in the first two as favourite last time", kClass2B, kScore, 15,
         [](Ctx& c) { SecondInClass2LastTime(c, 1); }, 81},
        {"B: as second favourite", kClass2B, kScore, 15, [](Ctx& c) { SecondInClass2LastTime(c, 2); }, 80},
    };
    ExpectRows(cases);
}

// Eighth in every run, a second or more behind and tenth in the market.
void AlwaysBeatenFar(Ctx& c) {
    for (int run = 0; run < kRuns; ++run) {
        c.RunNinki[run] = 10;
        c.RunFinish[run] = 8;
        c.RunTimeDiff[run] = 10;
    }
}

TEST(ScoringRows, Class3AndMaidenRows) {
    // Placed in graded company for older horses at the weights over today's trip, always in open races lately.
    static constexpr Change kOpenAllAlong = [](Ctx& c) {
        c.DaysSinceRun = 49;
        c.WeightToday = 560;
        for (int run = 0; run < kRuns; ++run) c.RunClassLevel[run] = 4;
        for (const int run : {0, 1}) {
            c.RunGradeLevel[run] = 5;
            c.RunSameSurface[run] = true;
            c.RunFinish[run] = 3;
            c.Weight[run] = 560;
            c.Kind[run] = 13;
        }
    };
    // Second in a newcomers' race here over today's trip, as second favourite, under a rider of tier 5.
    static constexpr Change kCloseDebut = [](Ctx& c) {
        c.WorkFigure = 40;
        c.DaysSinceRun = 49;
        c.RunSameSurface[0] = true;
        c.CourseToday = c.Course[0] = "05";
        c.CondCode[0] = kNewcomerRace;
        c.RunFinish[0] = c.RunNinki[0] = 2;
        c.JockeyTier[0] = 5;
        c.ParFigure = c.Figure[0] = 60;
        c.CareerTop2Rate.All = 100;
    };
    const RowCase cases[] = {
        {"beaten before a break", kClass3A, kPass, 17,
         [](Ctx& c) {
             c.ClassLevel = 3;
             BeatenBeforeABreak(c, 3, 4);
         },
         72},
        {"from open company", kClass3A, kPass, 17,
         [](Ctx& c) {
             c.ClassLevel = 3;
             BeatenBeforeABreak(c, 4, 4);
         },
         80},
        {"B: beaten before a break", kClass3B, kPass, 14,
         [](Ctx& c) {
             c.ClassLevel = 3;
             BeatenBeforeABreak(c, 3, 4);
         },
         72},
        {"beaten in class 3 before a break, rider below tier 1", kClass3A, kPass, 26,
         [](Ctx& c) { BeatenBeforeABreak(c, 3, 2); }, 72},
        {"not under a rider of tier 1", kClass3A, kPass, 26, [](Ctx& c) { BeatenBeforeABreak(c, 3, 1); }, 80},
        {"B: only below tier 3", kClass3B, kPass, 21, [](Ctx& c) { BeatenBeforeABreak(c, 3, 4); }, 72},
        {"B: not under a rider of tier 3", kClass3B, kPass, 21, [](Ctx& c) { BeatenBeforeABreak(c, 3, 3); }, 80},
        {"B: below par before a break", kClass3B, kPass, 48,
         [](Ctx& c) {
             BeatenBeforeABreak(c, 2, 4);
             c.ParFigure = 60;
             c.Figure[0] = 59;
         },
         64},
        {"B: at par", kClass3B, kPass, 48,
         [](Ctx& c) {
             BeatenBeforeABreak(c, 2, 4);
             c.ParFigure = c.Figure[0] = 60;
         },
         80},

        {"placed twice in graded company, once", kClass3A, kScore, 1, kOpenAllAlong, 120},
        {"a race for three-year-olds is passed over", kClass3A, kScore, 1,
         [](Ctx& c) {
             kOpenAllAlong(c);
             c.Kind[0] = kThreeYearOlds;
         },
         120},
        {"not in a race for three-year-olds", kClass3A, kScore, 1,
         [](Ctx& c) {
             kOpenAllAlong(c);
             c.Kind[0] = c.Kind[1] = kThreeYearOlds;
         },
         80},
        {"nor after a run below open company", kClass3A, kScore, 1,
         [](Ctx& c) {
             kOpenAllAlong(c);
             c.RunClassLevel[4] = 3;
         },
         80},

        // Five wins; third in this class two runs back with 110, eight tenths of it; 120 three runs back is too old.
        {"B: eight tenths of a recent placed figure", kClass3B, kScore, 5,
         [](Ctx& c) {
             c.ClassLevel = 3;
             c.CareerWins.All = 5;
             c.DaysSinceRun = 49;
             c.ParFigure = 60;
             for (const int run : {1, 3}) {
                 c.RunClassLevel[run] = 3;
                 c.RunSameSurface[run] = true;
                 c.RunFinish[run] = 3;
             }
             c.Figure[1] = 110;
             c.Figure[3] = 120;
         },
         88},
        {"B: not from three runs back", kClass3B, kScore, 5,
         [](Ctx& c) {
             c.ClassLevel = 3;
             c.CareerWins.All = 5;
             c.DaysSinceRun = 49;
             c.ParFigure = 60;
             c.RunClassLevel[3] = 3;
             c.RunSameSurface[3] = true;
             c.RunFinish[3] = 3;
             c.Figure[3] = 120;
         },
         80},

        {"a close debut here: 60 less the rider's tier", kMaidenA, kScore, 3, kCloseDebut, 55},
        {"below par, with a fast finish", kMaidenA, kScore, 3,
         [](Ctx& c) {
             kCloseDebut(c);
             c.Figure[0] = 59;
             c.Last3F[0] = 349;
         },
         55},
        {"below par, with a finish of 35 seconds", kMaidenA, kScore, 3,
         [](Ctx& c) {
             kCloseDebut(c);
             c.Figure[0] = 59;
             c.Last3F[0] = 350;
         },
         40},
        {"not when once out of the first two", kMaidenA, kScore, 3,
         [](Ctx& c) {
             kCloseDebut(c);
             c.CareerTop2Rate.All = 50;
         },
         40},
        {"nor over a score of 55", kMaidenA, kScore, 3,
         [](Ctx& c) {
             kCloseDebut(c);
             c.WorkFigure = 55;
         },
         55},

        {"B: always beaten far and unfancied", kMaidenB, kScore, 7, AlwaysBeatenFar, 16},
        {"B: once within a second", kMaidenB, kScore, 7,
         [](Ctx& c) {
             AlwaysBeatenFar(c);
             c.RunTimeDiff[4] = 9;
         },
         80},
    };
    ExpectRows(cases);
}

// In open company last time at today's grade, beaten before a break.
void BeatenInOpenCompany(Ctx& c, int tier) {
    c.GradeLevel = 4;
    c.RunGradeLevel[0] = 4;
    BeatenBeforeABreak(c, 4, tier);
}

// A veteran of thirty runs, beaten last time.
void BeatenOpenVeteran(Ctx& c, int finish, int ninki) {
    c.CareerStarts.All = 30;
    c.GradeLevel = c.RunGradeLevel[0] = 4;
    c.RunFinish[0] = finish;
    c.RunNinki[0] = ninki;
    c.ParFigure = 60;
    c.Figure[0] = 59;
    c.JockeyTier[0] = 6;
}

// Three wins in a row on today's surface, the last in open company, under a leading rider.
void ThreeWinsInARow(Ctx& c) {
    c.GradeLevel = 4;
    c.RunClassLevel[0] = 4;
    c.JockeyTier[0] = 3;
    for (int run = 0; run < 3; ++run) {
        c.RunFinish[run] = 1;
        c.RunSameSurface[run] = true;
    }
    c.Figure[0] = 90;
}

// Won last time over today's trip as favourite, with 60 in a field whose best is 70, in a handicap at a weaker course
// carrying two kilograms less today.
void HandicapWinner(Ctx& c) {
    c.RaceCourseClass = 4;
    c.WeightRuleToday = kHandicap;
    c.DaysSinceRun = 49;
    c.RunFinish[0] = c.RunNinki[0] = 1;
    c.RunSameSurface[0] = true;
    c.FieldTopFigure = 70;
    c.ParFigure = c.Figure[0] = 60;
    c.Weight[0] = 570;
    c.WeightToday = 550;
    c.JockeyTier[0] = 3;
}

// In a grade 1 race today, off a run in a race for three-year-olds, never placed in grade 1 on today's surface.
void NeverPlacedInGrade1(Ctx& c) {
    c.GradeLevel = 6;
    c.Kind[0] = kThreeYearOlds;
    c.RunGradeLevel[3] = 6;
    c.RunFinish[3] = 3;
}

// At today's grade last time, placed and fancied, after a second in a graded race two runs back with 90.
void PlacedInGradedCompany(Ctx& c) {
    c.GradeLevel = 4;
    c.DaysSinceRun = 49;
    c.CareerTop3Rate.Today = 70;
    c.ParFigure = 60;
    c.RunClassLevel[0] = c.RunGradeLevel[0] = 4;
    c.RunFinish[0] = 5;
    c.RunGradeLevel[1] = 5;
    c.RunSameSurface[1] = true;
    c.RunFinish[1] = 2;
    c.RunNinki[1] = 1;
    c.Figure[1] = 90;
}

// A score of 100, far from the first three in the three newest runs, and below par last time.
void BeatenWithAHundred(Ctx& c) {
    c.WorkFigure = 100;
    for (int run = 0; run < 3; ++run) c.RunFinish[run] = 4;
    c.ParFigure = 60;
    c.Figure[0] = 59;
}

// Down from class 2 to a graded race today, and unfancied there with 70 against a par of 75, at a course of class 3.
void OutOfItBelowGradedCompany(Ctx& c) {
    c.GradeLevel = 5;
    c.RaceCourseClass = 3;
    c.RunClassLevel[0] = 3;
    c.RunNinki[0] = 4;
    c.ParFigure = 75;
    c.Figure[0] = 70;
}

// Seven weeks off since a sixth in open company beaten a second, at this place in the market.
void BeatenASecondInOpenCompany(Ctx& c, int ninki) {
    c.DaysSinceRun = 50;
    c.RunClassLevel[0] = 4;
    c.RunFinish[0] = 6;
    c.RunNinki[0] = ninki;
    c.RunTimeDiff[0] = 10;
}

// Seven weeks off since a run at a course of this class, fourth favourite, today at a course of class 5.
void BackFromACourseOfClass(Ctx& c, int course_class) {
    c.DaysSinceRun = 50;
    c.RaceCourseClass = 5;
    c.RunCourseClass[0] = course_class;
    c.RunNinki[0] = 4;
}

// Three months off since a run in a race of this kind beaten a second, sixth in the market under a rider of tier 4.
void BeatenASecondBeforeABreakAmong(Ctx& c, int kind) {
    c.DaysSinceRun = 90;
    c.Kind[0] = kind;
    c.RunNinki[0] = 6;
    c.RunTimeDiff[0] = 10;
    c.JockeyTier[0] = 4;
}

TEST(ScoringRows, OpenClassPassRows) {
    const RowCase cases[] = {
        {"beaten at today's grade before a break", kOpenClassA, kPass, 15, [](Ctx& c) { BeatenInOpenCompany(c, 6); },
         72},
        {"from a higher grade", kOpenClassA, kPass, 15,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.RunGradeLevel[0] = 5;
         },
         80},
        {"B: beaten at today's grade before a break", kOpenClassB, kPass, 13, [](Ctx& c) { BeatenInOpenCompany(c, 6); },
         72},
        {"B: under a rider of tier 5", kOpenClassB, kPass, 13, [](Ctx& c) { BeatenInOpenCompany(c, 5); }, 80},

        {"beaten in open company before a break", kOpenClassA, kPass, 23, [](Ctx& c) { BeatenInOpenCompany(c, 6); },
         72},
        {"a grade 1 race is no excuse in another grade 1 race", kOpenClassA, kPass, 23,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.GradeLevel = c.RunGradeLevel[0] = 6;
         },
         72},
        {"but is below it", kOpenClassA, kPass, 23,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.RunGradeLevel[0] = 6;
         },
         80},
        {"B: beaten in open company before a break", kOpenClassB, kPass, 20, [](Ctx& c) { BeatenInOpenCompany(c, 6); },
         72},
        {"B: but excused by a grade 1 race", kOpenClassB, kPass, 20,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.RunGradeLevel[0] = 6;
         },
         80},

        {"beaten a second in open company seven weeks ago", kOpenClassA, kPass, 27,
         [](Ctx& c) { BeatenASecondInOpenCompany(c, 4); }, 64},
        {"as third favourite", kOpenClassA, kPass, 27, [](Ctx& c) { BeatenASecondInOpenCompany(c, 3); }, 80},

        {"back from a course two classes weaker", kOpenClassA, kPass, 34, [](Ctx& c) { BackFromACourseOfClass(c, 3); },
         64},
        {"one class weaker", kOpenClassA, kPass, 34, [](Ctx& c) { BackFromACourseOfClass(c, 4); }, 80},
        {"B: back from a course two classes weaker", kOpenClassB, kPass, 27,
         [](Ctx& c) { BackFromACourseOfClass(c, 3); }, 64},

        {"unplaced and unfancied in open company seven weeks ago", kOpenClassA, kPass, 38,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.DaysSinceRun = 50;
             c.RunFinish[0] = 6;
         },
         0},
        {"fifth", kOpenClassA, kPass, 38,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.DaysSinceRun = 50;
             c.RunFinish[0] = 5;
         },
         80},
        {"B: unplaced and unfancied before a break", kOpenClassB, kPass, 31,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.RunFinish[0] = 6;
         },
         0},
        {"B: seven weeks ago", kOpenClassB, kPass, 31,
         [](Ctx& c) {
             BeatenInOpenCompany(c, 6);
             c.DaysSinceRun = 50;
             c.RunFinish[0] = 6;
         },
         80},

        {"a beaten veteran below par", kOpenClassA, kPass, 71, [](Ctx& c) { BeatenOpenVeteran(c, 8, 4); }, 72},
        {"seventh", kOpenClassA, kPass, 71, [](Ctx& c) { BeatenOpenVeteran(c, 7, 4); }, 80},
        {"B: only out of the first five in the market", kOpenClassB, kPass, 58,
         [](Ctx& c) { BeatenOpenVeteran(c, 8, 6); }, 72},
        {"B: fourth favourite", kOpenClassB, kPass, 58, [](Ctx& c) { BeatenOpenVeteran(c, 8, 4); }, 80},
        {"a veteran out of the first two in the market and the race, down from graded company", kOpenClassA, kPass, 99,
         [](Ctx& c) {
             BeatenOpenVeteran(c, 3, 6);
             c.GradeLevel = 5;
         },
         48},
        {"B: off a graded run", kOpenClassB, kPass, 81,
         [](Ctx& c) {
             BeatenOpenVeteran(c, 4, 6);
             c.GradeLevel = c.RunGradeLevel[0] = 5;
         },
         80},
        {"B: third", kOpenClassB, kPass, 81,
         [](Ctx& c) {
             BeatenOpenVeteran(c, 3, 6);
             c.GradeLevel = 5;
         },
         80},
        {"B: fourth", kOpenClassB, kPass, 81,
         [](Ctx& c) {
             BeatenOpenVeteran(c, 4, 6);
             c.GradeLevel = 5;
         },
         48},

        {"three wins in a row", kOpenClassA, kPass, 74, ThreeWinsInARow, 88},
        {"before a grade 1 race after three months off", kOpenClassA, kPass, 74,
         [](Ctx& c) {
             ThreeWinsInARow(c);
             c.GradeLevel = 6;
             c.DaysSinceRun = 90;
         },
         80},
        {"B: three wins in a row before a grade 1 race", kOpenClassB, kPass, 61,
         [](Ctx& c) {
             ThreeWinsInARow(c);
             c.GradeLevel = 6;
             c.DaysSinceRun = 89;
         },
         88},
        {"B: second three runs back", kOpenClassB, kPass, 61,
         [](Ctx& c) {
             ThreeWinsInARow(c);
             c.RunFinish[2] = 2;
         },
         80},

        {"a handicap winner with less weight", kOpenClassA, kPass, 89, HandicapWinner, 96},
        {"at the weights", kOpenClassA, kPass, 89,
         [](Ctx& c) {
             HandicapWinner(c);
             c.WeightRuleToday = 0;
         },
         80},
        {"carrying as much", kOpenClassA, kPass, 89,
         [](Ctx& c) {
             HandicapWinner(c);
             c.WeightToday = 570;
         },
         80},
        {"B: a handicap winner with less weight", kOpenClassB, kPass, 73, HandicapWinner, 96},
        {"B: at a course of class 5", kOpenClassB, kPass, 73,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RaceCourseClass = 5;
         },
         80},
        {"second in a handicap, two kilograms less", kOpenClassA, kPass, 90,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunFinish[0] = 2;
             c.RunNinki[0] = 3;
             c.Figure[0] = 65;
         },
         88},
        {"1.9 kg less", kOpenClassA, kPass, 90,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunFinish[0] = 2;
             c.Figure[0] = 65;
             c.WeightToday = 551;
         },
         80},
        {"B: second in a handicap, two kilograms less", kOpenClassB, kPass, 74,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunFinish[0] = 2;
             c.Figure[0] = 65;
         },
         88},
        {"B: with a figure more than five below the field's best", kOpenClassB, kPass, 74,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunFinish[0] = 2;
         },
         80},
        {"a handicap winner under a leading rider, two kilograms less", kOpenClassA, kPass, 91,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunNinki[0] = 6;
         },
         88},
        {"under a rider of tier 4", kOpenClassA, kPass, 91,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunNinki[0] = 6;
             c.JockeyTier[0] = 4;
         },
         80},
        {"B: a handicap winner under a leading rider", kOpenClassB, kPass, 75,
         [](Ctx& c) {
             HandicapWinner(c);
             c.RunNinki[0] = 6;
         },
         88},

        {"B: beaten a second among young horses before a break", kOpenClassB, kPass, 86,
         [](Ctx& c) { BeatenASecondBeforeABreakAmong(c, kThreeYearOlds); }, 64},
        {"B: among older horses", kOpenClassB, kPass, 86, [](Ctx& c) { BeatenASecondBeforeABreakAmong(c, 13); }, 80},

        {"never placed in grade 1 on today's surface", kOpenClassA, kPass, 131, NeverPlacedInGrade1, 40},
        {"third in grade 1 three runs back", kOpenClassA, kPass, 131,
         [](Ctx& c) {
             NeverPlacedInGrade1(c);
             c.RunSameSurface[3] = true;
         },
         80},
        {"B: never placed in grade 1 on today's surface", kOpenClassB, kPass, 109, NeverPlacedInGrade1, 40},
        {"B: off a run among older horses", kOpenClassB, kPass, 109,
         [](Ctx& c) {
             NeverPlacedInGrade1(c);
             c.Kind[0] = 13;
         },
         80},
    };
    ExpectRows(cases);
}

// In a race for fillies and mares, this long off since a third on today's surface in graded company above today's.
void FillyPlacedInHigherCompany(Ctx& c, int days_off) {
    c.Symbol2Today = kFilliesAndMares;
    c.DaysSinceRun = days_off;
    c.RunSameSurface[0] = true;
    c.GradeLevel = 4;
    c.RunGradeLevel[0] = 5;
    c.RunFinish[0] = 3;
}

TEST(ScoringRows, OpenClassScoreRows) {
    const RowCase cases[] = {
        {"second in grade 1 at the weights, its figure", kOpenClassA, kScore, 6,
         [](Ctx& c) {
             c.GradeLevel = 4;
             c.DaysSinceRun = 49;
             c.RunSameSurface[1] = true;
             c.RunGradeLevel[1] = 6;
             c.RunFinish[1] = 2;
             c.Figure[1] = 90;
         },
         90},
        {"not on dirt", kOpenClassA, kScore, 6,
         [](Ctx& c) {
             c.GradeLevel = 4;
             c.DaysSinceRun = 49;
             c.RaceSurface = Surface::Dirt;
             c.RunSameSurface[1] = true;
             c.RunGradeLevel[1] = 6;
             c.RunFinish[1] = 2;
             c.Figure[1] = 90;
         },
         80},

        {"a graded second as favourite", kOpenClassA, kScore, 15, PlacedInGradedCompany, 90},
        {"not as second favourite", kOpenClassA, kScore, 15,
         [](Ctx& c) {
             PlacedInGradedCompany(c);
             c.RunNinki[1] = 2;
         },
         80},
        {"B: as second favourite too", kOpenClassB, kScore, 14,
         [](Ctx& c) {
             PlacedInGradedCompany(c);
             c.RunNinki[1] = 2;
         },
         90},
        {"B: the scan gives up at a beaten run at today's grade", kOpenClassB, kScore, 14,
         [](Ctx& c) {
             PlacedInGradedCompany(c);
             c.RunGradeLevel[1] = 4;
             c.RunFinish[1] = 6;
             c.RunGradeLevel[2] = 5;
             c.RunSameSurface[2] = true;
             c.RunFinish[2] = 1;
             c.Figure[2] = 90;
         },
         80},

        {"a filly placed in higher company", kOpenClassA, kScore, 17,
         [](Ctx& c) { FillyPlacedInHigherCompany(c, 149); }, 120},
        {"B: after five months", kOpenClassB, kScore, 17, [](Ctx& c) { FillyPlacedInHigherCompany(c, 150); }, 80},
        {"B: a filly placed in higher company", kOpenClassB, kScore, 17,
         [](Ctx& c) { FillyPlacedInHigherCompany(c, 149); }, 120},

        {"three wins in a row raise the score to the last figure", kOpenClassA, kScore, 20, ThreeWinsInARow, 90},
        {"and lower none", kOpenClassA, kScore, 20,
         [](Ctx& c) {
             ThreeWinsInARow(c);
             c.Figure[0] = 70;
         },
         80},
        {"B: three wins in a row", kOpenClassB, kScore, 20, ThreeWinsInARow, 90},

        {"unbeaten", kOpenClassA, kScore, 23,
         [](Ctx& c) {
             c.CareerWinRate.All = c.CareerWinRate.Today = 100;
             c.Figure[0] = 90;
         },
         90},
        {"B: unbeaten", kOpenClassB, kScore, 23,
         [](Ctx& c) {
             c.CareerWinRate.All = c.CareerWinRate.Today = 100;
             c.Figure[0] = 90;
         },
         90},
        {"B: unbeaten on today's surface only", kOpenClassB, kScore, 23,
         [](Ctx& c) {
             c.CareerWinRate.All = 50;
             c.CareerWinRate.Today = 100;
             c.Figure[0] = 90;
         },
         80},

        {"a hundred after a hundred days off", kOpenClassA, kScore, 26,
         [](Ctx& c) {
             c.WorkFigure = 100;
             c.DaysSinceRun = 100;
         },
         95},
        {"B: 99 stays", kOpenClassB, kScore, 26,
         [](Ctx& c) {
             c.WorkFigure = 99;
             c.DaysSinceRun = 100;
         },
         99},
        {"B: a hundred after a hundred days off", kOpenClassB, kScore, 26,
         [](Ctx& c) {
             c.WorkFigure = 100;
             c.DaysSinceRun = 100;
         },
         95},

        {"a hundred, three times out of the first three", kOpenClassA, kScore, 27, BeatenWithAHundred, 90},
        {"third three runs back", kOpenClassA, kScore, 27,
         [](Ctx& c) {
             BeatenWithAHundred(c);
             c.RunFinish[2] = 3;
         },
         100},
        {"B: a hundred, three times out of the first three", kOpenClassB, kScore, 30, BeatenWithAHundred, 90},
        {"B: at par", kOpenClassB, kScore, 30,
         [](Ctx& c) {
             BeatenWithAHundred(c);
             c.Figure[0] = 60;
         },
         100},

        {"out of it below graded company: the last figure", kOpenClassA, kScore, 28, OutOfItBelowGradedCompany, 70},
        {"at a course of class 2", kOpenClassA, kScore, 28,
         [](Ctx& c) {
             OutOfItBelowGradedCompany(c);
             c.RaceCourseClass = 2;
         },
         80},
        {"B: out of it below graded company", kOpenClassB, kScore, 27, OutOfItBelowGradedCompany, 70},
        {"B: from open company", kOpenClassB, kScore, 27,
         [](Ctx& c) {
             OutOfItBelowGradedCompany(c);
             c.RunClassLevel[0] = 4;
         },
         80},
    };
    ExpectRows(cases);
}

// Third as third favourite over today's trip in class 2 at a stronger course, at par, and in class 1 today.
void PlacedHigherUp(Ctx& c) {
    c.ClassLevel = 1;
    c.DaysSinceRun = 89;
    c.RunClassLevel[0] = 2;
    c.RaceCourseClass = 3;
    c.RunCourseClass[0] = 4;
    c.RunSameSurface[0] = true;
    c.RunFinish[0] = c.RunNinki[0] = 3;
    c.ParFigure = c.Figure[0] = 60;
}

// Fifth as ninth favourite in a graded race, ten below the field's best, and in class 1 today.
void CloseUpInGradedCompany(Ctx& c) {
    c.ClassLevel = 1;
    c.DaysSinceRun = 89;
    c.RunGradeLevel[0] = 5;
    c.RunSameSurface[0] = true;
    c.FieldTopFigure = 70;
    c.Figure[0] = 60;
    c.RunFinish[0] = 5;
    c.RunNinki[0] = 9;
}

// In a grade 1 race in September, never yet in the first two on today's surface, second last time.
void NeverCloseBeforeAnAutumnGrade1(Ctx& c) {
    c.GradeLevel = 6;
    c.MonthToday = 9;
    c.RunSameSurface[0] = true;
    c.RunFinish[0] = 2;
    c.RunNinki[0] = 1;
    c.RunGradeLevel[0] = 5;
    c.JockeyTier[0] = 3;
}

// In class 1 today; third in a graded race over today's trip with 64 against a par of 60, and second in one before
// that with 65.
void PlacedInGradedCompanyAbovePar(Ctx& c) {
    c.ClassLevel = 1;
    c.DaysSinceRun = 89;
    c.ParFigure = 60;
    for (const int run : {0, 1}) {
        c.RunGradeLevel[run] = 5;
        c.RunSameSurface[run] = true;
    }
    c.RunFinish[0] = 3;
    c.Figure[0] = 64;
    c.RunFinish[1] = 2;
    c.Figure[1] = 65;
}

// Ninety in grade 1 among three-year-olds last time, within a second, a winner on today's surface before.
void Grade1RunAmongThreeYearOlds(Ctx& c) {
    c.GradeLevel = 5;
    c.ParFigure = 60;
    c.Figure[0] = 90;
    c.RunGradeLevel[0] = 6;
    c.RunSameSurface[0] = true;
    c.Kind[0] = kThreeYearOlds;
    c.RunTimeDiff[0] = 9;
    c.CareerWins.Today = 1;
}

// Fifth favourite in a graded race near today's trip, with 70 against a par of 65, and in class 1 today.
void FancyInGradedCompany(Ctx& c) {
    c.ClassLevel = 1;
    c.DaysSinceRun = 49;
    c.RunGradeLevel[0] = 5;
    c.RunSameSurface[0] = true;
    c.RunNinki[0] = 5;
    c.ParFigure = 65;
    c.Figure[0] = 70;
    c.RunNearDist[0] = true;
}

// Beaten a second in a graded race last time after a third in class 1 with 90, and in class 1 today.
void BeatenInGradedCompanyAfterAThird(Ctx& c) {
    c.ClassLevel = 1;
    c.DaysSinceRun = 49;
    c.RunGradeLevel[0] = 5;
    c.RunFinish[0] = 6;
    c.RunTimeDiff[0] = 10;
    c.RunSameSurface[1] = true;
    c.RunClassLevel[1] = 1;
    c.RunFinish[1] = 3;
    c.Figure[1] = 90;
}

// A two-year-old on a score of 40 that won a maiden race over a mile at Tokyo as second favourite, finishing in 33.9.
void FastFinishingMaidenWinner(Ctx& c) {
    c.WorkFigure = 40;
    c.KindToday = kTwoYearOlds;
    c.DaysSinceRun = 49;
    c.RunFinish[0] = 1;
    c.RunNinki[0] = 2;
    c.Dist[0] = 1600;
    c.Course[0] = "05";
    c.Last3F[0] = 339;
}

// Won a graded race near today's trip as third favourite with 90, under a leading rider.
void GradedWinner(Ctx& c) {
    c.DaysSinceRun = 89;
    c.GradeLevel = 4;
    c.Figure[0] = 90;
    c.RunGradeLevel[0] = 5;
    c.RunSameSurface[0] = true;
    c.RunFinish[0] = 1;
    c.RunNinki[0] = 3;
    c.JockeyTier[0] = 3;
    c.RunNearDist[0] = true;
}

// A three-year-old that won in class 1 near today's trip by this margin, with a figure five below the field's best.
void ClearWinInThisClass(Ctx& c, int margin) {
    c.KindToday = kThreeYearOlds;
    c.DaysSinceRun = 89;
    c.ClassLevel = c.RunClassLevel[0] = 1;
    c.RunFinish[0] = 1;
    c.RunSameSurface[0] = c.RunNearDist[0] = true;
    c.FieldTopFigure = 70;
    c.Figure[0] = 65;
    c.RunTimeDiff[0] = margin;
}

// Grade 1 form last time, over 2400 metres today, finishing in this place over 2000 metres three runs back.
void Grade1FormThenBeatenOver2000(Ctx& c, int finish) {
    c.RunGradeLevel[0] = 6;
    c.DistToday = 2400;
    c.Dist[2] = 2000;
    c.RunFinish[2] = finish;
}

TEST(ScoringRows, YoungHorsesRows) {
    const RowCase cases[] = {
        {"in the first two as favourite at today's level", kYoungA, kPass, 40,
         [](Ctx& c) {
             c.GradeLevel = c.RunGradeLevel[0] = 4;
             c.RunSameSurface[0] = true;
             c.RunFinish[0] = 2;
             c.RunNinki[0] = 1;
         },
         96},
        {"from a graded race", kYoungA, kPass, 40,
         [](Ctx& c) {
             c.GradeLevel = 4;
             c.RunGradeLevel[0] = 5;
             c.RunSameSurface[0] = true;
             c.RunFinish[0] = 2;
             c.RunNinki[0] = 1;
         },
         80},

        {"placed higher up at a stronger course", kYoungA, kPass, 47, PlacedHigherUp, 120},
        {"at today's level", kYoungA, kPass, 47,
         [](Ctx& c) {
             PlacedHigherUp(c);
             c.RunClassLevel[0] = 1;
         },
         80},
        {"B: placed higher up at a stronger course", kYoungB, kPass, 47, PlacedHigherUp, 120},
        {"B: at a course as strong as today's", kYoungB, kPass, 47,
         [](Ctx& c) {
             PlacedHigherUp(c);
             c.RunCourseClass[0] = 3;
         },
         80},

        // A three-year-old that won in this class by half a second near today's trip, five below the field's best.
        {"a clear win in this class", kYoungA, kPass, 66, [](Ctx& c) { ClearWinInThisClass(c, -5); }, 88},
        {"by four tenths", kYoungA, kPass, 66, [](Ctx& c) { ClearWinInThisClass(c, -4); }, 80},

        {"close up in graded company", kYoungA, kPass, 101, CloseUpInGradedCompany, 120},
        {"as tenth favourite", kYoungA, kPass, 101,
         [](Ctx& c) {
             CloseUpInGradedCompany(c);
             c.RunNinki[0] = 10;
         },
         80},
        {"B: close up in graded company", kYoungB, kPass, 97, CloseUpInGradedCompany, 120},
        {"B: more than ten below the field's best", kYoungB, kPass, 97,
         [](Ctx& c) {
             CloseUpInGradedCompany(c);
             c.Figure[0] = 59;
         },
         80},

        {"never in the first two before an autumn grade 1 race", kYoungA, kPass, 157, NeverCloseBeforeAnAutumnGrade1,
         8},
        {"after a graded win as favourite under a leading rider", kYoungA, kPass, 157,
         [](Ctx& c) {
             NeverCloseBeforeAnAutumnGrade1(c);
             c.RunFinish[0] = 1;
         },
         80},
        {"in July", kYoungA, kPass, 157,
         [](Ctx& c) {
             NeverCloseBeforeAnAutumnGrade1(c);
             c.MonthToday = 7;
         },
         80},
        {"B: never in the first two before an autumn grade 1 race", kYoungB, kPass, 151, NeverCloseBeforeAnAutumnGrade1,
         8},
        {"B: once second on today's surface", kYoungB, kPass, 151,
         [](Ctx& c) {
             NeverCloseBeforeAnAutumnGrade1(c);
             c.CareerTop2Rate.Today = 50;
         },
         80},

        {"placed in graded company at five above par: a tenth more", kYoungA, kFigure, 2, PlacedInGradedCompanyAbovePar,
         88},
        {"after three months off", kYoungA, kFigure, 2,
         [](Ctx& c) {
             PlacedInGradedCompanyAbovePar(c);
             c.DaysSinceRun = 90;
         },
         80},
        {"only four above par", kYoungA, kFigure, 2,
         [](Ctx& c) {
             PlacedInGradedCompanyAbovePar(c);
             c.Figure[1] = 64;
         },
         80},
        {"B: placed in graded company at five above par", kYoungB, kFigure, 2, PlacedInGradedCompanyAbovePar, 88},
        {"B: in class 2 today", kYoungB, kFigure, 2,
         [](Ctx& c) {
             PlacedInGradedCompanyAbovePar(c);
             c.ClassLevel = 2;
         },
         80},

        {"a grade 1 run among three-year-olds gives its figure", kYoungA, kScore, 5, Grade1RunAmongThreeYearOlds, 90},
        {"not a grade 1 run among older horses", kYoungA, kScore, 5,
         [](Ctx& c) {
             Grade1RunAmongThreeYearOlds(c);
             c.Kind[0] = 13;
         },
         80},
        {"nor without a win on today's surface", kYoungA, kScore, 5,
         [](Ctx& c) {
             Grade1RunAmongThreeYearOlds(c);
             c.CareerWins.Today = 0;
         },
         80},

        {"grade 1 form last time, never in the first five over 2000 metres", kYoungA, kScore, 6,
         [](Ctx& c) { Grade1FormThenBeatenOver2000(c, 6); }, 56},
        {"fifth over 2000 metres", kYoungA, kScore, 6, [](Ctx& c) { Grade1FormThenBeatenOver2000(c, 5); }, 80},
        {"in a race for fillies", kYoungA, kScore, 6,
         [](Ctx& c) {
             c.RunGradeLevel[0] = 6;
             c.DistToday = 2400;
             c.Symbol2Today = kFilliesAndMares;
         },
         80},

        {"fancied in graded company: one and a half times its figure", kYoungA, kScore, 9, FancyInGradedCompany, 105},
        {"sixth favourite", kYoungA, kScore, 9,
         [](Ctx& c) {
             FancyInGradedCompany(c);
             c.RunNinki[0] = 6;
         },
         80},
        {"B: fancied in graded company", kYoungB, kScore, 15, FancyInGradedCompany, 105},
        {"B: less than five above par", kYoungB, kScore, 15,
         [](Ctx& c) {
             FancyInGradedCompany(c);
             c.ParFigure = 66;
         },
         80},

        {"beaten in graded company: the third's figure before it", kYoungA, kScore, 10,
         BeatenInGradedCompanyAfterAThird, 90},
        {"beaten less than a second", kYoungA, kScore, 10,
         [](Ctx& c) {
             BeatenInGradedCompanyAfterAThird(c);
             c.RunTimeDiff[0] = 9;
         },
         80},
        {"B: beaten in graded company", kYoungB, kScore, 4, BeatenInGradedCompanyAfterAThird, 90},
        {"B: fourth before it", kYoungB, kScore, 4,
         [](Ctx& c) {
             BeatenInGradedCompanyAfterAThird(c);
             c.RunFinish[1] = 4;
         },
         80},

        {"a fast finishing maiden winner: 65 less its market rank", kYoungA, kScore, 14, FastFinishingMaidenWinner, 63},
        {"at Niigata", kYoungA, kScore, 14,
         [](Ctx& c) {
             FastFinishingMaidenWinner(c);
             c.Course[0] = kNiigata;
         },
         40},
        {"finishing in 34.0", kYoungA, kScore, 14,
         [](Ctx& c) {
             FastFinishingMaidenWinner(c);
             c.Last3F[0] = 340;
         },
         40},
        {"B: 70 less its market rank", kYoungB, kScore, 23, FastFinishingMaidenWinner, 68},
        {"B: over 1500 metres", kYoungB, kScore, 23,
         [](Ctx& c) {
             FastFinishingMaidenWinner(c);
             c.Dist[0] = 1500;
         },
         40},

        {"a graded winner gives its figure", kYoungA, kScore, 15, GradedWinner, 90},
        {"not before a graded race in the autumn", kYoungA, kScore, 15,
         [](Ctx& c) {
             GradedWinner(c);
             c.GradeLevel = 5;
             c.MonthToday = 8;
         },
         80},
        {"but before one in the spring", kYoungA, kScore, 15,
         [](Ctx& c) {
             GradedWinner(c);
             c.GradeLevel = 5;
             c.MonthToday = 7;
         },
         90},
        {"and before an autumn grade 1 race for two-year-olds", kYoungA, kScore, 15,
         [](Ctx& c) {
             GradedWinner(c);
             c.GradeLevel = 6;
             c.MonthToday = 12;
             c.KindToday = kTwoYearOlds;
         },
         90},
        {"not as fourth favourite", kYoungA, kScore, 15,
         [](Ctx& c) {
             GradedWinner(c);
             c.RunNinki[0] = 4;
         },
         80},
    };
    ExpectRows(cases);
}

}  // namespace
}  // namespace sorvan::yosou
