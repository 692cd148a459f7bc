// The expected values are worked out by hand.
#include "sorvan/store/baba_hosei.h"

#include <gmock/gmock.h>

#include "sorvan/store/baba_sa.h"
#include "sorvan/store/time_files.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kDay = "20090531050304";

// By default 57.562 + 0.18 - 59.375 = -1.633 seconds per 1000 m, against a bound of 1:34.0.
struct Result {
    Text Kind = "13";
    Text Condition = "010";
    Text Track = "11";
    Text Kyori = "1600";
    Text Time = "1350";
    Text Laps = "";
    Text Finishers = "05";
};

Text RaceOf(TextView key, const Result& result) {
    return Race(key, {{RaceLine::kSyubetuCode, result.Kind},
                      {RaceLine::kJyokenCode, result.Condition},
                      {RaceLine::kTrackCode, result.Track},
                      {RaceLine::kKyori, result.Kyori},
                      {RaceLine::kLapTimes, result.Laps},
                      {RaceLine::kNyusenTousu, result.Finishers}});
}

Text Finisher(TextView key, TextView time, TextView place = "01", TextView umaban = "01") {
    return Runner(key, "2005100001",
                  {{RunnerLine::kTime, time},
                   {RunnerLine::kKakuteiJyuni, place},
                   {RunnerLine::kUmaban, umaban},
                   {RunnerLine::kHaronTimeL3, "345"}});
}

TEST(BabaSaTest, MeasuresTheWinnerAgainstItsClass) {
    const std::pair<Result, float> cases[] = {
        {{}, -1.633f},
        {{.Time = "1340"}, -1.008f},
        {{.Time = "1339"}, kFastRace},
        {{.Time = "0000"}, kUnmeasuredRace},
        {{.Condition = "703", .Time = "1280"}, 2.742f},  // older maidens have no bound
        {{.Kind = "11", .Condition = "703", .Time = "1349"}, kFastRace},
        {{.Kind = "12", .Condition = "005"}, -0.633f},
        {{.Kind = "12", .Condition = "999"}, -1.443f},
        {{.Kind = "12", .Condition = "701", .Kyori = "2000", .Time = "2050"}, kUnmeasuredRace},
        {{.Condition = "999", .Kyori = "2400", .Time = "2240"}, -0.417f},
        {{.Condition = "999", .Kyori = "1900", .Time = "2000"}, kUnmeasuredRace},
        {{.Kind = "18"}, kUnmeasuredRace},
        {{.Kind = "12", .Condition = "010", .Time = "1340"}, -0.818f},  // young horses above class 1 share a bound
        {{.Condition = "014", .Kyori = "1400", .Time = "1230"}, -1.9277f},
        {{.Track = "54", .Time = "1300"}, kUnmeasuredRace},
    };
    const Text key = kDay + "01";
    for (const auto& [result, variant] : cases) {
        const Text winner = Finisher(key, result.Time);
        EXPECT_NEAR(CalcBabaSa(std::array{winner.View()}, RaceLine(RaceOf(key, result))), variant, 0.0001)
            << result.Kind << " " << result.Condition << " " << result.Time;
    }
}

