#include <gmock/gmock.h>

#include "common/racecard/kako_seiseki_record.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/run_intervals.h"
#include "sorvan/racecard/data/runner_order.h"
#include "sorvan/store/time_figure.h"
#include "sorvan/store/time_files.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;
using testing::ElementsAre;

constexpr TextView kKey = "2022123105020611";
constexpr TextView kUma = "2019100001";

// Adds a run older than those that the runner has.
void AddRun(CardRunner& runner, TextView date, Fields runner_fields = {}, Fields race_fields = {},
            TextView jyou_code = "05") {
    const Text key = date + jyou_code + "010101";
    const Text race = Race(key, race_fields);
    const Text line = Runner(key, kUma, runner_fields);
    std::string record;
    MakeKakoSeisekiRecord(record, RaceLine(race), RunnerLine(line));
    ASSERT_TRUE(ExpandKakoSeisekiRecord(runner.KakoSeiseki, record));
    ++runner.UmaHeader.KakoCount;
}

TEST(RunIntervals, TheRestIsToldInWeeksOrMonths) {
    const std::pair<Text, Text> cases[] = {{"20221220", " 連　闘 "}, {"20221219", " 中１週 "}, {"20221004", " 中11週 "},
                                           {"20221003", " ３ヶ月 "}, {"20220924", "３ヶ月半"}, {"20211221", "12ヶ月半"},
                                           {"20211126", " 13ヶ月 "}};
    for (const auto& [date, text] : cases) {
        CardRunner runner;
        AddRun(runner, date);
        SetRunIntervals(runner, "20221231");
        EXPECT_EQ(runner.RaceKankaku, text) << date;
        EXPECT_EQ(runner.KyuuyouAke, runner.KankakuMonths == 0 ? 2 : 1) << date;
    }
}

// Hand-counted rests that cross 1 January or 29 February 2028.
TEST(RunIntervals, CountTheDaysAcrossTheNewYearAndALeapDay) {
    const std::tuple<Text, Text, Text, int> cases[] = {
        {"20261228", "20270105", " 連　闘 ", 8},  {"20261226", "20270110", " 中１週 ", 15},
        {"20261004", "20270105", " ３ヶ月 ", 93}, {"20280222", "20280305", " 中１週 ", 12},
        {"20280229", "20280301", " 連　闘 ", 1},  {"20271230", "20290105", "12ヶ月半", 372}};
    for (const auto& [run, race, text, days] : cases) {
        CardRunner runner;
        AddRun(runner, run);
        SetRunIntervals(runner, race);
        EXPECT_EQ(runner.RaceKankaku, text) << run << " " << race;
        EXPECT_EQ(runner.Kako[0].KankakuDays, days) << run << " " << race;
    }
}

TEST(RunIntervals, ScratchesCountForTheGapsButNotForTheCampaign) {
    const FieldValue scratched{RunnerLine::kIjyouCode, "1"};
    CardRunner runner;
    AddRun(runner, "20221224", {scratched});
    AddRun(runner, "20221201");
    AddRun(runner, "20221003");
    AddRun(runner, "20220901", {scratched});
    AddRun(runner, "20220804");
    SetRunIntervals(runner, "20221231");
    EXPECT_EQ(runner.KankakuWeeks, 3);
    EXPECT_EQ(runner.KyuuyouAke, 3) << "59 days go on, 60 end it";
    EXPECT_THAT((std::array{runner.Kako[0].KankakuDays, runner.Kako[2].KankakuDays, runner.Kako[4].KankakuDays,
                            runner.Kako[5].KankakuDays}),
                ElementsAre(7, 59, 28, 0));
}

TEST(RunIntervals, AJockeyChangeNeedsBothJockeysKnown) {
    struct Case {
        TextView Before;
        TextView Today;
        bool Changed;
    } const cases[] = {
        {"01001", "01002", true}, {"01001", "01001", false}, {"00000", "01002", false}, {"01001", "00000", false}};
    for (const Case& c : cases) {
        CardRunner runner{.SeLine = Runner(kKey, kUma, {{RunnerLine::kKisyuCode, c.Today}})};
        AddRun(runner, "20221201", {{RunnerLine::kKisyuCode, c.Before}});
        SetRunIntervals(runner, "20221231");
        EXPECT_EQ(runner.Norikae, c.Changed) << c.Before << " " << c.Today;
    }
}

