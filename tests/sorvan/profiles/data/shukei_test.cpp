#include <gmock/gmock.h>

#include "sorvan/profiles/data/uma_shukei.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace shukei_column;
using R = RunnerLine;
using testing::ElementsAre;

Lines KeysOf(UmaPage page, const Text& race, const Text& runner = Finisher(made_results::kKey, 1, 1),
             const Text& previous = {}) {
    const RaceLine before(previous);
    const ShukeiRun run{RaceLine(race), RunnerLine(runner), previous.IsEmpty() ? nullptr : &before, {}};
    Lines keys;
    for (int slot = 0; slot < GetShukeiSlotCount(page); ++slot) {
        if (Text key = GetShukeiKey(page, slot, run); !key.IsEmpty()) keys.push_back(key);
    }
    return keys;
}

Text RaceAt(TextView jyou, int track, int kyori, Fields more = {}) {
    Text race = PlainRace("20250504" + jyou + "020411",
                          {{RaceLine::kTrackCode, Format("{:02}", track)}, {RaceLine::kKyori, Format("{:04}", kyori)}});
    return With(race, more);
}

TEST(ShukeiKeys, DistancesOnABoundaryCountInBothBands) {
    EXPECT_THAT(KeysOf(UmaPage::Kyori, RaceAt("05", 23, 2000)), TextsAre("001ダ2000m"_t, "115ダート1800～2100m"_t));
    EXPECT_THAT(KeysOf(UmaPage::Kyori, RaceAt("05", 23, 2100)),
                TextsAre("001ダ2100m"_t, "116ダート2100m以上"_t, "115ダート1800～2100m"_t));
    EXPECT_THAT(KeysOf(UmaPage::Kyori, RaceAt("05", 11, 2000)),
                TextsAre("000芝2000m"_t, "106芝2000～2400m"_t, "105芝1800～2000m"_t));
    EXPECT_THAT(KeysOf(UmaPage::Kyori, RaceAt("04", 10, 1000)),
                TextsAre("000芝1000m(直)"_t, "101芝1000～1200m"_t, "100芝1000m以下"_t));
    EXPECT_THAT(KeysOf(UmaPage::Kyori, RaceAt("05", 51, 3000)), TextsAre("002障害"_t));
}

TEST(ShukeiKeys, TheWholeRecordByCourseShapeAndGoing) {
    EXPECT_THAT(
        KeysOf(UmaPage::Zenseiseki, RaceAt("09", 24, 1400, {{RaceLine::kDirtBabaCode, "2"}})),
        TextsAre("000全成績"_t, "111ダート・右"_t, "200ダート・芝スタート"_t, "301ダート・直線坂"_t, "412ダ稍重"_t));
    EXPECT_THAT(KeysOf(UmaPage::Zenseiseki, RaceAt("05", 23, 1400, {{RaceLine::kSibaBabaCode, "0"}})),
                TextsAre("000全成績"_t, "110ダート・左"_t, "301ダート・直線坂"_t));
    EXPECT_THAT(KeysOf(UmaPage::Zenseiseki, RaceAt("03", 25, 1700, {{RaceLine::kDirtBabaCode, "1"}})),
                TextsAre("000全成績"_t, "301ダート・直線坂"_t, "411ダ良"_t));
    const Text fukushima_1996 = With(RaceAt("03", 17, 1800), {{RaceLine::kYear, "1996"}});
    EXPECT_THAT(KeysOf(UmaPage::Zenseiseki, fukushima_1996),
                TextsAre("000全成績"_t, "101芝・右"_t, "310芝・直線平坦"_t, "401芝良"_t));
    // Chukyo's straight has climbed to the post since its rebuilding of 2012.
    EXPECT_THAT(KeysOf(UmaPage::Zenseiseki, RaceAt("07", 11, 2000)),
                TextsAre("000全成績"_t, "100芝・左"_t, "300芝・直線坂"_t, "401芝良"_t));
    EXPECT_THAT(KeysOf(UmaPage::Zenseiseki, With(RaceAt("07", 11, 2000), {{RaceLine::kYear, "2011"}})),
                TextsAre("000全成績"_t, "100芝・左"_t, "310芝・直線平坦"_t, "401芝良"_t));
}

