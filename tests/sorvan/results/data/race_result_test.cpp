#include <gmock/gmock.h>

#include "sorvan/results/data/corner_positions.h"
#include "sorvan/results/data/lap_chart.h"
#include "sorvan/results/data/payout_blocks.h"
#include "sorvan/results/data/result_rows.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace result_column;
using testing::ElementsAre;
using R = RunnerLine;

TEST(RaceResult, RunnersLandInTheSlotsOfTheirNumbersAndNeverBeyond) {
    CardStore made;
    Lines runners = Finishers(kKey, std::vector<int>(30, 1));
    std::swap(runners[0], runners[29]);
    runners[1] = Finisher("2025050405020412", 2, 1);
    made.AddRace(PlainRace(kKey), runners);

    const RaceResult result = LoadRaceResult(made.Store, FindResultRace(made.Store, kKey).Line);
    ASSERT_EQ(result.ResultUma.size(), 28u);
    EXPECT_EQ(result.Runner(0).UmaKey(), HorseId(1));
    EXPECT_EQ(result.ResultUma[1], "");
    EXPECT_EQ(result.Runner(27).UmaKey(), HorseId(28));
    EXPECT_TRUE(result.Runner(28).Line().IsEmpty());
    EXPECT_TRUE(result.Runner(-1).Line().IsEmpty());

    // A line without a horse number takes the slot of its place among the runners' lines.
    CardStore unnumbered;
    Lines three = Finishers(kKey, {2, 1, 3});
    PutField(three[0], RunnerLine::kUmaban, "00");
    unnumbered.AddRace(PlainRace(kKey), three);
    const RaceResult loaded = LoadRaceResult(unnumbered.Store, FindResultRace(unnumbered.Store, kKey).Line);
    EXPECT_EQ(loaded.Runner(0).UmaKey(), HorseId(1));
    EXPECT_EQ(loaded.Runner(2).UmaKey(), HorseId(3));
}

TEST(RaceResult, OnlyARaceWithPlacesSettledHasAResult) {
    const struct {
        Text Kind;
        bool Has;
    } kinds[] = {{"1", false}, {"2", false}, {"3", true}, {"7", true},
                 {"8", false}, {"9", false}, {"A", true}, {"B", true}};
    for (const auto& [kind, has] : kinds) {
        CardStore made;
        made.AddRace(PlainRace(kKey, {{RaceLine::kDataKubun, kind}}), Finishers(kKey, {1}));
        const FoundRace found = FindResultRace(made.Store, kKey);
        EXPECT_EQ(found.Line.IsEmpty(), !has) << kind;
        EXPECT_EQ(found.Refusal, has ? ""_t : "成績データがありません。"_t) << kind;
    }
}

TEST(RaceResult, OrdersDeadHeatsNonFinishersAndMissingLines) {
    EXPECT_THAT(FinishOrder(Finishers(kKey, {0, 3, 1, 0, 1})), ElementsAre(2, 4, 1, 0, 3));
    Lines runners = Finishers(kKey, {3, 4, 0, 2, 1});
    runners[0].Clear();
    EXPECT_THAT(FinishOrder(runners), ElementsAre(4, 3, 0, 1, 2));
}

TEST(RaceResult, CaptionTellsHowFarTheResultIsSettled) {
    const auto caption = [](TextView key, const Text& kind) {
        return GetResultCaption(RaceLine(PlainRace(key, {{RaceLine::kDataKubun, kind}})));
    };
    EXPECT_EQ(caption(kKey, "7"), "東京11R ３歳未勝利");
    EXPECT_EQ(caption(kKey, "3"), "速報レース成績（３着まで確定）：東京11R ３歳未勝利");
    EXPECT_EQ(caption(kKey, "5"), "速報レース成績：東京11R ３歳未勝利");
    EXPECT_EQ(caption(kKey, "6"), "速報レース成績：東京11R ３歳未勝利");
    EXPECT_EQ(caption("2025050405020401", "4"), "速報レース成績（５着まで確定）：東京 1R ３歳未勝利");
    EXPECT_EQ(caption("2025050405020400", "4"), "東京 ３歳未勝利");
    // A graded race shows its edition and grade.
    const Text graded = PlainRace(
        kKey, {{RaceLine::kHondai, WidePadded("桜花賞"_t, 30)}, {RaceLine::kNkai, "005"}, {RaceLine::kGradeCode, "A"}});
    EXPECT_EQ(GetResultCaption(RaceLine(graded)), "東京11R 第５回桜花賞(G1)");
}