TEST(BabaSaTest, BoundsAndAllowancesOfOtherCoursesAndClasses) {
    struct Case {
        TextView Jyou;
        Result Race;
        TextView Grade;
        float Variant;
    };
    const Case cases[] = {
        // The northern courses bound three-year-old maidens alone among young horses.
        {"04", {.Kind = "11", .Condition = "703", .Time = "1340"}, " ", 0.305f},
        {"04", {.Kind = "12", .Condition = "703", .Time = "1340"}, " ", kFastRace},
        // A graded race takes the bound of open races.
        {"05", {.Condition = "999", .Time = "1330"}, "A", -0.563f},
        {"05", {.Condition = "999", .Time = "1329"}, "A", kFastRace},
        {"03", {.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1080"}, " ", -2.3182f},
        {"03", {.Condition = "000", .Track = "24", .Kyori = "1000", .Time = "1000"}, " ", -3.2f},
        {"03", {.Kind = "12", .Condition = "999", .Kyori = "1200", .Time = "1081"}, " ", kUnmeasuredRace},
    };
    for (const Case& row : cases) {
        const Text key = "20090531" + row.Jyou + "030401";
        const Text race = With(RaceOf(key, row.Race), {{RaceLine::kGradeCode, row.Grade}});
        const Text winner = Finisher(key, row.Race.Time);
        EXPECT_NEAR(CalcBabaSa(std::array{winner.View()}, RaceLine(race)), row.Variant, 0.0001)
            << row.Jyou << " " << row.Race.Kind << " " << row.Race.Condition << " " << row.Race.Time;
    }
}

TEST(BabaSaTest, A1150mRaceIsTimedOverWholeHundreds) {
    // Fukushima's dirt standard of 59.5 seconds per 1000 m is taken against the winner's time over 1100 m.
    struct Case {
        Result Race;
        float Variant;
    };
    const Case cases[] = {
        {{.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1084"}, -2.6818f},
        {{.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1090"}, -3.2273f},
        {{.Kind = "14", .Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1080"}, -2.3182f},
        // No other class has an allowance at 1150 m.
        {{.Condition = "016", .Track = "24", .Kyori = "1150", .Time = "1084"}, kUnmeasuredRace},
        {{.Kind = "12", .Condition = "703", .Track = "24", .Kyori = "1150", .Time = "1084"}, kUnmeasuredRace},
        {{.Condition = "999", .Track = "24", .Kyori = "1700", .Time = "1450"}, -1.4707f},
    };
    const Text key = "2009053103030401";
    for (const Case& row : cases) {
        const Text race = RaceOf(key, row.Race);
        const Text winner = Finisher(key, row.Race.Time);
        EXPECT_NEAR(CalcBabaSa(std::array{winner.View()}, RaceLine(race)), row.Variant, 0.0001)
            << row.Race.Kind << " " << row.Race.Condition << " " << row.Race.Time;
    }
}

TEST(BabaSaTest, TheLeadRunnerIsTheBestPlacedWithTheLowestNumber) {
    const Text key = kDay + "01";
    const Text race = With(RaceOf(key, {}), {{RaceLine::kTorokuTousu, "30"}});
    Lines runners(28, Finisher(key, "1300", "00"));
    runners.insert(runners.end(), {Finisher(key, "1360", "01", "30"), Finisher(key, "1350", "01", "29")});
    const std::vector<TextView> lines(runners.begin(), runners.end());

    EXPECT_NEAR(CalcBabaSa(lines, RaceLine(race)), -1.633, 0.0001);
    EXPECT_EQ(CalcBabaSa(std::span(lines).last(29), RaceLine(race)), kUnmeasuredRace);
}

class BabaHoseiTest : public testing::Test, public CardStore {
protected:
    // The results are those of the day's last races.
    Lines DayLines(const std::vector<Result>& results, TextView day = kDay) {
        Lines lines{Format("{:03}", results.size())};
        std::size_t number = kPaceSlots - results.size();
        for (const Result& result : results) {
            const Text key = Format("{}{:02}", day, ++number);
            lines.insert(lines.end(), {RaceOf(key, result), Finisher(key, result.Time)});
        }
        return lines;
    }

    TimeEntries Compute(const Lines& day, const TimeEntries& before = {}, TextView day_key = kDay) {
        SaveLines(*Store.Paths().RaceDay(day_key), day, SaveMode::Deferred);
        const Text month_key = day_key.Left(6) + RaceKeyView(day_key).JyouCode();
        return MakeBabaHosei(Store, month_key, before, RaceDayFiles(Store, day_key.Left(4)));
    }
};

TEST_F(BabaHoseiTest, ADayNeedsEnoughTellingRaces) {
    const Result young{.Kind = "12", .Condition = "005"};
    const Result long_race{.Kyori = "2000", .Time = "2020"};
    const Result slow_juveniles{.Kind = "11", .Condition = "703", .Time = "1360", .Laps = "130130130130110110110110"};
    const std::pair<std::vector<Result>, Text> cases[] = {
        {{{}, {.Condition = "005", .Track = "23", .Kyori = "1400", .Time = "1260"}}, "T0531050836D0531050824"},
        {{young}, ""},
        {{young, long_race}, "T0531050936"},
        {{long_race, long_race}, ""},
        {{young, slow_juveniles}, ""},
        {{{.Finishers = "04"}}, ""},
        {{{.Kind = "12", .Condition = "701", .Time = "1349"}}, "T0531051000"},
        {{{.Condition = "703", .Time = "1280"}}, "T0531051000"},
        {{{.Time = "2000"}}, "T0531050001"},
        {{{}, {.Time = "0000"}}, "T0531050836"},
        {{young, {.Kind = "12", .Condition = "702"}}, ""},
        {{young, {.Kind = "12", .Condition = "005", .Time = "1360", .Laps = "130130130130110110110110"}},
         "T0531050936"},
        {{young, {.Condition = "999", .Kyori = "2200", .Time = "2130"}}, ""},
        {{{.Kind = "12", .Condition = "005", .Kyori = "1800", .Time = "1500"},
          {.Kind = "12", .Condition = "005", .Kyori = "1800", .Time = "1500"}},
         "T0531050766"},
        {{{.Kind = "14"}}, "T0531050836"},
    };
    for (const auto& [results, variants] : cases) EXPECT_EQ(Compute(DayLines(results)).Variants, variants);
}

TEST_F(BabaHoseiTest, AFukushimaDirtSprintSetsTheVariant) {
    // Open dirt races at Fukushima: over 1150 m, timed over 1100 m, at 1:08.4 (-2.68 per 1000 m), at 1:09.0 (-3.23)
    // or 1:11.0 (-5.05); over 1700 m at 1:45.0 (-1.47). One day keeps one variant of each surface.
    constexpr TextView kFukushima = "20090531030304";
    const Result par{.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1084"};
    const Result slower{.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1090"};
    const Result slow{.Condition = "999", .Track = "24", .Kyori = "1150", .Time = "1110"};
    const Result mile{.Condition = "999", .Track = "24", .Kyori = "1700", .Time = "1450"};
    const Result maidens{.Kind = "12", .Condition = "703", .Track = "24", .Kyori = "1150", .Time = "1084"};
    const std::pair<std::vector<Result>, Text> cases[] = {
        {{par}, "D0531030768"},        {{slower}, "D0531030711"}, {{slower, mile}, "D0531030895"},
        {{slow, mile}, "D0531030895"}, {{maidens}, ""},
    };
    for (const auto& [results, variants] : cases) {
        const TimeEntries entries = Compute(DayLines(results, kFukushima), {}, kFukushima);
        EXPECT_EQ(entries.Variants, variants) << results.front().Time;
        if (!variants.IsEmpty()) {
            EXPECT_EQ(Compute(DayLines({par}, kFukushima), entries, kFukushima), entries) << "never rewritten";
        }
    }

    // An entry in small letters is none of the day's.
    SaveLines(*Store.Paths().Variants(kFukushima), {"T0531030950d0531030768D0531031000"});
    EXPECT_EQ(GetDayVariant(Store, kFukushima, Surface::Dirt), 1000);
    EXPECT_EQ(GetDayVariant(Store, kFukushima, Surface::Turf), 950);
}

TEST_F(BabaHoseiTest, EntriesAreReadBackAndNeverRewritten) {
    const TimeEntries entries =
        Compute(DayLines({{.Track = "54"}, {.Laps = "117117117117120120120120"}}), {.Variants = "T0530050900T05"});
    EXPECT_EQ(entries.Variants, "T0530050900T0531050836");
    EXPECT_EQ(entries.Paces, "*053105" + Text(77, ' ') + "4345   ");
    EXPECT_EQ(Compute(DayLines({{}, {.Time = "1340"}}), entries), entries);

    SaveLines(*Store.Paths().Variants(kDay), {entries.Variants});
    SaveLines(*Store.Paths().Paces(kDay), {entries.Paces});
    EXPECT_EQ(GetDayVariant(Store, kDay, Surface::Turf), 836);
    EXPECT_EQ(GetDayVariant(Store, kDay, Surface::Dirt), std::nullopt);
    EXPECT_EQ(GetPace(Store, kDay + "12"), "4345   ");
    EXPECT_EQ(GetPace(Store, kDay + "13"), "");
    EXPECT_EQ(GetPace(Store, "2009053005030312"), "");
}

// A list reads many races' paces through one reader: each must be what a look-up of its own gives, whatever year,
// file or form of key came before, and each view must stay whole while the reader finds further years.
TEST_F(BabaHoseiTest, OneReaderGivesEachRaceThePaceOfItsOwnLookUp) {
    const Text slots = Text(77, ' ') + "4345   ";
    SaveLines(*Store.Paths().Paces(kDay), {"*053105" + slots});
    SaveLines(*Store.Paths().Paces("2010"), {"*060605" + Text(7, ' ') + "2351349" + Text(70, ' ')});
    SaveLines(*Store.Paths().Paces("2011"), {("*053105" + slots).Left(40)});  // cut off
    const struct {
        Text Key;
        Text Pace;
    } cases[] = {
        {kDay + "12", "4345   "},
        {"2010060605030402", "2351349"},
        {kDay + "01", Text(7, ' ')},
        {"2011053105030412", ""},         // its file is cut off before the race
        {"2012053105030412", ""},         // a year with no file
        {"2009053030030412", ""},         // a local race
        {kDay + "  ", ""},                // no race number
        {"200905310512", ""},             // a short key
        {"2009053105030413", ""},         // beyond the day's races
        {"2009053105030312", "4345   "},  // another meeting's day numbers, the same date and course
        {"2010060605030401", Text(7, ' ')},
    };
    PaceReader reader(Store);
    std::vector<TextView> read;
    for (const auto& [key, pace] : cases) {
        read.push_back(reader.Get(key));
        EXPECT_EQ(read.back(), GetPace(Store, key)) << key;
        EXPECT_EQ(read.back(), pace) << key;
    }
    for (std::size_t index = 0; index < std::size(cases); ++index) EXPECT_EQ(read[index], cases[index].Pace) << index;
}

TEST_F(BabaHoseiTest, UnfinishedRacesArePassedOverAndCutOffDaysAbandoned) {
    Lines day = DayLines({{}, {.Time = "1340"}});
    PutField(day.back(), RunnerLine::kDataKubun, "6");
    EXPECT_EQ(Compute(day).Variants, "T0531050836");
    day.pop_back();
    EXPECT_EQ(Compute(day), TimeEntries{});

    const std::string whole = JoinLines(DayLines({{}, {.Time = "1340"}}));
    SaveFile(*Store.Paths().RaceDay(kDay), whole.substr(0, whole.size() - 100), SaveMode::Deferred);
    EXPECT_EQ(MakeBabaHosei(Store, "20090505", {}, RaceDayFiles(Store, kDay.Left(4))), TimeEntries{})
        << "cut off within its last runner's line";
}

TEST_F(BabaHoseiTest, OnlyFinalResultsOfTheRaceItselfCount) {
    Lines provisional = DayLines({{}});
    PutField(provisional[1], RaceLine::kDataKubun, "6");
    EXPECT_EQ(Compute(provisional), (TimeEntries{.Paces = "*053105" + Text(77, ' ') + " 345   "}));

    Lines strays = DayLines({{}});
    PutField(strays[2], RunnerLine::kRaceKey, kDay + "11");
    EXPECT_EQ(Compute(strays), TimeEntries{}) << "runners of another race";

    Lines no_finishes = DayLines({{}});
    PutField(no_finishes[2], RunnerLine::kHaronTimeL3, "000");
    EXPECT_EQ(Compute(no_finishes), TimeEntries{.Variants = "T0531050836"}) << "no pace to record";
}

}  // namespace
}  // namespace sorvan
