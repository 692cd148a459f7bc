#include "sorvan/profiles/data/uma_record.h"

#include <gmock/gmock.h>

#include "common/records/master_lines.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/store/kijun_lap.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace uma_column;
using R = RunnerLine;
using testing::ElementsAre;

constexpr TextView kUma = "2022100001";

// A horse's runs, oldest first, each a finished race at Tokyo of which the horse is number 1.
class HorseRecord : public testing::Test {
protected:
    Text AddRun(TextView key, Fields runner_fields, Fields race_fields = {}) {
        const Text race = PlainRace(key, race_fields);
        Text runner = Finisher(key, 1, 1, {{R::kUmaKey, kUma}});
        runner = With(runner, runner_fields);
        made_.AddRace(race, {runner});
        pairs_.push_back(made_.Store.GetRecord("RA", key));
        pairs_.push_back(made_.Store.GetRecord("SE", key + kUma));
        return key;
    }
    void AddMissing(TextView short_key) {
        pairs_.push_back(short_key);
        pairs_.emplace_back();
    }
    UmaRecord Record(int item = 0, Text horse = Horse(kUma)) {
        horse_ = std::move(horse);
        const DateChoices choices = MakeDateChoices(HorseLine(horse_), {pairs_});
        return MakeUmaRecord(made_.Store, HorseLine(horse_), {pairs_}, MakeRecordChoice(choices, item, "20251129"));
    }

    CardStore made_;
    Lines pairs_;
    Text horse_;
};

TEST_F(HorseRecord, CellsShowTheRunAsThePaperWould) {
    AddRun("2025050405020411", {{R::kOdds, "1005"},
                                {R::kFutan, "575"},
                                {R::kTimeDiff, "+123"},
                                {R::kBataijyu, "999"},
                                {R::kKyakusituKubun, "2"},
                                {R::kCornerJyuni[0], "03"},
                                {R::kCornerJyuni[1], "03"},
                                {R::kCornerJyuni[2], "02"},
                                {R::kCornerJyuni[3], "01"},
                                {R::kHaronTimeL3, "345"},
                                {R::kKisyuCode, "01234"},
                                {R::kAiteUmaKey, "2022100002"}});
    AddRun("2025060105030111",
           {{R::kOdds, "0120"}, {R::kFutan, "550"}, {R::kMinaraiCode, "1"}, {R::kHaronTimeL3, "999"}},
           {{RaceLine::kTrackCode, "51"}, {RaceLine::kSibaBabaCode, "3"}, {RaceLine::kDirtBabaCode, "1"}});
    const UmaRecord record = Record();
    ASSERT_EQ(record.Rows.size(), 2u);
    const Lines& jump = record.Rows[0];
    const Lines& flat = record.Rows[1];
    EXPECT_EQ(jump[kDate], "2025/ 6/ 1" + Text("2025060105030111"));
    EXPECT_EQ(jump[kOdds], " 12.0");
    EXPECT_EQ(jump[kFutan], "55☆"_t);
    EXPECT_EQ(jump[kKyori], "障1600"_t);
    EXPECT_EQ(jump[kBaba], "重"_t) << "jumps take the turf's going";
    EXPECT_EQ(jump[kAgari], " ");
    EXPECT_EQ(flat[kOdds], "100.5");
    EXPECT_EQ(flat[kFutan], "57.5") << "a half kilogram hides the apprentice mark";
    EXPECT_EQ(flat[kMargin], "+9.9");
    EXPECT_EQ(flat[kBataijyu], "  ?");
    EXPECT_EQ(flat[kTime], "1.34.5");
    EXPECT_EQ(flat[kAgari], "34.5");
    EXPECT_EQ(flat[kPosition], "2 3- 3- 2- 1");
    EXPECT_EQ(flat[kKisyu].Field(kKisyuBytes + 1, 5), "01234");
    EXPECT_EQ(flat[kAite].Field(kAiteBytes + 1, 10), "2022100002");
    EXPECT_EQ(flat[kPace], " ?");
}