TEST(RaceResult, OnlyFilmedRacesHaveAReplay) {
    const struct {
        Text Key, Grade, Name;
        bool Has;
    } cases[] = {{"2001050405", "B", "", false},
                 {"2001050405", "A", "", true},
                 {"2002050405", " ", "", true},
                 {"1998050444", "C", "", true},
                 {"1998050444", "B", "", true},
                 {"1997050444", "A", "", true},
                 {"2005050444", " ", "", false},
                 {"19980504A8", "A", "", false},
                 {"1996050435", " ", "ダービーグランプリ", true},
                 {"1995050435", "A", "ダービーグランプリ", false},
                 {"1995050435", " ", "南部杯", true},
                 {"1994050435", " ", "南部杯", false},
                 {"1995050435", " ", "東京大賞典", true},
                 {"1994050435", " ", "東京大賞典", false},
                 {"1996050435", " ", "川崎記念", true},
                 {"1995050435", " ", "川崎記念", false},
                 {"1990050444", " ", "帝王賞", true}};
    for (const auto& [key, grade, name, has] : cases) {
        const Text race = PlainRace(key + "010111", {{RaceLine::kGradeCode, grade}, {RaceLine::kHondai, name}});
        EXPECT_EQ(HasReplay(RaceLine(race)), has) << key << name;
    }
}

TEST(CornerPositions, ReadsGroupsLeadersAndThoseThatDidNotPass) {
    const struct {
        TextView Order;
        int Umaban, Position;
    } cases[] = {{"(*3,5)-1=2", 3, 1}, {"(*3,5)-1=2", 5, 2},      {"(5,*3)-1=2", 5, 2},      {"(*3,5)-1=2", 1, 3},
                 {"(*3,5)-1=2", 2, 4}, {"12,11(1,2)10", 1, 3},    {"12,11(1,2)10", 2, 3},    {"12,11(1,2)10", 10, 5},
                 {"12,11", 1, 0},      {"1(2,3)   4     ", 4, 0}, {"1(2,3)   4     ", 3, 2}, {"1 2", 2, 0},
                 {" 1,2", 1, 1},       {"(1,2)(3,4)5", 3, 3},     {"(1,2)(3,4)5", 5, 5}};
    for (const auto& [order, umaban, position] : cases) {
        EXPECT_EQ(GetCornerPosition(order, umaban).value_or(0), position) << order << " " << umaban;
    }
}

TEST(CornerPositions, AreDerivedOnlyWhereTheRunnersHaveNone) {
    const CardStore made;
    RaceResult result{PlainRace(kKey), Finishers(kKey, {1, 2, 3})};
    result.ResultRace.Overwrite(982, "312,1,3");
    result.ResultRace.Overwrite(982 + 72, "411,2,3");
    result.ResultRace.Overwrite(982 + 144, "913,2,1");
    result.ResultRace.Overwrite(982 + 216, "112");
    result.ResultUma[2].Clear();

    std::vector<ResultRow> rows = MakeResultRows(made.Store, result);
    EXPECT_EQ(rows[0].Cells[kCorners], "          2-  1");
    EXPECT_EQ(rows[1].Cells[kCorners], "  1-   -  1-  2") << "the first corner's order may come last";
    EXPECT_THAT(rows[2].Cells, TextsAre("", "", "", "？", "", "", "", "", "", "", "", "", ""));

    PutField(result.ResultUma[1], R::kCornerJyuni[3], "07");
    rows = MakeResultRows(made.Store, result);
    EXPECT_EQ(rows[0].Cells[kCorners].Trim(), "");
}