// A run that the horse was scratched or excluded from is no start; one abandoned during the race is.
TEST(RunIntervals, TheLastStartIsTheNewestRunThatTheHorseStartedIn) {
    struct Case {
        TextView IjyouCode;
        TextView Kankaku;
        int KyuuyouAke;
        bool Norikae;
    } const cases[] = {{"1", " 中３週 "_t, 2, false}, {"2", " 中３週 "_t, 2, false}, {"3", " 中３週 "_t, 2, false},
                       {"4", " 連　闘 "_t, 3, true},  {"5", " 連　闘 "_t, 3, true},  {"0", " 連　闘 "_t, 3, true}};
    for (const Case& c : cases) {
        CardRunner runner{.SeLine = Runner(kKey, kUma, {{RunnerLine::kKisyuCode, "01002"}})};
        AddRun(runner, "20221224", {{RunnerLine::kIjyouCode, c.IjyouCode}, {RunnerLine::kKisyuCode, "01001"}});
        AddRun(runner, "20221201", {{RunnerLine::kKisyuCode, "01002"}});
        SetRunIntervals(runner, "20221231");
        EXPECT_EQ(runner.RaceKankaku, c.Kankaku) << c.IjyouCode;
        EXPECT_EQ(runner.KyuuyouAke, c.KyuuyouAke) << c.IjyouCode;
        EXPECT_EQ(runner.Norikae, c.Norikae) << c.IjyouCode;
    }

    // Scratched today, the runner shows no change of jockey.
    CardRunner scratched{.SeLine = Runner(kKey, kUma, {{RunnerLine::kKisyuCode, "01002"}}), .Torikeshi = true};
    AddRun(scratched, "20221224", {{RunnerLine::kKisyuCode, "01001"}});
    SetRunIntervals(scratched, "20221231");
    EXPECT_FALSE(scratched.Norikae);
}

// A rank is the runner's place and its popularity; -1 is a scratch.
RaceCardModel CardOf(TextView data_kubun, std::initializer_list<int> ranks) {
    RaceCardModel model{.RaLine = Race(kKey, {{RaceLine::kDataKubun, data_kubun}})};
    for (const int rank : ranks) {
        const Text digits = Format("{:02}", std::max(rank, 0));
        const Text line = Runner(kKey, Format("201910000{}", model.RunnerCount() + 1),
                                 {{RunnerLine::kKakuteiJyuni, digits}, {RunnerLine::kNinki, digits}});
        model.Runners.push_back({.SeLine = line, .Torikeshi = rank < 0, .UmaNinki = 9 - rank});
    }
    return model;
}

TEST(RunnerOrder, ScratchedAndUnplacedRunnersComeLast) {
    EXPECT_THAT(SortRunners(CardOf("7", {-1, 3, 0, 1, 2}), OrderMode::Chakujun), ElementsAre(3, 4, 1, 2, 0));
    EXPECT_THAT(SortRunners(CardOf("7", {2, -1, 3, 1}), OrderMode::Ninki), ElementsAre(3, 0, 2, 1));
    EXPECT_THAT(SortRunners(CardOf("2", {2, -1, 3, 1}), OrderMode::Ninki), ElementsAre(2, 0, 3, 1));
    EXPECT_THAT(SortRunners(CardOf("7", {2, -1, 1}), OrderMode::Umaban), ElementsAre(0, 1, 2));

    // A runner not scratched but without a popularity yet follows those with one, in either source of it.
    RaceCardModel live = CardOf("2", {2, 1, 3});
    live.Runner(0).UmaNinki = 0;
    EXPECT_THAT(SortRunners(live, OrderMode::Ninki), ElementsAre(2, 1, 0));
    RaceCardModel final = CardOf("7", {0, 2, 1});
    EXPECT_THAT(SortRunners(final, OrderMode::Ninki), ElementsAre(2, 1, 0));
}

TEST(RunnerOrder, AnOrderThatTheRaceDoesntAllowFallsBackToHorseNumbers) {
    EXPECT_EQ(ChooseOrderMode(CardOf("7", {1}), {}, OrderMode::Chakujun), OrderMode::Chakujun);
    EXPECT_EQ(ChooseOrderMode(CardOf("7", {1}), OrderMode::Ninki, OrderMode::Chakujun), OrderMode::Umaban);
    EXPECT_EQ(ChooseOrderMode(CardOf("2", {1}), OrderMode::Chakujun, OrderMode::Umaban), OrderMode::Umaban);
}

