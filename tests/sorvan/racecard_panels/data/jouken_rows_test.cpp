#include "sorvan/racecard_panels/data/jouken_rows.h"

#include <gmock/gmock.h>

#include "sorvan/store/time_files.h"
#include "tests/sorvan/racecard/logic/made_card.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace jouken_column;
namespace kf = kako_field;

// Today's race is a 1600 m turf race at Tokyo on 2024-06-09.
Text Kako(TextView date, card_lines::Fields fields = {}) {
    Text line = PastRun(date + "05030611", {{kf::kKyori.Full, "1600"},
                                            {kf::kTrackCode.Full, "11"},
                                            {kf::kTorokuTousu.Full, "12"},
                                            {kf::kKakuteiJyuni.Full, "05"}});
    return card_lines::With(line, fields);
}

RaceCardModel CardOf(const std::vector<Lines>& runners, card_lines::Fields runner_fields = {}) {
    RaceCardModel model{.RaLine = card_lines::Race(kCardKey)};
    for (const Lines& runs : runners) {
        CardRunner runner{
            .SeLine = card_lines::Runner(kCardKey, Format("20200000{:02}", model.RunnerCount()), runner_fields)};
        for (const Text& run : runs) {
            (run.Length() == KakoSeisekiMiniLine::kLength ? runner.KakoSeisekiMini : runner.KakoSeiseki) += run;
        }
        runner.UmaHeader.KakoCount = static_cast<std::int16_t>(runs.size());
        model.Runners.push_back(runner);
    }
    return model;
}

std::vector<Lines> Rows(const RaceCardModel& model, int condition) {
    const CardStore store;
    JoukenMemo memo;
    return MakeJoukenRows(store.Store, model, condition, {}, memo);
}

Lines Counts(const Lines& row) {
    return {row.begin() + kFirst, row.begin() + kChakujun + 1};
}

TEST(JoukenRows, CountThePlacesRatesAndAverages) {
    const RaceCardModel model = CardOf({
        {Kako("20240501", {{kf::kKakuteiJyuni.Full, "01"}, {kf::kOdds.Full, "0023"}, {kf::kNinki.Full, "02"}}),
         Kako("20240401", {{kf::kKakuteiJyuni.Full, "00"}, {kf::kIjyouCode.Full, "4"}, {kf::kNinki.Full, "04"}}),
         Kako("20240301", {{kf::kIjyouCode.Full, "2"}}), Kako("20240201", {{kf::kJyouCode.Full, "44"}})},
        {},
    });
    const std::vector<Lines> rows = Rows(model, 0);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0][kJouken], "全成績"_t);
    // An abandoned run counts among the rest with the field's size for its place; a scratched or local one not at all.
    EXPECT_THAT(Counts(rows[0]),
                testing::ElementsAre("   1"_t, "   0"_t, "   0"_t, "   0"_t, "   0"_t, "   1"_t, "   2"_t, " 50.00%"_t,
                                     " 50.00%"_t, " 50.00%"_t, "  230.00"_t, " 3.000"_t, " 6.500"_t));
    EXPECT_THAT(Counts(rows[1]),
                testing::ElementsAre("   0"_t, "   0"_t, "   0"_t, "   0"_t, "   0"_t, "   0"_t, "   0"_t, "     0%"_t,
                                     "     0%"_t, "     0%"_t, "       0"_t, "    -"_t, "    -"_t));
    EXPECT_EQ(rows[0][kBestTime], "");
}

TEST(JoukenRows, RatesCountTheFirstTwoAndThreeAndTheReturnOnlyWins) {
    const RaceCardModel model = CardOf({{
        Kako("20240501", {{kf::kKakuteiJyuni.Full, "01"}, {kf::kOdds.Full, "0023"}}),
        Kako("20240401", {{kf::kKakuteiJyuni.Full, "02"}}),
        Kako("20240301", {{kf::kKakuteiJyuni.Full, "03"}}),
        Kako("20240201"),
        Kako("20240101", {{kf::kKakuteiJyuni.Full, "00"}, {kf::kIjyouCode.Full, "4"}, {kf::kOdds.Full, "0050"}}),
    }});
    // 230 over the two runs with odds; the fifth place has its own column; the abandoned run places as the field of 12.
    EXPECT_THAT(Counts(Rows(model, 0)[0]),
                testing::ElementsAre("   1"_t, "   1"_t, "   1"_t, "   0"_t, "   1"_t, "   1"_t, "   5"_t, " 20.00%"_t,
                                     " 40.00%"_t, " 60.00%"_t, "  115.00"_t, "    -"_t, " 4.600"_t));
}

// A horse of a hundred races, the ninety after the tenth in the short form: its counts reach three digits, and its
// rates are of more races than most.
TEST(JoukenRows, CountAndRateAHundredRuns) {
    Lines runs;
    for (int run = 0; run < 100; ++run) {
        const TextView place = run % 10 < 3 ? "01"_t : "05"_t;
        runs.push_back(run < kFullPastRuns
                           ? Kako("20240501", {{kf::kKakuteiJyuni.Full, place}})
                           : card_lines::With(card_lines::ZeroLine("2010050105030611", KakoSeisekiMiniLine::kLength),
                                              {{kf::kKakuteiJyuni.Mini, place}}));
    }
    EXPECT_THAT(Counts(Rows(CardOf({runs}), 0)[0]),
                testing::ElementsAre("  30"_t, "   0"_t, "   0"_t, "   0"_t, "  70"_t, "   0"_t, " 100"_t, " 30.00%"_t,
                                     " 30.00%"_t, " 30.00%"_t, "       0"_t, "    -"_t, " 3.800"_t));
}