TEST(ShukeiKeys, ClassesRotationsOddsAndFrames) {
    const Text graded = RaceAt("05", 11, 1600, {{RaceLine::kJyokenCode, "999"}, {RaceLine::kGradeCode, "C"}});
    const Text earlier = With(RaceAt("05", 11, 1600), {{RaceLine::kRaceKey, "2025041905010111"}});
    EXPECT_THAT(KeysOf(UmaPage::Jouken, graded, Finisher(made_results::kKey, 1, 1), earlier),
                TextsAre("005ＧⅢ"_t, "200昇級"_t));
    EXPECT_THAT(KeysOf(UmaPage::Rotation, graded, Finisher(made_results::kKey, 1, 1), earlier),
                TextsAre("002中１週"_t, "301４～６月"_t));
    const Text forty_days_before = With(earlier, {{RaceLine::kRaceKey, "2025032505010111"}});
    EXPECT_EQ(KeysOf(UmaPage::Rotation, graded, Finisher(made_results::kKey, 1, 1), forty_days_before)[0],
              "101１ヶ月"_t);
    EXPECT_THAT(KeysOf(UmaPage::Rotation, graded), TextsAre("301４～６月"_t)) << "a first run has no interval";

    EXPECT_EQ(
        KeysOf(UmaPage::Ninki, graded, Finisher(made_results::kKey, 1, 1, {{R::kOdds, "0029"}, {R::kNinki, "01"}}))[1],
        "100  1.0～  2.9倍"_t);
    EXPECT_EQ(
        KeysOf(UmaPage::Ninki, graded, Finisher(made_results::kKey, 1, 1, {{R::kOdds, "0030"}, {R::kNinki, "01"}}))[1],
        "100  3.0～  4.9倍"_t);
    const Text eighteen = With(graded, {{RaceLine::kTorokuTousu, "18"}});
    EXPECT_THAT(KeysOf(UmaPage::Waku, eighteen, Finisher(made_results::kKey, 1, 1, {{R::kWakuban, "8"}})),
                TextsAre("008８枠"_t, "30815～18頭 ８枠"_t));
    EXPECT_THAT(KeysOf(UmaPage::Futan, graded, Finisher(made_results::kKey, 1, 1, {{R::kFutan, "570"}})),
                TextsAre("57057.0キロ"_t));
}

TEST(ShukeiKeys, RestrictionsByTheRaceSymbolAndAYearAway) {
    struct Restriction {
        Text Kigou, Key;
    };
    const Restriction restrictions[] = {
        {"A00", "300混合・国際"_t},
        {"N00", "300混合・国際"_t},
        {"B00", "302(父)限定"_t},
        {"C00", "303(市)限定"_t},
        {"D00", "304(抽)限定"_t},
        {"G00", "304(抽)限定"_t},
        {"H00", "304(抽)限定"_t},
        {"E00", "305[抽]限定"_t},
        {"I00", "305[抽]限定"_t},
        {"J00", "305[抽]限定"_t},
        {"F00", "306(抽)(市)限定"_t},
        {"K00", "306(抽)(市)限定"_t},
        {"L00", "306(抽)(市)限定"_t},
        {"M00", "307九州産馬限定"_t},
        {"020", "301牝馬限定"_t},
        {"B20", "301牝馬限定"_t},
        {"Z00", ""},
        {"000", ""},
    };
    for (const auto& [kigou, key] : restrictions) {
        Lines expected{"000新馬・未勝利"_t};
        if (!key.IsEmpty()) expected.emplace_back(key);
        EXPECT_EQ(KeysOf(UmaPage::Jouken, RaceAt("05", 11, 1600, {{RaceLine::kKigouCode, kigou}})), expected) << kigou;
    }
    const Text race = RaceAt("05", 11, 1600);
    const Text year_before = With(race, {{RaceLine::kRaceKey, "2024050405010111"}});
    EXPECT_EQ(KeysOf(UmaPage::Rotation, race, Finisher(made_results::kKey, 1, 1), year_before)[0], "11212ヶ月"_t);
    const Text longer = With(race, {{RaceLine::kRaceKey, "2024040105010111"}});
    EXPECT_EQ(KeysOf(UmaPage::Rotation, race, Finisher(made_results::kKey, 1, 1), longer)[0], "200１年以上"_t);
}