// A nameless race goes by its class: by money until May 2019, by wins from June 2019. Rows run newest first.
TEST_F(HorseRecord, ANamelessRaceShowsItsClassAsItWasCalledThatDay) {
    AddRun("2019052605020411", {}, {{RaceLine::kJyokenCode, "010"}, {RaceLine::kKigouCode, "A20"}});
    AddRun("2019060105030111", {}, {{RaceLine::kJyokenCode, "010"}, {RaceLine::kKigouCode, "A20"}});
    AddRun("2025060105030111", {}, {{RaceLine::kJyokenCode, "016"}, {RaceLine::kKigouCode, "A00"}});
    AddRun("2025060805030111", {}, {{RaceLine::kJyokenCode, "016"}, {RaceLine::kGradeCode, "C"}});
    const UmaRecord record = Record();
    ASSERT_EQ(record.Rows.size(), 4u);
    const std::pair<Text, Text> expected[] = {
        {"  G3", "3勝ｸﾗｽ"}, {" 3勝", "3勝ｸﾗｽ"}, {" 2勝", "2勝牝 "}, {"1000", "1000牝"}};
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(record.Rows[row][kJouken], expected[row].first) << row;
        EXPECT_EQ(record.Rows[row][kRaceName], expected[row].second) << row;
    }
}

// Standard laps whose last 600 m take 34.5 against a race that came home in 40.0: 86.25%, shown 86.3.
TEST_F(HorseRecord, RatiosToTheStandardRoundTheirHalvesUp) {
    const Text key = AddRun("2025050405020411", {{R::kHaronTimeL3, "400"}},
                            {{RaceLine::kKyori, "1600"},
                             {RaceLine::kLapTimes, "125110118121120116115115"},
                             {RaceLine::kHaronTimeL3, "400"}});
    const Text race_line = made_.Store.GetRecord("RA", key);
    const RaceLine race(race_line);
    made_.State.Roots.UserFolder = made_.Folder / "Me";
    const Text cell = MakeLapKey(race, GetLapClass(race).value_or(0));
    SaveLines(*made_.Store.Paths().KijunLaps(KijunLapTableCode(race.Key())), {cell, cell + "120112118122118115115115"});
    const UmaRecord record = Record();
    ASSERT_EQ(record.Rows.size(), 1u);
    EXPECT_EQ(record.Rows[0][kKijunAgari], " 86.3") << "345 / 400";
    EXPECT_EQ(record.Rows[0][kKijunZenhan], " 99.6") << "472 / 474 over the first half";
}

TEST_F(HorseRecord, ScratchedAndUnsettledRunsLeaveTheirResultBlank) {
    AddRun("2025050405020411", {{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}});
    AddRun("2025060105030111", {{R::kDataKubun, "2"}});
    const UmaRecord record = Record();
    const Lines& unsettled = record.Rows[0];
    const Lines& scratched = record.Rows[1];
    for (const int col : {kNinki, kChakujun, kOdds, kTime, kMargin, kAgari, kKijunZenhan, kKijunAgari, kBataijyu}) {
        EXPECT_EQ(scratched[static_cast<std::size_t>(col)], " ") << col;
        EXPECT_EQ(unsettled[static_cast<std::size_t>(col)], " ") << col;
    }
    EXPECT_EQ(scratched[kPosition], " 出走取消"_t);
    EXPECT_EQ(unsettled[kPosition], Text());
    EXPECT_EQ(unsettled[kPace], " ?");
}