// The winners of a dead heat share the pool: a win at odds of 4.0 that paid 210 returns 210, as the race's payout in
// the store tells; a win whose race the store lacks returns its odds, and so does one by a time, which shared nothing
// and is not looked up.
TEST(JoukenRows, AWinInADeadHeatReturnsWhatItPaid) {
    const CardStore store;
    const Text key = "2024050105030611";
    store.AddRace(made_results::WithPayouts(made_results::PlainRace(key),
                                            {{PayoutKind::Tansho, "03", 180}, {PayoutKind::Tansho, "07", 210}}),
                  made_results::Finishers(key, {2, 3, 1, 4, 5, 6, 1}));
    const RaceCardModel model = CardOf({{
        Kako("20240501", {{kf::kKakuteiJyuni.Full, "01"}, {kf::kOdds.Full, "0040"}, {kf::kUmaban.Full, "07"}}),
        Kako("20240401", {{kf::kKakuteiJyuni.Full, "01"}, {kf::kOdds.Full, "0030"}}),
    }});
    JoukenMemo memo;
    EXPECT_EQ(MakeJoukenRows(store.Store, model, 0, {}, memo)[0][kReturn], "  255.00"_t);  // (210 + 300) / 2

    const RaceCardModel ahead = CardOf({{Kako("20240501", {{kf::kKakuteiJyuni.Full, "01"},
                                                           {kf::kOdds.Full, "0040"},
                                                           {kf::kUmaban.Full, "07"},
                                                           {kf::kTimeDiff.Full, "-002"}})}});
    JoukenMemo ahead_memo;
    EXPECT_EQ(MakeJoukenRows(store.Store, ahead, 0, {}, ahead_memo)[0][kReturn], "  400.00"_t);
}

int Total(const RaceCardModel& model, int condition, int runner = 0) {
    return Rows(model, condition)[static_cast<std::size_t>(runner)][kTotal].ToInt();
}

