#include "sorvan/racecard_panels/data/hanro_rows.h"

#include <gmock/gmock.h>

#include "common/records/hanro_line.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace hanro_column;
using testing::ElementsAre;

constexpr TextView kHorse = "2020104567";
constexpr TextView kRaceDate = "20240609";

struct Gallop {
    Text Date;  // yyyymmdd
    Text Time = "0612";
    int Center = 0;  // 0 美浦, 1 栗東
    int F4 = 523, L4 = 132, F3 = 391, L3 = 128, F2 = 263, L2 = 130, L1 = 133;
};

Text Record(const Gallop& g, TextView horse = kHorse) {
    return Format("HC120240101{}{}{}{}{:04}{:03}{:04}{:03}{:04}{:03}{:03}", g.Center, g.Date, g.Time, horse, g.F4, g.L4,
                  g.F3, g.L3, g.F2, g.L2, g.L1);
}

// Writes the gallops into their day files and month indexes.
void AddGallops(const CardStore& store, const std::vector<Gallop>& gallops, TextView horse = kHorse) {
    for (const Gallop& g : gallops) {
        CardStore::AddIndexed(*store.Store.Paths().HanroDay(g.Date), g.Time + horse + "*", {Record(g, horse)});
        CardStore::AddIndexed(*store.Store.Paths().HanroMonthIndex(g.Date), g.Date.Field(7, 2) + g.Time + horse + "*",
                              {});
    }
}

HanroRace RaceOn(TextView date, int place = 1) {
    return {.RaceKey = date + "05030611",
            .Ryakusyo3 = "　　　"_t,
            .JyokenCode = 5,
            .GradeCode = " ",
            .KigouCode = "A00",
            .TrackCode = 11,
            .Kyori = 1600,
            .BabaCode = 1,
            .Ninki = 3,
            .KakuteiJyuni = place,
            .Chakujun = place};
}

HanroHorse Horse(std::vector<HanroRace> runs = {}) {
    return {.UmaKey = kHorse, .RaceDate = kRaceDate, .Runs = std::move(runs)};
}

Lines Dates(std::vector<Lines> rows) {
    std::ranges::sort(rows, [](const Lines& a, const Lines& b) { return a[kDate] > b[kDate]; });
    Lines dates;
    for (const Lines& row : rows) dates.push_back(row[kDate]);
    return dates;
}

TEST(HanroRows, ShowGallopsAndRacesAsTheListWritesThem) {
    const CardStore store;
    AddGallops(store, {{.Date = "20240503"}, {.Date = "20240506", .Time = "0930", .Center = 1, .F4 = 0, .L1 = 0}});
    const std::vector<Lines> rows = MakeHanroRows(store.Store, Horse({RaceOn("20240512")}), {}, 2024);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_THAT(rows[0], ElementsAre("2024/ 5/ 3 06:12"_t, "0美浦"_t, "0.52.3(13.2)"_t, "0.39.1(12.8)"_t,
                                     "0.26.3(13.0)"_t, "0.13.3(13.3)"_t, ""_t));
    EXPECT_THAT(rows[1], ElementsAre("2024/ 5/ 6 09:30"_t, "0栗東"_t, "9.99.9(99.9)"_t, "0.39.1(12.8)"_t,
                                     "0.26.3(13.0)"_t, "9.99.9(99.9)"_t, ""_t));
    EXPECT_EQ(rows[2][kDate], "2024/ 5/12");
    EXPECT_EQ(rows[2][kCenter], "0東京"_t);
    EXPECT_EQ(rows[2][kRace], "20240512050306111勝ｸﾗｽ 芝1600良  3人  1着"_t);
    EXPECT_TRUE(IsHanroRaceRow(rows[2]));
    EXPECT_FALSE(IsHanroRaceRow(rows[0]));
}