TEST_F(HorseRecord, ADateLeavesOutItsOwnRaceAndLaterOnesEvenPastAMissingRace) {
    AddRun("2025050405020411", {});
    AddRun("2025060105030111", {});
    AddMissing("202506080501");
    AddRun("2025061505030311", {});
    const DateChoices choices = MakeDateChoices(HorseLine(Horse(kUma)), {pairs_});
    EXPECT_THAT(choices.Items, TextsAre("全データ"_t, "2025/ 6/15", "2025/ 6/ 1", "2025/ 5/ 4"));

    const auto dates = [](const UmaRecord& record) {
        Lines shown;
        for (const Lines& row : record.Rows) shown.push_back(row[kDate].Left(kDateBytes));
        return shown;
    };
    EXPECT_THAT(dates(Record(0)), TextsAre("2025/ 6/15", "2025/ 6/ 8", "2025/ 6/ 1", "2025/ 5/ 4"));
    EXPECT_THAT(dates(Record(2)), TextsAre("2025/ 5/ 4"));
    EXPECT_THAT(dates(Record(3)), TextsAre("未出走"_t)) << "as before its first run";
}

TEST_F(HorseRecord, AHorseWithoutRunsSaysWhetherItEverRan) {
    const DateChoices never = MakeDateChoices(HorseLine(Horse(kUma)), {pairs_});
    EXPECT_THAT(never.Items, TextsAre("未出走"_t));
    EXPECT_FALSE(never.Enabled);
    EXPECT_EQ(never.TabCount, 4);
    const Text ran = Horse(kUma, {{{1075, 3}, "001"}});
    EXPECT_THAT(MakeDateChoices(HorseLine(ran), {pairs_}).Items, TextsAre("データなし"_t));
    EXPECT_THAT(Record(0, ran).Rows, ElementsAre(TextsAre("データなし"_t)));
}

TEST_F(HorseRecord, PanelTakesTheHorseRecordUnlessARunIsNewer) {
    AddRun("2025050405020411", {{R::kHonsyoukin, "00050000"}, {R::kMakeDate, "19990101"}, {R::kBataijyu, "480"}});
    Text horse = Horse(kUma, {{{1075, 18}, "100000000000000000"}, {{1057, 9}, "000123400"}});
    EXPECT_EQ(Record(0, horse).Shousai[0], "全　　　　　100戦 100- 0- 0- 0- 0- 0"_t) << "a count of 100 shown whole";
    EXPECT_EQ(Record(0, horse).Shousai[5], " 　収得賞金 平地   1234万 / 障害      0万"_t);

    AddRun("2025060105030111", {{R::kHonsyoukin, "00010000"}, {R::kMakeDate, "20250601"}, {R::kBataijyu, "472"}});
    const UmaRecord computed = Record(0, horse);
    EXPECT_EQ(computed.Shousai[0], "全　　　　　  2戦   2-  0-  0-  0-  0-  0"_t);
    EXPECT_EQ(computed.Shousai[5], " 　収得賞金 平地    800万 / 障害      0万"_t) << "both maiden wins count";
    EXPECT_EQ(computed.Shousai[6], "本+付加賞金 平地    600万 / 障害      0万"_t);
    EXPECT_EQ(computed.Shousai[10], " 　　馬体重 472～480キロ / 3着内時 472～480キロ"_t);
}

// A record made before the summer of 2006 still holds the class money of a horse of four or more unhalved.
TEST_F(HorseRecord, TheRecordsClassMoneyIsHalvedWhereItWasKeptFromBeforeTheChange) {
    AddRun("2025050405020411", {{R::kMakeDate, "19990101"}});
    struct Case {
        Text Born, Made, DelKubun, DelDate;
        Text Expected;
    };
    const Case cases[] = {
        {"20210401", "19990101", "0", "00000000", "    617"},
        {"20220401", "19990101", "0", "00000000", "   1234"},  // three this year
        {"20210401", "20060613", "0", "00000000", "   1234"},  // made after the change
        {"20210401", "19990101", "1", "20060612", "   1234"},  // retired before it
        {"20210401", "19990101", "1", "20060613", "    617"},
    };
    for (const Case& c : cases) {
        const Text horse = Horse(kUma, {{HorseLine::kBirthDate, c.Born},
                                        {RecordLine::kMakeDate, c.Made},
                                        {HorseLine::kDelKubun, c.DelKubun},
                                        {HorseLine::kDelDate, c.DelDate},
                                        {{1057, 9}, "000123400"}});
        EXPECT_EQ(Record(0, horse).Shousai[5], " 　収得賞金 平地"_t + c.Expected + "万 / 障害      0万"_t)
            << c.Born << " " << c.Made << " " << c.DelKubun << " " << c.DelDate;
    }
}