TEST(JoukenRows, MatchOnlyTheRacesOfTheCondition) {
    struct Case {
        int Condition;
        card_lines::Fields Matching;
        card_lines::Fields Other;
    };
    const Case cases[] = {
        {1, {{kf::kTrackCode.Full, "17"}}, {{kf::kTrackCode.Full, "24"}}},
        {3, {{kf::kJyouCode.Full, "09"}}, {{kf::kJyouCode.Full, "08"}}},
        // A jump race is no dirt race on a flat straight.
        {3, {{kf::kJyouCode.Full, "06"}}, {{kf::kTrackCode.Full, "51"}}},
        {4, {{kf::kKyori.Full, "1600"}}, {{kf::kKyori.Full, "1800"}}},
        {6, {{kf::kJyouCode.Full, "05"}}, {{kf::kJyouCode.Full, "06"}}},
        {11, {{kf::kMonth.Full, "04"}}, {{kf::kMonth.Full, "03"}}},
        {18, {{kf::kKisyuCode.Full, "01234"}}, {{kf::kKisyuCode.Full, "01235"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Total(CardOf({{Kako("20240501", c.Matching), Kako("20240401", c.Other)}},
                               {{RunnerLine::kKisyuCode, "01234"}}),
                        c.Condition),
                  1)
            << c.Condition;
    }
    // Before today's jockey is named his code is 00000, which a past run without a jockey shares.
    const Text unnamed = Kako("20240501", {{kf::kKisyuCode.Full, "00000"}});
    EXPECT_EQ(Total(CardOf({{unnamed}}, {{RunnerLine::kKisyuCode, "00000"}}), 18), 0);
}

// The near distances of today's 1600 m are the settings' 1400 to 1800 m, both ends counting.
TEST(JoukenRows, MatchNearDistancesWithBothEndsIncluded) {
    const RaceCardModel model =
        CardOf({{Kako("20240501", {{kf::kKyori.Full, "1300"}}), Kako("20240401", {{kf::kKyori.Full, "1400"}}),
                 Kako("20240301", {{kf::kKyori.Full, "1800"}}), Kako("20240201", {{kf::kKyori.Full, "2000"}})}});
    const KinkyoriEntry near[] = {{.Kyori = 1200, .Lower = 1000, .Upper = 1400},
                                  {.Kyori = 1600, .Lower = 1400, .Upper = 1800}};
    const CardStore store;
    JoukenMemo memo;
    const std::vector<Lines> rows = MakeJoukenRows(store.Store, model, 5, {.Kinkyori = near}, memo);
    EXPECT_EQ(rows[0][kTotal], "   2");
    EXPECT_EQ(rows[0][kJouken], "芝1400～1800m"_t);
}

// Row 1 names what the first race that matched shares with today's: a straight course, turf or dirt, by no direction,
// and the first quarter of the year by its months.
TEST(JoukenRows, CaptionTheStraightCourseAndTheFirstQuarter) {
    struct Case {
        int Condition;
        TextView TodaysKey;
        card_lines::Fields Today;
        card_lines::Fields Past;
        TextView Caption;
    };
    const Case cases[] = {
        {2, kCardKey, {{RaceLine::kTrackCode, "10"}}, {{kf::kTrackCode.Full, "10"}}, "直線"_t},
        {2, kCardKey, {{RaceLine::kTrackCode, "29"}}, {{kf::kTrackCode.Full, "29"}}, "直線"_t},
        {11, "2024010605010811", {}, {{kf::kMonth.Full, "03"}}, "１～３月"_t},
    };
    for (const Case& c : cases) {
        RaceCardModel model = CardOf({{Kako("20231201", c.Past)}});
        model.RaLine = card_lines::Race(c.TodaysKey, c.Today);
        const std::vector<Lines> rows = Rows(model, c.Condition);
        EXPECT_EQ(rows[0][kTotal], "   1") << c.Condition;
        EXPECT_EQ(rows[0][kJouken], c.Caption) << c.Condition;
    }
}

TEST(JoukenRows, CompareWithTodaysOddsAndWeight) {
    RaceCardModel model = CardOf({{Kako("20240501", {{kf::kOdds.Full, "0030"}, {kf::kBataijyu.Full, "475"}}),
                                   Kako("20240401", {{kf::kOdds.Full, "0049"}, {kf::kBataijyu.Full, "485"}}),
                                   Kako("20240301", {{kf::kOdds.Full, "0029"}, {kf::kBataijyu.Full, "474"}}),
                                   Kako("20240201", {{kf::kOdds.Full, "0050"}, {kf::kBataijyu.Full, "486"}}),
                                   Kako("20240101", {{kf::kBataijyu.Full, "996"}})}});
    model.Runner(0).TanshoOdds = "0030";
    model.Runner(0).Bataijyu = 480;
    const std::vector<Lines> odds = Rows(model, 9);
    EXPECT_EQ(odds[0][kTotal], "   2");
    EXPECT_EQ(odds[0][kJouken], "3.0～  4.9倍"_t);
    const std::vector<Lines> weights = Rows(model, 19);
    EXPECT_EQ(weights[0][kTotal], "   2");
    EXPECT_EQ(weights[0][kJouken], "475～485キロ"_t);
    model.Runner(0).Bataijyu = 999;
    EXPECT_EQ(Total(model, 19), 0) << "not weighed today, no range";
    EXPECT_EQ(Rows(model, 19)[0][kJouken], "");
    model.Runner(0).TanshoOdds.Clear();
    EXPECT_EQ(Total(model, 9), 0) << "no odds, no band";

    // 997 kilograms is a weight; 998 marks a horse that wasn't weighed, however near today's.
    RaceCardModel heavy =
        CardOf({{Kako("20240501", {{kf::kBataijyu.Full, "997"}}), Kako("20240401", {{kf::kBataijyu.Full, "998"}})}});
    heavy.Runner(0).Bataijyu = 995;
    EXPECT_EQ(Total(heavy, 19), 1);
}

// Fields of 10 or fewer, 11 to 14 and 15 to 18 runners are told apart; the frame must be today's, and a runner without
// a frame today has none to match.
TEST(JoukenRows, MatchTheFrameInAFieldOfTheSameSize) {
    struct Case {
        TextView Today;
        TextView Past;
        TextView Frame;
        int Total;
        TextView Caption;
    };
    const Case cases[] = {{"11", "14", "3", 1, "11～14頭 ３枠"_t}, {"14", "11", "3", 1, "11～14頭 ３枠"_t},
                          {"14", "15", "3", 0, "11～14頭 ３枠"_t}, {"15", "18", "3", 1, "15～18頭 ３枠"_t},
                          {"18", "15", "3", 1, "15～18頭 ３枠"_t}, {"11", "10", "3", 0, "11～14頭 ３枠"_t},
                          {"12", "12", "1", 1, "11～14頭 １枠"_t}, {"12", "12", "0", 0, ""_t}};
    for (const Case& c : cases) {
        RaceCardModel model =
            CardOf({{Kako("20240501", {{kf::kTorokuTousu.Full, c.Past}, {kf::kWakuban.Full, c.Frame}}),
                     Kako("20240401", {{kf::kTorokuTousu.Full, c.Past}, {kf::kWakuban.Full, "8"}})}},
                   {{RunnerLine::kWakuban, c.Frame}});
        model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kTorokuTousu, c.Today}});
        const std::vector<Lines> rows = Rows(model, 15);
        EXPECT_EQ(rows[0][kTotal].ToInt(), c.Total) << c.Today << " " << c.Past << " " << c.Frame;
        EXPECT_EQ(rows[0][kJouken], c.Caption) << c.Today << " " << c.Past << " " << c.Frame;
    }
}

