#include <gmock/gmock.h>

#include "platform/clock.h"
#include "sorvan/results/data/change_list.h"
#include "sorvan/results/data/day_results.h"
#include "sorvan/results/data/later_races.h"
#include "sorvan/results/data/result_choices.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using enum PayoutKind;
using testing::ElementsAre;

class ResultLists : public testing::Test, public CardStore {
protected:
    void Add(TextView key, Fields race = {}, Fields runner = {}) {
        AddRace(PlainRace(key, race), {Finisher(key, 1, 1, runner)});
    }
    Lines DayColumn(int column) const {
        Lines cells;
        for (const DayResultRow& row : MakeDayResults(Store, kKey).Rows) {
            cells.push_back(row.Cells.at(static_cast<std::size_t>(column)));
        }
        return cells;
    }
    void Flash(TextView date, const Lines& records) {
        SaveLines(*Store.Paths().Sokuhou(date, records[0].Left(2)), records, SaveMode::Deferred);
    }
    Lines ShownChanges(const ChangeQuery& query) const {
        Lines shown;
        for (const Lines& cells : MakeChangeRows(Store, query)) {
            const ChangeRow row(cells);
            shown.push_back(
                Format("{}|{}|{}|{}|{}", row.Shown(0), row.Shown(1), row.Shown(2), row.Shown(3), row.RaceKey()));
        }
        return shown;
    }

    FixedClock clock_{"20260601"};
};

TEST_F(ResultLists, PickersOfferWhatHasResultsWithinTwoDays) {
    for (const Text& key : Lines{"2025050105020101", "2025050208031001", "2025050405020401", "2025050705020601"})
        Add(key);
    Add("2025050405020402", {{RaceLine::kDataKubun, "9"}});
    Add(kKey, {{RaceLine::kDataKubun, "3"}, {RaceLine::kHondai, "ながいながいながいなまえ"}, {RaceLine::kNkai, "012"}});
    Add("2025050505020501", {{RaceLine::kDataKubun, "2"}});
    Add("2025050444010111", {{RaceLine::kDataKubun, "A"}});
    Add("2025050544010211", {{RaceLine::kDataKubun, "A"}});

    EXPECT_THAT(CaptionsOf(ListResultDays(Store, RaceLine(PlainRace(kKey)))),
                TextsAre(" 5/ 2 3回京都10 ", " 5/ 4 2回東京4日"));
    EXPECT_THAT(CaptionsOf(ListResultRaces(Store, "2025050405")), TextsAre(" 1R ３歳未勝利", "11R 第12回ながいなが"));

    const Text local = FindResultRace(Store, "2025050444010111").Line;
    const Choices days = ListResultDays(Store, RaceLine(local));
    EXPECT_THAT(CaptionsOf(days), TextsAre(" 5/ 4 地方・海外"));
    EXPECT_EQ(KeyAt(ListResultRaces(Store, KeyAt(days, 0)), 0), "2025050444010111");
    EXPECT_EQ(FindResultRace(Store, "2025050405020402").Refusal, "成績データがありません。");
    EXPECT_EQ(FindResultRace(Store, "2025050405020403").Refusal, "レースデータがありません。");
}

TEST_F(ResultLists, LaterRacesBeginTheDayAfterAndShowTheTrendInClass) {
    const Text race = PlainRace("2025053105020111", {{RaceLine::kJyokenCode, "005"}});
    Add("2025053108020101");
    Add("2025060105020203", {{RaceLine::kJyokenCode, "010"}}, {{RunnerLine::kNinki, "12"}});
    Add("2025101108040210", {{RaceLine::kJyokenCode, "005"}, {RaceLine::kRyakusyo3, "あやめ"}},
        {{RunnerLine::kKakuteiJyuni, "11"}});
    Add("2026010506010101", {}, {{RunnerLine::kIjyouCode, "1"}});
    Add("2026020106010101");

    Lines captions;
    for (const LaterRace& later : ListLaterRaces(Store, RaceLine(race), HorseId(1), 3)) {
        captions.push_back(Format("{}|{}", later.Caption, later.Place));
    }
    EXPECT_THAT(captions, TextsAre("↑25/ 6/ 1 東京 3R 2勝ｸﾗｽ 12人 1着|1", "  25/10/11 京都10R あやめ     11着|11",
                                   "↓26/ 1/ 5 中山 1R 未勝利 出走取消|0"));
}