TEST(ResultRows, FormatEachFieldOfARunner) {
    const struct {
        std::vector<FieldValue> Fields;
        int Column;
        Text Cell;
    } cases[] = {
        {{{R::kBlinker, "1"}}, kName, "ウマ１            [B]"},
        {{}, kSex, "牡 3"},
        {{{R::kBarei, "00"}}, kJockey, ""},
        {{{R::kMinaraiCode, "1"}}, kJockey, "山田太郎 56☆"},
        {{{R::kMinaraiCode, "1"}, {R::kFutan, "575"}}, kJockey, "山田太郎 57.5"},
        {{}, kTime, "1.34.5"},
        {{{R::kTime, "0000"}}, kTime, ""},
        {{{R::kKakuteiJyuni, "01"}}, kMargin, "R"},
        {{{R::kChakusaCode, "K  "}}, kMargin, "    クビ"},
        {{{R::kChakusaCode, "H  "}}, kMargin, "    ハナ"},
        {{{R::kChakusaCode, "A  "}}, kMargin, "  アタマ"},
        {{{R::kChakusaCode, "D  "}}, kMargin, "    同着"},
        {{{R::kChakusaCode, "T  "}}, kMargin, "    大差"},
        {{{R::kChakusaCode, "112"}}, kMargin, "   １1/2"},
        {{{R::kIjyouCode, "7"}, {R::kNyusenJyuni, "01"}}, kMargin, "１着降着"},
        {{{R::kIjyouCode, "4"}, {R::kKakuteiJyuni, "00"}, {R::kTime, "0000"}}, kMargin, "競走中止"},
        {{{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}}, kPlace, ""},
        {{{R::kIjyouCode, "5"}, {R::kNyusenJyuni, "01"}, {R::kKakuteiJyuni, "00"}}, kMargin, "１着失格"},
        {{{R::kHaronTimeL3, "345"}}, kAgari, "34.5"},
        {{{R::kHaronTimeL3, "345"}, {R::kIjyouCode, "4"}}, kAgari, ""},
        {{{R::kHaronTimeL3, "999"}}, kAgari, ""},
        {{{R::kCornerJyuni[0], "12"}, {R::kCornerJyuni[3], "09"}}, kCorners, " 12-   -   -  9"},
        {{{R::kNinki, "01"}, {R::kOdds, "0023"}}, kNinki, "１(  2.3)"},
        {{{R::kNinki, "99"}, {R::kOdds, "0023"}}, kNinki, ""},
        {{{R::kBataijyu, "480"}}, kWeight, "480(±0)"},
        {{{R::kBataijyu, "480"}, {R::kZougenFugou, "-"}, {R::kZougenSa, "004"}}, kWeight, "480(- 4)"},
        {{{R::kBataijyu, "480"}, {R::kZougenFugou, "+"}, {R::kZougenSa, "150"}}, kWeight, "480(+99)"},
        {{{R::kBataijyu, "480"}, {R::kZougenSa, "   "}}, kWeight, "480"},
        {{{R::kBataijyu, "999"}}, kWeight, ""},
    };
    const CardStore made;
    for (const auto& [fields, column, cell] : cases) {
        Text runner = Finisher(kKey, 1, 2);
        for (const FieldValue& field : fields) PutField(runner, field.Span, field.Value);
        const RaceResult result{PlainRace(kKey, {{RaceLine::kRecordUpKubun, "2"}}), {runner}};
        EXPECT_EQ(MakeResultRows(made.Store, result).at(0).Cells.at(static_cast<std::size_t>(column)), cell);
    }
}