TEST_F(HorseRecord, AWorkedOutPanelCountsAStoppedRunUnplacedAndAScratchedOneNowhere) {
    AddRun("2025050405020411", {{R::kIjyouCode, "4"}, {R::kKakuteiJyuni, "00"}});
    AddRun("2025052505020411", {{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}});
    AddRun("2025060105030111", {{R::kMakeDate, "20250601"}});
    EXPECT_EQ(Record().Shousai[0], "全　　　　　  2戦   1-  0-  0-  0-  0-  1"_t);
    EXPECT_EQ(Record().Shousai[1], "芝　　　　　  2戦   1-  0-  0-  0-  0-  1"_t);
}

TEST_F(HorseRecord, AWorkedOutPanelCountsARunAwayFromTheJraCoursesInAllButNotByItsSurfaceOrItsPrize) {
    AddRun("2025050405020411", {{R::kHonsyoukin, "00050000"}});
    AddRun("2025051544010111", {{R::kHonsyoukin, "00020000"}, {R::kFukasyoukin, "00001000"}});
    AddRun("2025060105030111", {{R::kKakuteiJyuni, "03"}, {R::kMakeDate, "20250601"}});
    const UmaRecord record = Record();
    EXPECT_EQ(record.Shousai[0], "全　　　　　  3戦   2-  0-  1-  0-  0-  0"_t);
    EXPECT_EQ(record.Shousai[1], "芝　　　　　  2戦   1-  0-  1-  0-  0-  0"_t);
    EXPECT_EQ(record.Shousai[6], "本+付加賞金 平地    500万 / 障害      0万"_t);
}

TEST_F(HorseRecord, WeightsMissingOrNeverPlacedShowADash) {
    AddRun("2025050405020411", {{R::kBataijyu, "000"}});
    EXPECT_EQ(Record().Shousai[10], " 　　馬体重            -"_t);
    AddRun("2025060105030111", {{R::kBataijyu, "470"}, {R::kKakuteiJyuni, "05"}});
    EXPECT_EQ(Record().Shousai[10], " 　　馬体重 470～470キロ / 3着内時            -"_t);
}