class LayoutValues : public testing::Test, protected CardStore {
protected:
    LayoutValues() {
        for (const TextView date : {"20221001"_t, "20220901"_t}) {
            AddRun(Model.Runner(0), date, {{{333, 10}, "0101001350"}, {RunnerLine::kHaronTimeL3, "335"}});
        }
    }

    void SavePace(TextView entry) {
        TimeEntries entries;
        entries.AddPaces(RaceKeyView("2022100105"), entry + Text(77, ' '));
        SaveLines(*Store.Paths().Paces("2022"), {entries.Paces});
    }
    const PastRunValues& Apply() {
        ApplyLayoutToRace(Store, DefaultGroupes(), {}, Layout, Model);
        return Model.Runner(0).Kako[0];
    }

    RaceCardModel Model = CardOf("2", {1, 2, 3, 4, 5});
    CardLayout Layout;
};

TEST_F(LayoutValues, TheBestFinisherOfASlowRaceGetsItsBonusOnce) {
    const int plain = Apply().TimeFigure;
    ASSERT_GT(plain, 0);
    SavePace("8335341");
    Apply();
    EXPECT_EQ(Apply().TimeFigure, plain + 24);
    EXPECT_EQ(Apply().AgariBonus, 6);
    EXPECT_EQ(Apply().PaceGrade, 8);
    EXPECT_EQ(Model.MaxTimeFigure, plain);

    // Under 34 seconds weighs more but on Niigata's long straight: on the card, as in the result, the run's course
    // decides; the prediction's figure goes by today's.
    PutField(Model.RaLine, RaceLine::kJyouCode, "04");
    EXPECT_EQ(Apply().TimeFigure, plain + 24);
    EXPECT_EQ(Apply().PredictionFigure, plain + 12);
    const Text key = "2022100105010101";
    const Text line = Runner(key, kUma, {{{333, 10}, "0101001350"}, {RunnerLine::kHaronTimeL3, "335"}});
    EXPECT_EQ(GetTimeFigure(Store, RaceLine(Race(key)), RunnerLine(line), PaceEntry("8335341")).Figure, plain + 24);
    SavePace("8334335");
    EXPECT_EQ(Apply().TimeFigure, plain);
    EXPECT_EQ(Apply().AgariBonus, 0);
}

TEST_F(LayoutValues, TheBestFigureIsOfRunnersThatStartAndARunWithoutOneGetsNoBonus) {
    const int plain = Apply().TimeFigure;
    CardRunner& faster = Model.Runner(1);
    AddRun(faster, "20221001", {{{333, 10}, "0101001330"}});
    CardRunner& no_standard = Model.Runner(2);
    AddRun(no_standard, "20221001", {{{333, 10}, "0101001550"}, {RunnerLine::kHaronTimeL3, "335"}},
           {{RaceLine::kKyori, "1900"}});
    faster.Torikeshi = true;
    SavePace("8335341");
    Apply();
    EXPECT_GT(faster.Kako[0].TimeFigure, plain);
    EXPECT_EQ(Model.MaxTimeFigure, plain) << "a scratched runner's figure is not the best";
    EXPECT_EQ(no_standard.Kako[0].TimeFigure, kNoFigure);
    EXPECT_EQ(no_standard.Kako[0].AgariBonus, 0);

    PutField(Model.RaLine, RaceLine::kTrackCode, "54");
    EXPECT_EQ(Apply().TimeFigure, plain + 24) << "a flat run on the card of a jump race";
}

TEST_F(LayoutValues, APastRunHasTheFigureOfItsResult) {
    // Ninth, four and a half seconds behind: the card counts the margin in tenths, as the result and the record do.
    const Fields beaten = {{{333, 10}, "0909001395"}, {RunnerLine::kTimeDiff, "+045"}};
    CardRunner& runner = Model.Runner(1);
    AddRun(runner, "20221001", beaten);
    const Text key = "2022100105010101";
    const TimeFigure result =
        GetTimeFigure(Store, RaceLine(Race(key)), RunnerLine(Runner(key, kUma, beaten)), PaceEntry(TextView()));
    ASSERT_GT(result.Figure, 0);
    // The prediction is tuned to the margin short of its last digit: 0.4 seconds, as though barely beaten.
    const Fields barely = {{{333, 10}, "0909001395"}, {RunnerLine::kTimeDiff, "+004"}};
    const TimeFigure tuned =
        GetTimeFigure(Store, RaceLine(Race(key)), RunnerLine(Runner(key, kUma, barely)), PaceEntry(TextView()));
    ASSERT_NE(tuned.Figure, result.Figure);
    Apply();
    EXPECT_EQ(runner.Kako[0].TimeFigure, result.Figure);
    EXPECT_EQ(runner.Kako[0].PredictionFigure, tuned.Figure);
}