TEST(ShukeiRows, CountReturnsPlacingsAndUnknownPayouts) {
    CardStore made;
    const TextView uma = "2022100001";
    Lines pairs;
    const auto add = [&](TextView key, Fields runner_fields, TextView placed) {
        Text race = PlainRace(key);
        if (!placed.IsEmpty())
            race = WithPayouts(race, {{PayoutKind::Tansho, placed, 350}, {PayoutKind::Fukusho, placed, 150}});
        const Text runner = With(Finisher(key, 1, 1, {{R::kUmaKey, uma}}), runner_fields);
        pairs.insert(pairs.end(), {With(race, {{RaceLine::kTorokuTousu, "16"}}), runner});
    };
    add("2025050405020411", {{R::kOdds, "0035"}, {R::kNinki, "02"}}, "01");
    add("2025051105020411", {{R::kKakuteiJyuni, "07"}, {R::kOdds, "0100"}, {R::kNinki, "05"}}, "03");
    add("2025051805020411", {{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}}, "01");
    add("2025052505020411", {{R::kIjyouCode, "4"}, {R::kKakuteiJyuni, "00"}, {R::kOdds, "0000"}}, {});

    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {pairs}, 3);
    ASSERT_GE(rows.size(), 1u);
    const Lines& all = rows[0];
    EXPECT_EQ(all[shukei_column::kKey].TrimRight(), "000全成績"_t);
    EXPECT_EQ(all[kFirst], "   1");
    EXPECT_EQ(all[kChakugai], "   2") << "the scratched run counts nowhere";
    EXPECT_EQ(all[kTotal], "   3");
    EXPECT_EQ(all[kWinRate], " 33.33%");
    EXPECT_EQ(all[kTanKaisyu], "  175.00");
    EXPECT_EQ(all[kFukuKaisyu], "       ?");
    EXPECT_EQ(all[kMeanNinki], " 3.500");
    EXPECT_EQ(all[kMeanChakujun], " 8.000") << "1 + 7 + the field of 16";

    const std::vector<Lines> before_last = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {pairs}, 1);
    EXPECT_EQ(before_last[0][kTotal], "   2");
    EXPECT_EQ(before_last[0][kFukuKaisyu], "   75.00");
}

TEST(ShukeiRows, CountsEachPlaceAndItsRates) {
    CardStore made;
    const TextView uma = "2022100001";
    Lines pairs;
    for (int run = 0; const int place : {1, 2, 2, 3, 5, 6}) {
        const Text key = Format("202504{:02}05020411", ++run);
        const Text winner = place == 1 ? "01" : "05";
        const Text race =
            WithPayouts(PlainRace(key), {{PayoutKind::Tansho, winner, 350}, {PayoutKind::Fukusho, "05", 150}});
        pairs.insert(pairs.end(), {race, Finisher(key, 1, place, {{R::kUmaKey, uma}, {R::kOdds, "0035"}})});
    }
    // A race whose payouts hold no place payout.
    const Text key = "2025043005020411";
    pairs.insert(pairs.end(), {WithPayouts(PlainRace(key), {{PayoutKind::Tansho, "05", 350}}),
                               Finisher(key, 1, 4, {{R::kUmaKey, uma}})});

    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {pairs}, 5);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_THAT(Lines(rows[0].begin() + kFirst, rows[0].begin() + kMeanChakujun + 1),
                TextsAre("   1", "   2", "   1", "   0", "   1", "   1", "   6", " 16.67%", " 50.00%", " 66.67%",
                         "   58.33", "       0", "    -", " 3.167"));
    EXPECT_EQ(MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {pairs}, 6)[0][kFukuKaisyu], "       ?");
}