// The runs as the window gets them from the store: every run once, a called-off race none, a scratch no start.
TEST(HorseRecordFromTheStore, RowsAndTotalsAgreeWithTheStoredRuns) {
    CardStore made;
    struct Run {
        Text Key;
        Fields Runner;
        Fields Race = {};
    };
    const Run runs[] = {
        // A dead heat for the win, with number 2.
        {"2025040505010111", {{R::kOdds, "0035"}, {R::kNinki, "01"}, {R::kKisyuCode, "01111"}}},
        {"2025041205010211", {{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}, {R::kTime, "0000"}}},
        {"2025041905010311", {{R::kIjyouCode, "4"}, {R::kKakuteiJyuni, "00"}, {R::kTime, "0000"}}},
        {"2025042605010411", {{R::kIjyouCode, "7"}, {R::kKakuteiJyuni, "05"}, {R::kNyusenJyuni, "02"}}},
        {"2025050305010511", {{R::kIjyouCode, "5"}, {R::kKakuteiJyuni, "00"}, {R::kNyusenJyuni, "01"}}},
        {"2025051044010111", {{R::kKakuteiJyuni, "02"}, {R::kOdds, "0120"}, {R::kNinki, "04"}}},
        {"2025051705010611", {}, {{RaceLine::kDataKubun, "9"}}},
        {"2025052405010711",
         {{R::kKakuteiJyuni, "03"}, {R::kTime, "1389"}, {R::kKisyuCode, "02222"}},
         {{RaceLine::kTrackCode, "24"}, {RaceLine::kDirtBabaCode, "2"}}},
        // Abroad.
        {"20250601A4000111", {{R::kDataKubun, "A"}, {R::kKakuteiJyuni, "04"}}, {{RaceLine::kDataKubun, "A"}}},
    };
    for (const Run& run : runs) {
        const Text race = With(PlainRace(run.Key, run.Race), {{RaceLine::kTorokuTousu, "02"}});
        made.AddRace(race, {With(Finisher(run.Key, 1, 1, {{R::kUmaKey, kUma}}), run.Runner),
                            With(Finisher(run.Key, 2, 1), {{R::kUmaKey, "2022100002"}})});
    }
    Lines pairs;
    for (const UmaRun& run : made.Store.GetUmaRuns({.UmaKey = Text(kUma), .Date = "20259999"})) {
        pairs.insert(pairs.end(), {run.Race, run.Runner});
    }
    const Text horse = Horse(kUma);
    const DateChoices choices = MakeDateChoices(HorseLine(horse), {pairs});
    const UmaRecord record =
        MakeUmaRecord(made.Store, HorseLine(horse), {pairs}, MakeRecordChoice(choices, 0, "20251129"));

    Lines keys;
    for (const Lines& row : record.Rows) keys.push_back(row[kDate].From(kDateBytes + 1));
    EXPECT_THAT(keys, TextsAre("20250601A4000111", "2025052405010711", "2025051044010111", "2025050305010511",
                               "2025042605010411", "2025041905010311", "2025041205010211", "2025040505010111"));
    ASSERT_EQ(record.Rows.size(), 8u);
    for (const Lines& row : record.Rows) {
        const Text stored = made.Store.GetRecord("SE", row[kDate].From(kDateBytes + 1) + kUma);
        const RunnerLine runner(stored);
        if (runner.IsTorikeshi()) continue;
        EXPECT_EQ(row[kChakujun].Trim().ToInt(), runner.KakuteiJyuni()) << row[kDate];
        EXPECT_EQ(row[kNinki].Trim().ToInt(), runner.Ninki()) << row[kDate];
        EXPECT_EQ(row[kKisyu].Field(kKisyuBytes + 1, 5), runner.KisyuCode()) << row[kDate];
    }
    EXPECT_EQ(record.Rows[1][kTime], "1.38.9");
    EXPECT_EQ(record.Rows[2][kOdds], " 12.0");
    EXPECT_EQ(record.Rows[3][kPosition], " １着失格"_t);
    EXPECT_EQ(record.Rows[4][kPosition], " ２着降着"_t);
    EXPECT_EQ(record.Rows[5][kPosition], " 競走中止"_t);
    EXPECT_EQ(record.Rows[6][kPosition], " 出走取消"_t);
    EXPECT_EQ(record.Rows[7][kOdds], "  3.5");

    // Seven starts: the win, 2nd at a local course, 3rd, 4th abroad, 5th after demotion, and two without a place.
    EXPECT_EQ(record.Shousai[0], "全　　　　　  7戦   1-  1-  1-  1-  1-  2"_t);
    EXPECT_EQ(record.Shousai[1], "芝　　　　　  4戦   1-  0-  0-  0-  1-  2"_t);
    EXPECT_EQ(record.Shousai[2], "ダート　　　  1戦   0-  0-  1-  0-  0-  0"_t);
    const std::vector<Lines> all = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, kUma, {pairs}, 99);
    ASSERT_FALSE(all.empty());
    EXPECT_THAT(Lines(all[0].begin() + shukei_column::kFirst, all[0].begin() + shukei_column::kTotal + 1),
                TextsAre("   1", "   1", "   1", "   1", "   1", "   2", "   7"));
    // Each run has one course and one exact distance: those pages' totals add up to the starts.
    for (const UmaPage page : {UmaPage::Keibajyou, UmaPage::Kyakusitu, UmaPage::Futan}) {
        int total = 0;
        for (const Lines& row : MakeShukeiRows(made.Store, page, kUma, {pairs}, 99)) {
            total += row[shukei_column::kTotal].Trim().ToInt();
        }
        EXPECT_EQ(total, page == UmaPage::Kyakusitu ? 0 : 7) << GetUmaPageCaption(page);
    }
}