TEST(HanroRows, NameTheRaceByItsShortNameClassOrAbnormality) {
    HanroRace named = RaceOn("20240512");
    named.Ryakusyo3 = "ダービ"_t;
    HanroRace fillies = RaceOn("20240512");
    fillies.KigouCode = "A20";
    HanroRace open = RaceOn("20240512");
    open.JyokenCode = 999;
    open.Ninki = 0;
    HanroRace demoted = RaceOn("20240512", 3);
    demoted.IjyouCode = 7;
    const CardStore store;
    const std::vector<Lines> rows = MakeHanroRows(store.Store, Horse({named, fillies, open, demoted}), {}, 2024);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0][kRace].From(17), "ダービ 芝1600良  3人  1着"_t);
    EXPECT_EQ(rows[1][kRace].From(17), "1勝牝  芝1600良  3人  1着"_t);
    EXPECT_EQ(rows[2][kRace].From(17), "  OP   芝1600良       1着"_t);
    EXPECT_EQ(rows[3][kRace].From(17), "1勝ｸﾗｽ 芝1600良  3人 ３着降着"_t);
}

TEST(HanroRows, KeepToThePeriod) {
    const CardStore store;
    AddGallops(
        store,
        {{.Date = "20230601"}, {.Date = "20240401"}, {.Date = "20240512"}, {.Date = "20240520"}, {.Date = "20240701"}});
    const std::vector<HanroRace> runs{RaceOn("20240520"), RaceOn("20240510"), RaceOn("20230101")};
    struct Case {
        int Item;
        Lines Dates;
    };
    const Case cases[] = {
        // Thirty days before the race, and anything after it.
        {1, {"2024/ 7/ 1 06:12", "2024/ 5/20 06:12", "2024/ 5/20", "2024/ 5/12 06:12", "2024/ 5/10"}},
        // Since the last run: its day counts, and so does the run itself, but no earlier one.
        {9, {"2024/ 7/ 1 06:12", "2024/ 5/20 06:12", "2024/ 5/20"}},
        {10, {"2024/ 7/ 1 06:12", "2024/ 5/20 06:12", "2024/ 5/20", "2024/ 5/12 06:12", "2024/ 5/10"}},
        // A horse without a fourth-last run sees everything.
        {12,
         {"2024/ 7/ 1 06:12", "2024/ 5/20 06:12", "2024/ 5/20", "2024/ 5/12 06:12", "2024/ 5/10", "2024/ 4/ 1 06:12",
          "2023/ 6/ 1 06:12", "2023/ 1/ 1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dates(MakeHanroRows(store.Store, Horse(runs), HanroPeriod::OfItem(c.Item), 2024)), c.Dates) << c.Item;
    }
    EXPECT_TRUE(MakeHanroRows(store.Store, Horse(runs), {}, 2022).size() == 3U) << "only years up to this one";
}

// A horse comes into training in the year it turns two: the months before are not searched.
TEST(HanroRows, SearchFromTheYearTheHorseTurnsTwo) {
    const CardStore store;
    AddGallops(store, {{.Date = "20211228"}, {.Date = "20220105"}});
    EXPECT_THAT(Dates(MakeHanroRows(store.Store, Horse(), {}, 2024)), ElementsAre("2022/ 1/ 5 06:12"_t));
}

TEST(HanroRows, PassOverWhatTheStoreLacks) {
    const CardStore store;
    AddGallops(store, {{.Date = "20240503"}, {.Date = "20240504"}}, "2020109999");
    AddGallops(store, {{.Date = "20240504"}});
    // The index names a gallop of the 3rd whose day file doesn't have it.
    CardStore::AddIndexed(*store.Store.Paths().HanroMonthIndex("20240503"), "030612" + kHorse + "*", {});
    // A day file that lacks the record of its cell.
    CardStore::AddIndexed(*store.Store.Paths().HanroDay("20240505"), "0612" + kHorse + "*", {});
    CardStore::AddIndexed(*store.Store.Paths().HanroMonthIndex("20240505"), "050612" + kHorse + "*", {});
    EXPECT_THAT(Dates(MakeHanroRows(store.Store, Horse(), {}, 2024)), ElementsAre("2024/ 5/ 4 06:12"_t));
    EXPECT_TRUE(MakeHanroRows(store.Store, {}, {}, 2024).empty());
}

TEST(HanroRows, TakeTheRecordThatTheWholeDayFileGives) {
    // The day file has the size of three records of the usual length, but the horse's stands a byte early.
    const CardStore store;
    const Path day = *store.Store.Paths().HanroDay("20240503");
    const TextView other = "2020109999";
    CardStore::AddIndexed(day, "0500" + other + "*", {Record({.Date = "20240503", .Time = "0500"}, other).Left(57)});
    AddGallops(store, {{.Date = "20240503"}});
    CardStore::AddIndexed(day, "0700" + other + "*", {Record({.Date = "20240503", .Time = "0700"}, other) + " "});
    const std::vector<Lines> rows = MakeHanroRows(store.Store, Horse(), {}, 2024);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_THAT(rows[0], ElementsAre("2024/ 5/ 3 06:12"_t, "0美浦"_t, "0.52.3(13.2)"_t, "0.39.1(12.8)"_t,
                                     "0.26.3(13.0)"_t, "0.13.3(13.3)"_t, ""_t));
}

Lines Row(TextView date, TextView center, TextView f4, TextView f3, TextView race = {}) {
    return {date, center, f4, f3, "", "", race};
}

Lines Markers(const std::vector<Lines>& rows) {
    Lines markers;
    for (const Lines& row : rows) markers.push_back(row[kCenter].Left(1));
    return markers;
}

TEST(HanroRows, MarkTheFastestGallopOfEachWeek) {
    // Newest first. Windows reach back less than 7 days from their newest gallop: {20, 17, 14} and {13}.
    std::vector<Lines> rows{
        Row("2024/ 5/20 06:00", "1栗東"_t, "0.55.0(13.0)", "0.40.0(13.0)"),
        Row("2024/ 5/18", "0東京"_t, "", "", "2024051805030611"),
        Row("2024/ 5/17 06:00", "0栗東"_t, "0.53.0(13.0)", "0.41.0(13.0)"),
        Row("2024/ 5/14 06:00", "0栗東"_t, "0.53.0(13.0)", "0.38.0(13.0)"),
        Row("2024/ 5/13 06:00", "0美浦"_t, "0.50.0(13.0)", "0.39.9(13.0)"),
        Row("2024/ 5/12 06:00", "0美浦"_t, "9.99.9(99.9)", "0.39.0(13.0)"),
        Row("2024/ 5/ 1 06:00", "0栗東"_t, "9.99.9(99.9)", "0.30.0(13.0)"),
    };
    MarkWeeklyFastest(rows, true);
    // Of equal times the newer wins; Miho goes by 600 m; a gallop without its time can't be the fastest.
    EXPECT_THAT(Markers(rows), ElementsAre("0"_t, "0"_t, "1"_t, "0"_t, "0"_t, "1"_t, "0"_t));
    EXPECT_TRUE(IsWeeklyFastest(rows[2]));
    MarkWeeklyFastest(rows, false);
    EXPECT_THAT(Markers(rows), ElementsAre("0"_t, "0"_t, "0"_t, "0"_t, "0"_t, "0"_t, "0"_t));
    EXPECT_EQ(rows[2][kCenter], "0栗東"_t);
}

TEST(HanroRows, ColourOnlyTheFirstThreePlaces) {
    struct Case {
        TextView Text;
        int Place;
    };
    const Case cases[] = {{" 1着"_t, 1}, {" 3着"_t, 3}, {" 4着"_t, 0},    {"11着"_t, 0},
                          {"12着"_t, 0}, {"13着"_t, 0}, {"1着降着"_t, 0}, {"出走取消"_t, 0}};
    for (const Case& c : cases) EXPECT_EQ(HanroPlace("2024051205030611 500万 芝1600良  3人 "_t + c.Text), c.Place);
}

}  // namespace
}  // namespace sorvan
