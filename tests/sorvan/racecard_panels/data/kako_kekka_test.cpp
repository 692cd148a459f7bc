#include "sorvan/racecard_panels/data/kako_kekka.h"

#include <gmock/gmock.h>

#include "common/records/payout_line.h"
#include "common/text/text_helpers.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace kako_column;
using card_lines::Race;
using card_lines::Runner;
using testing::ElementsAre;

constexpr TextView kToday = "2025060105030811";

// The year index of a course, with the cells that the search reads.
void AddYearIndex(const CardStore& store, TextView year_course, const std::vector<std::array<Text, 3>>& races) {
    Lines lines(16);
    for (const auto& [key, number, name] : races) {
        lines[0] += key + "*";
        lines[2] += number + "*";
        lines[15] += name + "*";
    }
    SaveLines(*store.Store.Paths().YearRaceIndex(year_course.Left(4) + "0101" + year_course.Right(2)), lines);
}

Text Named(TextView key, TextView number, TextView name3, TextView name10) {
    return Race(key, {{RaceLine::kTokubetuNum, number},
                      {RaceLine::kRyakusyo3, name3},
                      {RaceLine::kRyakusyo10, PadSpace(Pad::Right, 20, name10)}});
}

TEST(KakoKekka, FindEarlierRunningsByNumberInCourseOrder) {
    const CardStore store;
    const Text today = Named(kToday, "1234", "目黒記"_t, "目黒記念"_t);
    // Course 05 is searched first, then 06 on to 10 and from 01; the one found last is shown first. A race's key is
    // read from its own cell, wherever the index holds it.
    AddYearIndex(store, "202405", {{"2024060105030811", "1234", "目黒記"_t}, {"2024060205030812", "9999", "　　　"_t}});
    AddYearIndex(store, "202406",
                 {{"2024030206020211", "5678", "　　　"_t},
                  {"2024030206020212", "0001", "　　　"_t},
                  {"2024030906020311", "1234", "目黒記"_t}});
    AddYearIndex(store, "202404", {{"2024081004020411", "1234", "目黒記"_t}});
    AddYearIndex(store, "202410", {{"2024071410020411", "1234", "目黒記"_t}});
    EXPECT_THAT(FindKakoRaceKeys(store.Store, RaceLine(today), 2024),
                ElementsAre("2024081004020411"_t, "2024071410020411"_t, "2024030906020311"_t, "2024060105030811"_t));
    EXPECT_TRUE(FindKakoRaceKeys(store.Store, RaceLine(today), 2023).empty());
}

TEST(KakoKekka, FindRacesWithoutNumberByTheirNames) {
    const CardStore store;
    const Text today = Named("2008060105030811", "0000", "２歳Ｓ"_t, "東京２歳Ｓ"_t);
    const Text earlier = Named("2000060105030811", "0000", "３歳Ｓ"_t, "東京２歳Ｓ"_t);
    const Text other = Named("2000060205030811", "0000", "３歳Ｓ"_t, "新潟２歳Ｓ"_t);
    store.AddRace(earlier, {});
    store.AddRace(other, {});
    AddYearIndex(store, "200005",
                 {{RaceLine(earlier).RaceKey(), "0000", "３歳Ｓ"_t}, {RaceLine(other).RaceKey(), "0000", "３歳Ｓ"_t}});
    // Before 2001 the age was one higher; the ten-character names must agree.
    EXPECT_THAT(FindKakoRaceKeys(store.Store, RaceLine(today), 2000), ElementsAre(RaceLine(earlier).RaceKey()));

    const Text opal = Named("2008060105030811", "0000", "オパー"_t, "オパールＳ"_t);
    const Text renamed = Named("2007060105030811", "0000", "オパー"_t, "京都オパールＳ"_t);
    store.AddRace(renamed, {});
    AddYearIndex(store, "200705", {{RaceLine(renamed).RaceKey(), "0000", "オパー"_t}});
    EXPECT_THAT(FindKakoRaceKeys(store.Store, RaceLine(opal), 2007), ElementsAre(RaceLine(renamed).RaceKey()));
}