TEST(ResultRows, OnlyAFinalResultHasFigures) {
    const CardStore made;
    RaceResult result{PlainRace(kKey), {Finisher(kKey, 1, 1, {{R::kNyusenJyuni, "01"}})}};
    EXPECT_GT(MakeResultRows(made.Store, result)[0].Cells[kFigure].ToInt(), 0);
    PutField(result.ResultRace, RaceLine::kDataKubun, "6");
    EXPECT_EQ(MakeResultRows(made.Store, result)[0].Cells[kFigure], "");
}

TEST(RaceBanner, NamesTheTrackThatARaceWasMovedFrom) {
    const Text moved = PlainRace(kKey, {{RaceLine::kKyoriBefore, "2000"},
                                        {RaceLine::kTrackCodeBefore, "11"},
                                        {RaceLine::kTrackCode, "23"},
                                        {RaceLine::kDirtBabaCode, "4"},
                                        {RaceLine::kJyuryoCode, "3"}});
    const RaceBanner banner = MakeRaceBanner(RaceLine(moved));
    EXPECT_EQ(banner.Conditions, "2025年5月4日 芝2000→ダ左1600m 晴・不（３歳未勝利   馬齢）");
    EXPECT_EQ(banner.Course + banner.Name, "東京11Ｒ３歳未勝利");

    const Text outer = PlainRace(kKey, {{RaceLine::kKyoriBefore, "1600"},
                                        {RaceLine::kTrackCodeBefore, "11"},
                                        {RaceLine::kTrackCode, "12"},
                                        {RaceLine::kCourseKubun, "B "}});
    EXPECT_TRUE(MakeRaceBanner(RaceLine(outer)).Conditions.Contains("日 芝左外B 1600m 晴・良"_t));
}

TEST(PayoutBlocks, ListEveryPaidCombinationWhole) {
    using enum PayoutKind;
    const Text race = WithPayouts(PlainRace(kKey), {{Tansho, "05", 230, 1},
                                                    {Tansho, "12", 1480},
                                                    {Wakuren, "37", 900, 4},
                                                    {Sanrentan, "051201", 123456780, 4896}});
    const std::vector<PayoutBlock> blocks = MakePayoutBlocks(RaceLine(race));
    Lines lines;
    std::vector<int> heights;
    for (const PayoutBlock& block : blocks) {
        heights.push_back(block.LineCount());
        for (const PaidCombination& paid : block.Paid) lines.push_back(paid.Combination + '|' + paid.Amount);
    }
    EXPECT_THAT(lines, TextsAre(" 5|    230(  1)", "12|   1480", " 3- 7|    900(  4)", " 5-12- 1|123456780(4896)"));
    EXPECT_THAT(heights, ElementsAre(3, 1, 2, 3));
    EXPECT_TRUE(MakePayoutBlocks(RaceLine(PlainRace(kKey))).empty());
}

