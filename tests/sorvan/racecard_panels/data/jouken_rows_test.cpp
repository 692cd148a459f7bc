#include "sorvan/racecard_panels/data/jouken_rows.h"

#include <gmock/gmock.h>

#include "tests/sorvan/racecard/logic/made_card.h"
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
        for (const Text& run : runs) runner.KakoSeiseki += run;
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
}

TEST(JoukenRows, CompareWithTodaysOddsAndWeight) {
    RaceCardModel model = CardOf({{Kako("20240501", {{kf::kOdds.Full, "0030"}, {kf::kBataijyu.Full, "475"}}),
                                   Kako("20240401", {{kf::kOdds.Full, "0049"}, {kf::kBataijyu.Full, "485"}}),
                                   Kako("20240301", {{kf::kOdds.Full, "0029"}, {kf::kBataijyu.Full, "474"}}),
                                   Kako("20240201", {{kf::kOdds.Full, "0050"}, {kf::kBataijyu.Full, "486"}})}});
    model.Runner(0).TanshoOdds = "0030";
    model.Runner(0).Bataijyu = 480;
    const std::vector<Lines> odds = Rows(model, 9);
    EXPECT_EQ(odds[0][kTotal], "   2");
    EXPECT_EQ(odds[0][kJouken], "3.0～  4.9倍"_t);
    const std::vector<Lines> weights = Rows(model, 19);
    EXPECT_EQ(weights[0][kTotal], "   2");
    EXPECT_EQ(weights[0][kJouken], "475～485キロ"_t);
    model.Runner(0).TanshoOdds.Clear();
    EXPECT_EQ(Total(model, 9), 0) << "no odds, no band";
}

TEST(JoukenRows, NameTheKindOfRaceThatMatched) {
    struct Case {
        TextView Today;
        TextView Past;
        int Total;
        TextView Caption;
    };
    // Fillies' races match one another whatever their letter; any other race by its letter, N counting as A.
    const Case cases[] = {{"A22", "B22", 1, "牝馬限定"_t},
                          {"A22", "A00", 1, "混合・国際"_t},
                          {"N00", "A00", 1, "混合・国際"_t},
                          {"B00", "C00", 0, ""_t},
                          {"M00", "M00", 1, "九州産馬限定"_t}};
    for (const Case& c : cases) {
        RaceCardModel model = CardOf({{Kako("20240501", {{kf::kKigouCode.Full, c.Past}})}});
        model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kKigouCode, c.Today}});
        const std::vector<Lines> rows = Rows(model, 8);
        EXPECT_EQ(rows[0][kTotal].ToInt(), c.Total) << c.Today << " " << c.Past;
        EXPECT_EQ(rows[0][kJouken], c.Caption) << c.Today << " " << c.Past;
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
    const Case cases[] = {{"20240108", "20240101", "連闘"_t},
                          {"20240114", "20240101", "中１週"_t},
                          {"20240210", "20240101", "１ヶ月"_t},
                          {"20250204", "20240101", "１年以上"_t}};
    for (const Case& c : cases) EXPECT_EQ(GetJoukenInterval(c.Later, c.Earlier), c.Text) << c.Later;

    // Today's is two weeks after the last run, like the run of May before its earlier one.
    const RaceCardModel model = CardOf({{Kako("20240526"), Kako("20240512"), Kako("20240428"), Kako("20240101")}});
    const std::vector<Lines> rows = Rows(model, 10);
    EXPECT_EQ(rows[0][kTotal], "   2");
    EXPECT_EQ(rows[0][kJouken], "中１週"_t);
}

}  // namespace
}  // namespace sorvan