// A race named in the new way from 2001 on looks for its runnings of 2000 and before under the old age: the first ２
// becomes ３, or else the first ３ becomes ４, wherever it stands in the name; a name of no age stays as it is.
TEST(KakoKekka, FindTheRunningsOfTheOldAgesByTheirOldNames) {
    struct Case {
        int TodaysYear;
        TextView Name;
        int Year;
        TextView Indexed;
    };
    const Case cases[] = {{2001, "２歳Ｓ"_t, 2000, "３歳Ｓ"_t}, {2008, "京都２"_t, 1999, "京都３"_t},
                          {2008, "京都３"_t, 2000, "京都４"_t}, {2008, "２歳Ｓ"_t, 2001, "２歳Ｓ"_t},
                          {2000, "３歳Ｓ"_t, 1999, "３歳Ｓ"_t}, {2008, "目黒記"_t, 2000, "目黒記"_t}};
    for (const Case& c : cases) {
        const CardStore store;
        const Text today = Named(Format("{}060105030811", c.TodaysYear), "0000", c.Name, "サンプルＳ"_t);
        const Text earlier = Named(Format("{}060105030811", c.Year), "0000", c.Indexed, "サンプルＳ"_t);
        store.AddRace(earlier, {});
        AddYearIndex(store, Format("{}05", c.Year), {{RaceLine(earlier).RaceKey(), "0000", c.Indexed}});
        EXPECT_THAT(FindKakoRaceKeys(store.Store, RaceLine(today), c.Year), ElementsAre(RaceLine(earlier).RaceKey()))
            << c.TodaysYear << " " << c.Year;
    }
}

struct Finisher {
    int Umaban;
    int Place;
    int Ninki;
};

Text PayoutsOf(std::initializer_list<std::pair<PayoutKind, Text>> entries) {
    Text tail(PayoutTail::kLength, '0');
    static const int kFirst[] = {1, 40, 105, 144, 192, 304, 400, 454};
    for (const auto& [kind, entry] : entries) tail.Overwrite(kFirst[static_cast<int>(kind)], entry);
    return tail;
}

Lines RaceData(TextView key, const std::vector<Finisher>& finishers, const Text& payouts) {
    Lines lines{card_lines::With(Race(key) + payouts, {{RaceLine::kTorokuTousu, Format("{:02}", finishers.size())},
                                                       {RaceLine::kTenkoCode, "1"}})};
    for (const Finisher& f : finishers) {
        lines.push_back(Runner(key, Format("20200000{:02}", f.Umaban),
                               {{RunnerLine::kUmaban, Format("{:02}", f.Umaban)},
                                {RunnerLine::kKakuteiJyuni, Format("{:02}", f.Place)},
                                {RunnerLine::kNinki, Format("{:02}", f.Ninki)},
                                {RunnerLine::kBamei, PadSpace(Pad::Right, 36, Format("ウマ{}", f.Umaban))},
                                {RunnerLine::kFutan, "575"},
                                {RunnerLine::kKisyuRyakusyo, "武豊　　"_t},
                                {RunnerLine::kKisyuCode, "01234"},
                                {RunnerLine::kTime, "1332"},
                                {RunnerLine::kSexCode, "1"},
                                {RunnerLine::kChakusaCode, "K  "}}));
    }
    return lines;
}

// The block of the race of 1 June 2024, with these finishers and payouts.
std::vector<Lines> BlockOf(const CardStore& store, const std::vector<Finisher>& finishers, const Text& payouts,
                           bool with_previous_runs = false) {
    return MakeKakoKekkaBlock(store.Store, RaceData("2024060105030811", finishers, payouts), with_previous_runs);
}

Lines ColumnOf(const std::vector<Lines>& rows, int col, int bytes = 0) {
    Lines cells;
    for (const Lines& row : rows)
        cells.push_back(bytes == 0 ? row[static_cast<std::size_t>(col)]
                                   : row[static_cast<std::size_t>(col)].Left(bytes));
    return cells;
}