TEST_F(ResultLists, ASmallFieldKeepsAllItsPayoutsWhole) {
    AddRace(WithPayouts(PlainRace(kKey), {{Tansho, "03", 230},
                                          {Tansho, "01", 999},
                                          {Fukusho, "01", 123450},
                                          {Fukusho, "03", 110},
                                          {Wide, "0103", 1234560},
                                          {Wide, "0102", 450},
                                          {Umatan, "0301", 12345670},
                                          {Sanrenpuku, "010203", 480},
                                          {Sanrentan, "030102", 123456780}}),
            {Finisher(kKey, 1, 2,
                      {{RunnerLine::kFutan, "575"},
                       {RunnerLine::kNinki, "05"},
                       {RunnerLine::kOdds, "0123"},
                       {RunnerLine::kCornerJyuni[1], "05"},
                       {RunnerLine::kCornerJyuni[2], "03"},
                       {RunnerLine::kCornerJyuni[3], "02"}}),
             Finisher(kKey, 2, 0, {{RunnerLine::kBamei, WidePadded("ながいながいながいなまえ"_t, 36)}}),
             Finisher(kKey, 3, 1,
                      {{RunnerLine::kNinki, "01"},
                       {RunnerLine::kOdds, "0012"},
                       {RunnerLine::kCornerJyuni[0], "02"},
                       {RunnerLine::kCornerJyuni[1], "02"},
                       {RunnerLine::kCornerJyuni[2], "01"},
                       {RunnerLine::kCornerJyuni[3], "01"}})});
    using namespace day_column;
    EXPECT_THAT(DayColumn(kName), TextsAre("東京11R  ３歳未勝利", "１着 ３ ウマ３", "２着 １ ウマ１",
                                           "     ２ ながいながいながいな", "", ""));
    EXPECT_THAT(DayColumn(kJockey), TextsAre("芝1600", "56  山田太", "57.5山田太", "56  山田太", "", ""));
    EXPECT_THAT(DayColumn(kNinki), TextsAre("", " 1人", " 5人", "", "", ""));
    EXPECT_THAT(DayColumn(kCorners), TextsAre("", " 2- 2- 1- 1", " 5- 3- 2", "", "", ""));
    EXPECT_THAT(DayColumn(kWinAndQuinella), TextsAre("晴・良", "    3    230", "", "    発売なし", "", ""));
    EXPECT_THAT(DayColumn(kWide), TextsAre("", " 1- 3 1234560", " 1- 2    450", "", "", ""));
    EXPECT_THAT(DayColumn(kExactaAndTriples),
                TextsAre("", " 3- 1 12345670", " 1- 2- 3", "         480", " 3- 1- 2", "   123456780"));
    EXPECT_THAT(DayColumn(kPlacePayout), TextsAre("", "  110", "123450", "", "", ""));
}

TEST_F(ResultLists, ADayListsCancelledRacesButNotThoseStillToComeOrIncomplete) {
    EXPECT_EQ(MakeDayResults(Store, kKey).Refusal, "データがありません。");
    Add("2025050405020401", {{RaceLine::kDataKubun, "2"}});
    EXPECT_EQ(MakeDayResults(Store, kKey).Refusal, "成績データが見つかりません。");
    Add("2025050405020402", {{RaceLine::kDataKubun, "9"}});
    AddRace(PlainRace("2025050405020403"), {"XX" + Finisher(kKey, 1, 1).From(3)});
    AddRace(WithPayouts(PlainRace(kKey, {{RaceLine::kDataKubun, "3"}}), {{Wakuren, "12", 500}}),
            {Finisher(kKey, 1, 1), Finisher(kKey, 12, 1)});

    EXPECT_THAT(DayColumn(day_column::kTime),
                TextsAre("中止", "", "", "", "", "", " 2頭", "1.34.5", "1.34.5", "", "", ""));
    EXPECT_THAT(DayColumn(day_column::kWinAndQuinella),
                TextsAre("", "", "", "", "", "", "晴・良", "", " 1- 2    500", "", "", ""));
    EXPECT_THAT(DayColumn(day_column::kPlacePayout), TextsAre("", "", "", "", "", "", "", "", "", "", "", ""))
        << "horse 12 was paid no place";
    const std::vector<DayResultRow> rows = MakeDayResults(Store, kKey).Rows;
    EXPECT_EQ(rows[6].RaceKey, kKey) << "a race's own row opens the race";
    EXPECT_EQ(rows[0].RaceKey, "") << "a cancelled race has none to open";
    EXPECT_THAT(CaptionsOf(ListMeetings("2025050408    2025050405    ")),
                TextsAre("2025年 5月 4日　東京", "2025年 5月 4日　京都"));
}