TEST(HorseRecordFromTheStore, SixtyRunsOverTwoYearsAreAllShownAndCounted) {
    CardStore made;
    for (int run = 0; run < 60; ++run) {
        const Text key =
            Format("{}{:02}{:02}0501{:02}11", 2024 + run / 30, run % 30 / 3 + 1, run % 3 * 7 + 1, run % 12 + 1);
        const int place = run % 7 + 1;
        made.AddRace(PlainRace(key), {Finisher(key, 1, place, {{R::kUmaKey, kUma}})});
    }
    Lines pairs;
    for (const UmaRun& run : made.Store.GetUmaRuns({.UmaKey = Text(kUma), .Date = "20259999"})) {
        pairs.insert(pairs.end(), {run.Race, run.Runner});
    }
    const Text horse = Horse(kUma);
    const DateChoices choices = MakeDateChoices(HorseLine(horse), {pairs});
    EXPECT_EQ(choices.Items.size(), 61u);
    const UmaRecord record =
        MakeUmaRecord(made.Store, HorseLine(horse), {pairs}, MakeRecordChoice(choices, 0, "20251129"));
    ASSERT_EQ(record.Rows.size(), 60u);
    EXPECT_EQ(record.Rows.front()[kDate].Left(kDateBytes), "2025/10/15");
    EXPECT_EQ(record.Rows.back()[kDate].Left(kDateBytes), "2024/ 1/ 1");
    // Places 1 to 7 in turn: nine of each of the first four, eight of the rest.
    EXPECT_EQ(record.Shousai[0], "全　　　　　 60戦   9-  9-  9-  9-  8- 16"_t);
    const std::vector<Lines> all = MakeShukeiRows(made.Store, UmaPage::Zenseiseki, kUma, {pairs}, 99);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0][shukei_column::kTotal], "  60");
    EXPECT_EQ(all[0][shukei_column::kChakugai], "  16");
    const UmaRecord before =
        MakeUmaRecord(made.Store, HorseLine(horse), {pairs}, MakeRecordChoice(choices, 30, "20251129"));
    EXPECT_EQ(before.Rows.size(), 30u);
    EXPECT_TRUE(before.Shousai[0].StartsWith("全　　　　　 30戦"_t)) << before.Shousai[0];
}

TEST(SyutokuSyoukin, FollowsTheClassRules) {
    CardStore made;
    struct Case {
        Text Jyouken;
        Text Grade;
        Text Place;
        Text Date;
        Text AsOf;
        Text Track;
        int Expected;
        Text Horse = "2004100001";
    };
    const Case cases[] = {
        {"703", " ", "01", "20250504", "20251129", "11", 40000},  // a maiden win
        {"005", " ", "01", "20060610", "20060615", "11", 40000},  // the lowest class before the change
        {"005", " ", "01", "20060617", "20060617", "11", 50000},  // and from it
        {"999", "C", "02", "20250504", "20251129", "11", 25000},  // second in a graded race: half the prize
        {"999", " ", "02", "20250504", "20251129", "11", 0},      // second in an open race
        {"999", " ", "01", "20250504", "20251129", "11", 25000},
        {"010", " ", "01", "20080620", "20080621", "11", 30000},  // won before the demotion day, seen after
        {"010", " ", "01", "20080620", "20080620", "11", 60000},
        {"005", " ", "01", "20080620", "20080621", "51", 40000},                // jumps are never halved
        {"010", " ", "01", "20180601", "20181201", "11", 30000, "2014100001"},  // the last year that was lowered
        {"010", " ", "01", "20190601", "20191201", "11", 60000, "2015100001"},  // and never since
    };
    for (const Case& c : cases) {
        const Text key = c.Date + "05020411";
        const Text race = PlainRace(
            key,
            {{RaceLine::kJyokenCode, c.Jyouken}, {RaceLine::kGradeCode, c.Grade}, {RaceLine::kTrackCode, c.Track}});
        const Text runner = Finisher(key, 1, 1, {{R::kKakuteiJyuni, c.Place}, {R::kHonsyoukin, "00051000"}});
        const Text horse = Horse(c.Horse);
        EXPECT_EQ(GetSyutokuSyoukin(made.Store, HorseLine(horse), RaceLine(race), RunnerLine(runner), c.AsOf),
                  c.Expected)
            << c.Jyouken << c.Grade << c.Place << " " << c.Date;
    }
}