TEST(KakoKekka, ShowTheFirstThreeAndTheBestBackedBehindThem) {
    const CardStore store;
    const Text payouts = PayoutsOf({{PayoutKind::Tansho, "02000000230"},
                                    {PayoutKind::Wakuren, "12000001450"},
                                    {PayoutKind::Umaren, "0205000001890"},
                                    {PayoutKind::Wide, "0205000000560001"},
                                    {PayoutKind::Sanrenpuku, "020506000012340"}});
    const std::vector<Lines> rows =
        BlockOf(store, {{1, 4, 1}, {2, 1, 4}, {3, 0, 2}, {5, 2, 3}, {6, 3, 6}, {7, 5, 5}}, payouts);
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_THAT(ColumnOf(rows, kBamei, 8),
                ElementsAre("１着 ２ "_t, "２着 ５ "_t, "３着 ６ "_t, "４着 １ "_t, "５着 ７ "_t));
    EXPECT_EQ(rows[0][kDate], "2024/ 6/ 1  ");
    EXPECT_EQ(rows[0][kInfo], "東京11R2024060105030811"_t);
    EXPECT_EQ(rows[2][kInfo].Left(kInfoBytes), " 晴・良"_t);
    EXPECT_EQ(rows[0][kKisyu], "57.5武豊　01234"_t);
    EXPECT_EQ(rows[0][kTime], "1.33.2");
    EXPECT_EQ(rows[1][kTime], "  クビ"_t);
    EXPECT_EQ(rows[2][kTime], "  クビ"_t);
    EXPECT_EQ(rows[3][kTime], "") << "no margin below the places";
    EXPECT_THAT(ColumnOf(rows, kTansho), ElementsAre("    2    230"_t, " 1- 2   1450"_t, " 2- 5   1890"_t, ""_t, ""_t));
    EXPECT_THAT(ColumnOf(rows, kWide), ElementsAre(" 2- 5    560"_t, ""_t, ""_t, ""_t, ""_t));
    EXPECT_THAT(ColumnOf(rows, kUmatan),
                ElementsAre(PadSpace(Pad::Left, 12, "発売なし"_t), "複  2- 5- 6"_t, "       12340"_t, ""_t, ""_t));
    EXPECT_THAT(ColumnOf(rows, kNinki), ElementsAre(" 4人"_t, " 3人"_t, " 6人"_t, " 1人"_t, " 5人"_t));
}

// An exacta sold without a trio says the trio was not sold, and neither pays the trifecta.
TEST(KakoKekka, AnExactaWithoutATrioTellsTheTrioUnsold) {
    const CardStore store;
    const Text payouts =
        PayoutsOf({{PayoutKind::Umatan, "0502000001230001"}, {PayoutKind::Sanrentan, "0502069999999900001"}});
    const std::vector<Lines> rows = BlockOf(store, {{2, 1, 1}, {5, 2, 2}, {6, 3, 3}}, payouts);
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_THAT(ColumnOf(rows, kUmatan),
                ElementsAre(" 5- 2   1230"_t, PadSpace(Pad::Left, 12, "発売なし"_t), ""_t, ""_t, ""_t));
}

// Winners of a dead heat stand by their numbers, and runners equally backed behind the places by the card's order.
TEST(KakoKekka, ADeadHeatStandsByNumberAndTheBestBackedBehindByOrder) {
    const CardStore store;
    const std::vector<Lines> rows =
        BlockOf(store, {{5, 1, 3}, {2, 1, 5}, {6, 3, 4}, {8, 6, 1}, {1, 4, 1}, {7, 5, 1}}, PayoutsOf({}));
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_THAT(ColumnOf(rows, kBamei, 8),
                ElementsAre("１着 ２ "_t, "１着 ５ "_t, "３着 ６ "_t, "６着 ８ "_t, "４着 １ "_t));
}

// A jump race is run on turf, and tells the turf's going.
TEST(KakoKekka, TellTheGoingOfTheSurfaceRunOn) {
    const CardStore store;
    for (const auto& [track, going] :
         std::vector<std::pair<Text, Text>>{{"11", "良"_t}, {"24", "重"_t}, {"51", "良"_t}}) {
        Lines data = RaceData("2024060105030811", {{1, 1, 1}}, PayoutsOf({}));
        data[0] = card_lines::With(
            data[0], {{RaceLine::kTrackCode, track}, {RaceLine::kSibaBabaCode, "1"}, {RaceLine::kDirtBabaCode, "3"}});
        const std::vector<Lines> rows = MakeKakoKekkaBlock(store.Store, data, false);
        ASSERT_EQ(rows.size(), 5U) << track;
        EXPECT_EQ(rows[2][kInfo].Left(kInfoBytes), " 晴・"_t + going) << track;
    }
}