TEST(ShukeiRows, TheBestTimeIsTheQuickestOnTheDistanceItself) {
    CardStore made;
    const TextView uma = "2022100001";
    Lines pairs;
    for (int run = 0; const Text& time : Lines{"1345", "1339", "1350"}) {
        const Text key = Format("202504{:02}05020411", ++run);
        pairs.insert(pairs.end(), {PlainRace(key), Finisher(key, 1, 1, {{R::kUmaKey, uma}, {R::kTime, time}})});
    }
    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Kyori, uma, {pairs}, 2);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0][kBestTime], "1.33.9");
    for (std::size_t row = 1; row < rows.size(); ++row)
        EXPECT_EQ(rows[row][kBestTime], "") << rows[row][shukei_column::kKey];
}

TEST(ShukeiRows, TheIntervalIsFromTheLastRunThatStarted) {
    CardStore made;
    const TextView uma = "2022100001";
    Lines pairs;
    for (const auto& [key, ijyou] :
         {std::pair<Text, Text>{"2025041905010111", "0"}, {"2025042605010211", "1"}, {"2025050405020411", "0"}}) {
        pairs.insert(pairs.end(), {PlainRace(key), Finisher(key, 1, 1, {{R::kUmaKey, uma}, {R::kIjyouCode, ijyou}})});
    }
    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Rotation, uma, {pairs}, 2);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0][shukei_column::kKey].TrimRight(), "002中１週"_t);
    EXPECT_EQ(rows[0][kTotal], "   1");
}

// The two winners of a dead heat share the pool: a win at odds of 4.0 that paid 210 returns 210.
TEST(ShukeiRows, AWinInADeadHeatReturnsWhatItPaid) {
    CardStore made;
    const TextView uma = "2022100002";
    const Text key = "2025050405020411";
    const Text race = WithPayouts(With(PlainRace(key), {{RaceLine::kTorokuTousu, "10"}}),
                                  {{PayoutKind::Tansho, "01", 180}, {PayoutKind::Tansho, "02", 210}});
    const Text runner = With(Finisher(key, 2, 1), {{R::kUmaKey, uma}, {R::kOdds, "0040"}, {R::kNinki, "02"}});
    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {{race, runner}}, 0);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0][kTanKaisyu], "  210.00");
}

TEST(ShukeiRows, QuotientsOnAHalfRoundUp) {
    // Sixteen runs: a win at 2.5 returns 250 / 16 = 15.625 a run, and popularities of 25 average 1.5625.
    CardStore made;
    const TextView uma = "2022100001";
    Lines pairs;
    for (int run = 0; run < 16; ++run) {
        const Text key = Format("202501{:02}05020411", run + 1);
        const Text place = run == 0 ? "01" : "02";
        const Text ninki = run == 0 || run > 9 ? "01" : "02";
        const Text odds = run == 0 ? "0025" : "0050";
        pairs.push_back(PlainRace(key));
        pairs.push_back(With(Finisher(key, 1, 1, {{R::kUmaKey, uma}}),
                             {{R::kKakuteiJyuni, place}, {R::kOdds, odds}, {R::kNinki, ninki}}));
    }
    const std::vector<Lines> rows = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, uma, {pairs}, 15);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0][kTotal], "  16");
    EXPECT_EQ(rows[0][kWinRate], "  6.25%");
    EXPECT_EQ(rows[0][kTanKaisyu], "   15.63");
    EXPECT_EQ(rows[0][kMeanNinki], " 1.563");
    EXPECT_EQ(rows[0][kMeanChakujun], " 1.938");
}

}  // namespace
}  // namespace sorvan