TEST_F(LayoutValues, APastRunOverAnOddDistanceIsTimedOverWholeHundreds) {
    // Winning a 1150 m dirt race at Fukushima in 1:08.2 is timed over 1100 m: 62.0 seconds per 1000 m against 59.5,
    // corrected by 1.4 for a day without a variant. In single precision 61 comes out as 60.99998.
    const Fields won = {{{333, 10}, "0101001082"}};
    const Fields course = {{RaceLine::kKyori, "1150"}, {RaceLine::kTrackCode, "24"}};
    CardRunner& runner = Model.Runner(1);
    AddRun(runner, "20221001", won, course, "03");
    const Text key = "2022100103010101";
    const Text race = Race(key, course);
    const Text line = Runner(key, kUma, won);
    const TimeFigure result = GetTimeFigure(Store, RaceLine(race), RunnerLine(line), PaceEntry(TextView()));
    EXPECT_EQ(result.Figure, 60);
    Apply();
    EXPECT_EQ(runner.Kako[0].TimeFigure, 60);
    EXPECT_EQ(runner.Kako[0].PredictionFigure, 60);
}

TEST_F(LayoutValues, TheCardAndThePredictionReadTheDaysOneVariant) {
    // A slow Fukushima dirt day: 768, raised to 800 and stretched by 1.08, costs 0.04 seconds per 1000 m. An entry in
    // small letters is none of the day's.
    SaveLines(*Store.Paths().Variants("2022"), {"d1001031000D1001030768"});
    const FieldValue dirt{RaceLine::kTrackCode, "24"};
    AddRun(Model.Runner(1), "20221001", {{{333, 10}, "0101001082"}}, {{RaceLine::kKyori, "1150"}, dirt}, "03");
    AddRun(Model.Runner(2), "20221001", {{{333, 10}, "0101001450"}}, {{RaceLine::kKyori, "1700"}, dirt}, "03");
    Apply();
    // 1:08.2 over 1100 m is 62.00 seconds per 1000 m, against 59.5.
    EXPECT_EQ(Model.Runner(1).Kako[0].TimeFigure, 74);
    EXPECT_EQ(Model.Runner(1).Kako[0].PredictionFigure, 74);
    // 1:45.0 over 1700 m is 61.76, against 60.294.
    EXPECT_EQ(Model.Runner(2).Kako[0].TimeFigure, 84);
    EXPECT_EQ(Model.Runner(2).Kako[0].PredictionFigure, 84);
}

TEST_F(LayoutValues, NothingOfTheLastLayoutRemains) {
    Layout.HasYosouItem = true;
    SaveLines(Store.Paths().CheckList(), {"2019100009_01*2019100002_03*"});
    Apply();
    EXPECT_TRUE(Model.YosouReady);
    EXPECT_GT(Model.Runner(0).Kako[1].TimeFigure, 0);
    EXPECT_EQ(Model.Runner(0).CheckGroupIndex, -1);
    EXPECT_EQ(Model.Runner(1).CheckGroupIndex, 2);

    Layout.HasYosouItem = false;
    Layout.LayoutHeader.KakoCount = 1;
    RemoveFile(Store.Paths().CheckList());
    PutField(Model.Runner(4).SeLine, RunnerLine::kFukushoku, "青"_t + Text(58, ' '));
    Apply();
    EXPECT_EQ(Model.Runner(4).FukuCode.Left(2), "03"_t) << "also for a layout without silks";
    EXPECT_FALSE(Model.YosouReady);
    EXPECT_EQ(Model.Runner(0).YosouMark[0], ""_t);
    EXPECT_EQ(Model.Runner(0).Kako[1].TimeFigure, -1);
    EXPECT_EQ(Model.Runner(1).CheckGroupIndex, -1);
}

}  // namespace
}  // namespace sorvan