TEST_F(ResultLists, EachKindOfChangeIsPutIntoWords) {
    const Text head = "20250504" + kKey + "05040930";
    const Text day = "WE120250504" + kKey.Left(14) + "05040930";
    const Text horse = "03" + WidePadded("ウマ"_t, 36);
    const Text unnumbered = "00" + WidePadded("ウマ"_t, 36);
    // A line of another kind in a file is none of its changes.
    Flash("20250504", {"AV1" + head + horse + "001", "AV2" + head + horse + "000", "AV0" + head + horse + "000",
                       "AV2" + head + unnumbered + "002", "TC1" + head + "15401525"});
    Flash("20250504", {"CC1" + head + "1800232000112", "CC1" + head + "1800232000113"});
    Flash("20250504", {"JC1" + head + horse + "54001111" + WidePadded("新人"_t, 34) + "357002222" +
                       WidePadded("名手"_t, 34) + "0"});
    Flash("20250504", {"TC1" + head + "15401525"});
    Flash("20250504", {day + "1111000", day + "2400200", day + "3022011", day + "3013012", day + "3011011"});

    const auto of_race = [](const Text& kind, const Text& change) {
        return Format("{}|2025/ 5/ 4 東京11R|{}|05/04 09:30|{}", kind, change, kKey);
    };
    const auto of_day = [](const Text& kind, const Text& change) {
        return Format("{}|2025/ 5/ 4 東京   |{}|05/04 09:30|", kind, change);
    };
    EXPECT_THAT(
        ShownChanges({.Today = "20250504"}),
        ElementsAre(of_race("取消", " 3ウマ (疾病)"), of_race("除外", " 3ウマ"), of_race("除外", "  ウマ (事故)"),
                    of_race("ｺｰｽ", "芝2000m → ダ1800m(台風)"), of_race("ｺｰｽ", "芝2000m → ダ1800m(雪)"),
                    of_race("騎手", " 3ウマ　　　　　　　 名手　　　57.0 → 新人　　▲54.0"),
                    of_race("時刻", "15:25 → 15:40"), of_day("天候", "曇   → 小雨"), of_day("馬場", "芝　　 良 → 稍"),
                    of_day("馬場", "ダート 稍 → 重")));
}

TEST_F(ResultLists, ChangesAreRecentAndCancellationsBelongToThreeTabs) {
    for (const Text& date : Lines{"20250428", "20250429", "20250505"}) Flash(date, {"TC1" + date + date + "05020411"});
    Flash("20250503", {"WH"});
    EXPECT_THAT(CaptionsOf(ListChangeDates(Store, "20250504")), TextsAre("2025/ 5/ 5", "2025/ 4/29"));
    EXPECT_EQ(ShownChanges({.Today = "20250504"}).size(), 2u);

    std::vector<std::size_t> counts;
    for (int kind = 0; kind < kHenkouKindCount; ++kind) {
        counts.push_back(ShownChanges({"20250504", "20250429", static_cast<HenkouKind>(kind), kKey}).size());
    }
    EXPECT_THAT(counts, ElementsAre(2, 0, 0, 0, 2, 1));
}

}  // namespace
}  // namespace sorvan