// Rain and snow each have two codes; a code of none tells only the going.
TEST(KakoKekka, TellEachWeather) {
    const CardStore store;
    const std::pair<Text, Text> cases[] = {{"2", " 曇・良"_t}, {"3", " 雨・良"_t}, {"4", " 雨・良"_t},
                                           {"5", " 雪・良"_t}, {"6", " 雪・良"_t}, {"7", "     良"_t}};
    for (const auto& [code, shown] : cases) {
        Lines data = RaceData("2024060105030811", {{1, 1, 1}}, PayoutsOf({}));
        data[0] = card_lines::With(data[0], {{RaceLine::kTenkoCode, code}});
        const std::vector<Lines> rows = MakeKakoKekkaBlock(store.Store, data, false);
        ASSERT_EQ(rows.size(), 5U) << code;
        EXPECT_EQ(rows[2][kInfo].Left(kInfoBytes), shown) << code;
    }
}

TEST(KakoKekka, PayoutsOfEveryWidthStandWholeAndApartFromTheirNumbers) {
    const CardStore store;
    const Text payouts = PayoutsOf({{PayoutKind::Tansho, "0212345678001"},
                                    {PayoutKind::Wakuren, "1200123456001"},
                                    {PayoutKind::Umaren, "0205012345670001"},
                                    {PayoutKind::Wide, "0205001234560001"},
                                    {PayoutKind::Umatan, "0502999999990001"},
                                    {PayoutKind::Sanrenpuku, "020506999999990001"},
                                    {PayoutKind::Sanrentan, "0502069999999900001"}});
    const std::vector<Lines> rows = BlockOf(store, {{2, 1, 1}, {5, 2, 2}, {6, 3, 3}}, payouts);
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_THAT(ColumnOf(rows, kTansho),
                ElementsAre("    2 123456780"_t, " 1- 2 1234560"_t, " 2- 5 12345670"_t, ""_t, ""_t));
    EXPECT_EQ(rows[0][kWide], " 2- 5 1234560"_t);
    EXPECT_THAT(ColumnOf(rows, kUmatan),
                ElementsAre(" 5- 2 999999990"_t, "複  2- 5- 6"_t, "   999999990"_t, "単  5- 2- 6"_t, "   999999990"_t));
}

TEST(KakoKekka, ASmallFieldLeavesTheRowsBehindThePlacesEmpty) {
    const CardStore store;
    const std::vector<Lines> rows = BlockOf(store, {{1, 1, 3}, {2, 2, 1}, {3, 3, 2}}, PayoutsOf({}));
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[3][kBamei], "");
    EXPECT_EQ(rows[4][kNinki], "");
    EXPECT_EQ(rows[3][kInfo], "    3頭2024060105030811"_t);
    EXPECT_EQ(rows[0][kWide], PadSpace(Pad::Left, 12, "発売なし"_t));
    EXPECT_EQ(rows[2][kTansho], PadSpace(Pad::Left, 12, "発売なし"_t)) << "no quinella";
    // Neither an exacta nor a trio: the exacta is not sold, and of the trio nothing is said.
    EXPECT_THAT(ColumnOf(rows, kUmatan), ElementsAre(PadSpace(Pad::Left, 12, "発売なし"_t), ""_t, ""_t, ""_t, ""_t));
    EXPECT_TRUE(MakeKakoKekkaBlock(store.Store, {Race("2024060105030811"), ""}, false).empty());
}

// The previous race is the latest before the running's day, which the store holds too.
TEST(KakoKekka, ShowEachRunnersPreviousRace) {
    const CardStore store;
    const Text before = "2024051205030611";
    store.AddRace(Race(before, {{RaceLine::kRyakusyo3, "ＮＨＫ"_t}}),
                  {Runner(before, "2020000002", {{RunnerLine::kKakuteiJyuni, "03"}})});
    const Text older = "2024042105030611";
    store.AddRace(Race(older, {{RaceLine::kRyakusyo3, "皐月賞"_t}}), {Runner(older, "2020000002")});
    const Text running = "2024060105030811";
    store.AddRace(Race(running), {Runner(running, "2020000002", {{RunnerLine::kKakuteiJyuni, "01"}})});
    const std::vector<Lines> rows = BlockOf(store, {{1, 2, 1}, {2, 1, 2}, {3, 3, 3}}, PayoutsOf({}), true);
    EXPECT_EQ(rows[0][kZensou], "ＮＨＫ 芝1600 ３着"_t);
    EXPECT_EQ(rows[0][kKankaku], "中２週"_t);
    EXPECT_EQ(rows[0][kDate], "2024/ 6/ 1  " + before);
    EXPECT_EQ(rows[1][kZensou], "");
    EXPECT_EQ(rows[1][kDate], Text(kDateBytes, ' '));
}