// Today's odds at the top of a band still fall in it; a past race matches from the band's lowest odds to its highest,
// and not at the odds just outside it. The last band reaches the highest odds that a race stores, 999.9.
TEST(JoukenRows, MatchEachOddsBandWithBothEndsIncluded) {
    struct Band {
        int Low;
        int High;
        TextView Caption;
    };
    const Band bands[] = {{10, 29, "1.0～  2.9倍"_t},   {30, 49, "3.0～  4.9倍"_t},   {50, 99, "5.0～  9.9倍"_t},
                          {100, 199, " 10～ 19.9倍"_t}, {200, 299, " 20～ 29.9倍"_t}, {300, 499, " 30～ 49.9倍"_t},
                          {500, 749, " 50～ 74.9倍"_t}, {750, 999, " 75～ 99.9倍"_t}, {1000, 9999, "100倍以上"_t}};
    for (const Band& band : bands) {
        const auto run = [](TextView date, int odds) { return Kako(date, {{kf::kOdds.Full, Format("{:04}", odds)}}); };
        Lines runs = {run("20240501", band.Low - 1), run("20240401", band.Low), run("20240301", band.High)};
        if (band.High < 9999) runs.push_back(run("20240201", band.High + 1));
        RaceCardModel model = CardOf({runs});
        model.Runner(0).TanshoOdds = Format("{:04}", band.High);
        const std::vector<Lines> rows = Rows(model, 9);
        EXPECT_EQ(rows[0][kTotal], "   2") << band.High;
        EXPECT_EQ(rows[0][kJouken], band.Caption) << band.High;
    }
}

TEST(JoukenRows, NameTheKindOfRaceThatMatched) {
    struct Case {
        TextView Today;
        TextView Past;
        int Total;
        TextView Caption;
    };
    // Fillies' races match one another whatever their letter; any other race by its letter, N counting as A. Each
    // letter names its kind, and a letter of none names nothing.
    const Case cases[] = {{"A22", "B22", 1, "牝馬限定"_t},
                          {"A22", "A00", 1, "混合・国際"_t},
                          {"N00", "A00", 1, "混合・国際"_t},
                          {"B00", "C00", 0, ""_t},
                          {"M00", "M00", 1, "九州産馬限定"_t},
                          {"B00", "B00", 1, "(父)限定"_t},
                          {"C00", "C00", 1, "(市)限定"_t},
                          {"D00", "D00", 1, "(抽)限定"_t},
                          {"G00", "G00", 1, "(抽)限定"_t},
                          {"H00", "H00", 1, "(抽)限定"_t},
                          {"E00", "E00", 1, "[抽]限定"_t},
                          {"I00", "I00", 1, "[抽]限定"_t},
                          {"J00", "J00", 1, "[抽]限定"_t},
                          {"F00", "F00", 1, "(抽)(市)限定"_t},
                          {"K00", "K00", 1, "(抽)(市)限定"_t},
                          {"L00", "L00", 1, "(抽)(市)限定"_t},
                          {"X00", "X00", 1, ""_t}};
    for (const Case& c : cases) {
        RaceCardModel model = CardOf({{Kako("20240501", {{kf::kKigouCode.Full, c.Past}})}});
        model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kKigouCode, c.Today}});
        const std::vector<Lines> rows = Rows(model, 8);
        EXPECT_EQ(rows[0][kTotal].ToInt(), c.Total) << c.Today << " " << c.Past;
        EXPECT_EQ(rows[0][kJouken], c.Caption) << c.Today << " " << c.Past;
    }
}

// Today's race of 2024 is named by wins; the same class run as 1000万 before June 2019 counts in it by its name.
TEST(JoukenRows, NameTheClassThatMatchedAsTodaysRaceNamesIt) {
    RaceCardModel model = CardOf(
        {{Kako("20190505", {{kf::kJyokenCode.Full, "010"}}), Kako("20190301", {{kf::kJyokenCode.Full, "010"}})}});
    model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kJyokenCode, "010"}});
    const std::vector<Lines> rows = Rows(model, 7);
    EXPECT_EQ(rows[0][kTotal].ToInt(), 2);
    EXPECT_EQ(rows[0][kJouken], "2勝クラス"_t);
}

// A graded race matches only races of its own grade; an open race matches open races, and no graded one.
TEST(JoukenRows, MatchAGradedRaceByItsGradeAndAnOpenRaceByItsClass) {
    struct Case {
        TextView TodaysGrade;
        int Total;
    };
    const Case cases[] = {{"A", 1}, {"B", 1}, {" ", 2}};
    for (const Case& c : cases) {
        RaceCardModel model = CardOf({{Kako("20240501", {{kf::kJyokenCode.Full, "999"}, {kf::kGradeCode.Full, "A"}}),
                                       Kako("20240401", {{kf::kJyokenCode.Full, "999"}, {kf::kGradeCode.Full, "B"}}),
                                       Kako("20240301", {{kf::kJyokenCode.Full, "999"}, {kf::kGradeCode.Full, " "}}),
                                       Kako("20240201", {{kf::kJyokenCode.Full, "999"}, {kf::kGradeCode.Full, "L"}}),
                                       Kako("20240101", {{kf::kJyokenCode.Full, "016"}, {kf::kGradeCode.Full, " "}})}});
        model.RaLine =
            card_lines::With(model.RaLine, {{RaceLine::kJyokenCode, "999"}, {RaceLine::kGradeCode, c.TodaysGrade}});
        EXPECT_EQ(Total(model, 7), c.Total) << c.TodaysGrade;
    }
}