// Dead heats pay every combination; a type that wasn't sold or wasn't established has no block.
TEST(PayoutBlocks, ShowDeadHeatsAndMissingTypesAsPaid) {
    using enum PayoutKind;
    const struct {
        std::vector<Paid> Payouts;
        Lines Shown;  // kind, line count, then each combination and amount
    } cases[] = {
        {{{Tansho, "02", 450, 2},
          {Tansho, "05", 1230, 5},
          {Tansho, "07", 290, 1},
          {Fukusho, "02", 150, 2},
          {Fukusho, "07", 110, 1},
          {Umaren, "0205", 2240, 6},
          {Umaren, "0207", 870, 2},
          {Sanrenpuku, "020507", 1560, 3}},
         {"0:4", " 2|    450(  2)", " 5|   1230(  5)", " 7|    290(  1)", "1:3", " 2|    150(  2)", " 7|    110(  1)",
          "3:3", " 2- 5|   2240(  6)", " 2- 7|    870(  2)", "6:3", " 2- 5- 7|   1560(  3)"}},
        {{{Tansho, "13", 70},
          {Fukusho, "13", 70},
          {Umaren, "0213", 0, 0},
          {Umatan, "1302", 54300, 87},
          {Sanrenpuku, "021318", 10000000, 816},
          {Sanrentan, "130218", 29832950, 4896}},
         {"0:2", "13|     70", "1:2", "13|     70", "5:2", "13- 2|  54300( 87)", "6:3", " 2-13-18|10000000(816)", "7:3",
          "13- 2-18|29832950(4896)"}},
        // The trifecta's amount and popularity are a place wider than the others'.
        {{{Tansho, "01", 250, 1}, {Sanrenpuku, "010203", 2340, 5}, {Sanrentan, "010203", 12340, 12}},
         {"0:2", " 1|    250(  1)", "1:1", "6:3", " 1- 2- 3|   2340(  5)", "7:3", " 1- 2- 3|   12340(  12)"}},
    };
    for (const auto& [payouts, shown] : cases) {
        Lines lines;
        for (const PayoutBlock& block : MakePayoutBlocks(RaceLine(WithPayouts(PlainRace(kKey), payouts)))) {
            lines.push_back(Format("{}:{}", static_cast<int>(block.Kind), block.LineCount()));
            for (const PaidCombination& paid : block.Paid) lines.push_back(paid.Combination + '|' + paid.Amount);
        }
        EXPECT_EQ(lines, shown);
    }
}

std::optional<LapChart> ChartOf(const Text& kyori, const Text& laps, TextView standard = {}, const Text& track = "11") {
    const Text race =
        PlainRace(kKey, {{RaceLine::kKyori, kyori}, {RaceLine::kLapTimes, laps}, {RaceLine::kTrackCode, track}});
    return MakeLapChart(RaceLine(race), standard, 661);
}

TEST(LapChart, PlacesLapsWithinTheScaleAndLabelsThemAsTheyAre) {
    const LapChart mile = ChartOf("1600", "160098123000120", "120").value();
    EXPECT_EQ(mile.GridLines.back(), 654);
    EXPECT_THAT(mile.RaceLaps, ElementsAre(ChartPoint{108, 4}, ChartPoint{186, 104}, ChartPoint{264, 58}));
    EXPECT_THAT(mile.StandardLaps, ElementsAre(ChartPoint{108, 64}));
    EXPECT_THAT(mile.LapLabels,
                ElementsAre(ChartLabel{{57, 6}, "16.0"}, ChartLabel{{135, 6}, " 9.8"}, ChartLabel{{213, 6}, "12.3"}));
    EXPECT_THAT(mile.RunningTimes, ElementsAre(ChartLabel{{127, 20}, "0.25.8"}, ChartLabel{{205, 20}, "0.38.1"}));

    const LapChart odd = ChartOf("1700", "070110").value();
    EXPECT_THAT(odd.RaceLaps, ElementsAre(ChartPoint{66, 104}, ChartPoint{138, 84}));
    EXPECT_EQ(odd.LapLabels[0].At.X, 24);
    EXPECT_EQ(odd.DistanceLabels.back(), (ChartLabel{{odd.GridLines.back() - 16, 106}, "1700"}));
    // A race of 2000 metres keeps its running times on one row; a longer one takes turns between two.
    EXPECT_EQ(ChartOf("2000", "120120120").value().RunningTimes[1].At.Y, 20);
    EXPECT_EQ(ChartOf("2400", "120120120").value().RunningTimes[1].At.Y, 34);
}

TEST(LapChart, NeedsAFlatRaceWithLapsAndADistance) {
    EXPECT_FALSE(ChartOf("    ", "120"));
    EXPECT_FALSE(ChartOf("1600", "000"));
    EXPECT_FALSE(ChartOf("3000", "120", {}, "52"));
}

}  // namespace
}  // namespace sorvan