// A previous race without a short name is named by its conditions, or else by its class.
TEST(KakoKekka, NameAPreviousRaceWithoutAShortNameByItsConditionsOrClass) {
    struct Case {
        Text JyokenName;
        TextView JyokenCode;
        Text Shown;
    };
    const Text blank(60, ' ');
    const Case cases[] = {{PadSpace(Pad::Right, 60, "３歳以上牝馬"_t), "703", "３歳以 芝1600 ３着"_t},
                          {blank, "005", "1勝ｸﾗｽ 芝1600 ３着"_t},
                          {blank, "999", "ＯＰ   芝1600 ３着"_t}};
    for (const Case& c : cases) {
        const CardStore store;
        const Text before = "2024051205030611";
        store.AddRace(Race(before, {{RaceLine::kRyakusyo3, "　　　"_t},
                                    {{638, 60}, c.JyokenName},
                                    {RaceLine::kJyokenCode, c.JyokenCode}}),
                      {Runner(before, "2020000002", {{RunnerLine::kKakuteiJyuni, "03"}})});
        const std::vector<Lines> rows = BlockOf(store, {{1, 2, 1}, {2, 1, 2}, {3, 3, 3}}, PayoutsOf({}), true);
        EXPECT_EQ(rows[0][kZensou], c.Shown) << c.JyokenCode;
    }
}

// A demoted horse's previous race gives the place it was given; any other fault is named.
TEST(KakoKekka, APreviousRaceGivesADemotedPlaceAndNamesAFault) {
    const std::pair<Text, Text> cases[] = {{"7", "ＮＨＫ 芝1600 ５着"_t}, {"4", "ＮＨＫ 芝1600 中止"_t}};
    for (const auto& [ijyou, shown] : cases) {
        const CardStore store;
        const Text before = "2024051205030611";
        store.AddRace(
            Race(before, {{RaceLine::kRyakusyo3, "ＮＨＫ"_t}}),
            {Runner(before, "2020000002", {{RunnerLine::kKakuteiJyuni, "05"}, {RunnerLine::kIjyouCode, ijyou}})});
        const std::vector<Lines> rows = BlockOf(store, {{1, 2, 1}, {2, 1, 2}, {3, 3, 3}}, PayoutsOf({}), true);
        EXPECT_EQ(rows[0][kZensou], shown) << ijyou;
    }
}

// A later run whose race its day file lacks comes back behind the previous race, and doesn't hide it.
TEST(KakoKekka, APreviousRaceStandsBeforeALaterOneTheStoreLacks) {
    const CardStore store;
    const Text before = "2024051205030611";
    store.AddRace(Race(before, {{RaceLine::kRyakusyo3, "ＮＨＫ"_t}}),
                  {Runner(before, "2020000002", {{RunnerLine::kKakuteiJyuni, "03"}})});
    const Text other = "2024051905030801";
    store.AddRace(Race(other), {Runner(other, "2020000099")});
    // The horse's runs of that year list race 2 of the day, which the day file lacks.
    CardStore::AddIndexed(*store.Store.Paths().RunnerIndex(other, "2020000002"), "051905022020000002*", {});
    const std::vector<Lines> rows = BlockOf(store, {{1, 2, 1}, {2, 1, 2}, {3, 3, 3}}, PayoutsOf({}), true);
    EXPECT_EQ(rows[0][kZensou], "ＮＨＫ 芝1600 ３着"_t);
    EXPECT_EQ(rows[0][kKankaku], "中２週"_t);
    EXPECT_EQ(rows[0][kDate], "2024/ 6/ 1  " + before);
}

TEST(KakoKekka, TellTheIntervalInWeeksOrMonths) {
    const std::pair<Text, Text> cases[] = {
        {"20240108", "連闘"_t},   {"20240115", "中１週"_t},   {"20240329", "中11週"_t},   {"20240330", "３ヶ月"_t},
        {"20240405", "３ヶ月"_t}, {"20240406", "３ヶ月半"_t}, {"20240410", "３ヶ月半"_t}, {"20240422", "３ヶ月半"_t},
        {"20240423", "４ヶ月"_t}, {"20250105", "12ヶ月半"_t}, {"20250204", "13ヶ月"_t}};
    for (const auto& [later, text] : cases) EXPECT_EQ(GetKakoInterval(later, "20240101"), text) << later;
}

}  // namespace
}  // namespace sorvan