TEST(JoukenRows, JudgeEachConditionOnWhatThePreviousOnesRead) {
    const RaceCardModel model = CardOf({{Kako("20240501", {{kf::kTrackCode.Full, "24"}}), Kako("20240401")}});
    const CardStore store;
    JoukenMemo memo;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(MakeJoukenRows(store.Store, model, 1, {}, memo)[0][kTotal], "   1");
        EXPECT_EQ(MakeJoukenRows(store.Store, model, 0, {}, memo)[0][kTotal], "   2");
    }
}

// The memo reads another card afresh, of the same size or not, and the card it held once it is told to forget it.
TEST(JoukenRows, ReadAnotherCardAfresh) {
    const CardStore store;
    JoukenMemo memo;
    RaceCardModel two_runs = CardOf({{Kako("20240501"), Kako("20240401")}});
    const RaceCardModel one_run = CardOf({{Kako("20240501")}});
    const RaceCardModel two_runners = CardOf({{Kako("20240501")}, {Kako("20240501"), Kako("20240401")}});
    EXPECT_EQ(MakeJoukenRows(store.Store, two_runs, 0, {}, memo)[0][kTotal], "   2");
    EXPECT_EQ(MakeJoukenRows(store.Store, one_run, 0, {}, memo)[0][kTotal], "   1");
    const std::vector<Lines>& rows = MakeJoukenRows(store.Store, two_runners, 0, {}, memo);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1][kTotal], "   2");

    EXPECT_EQ(MakeJoukenRows(store.Store, two_runs, 0, {}, memo)[0][kTotal], "   2");
    two_runs = CardOf({{Kako("20240501"), Kako("20240401"), Kako("20240301")}});
    memo.Forget();
    EXPECT_EQ(MakeJoukenRows(store.Store, two_runs, 0, {}, memo)[0][kTotal], "   3");
}

// Kokura, course 10, is the last of the central courses; a local track counts only when asked for.
TEST(JoukenRows, CountKokuraAlwaysAndALocalTrackWhenAsked) {
    const RaceCardModel model =
        CardOf({{Kako("20240501", {{kf::kJyouCode.Full, "10"}}), Kako("20240401", {{kf::kJyouCode.Full, "30"}})}});
    const CardStore store;
    JoukenMemo memo;
    EXPECT_EQ(MakeJoukenRows(store.Store, model, 0, {}, memo)[0][kTotal], "   1");
    EXPECT_EQ(MakeJoukenRows(store.Store, model, 0, {.Chihou = true}, memo)[0][kTotal], "   2");
}

TEST(JoukenRows, KeepTheBestTimeAtTheDistance) {
    const RaceCardModel model =
        CardOf({{Kako("20240501", {{kf::kTime.Full, "1346"}}), Kako("20240401", {{kf::kTime.Full, "1339"}}),
                 Kako("20240301", {{kf::kTime.Full, "1331"}, {kf::kKyori.Full, "1400"}})}});
    const std::vector<Lines> rows = Rows(model, kSameDistance);
    EXPECT_EQ(rows[0][kBestTime], "1.33.9");
    EXPECT_EQ(rows[0][kJouken], "芝1600m"_t);
}

TEST(JoukenRows, CompareTheIntervalBeforeEachRunWithTodays) {
    struct Case {
        TextView Later;
        TextView Earlier;
        TextView Text;
    };
    const Case cases[] = {{"20240108", "20240101", "連闘"_t},   {"20240114", "20240101", "中１週"_t},
                          {"20240210", "20240101", "１ヶ月"_t}, {"20250204", "20240101", "１年以上"_t},
                          {"20240112", "20240101", "連闘"_t},   {"20240223", "20240101", "２ヶ月"_t},
                          {"20241226", "20240101", "12ヶ月"_t}, {"20240205", "20240101", "中４週"_t},
                          {"20240209", "20240101", "中４週"_t}};
    for (const Case& c : cases) EXPECT_EQ(GetJoukenInterval(c.Later, c.Earlier), c.Text) << c.Later;

    // Today's is two weeks after the last run, like the run of May before its earlier one.
    const RaceCardModel model = CardOf({{Kako("20240526"), Kako("20240512"), Kako("20240428"), Kako("20240101")}});
    const std::vector<Lines> rows = Rows(model, 10);
    EXPECT_EQ(rows[0][kTotal], "   2");
    EXPECT_EQ(rows[0][kJouken], "中１週"_t);

    // A run a week before today's race is today's 連闘, and so is every run a week after the one before it.
    const RaceCardModel rentou = CardOf({{Kako("20240602"), Kako("20240526"), Kako("20240512"), Kako("20240505")}});
    const std::vector<Lines> rentou_rows = Rows(rentou, 10);
    EXPECT_EQ(rentou_rows[0][kTotal], "   2");
    EXPECT_EQ(rentou_rows[0][kJouken], "連闘"_t);

    // A single past race has none before it to measure, and the runner's row tells no interval.
    const std::vector<Lines> single = Rows(CardOf({{Kako("20240526")}}), 10);
    EXPECT_EQ(single[0][kTotal], "   0");
    EXPECT_EQ(single[0][kJouken], "");
}