// A win in a race of no central class is worth a central horse's fixed amount, or else what its prize makes it.
TEST(SyutokuSyoukin, ValuesAWinOutsideTheClassesByTheTrainerOrThePrize) {
    CardStore made;
    constexpr TextView kTrainer = "01234";
    struct Case {
        char Tozai;  // of the trainer's record, or none kept
        Text Name;
        Text Kigou;
        Text Barei;
        Text Date;
        Text Prize;
        int Expected;
        Text Place = "01";
    };
    const Case cases[] = {
        {'1', "", "00", "04", "20250504", "00300000", 50000},
        {'2', "", "00", "03", "20250504", "00300000", 40000},  // too young for the higher amount
        {'1', "", "00", "05", "20060616", "00300000", 40000},  // the day before the change
        {'1', "", "00", "04", "20060617", "00300000", 50000},
        {'1', "", "00", "04", "20250504", "00300000", 0, "02"},  // only a win counts
        {' ', "", "00", "04", "20250504", "00035500", 35000},    // a small prize, to the thousand below
        {'3', "", "00", "04", "20250504", "00040000", 40000},
        {' ', "", "00", "04", "20250504", "00119999", 40000},
        {' ', "", "00", "04", "20250504", "00120000", 60000},
        {' ', "", "00", "04", "20250504", "00241000", 120000},  // a half ending in 500 drops it
        {' ', "", "00", "04", "20250504", "00243400", 121000},
        {' ', "", "00", "04", "20250504", "00000999", 0},
        {' ', "中央交流特別", "00", "04", "20250504", "00300000", 50000},
        {' ', "中央交流特別", "20", "04", "20250504", "00300000", 50000},
        {' ', "中央交流特別", "21", "04", "20250504", "00300000", 150000},  // a local horse's mark
        {' ', "中央交流特別", "25", "04", "20250504", "00300000", 150000},
        {' ', "中央交流特別", "26", "03", "20250504", "00300000", 40000},
    };
    for (const Case& c : cases) {
        const Path trainers = *made.Store.Paths().Choukyoushi(kTrainer);
        if (c.Tozai == ' ') {
            SaveLines(trainers, {}, SaveMode::Deferred);
        } else {
            Text trainer = ZeroLine("CH120090101" + kTrainer, ChoukyoushiLine::kLength);
            PutField(trainer, ChoukyoushiLine::kTozaiCode, Text(1, c.Tozai));
            SaveLines(trainers, {kTrainer + "*", "", "", "", trainer}, SaveMode::Deferred);
        }
        const Text key = c.Date + "05020411";
        const Text race = PlainRace(key, {{RaceLine::kJyokenCode, "000"}, {RaceLine::kHondai, WidePadded(c.Name, 60)}});
        const Text runner = Finisher(key, 1, 1,
                                     {{R::kKakuteiJyuni, c.Place},
                                      {R::kHonsyoukin, c.Prize},
                                      {R::kBarei, c.Barei},
                                      {R::kChokyosiCode, kTrainer}});
        const Text horse = Horse("2004100001", {{HorseLine::kUmaKigouCode, c.Kigou}});
        EXPECT_EQ(GetSyutokuSyoukin(made.Store, HorseLine(horse), RaceLine(race), RunnerLine(runner), c.Date),
                  c.Expected)
            << c.Tozai << " " << c.Name << c.Kigou << " " << c.Barei << " " << c.Date << " " << c.Prize;
    }
}

}  // namespace
}  // namespace sorvan