// Every cell of every condition, on runners whose past races differ from today's in one respect or another: some
// without odds, times, pace or a finishing place, some local, scratched, on a straight or over jumps.
class JoukenRowsOfEveryCondition : public testing::Test {
protected:
    JoukenRowsOfEveryCondition() {
        TimeEntries year_2024;
        year_2024.AddPaces(RaceKeyView("20240526050306"), PaceSlot11("1341350"));
        year_2024.AddPaces(RaceKeyView("20240428080306"), PaceSlot11("4360355"));
        year_2024.AddPaces(RaceKeyView("20240512050306"), PaceSlot11("7370340"));
        year_2024.AddPaces(RaceKeyView("20240421040306"), PaceSlot11("       "));
        SaveLines(*store_.Store.Paths().Paces("2024"), {year_2024.Paces});
        TimeEntries year_2023;
        year_2023.AddPaces(RaceKeyView("20230910030306"), PaceSlot11("0330345"));
        year_2023.AddPaces(RaceKeyView("20231224060306"), PaceSlot11("8390360"));
        SaveLines(*store_.Store.Paths().Paces("2023"), {year_2023.Paces});
    }

    static Text PaceSlot11(TextView entry) { return Text(10 * PaceEntry::kLength, ' ') + entry + Text(7, ' '); }

    static Lines RunsOfA() {
        return {Kako("20240526", {{kf::kKakuteiJyuni.Full, "01"},
                                  {kf::kOdds.Full, "0035"},
                                  {kf::kNinki.Full, "02"},
                                  {kf::kTime.Full, "1335"},
                                  {kf::kTorokuTousu.Full, "10"},
                                  {kf::kWakuban.Full, "2"},
                                  {kf::kFutan.Full, "560"},
                                  {kf::kKisyuCode.Full, "01234"},
                                  {kf::kBataijyu.Full, "478"},
                                  {kf::kKigouCode.Full, "B22"},
                                  {kf::kJyokenCode.Full, "703"},
                                  {kf::kGradeCode.Full, " "}}),
                Kako("20240428", {{kf::kJyouCode.Full, "08"},
                                  {kf::kTrackCode.Full, "24"},
                                  {kf::kKyori.Full, "1800"},
                                  {kf::kKakuteiJyuni.Full, "03"},
                                  {kf::kOdds.Full, "0120"},
                                  {kf::kNinki.Full, "05"},
                                  {kf::kTime.Full, "1520"},
                                  {kf::kTorokuTousu.Full, "14"},
                                  {kf::kWakuban.Full, "4"},
                                  {kf::kFutan.Full, "570"},
                                  {kf::kKisyuCode.Full, "05555"},
                                  {kf::kBataijyu.Full, "490"},
                                  {kf::kKigouCode.Full, "A00"},
                                  {kf::kJyokenCode.Full, "005"},
                                  {kf::kGradeCode.Full, "C"}}),
                Kako("20240310", {{kf::kJyouCode.Full, "04"},
                                  {kf::kTrackCode.Full, "10"},
                                  {kf::kKyori.Full, "1000"},
                                  {kf::kKakuteiJyuni.Full, "00"},
                                  {kf::kIjyouCode.Full, "4"},
                                  {kf::kTorokuTousu.Full, "16"},
                                  {kf::kWakuban.Full, "2"},
                                  {kf::kFutan.Full, "550"}}),
                Kako("20240201", {{kf::kJyouCode.Full, "44"},
                                  {kf::kTrackCode.Full, "24"},
                                  {kf::kKakuteiJyuni.Full, "01"},
                                  {kf::kOdds.Full, "0020"}}),
                Kako("20231224", {{kf::kJyouCode.Full, "06"},
                                  {kf::kTrackCode.Full, "54"},
                                  {kf::kKyori.Full, "3200"},
                                  {kf::kKakuteiJyuni.Full, "02"},
                                  {kf::kOdds.Full, "0450"},
                                  {kf::kNinki.Full, "03"},
                                  {kf::kTime.Full, "3355"},
                                  {kf::kWakuban.Full, "2"},
                                  {kf::kFutan.Full, "600"},
                                  {kf::kKisyuCode.Full, "01234"},
                                  {kf::kBataijyu.Full, "485"},
                                  {kf::kJyokenCode.Full, "999"},
                                  {kf::kGradeCode.Full, "G"}}),
                Kako("20231105", {{kf::kIjyouCode.Full, "1"}, {kf::kKakuteiJyuni.Full, "01"}}),
                Kako("20230910", {{kf::kJyouCode.Full, "03"},
                                  {kf::kTrackCode.Full, "17"},
                                  {kf::kKakuteiJyuni.Full, "01"},
                                  {kf::kOdds.Full, "0031"},
                                  {kf::kNinki.Full, "01"},
                                  {kf::kTime.Full, "1331"},
                                  {kf::kTorokuTousu.Full, "08"},
                                  {kf::kWakuban.Full, "2"},
                                  {kf::kFutan.Full, "560"},
                                  {kf::kBataijyu.Full, "476"},
                                  {kf::kKigouCode.Full, "N00"},
                                  {kf::kJyokenCode.Full, "016"},
                                  {kf::kGradeCode.Full, "A"}}),
                Kako("20230702", {{kf::kJyouCode.Full, "09"},
                                  {kf::kTrackCode.Full, "23"},
                                  {kf::kKyori.Full, "1400"},
                                  {kf::kKakuteiJyuni.Full, "11"},
                                  {kf::kOdds.Full, "1500"},
                                  {kf::kNinki.Full, "10"},
                                  {kf::kBataijyu.Full, "998"},
                                  {kf::kKigouCode.Full, "E00"}})};
    }

    static Lines RunsOfC() {
        return {Kako("20240512", {{kf::kKakuteiJyuni.Full, "07"},
                                  {kf::kKisyuCode.Full, "05678"},
                                  {kf::kOdds.Full, "0550"},
                                  {kf::kNinki.Full, "09"},
                                  {kf::kTime.Full, "1340"},
                                  {kf::kKigouCode.Full, "A22"},
                                  {kf::kJyokenCode.Full, "703"}}),
                Kako("20240421", {{kf::kJyouCode.Full, "04"},
                                  {kf::kTrackCode.Full, "29"},
                                  {kf::kKyori.Full, "1400"},
                                  {kf::kKakuteiJyuni.Full, "01"},
                                  {kf::kKisyuCode.Full, "05678"},
                                  {kf::kOdds.Full, "1500"},
                                  {kf::kNinki.Full, "12"},
                                  {kf::kTime.Full, "1220"}})};
    }

    // A runner without past races, then A and C.
    static RaceCardModel TurfMile() {
        RaceCardModel model = CardOf({{}, RunsOfA(), RunsOfC()});
        model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kKigouCode, "A22"}});
        model.Runner(1).SeLine = card_lines::With(model.Runner(1).SeLine, {{RunnerLine::kWakuban, "2"},
                                                                           {RunnerLine::kUmaban, "03"},
                                                                           {RunnerLine::kFutan, "560"},
                                                                           {RunnerLine::kKisyuCode, "01234"},
                                                                           {RunnerLine::kKisyuRyakusyo, "田中太郎"_t}});
        model.Runner(1).TanshoOdds = "0035";
        model.Runner(1).UmaNinki = 2;
        model.Runner(1).Bataijyu = 480;
        model.Runner(2).SeLine = card_lines::With(model.Runner(2).SeLine, {{RunnerLine::kUmaban, "05"},
                                                                           {RunnerLine::kKisyuCode, "05678"},
                                                                           {RunnerLine::kKisyuRyakusyo, "鈴木一郎"_t}});
        model.Runner(2).TanshoOdds = "1234";
        return model;
    }

    // A at Nakayama in December over jumps.
    static RaceCardModel Jump() {
        RaceCardModel model = CardOf(
            {RunsOfA()}, {{RunnerLine::kWakuban, "2"}, {RunnerLine::kFutan, "600"}, {RunnerLine::kKisyuCode, "01234"}});
        model.RaLine = card_lines::Race("2024121406050811", {{RaceLine::kTrackCode, "54"},
                                                             {RaceLine::kKyori, "3200"},
                                                             {RaceLine::kKigouCode, "E00"},
                                                             {RaceLine::kJyokenCode, "999"},
                                                             {RaceLine::kGradeCode, "G"}});
        model.Runner(0).TanshoOdds = "0450";
        model.Runner(0).Bataijyu = 484;
        return model;
    }

    // For each condition a line for each row: the condition, then the cells from the condition's caption on. The
    // cells before it are the runner's own, the same in every condition.
    Lines Conditions(const RaceCardModel& model, bool chihou, const Lines& runners) const {
        const auto near = DefaultKinkyoriTable();
        JoukenMemo memo;
        Lines lines;
        for (int condition = 0; condition < std::ssize(GetJoukenItems()); ++condition) {
            const std::vector<Lines> rows = MakeJoukenRows(store_.Store, model, condition, {chihou, near}, memo);
            EXPECT_EQ(rows.size(), runners.size());
            for (std::size_t slot = 0; slot < std::min(rows.size(), runners.size()); ++slot) {
                Text own;
                Text line = IntToText(condition);
                for (int column = 0; column < kCount; ++column) {
                    (column < kJouken ? own : line) += "|" + rows[slot][static_cast<std::size_t>(column)];
                }
                EXPECT_EQ(own, runners[slot]) << condition;
                lines.push_back(line);
            }
        }
        return lines;
    }

    static Lines FromUtf8(std::initializer_list<std::string_view> lines) {
        Lines texts;
        for (const std::string_view line : lines) texts.push_back(Text::FromUtf8(line));
        return texts;
    }

private:
    CardStore store_;
};

TEST_F(JoukenRowsOfEveryCondition, OnTurf) {
    const Lines runners = {"|１2020000000|１|000000000000000000|", "|２2020000001|３|000000000000000000|  3.5( 2)",
                           "|１2020000002|５|000000000000000000|123.4"};
    EXPECT_THAT(
        Conditions(TurfMile(), false, runners),
        testing::ElementsAreArray(FromUtf8({
            "0|全成績|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "0||   2|   1|   1|   0|   0|   2|   6| 33.33%| 50.00%| 66.67%|  132.00| 4.200| 5.667|",
            "0||   1|   0|   0|   0|   0|   1|   2| 50.00%| 50.00%| 50.00%| 7500.00|10.500| 4.000|",
            "1|芝|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "1||   2|   0|   0|   0|   0|   1|   3| 66.67%| 66.67%| 66.67%|  330.00| 1.500| 6.000|",
            "1||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "2|左回り|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "2||   1|   0|   0|   0|   0|   1|   2| 50.00%| 50.00%| 50.00%|  175.00| 6.000| 6.000|",
            "2||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "3|芝・直線坂|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "3||   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "3||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "4|芝1600m|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "4||   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|1.33.1",
            "4||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|1.34.0",
            "5|芝1300～1800m|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "5||   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "5||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "6|東京|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "6||   1|   0|   0|   0|   0|   0|   1|100.00%|100.00%|100.00%|  350.00| 2.000| 1.000|",
            "6||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "7|未勝利|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "7||   1|   0|   0|   0|   0|   0|   1|100.00%|100.00%|100.00%|  350.00| 2.000| 1.000|",
            "7||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "8|牝馬限定|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "8||   2|   0|   1|   0|   0|   0|   3| 66.67%| 66.67%|100.00%|  220.00| 2.667| 1.667|",
            "8||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "9||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "9|3.0～  4.9倍|   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "9|100倍以上|   1|   0|   0|   0|   0|   0|   1|100.00%|100.00%|100.00%|15000.00|12.000| 1.000|",
            "10||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "10|中１週|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "10|中３週|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "11|４～６月|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "11||   1|   0|   1|   0|   0|   0|   2| 50.00%| 50.00%|100.00%|  175.00| 3.500| 2.000|",
            "11||   1|   0|   0|   0|   0|   1|   2| 50.00%| 50.00%| 50.00%| 7500.00|10.500| 4.000|",
            "12|ハイペース|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "12||   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "12||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "13|平均ペース|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "13||   0|   0|   1|   0|   0|   0|   1|     0%|     0%|100.00%|    0.00| 5.000| 3.000|",
            "13||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "14|スローペース|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "14||   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "14||   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00| 9.000| 7.000|",
            "15||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "15|10頭以下 ２枠|   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "15|10頭以下 １枠|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "16||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "16|56.0キロ以上|   2|   1|   1|   0|   0|   0|   4| 50.00%| 75.00%|100.00%|  165.00| 2.750| 1.750|",
            "16||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "17||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "17|56.0キロ未満|   0|   0|   0|   0|   0|   2|   2|     0%|     0%|     0%|    0.00|10.000|13.500|",
            "17||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "18||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "18|田中太郎|   1|   1|   0|   0|   0|   0|   2| 50.00%|100.00%|100.00%|  175.00| 2.500| 1.500|",
            "18|鈴木一郎|   1|   0|   0|   0|   0|   1|   2| 50.00%| 50.00%| 50.00%| 7500.00|10.500| 4.000|",
            "19||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "19|475～485キロ|   2|   1|   0|   0|   0|   0|   3| 66.67%|100.00%|100.00%|  220.00| 2.000| 1.333|",
            "19||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
        })));
}

TEST_F(JoukenRowsOfEveryCondition, OverJumpsWithLocalRaces) {
    EXPECT_THAT(
        Conditions(Jump(), true, {"|２2020000000|１|000000000000000000| 45.0"}),
        testing::ElementsAreArray(FromUtf8({
            "0|全成績|   3|   1|   1|   0|   0|   2|   7| 42.86%| 57.14%| 71.43%|  143.33| 4.200| 5.000|",
            "1|障害|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "2|障害|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "3||   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "4|障3200m|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|3.35.5",
            "5|障害|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "6|中山|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "7|JGⅡ|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "8|[抽]限定|   0|   0|   0|   0|   0|   1|   1|     0%|     0%|     0%|    0.00|10.000|11.000|",
            "9| 30～ 49.9倍|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "10|６ヶ月|   0|   0|   0|   0|   0|   0|   0|     0%|     0%|     0%|       0|    -|    -|",
            "11|10～12月|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "12|ハイペース|   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "13|平均ペース|   0|   0|   1|   0|   0|   0|   1|     0%|     0%|100.00%|    0.00| 5.000| 3.000|",
            "14|スローペース|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "15|10頭以下 ２枠|   2|   0|   0|   0|   0|   0|   2|100.00%|100.00%|100.00%|  330.00| 1.500| 1.000|",
            "16|60.0キロ以上|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
            "17|60.0キロ未満|   3|   0|   1|   0|   0|   2|   6| 50.00%| 50.00%| 66.67%|  172.00| 4.500| 5.500|",
            "18|00000000|   1|   1|   0|   0|   0|   0|   2| 50.00%|100.00%|100.00%|  175.00| 2.500| 1.500|",
            "19|479～489キロ|   0|   1|   0|   0|   0|   0|   1|     0%|100.00%|100.00%|    0.00| 3.000| 2.000|",
        })));
}

}  // namespace
}  // namespace sorvan
