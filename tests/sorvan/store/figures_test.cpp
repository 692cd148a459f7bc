// The expected values are worked out by hand.
#include <gmock/gmock.h>

#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/kijun_time.h"
#include "sorvan/store/pace.h"
#include "sorvan/store/time_figure.h"
#include "tests/support/card_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kRace = "2009040506030412";
constexpr TextView kHorse = "2006100001";

class FiguresTest : public testing::Test, public CardStore {
protected:
    void SetVariants(TextView entries) { SaveLines(*Store.Paths().Variants(kRace), {entries}, SaveMode::Deferred); }

    // 57.5 seconds per 1000 m against a standard of 55.833: 83.33 before the track is allowed for.
    TimeFigureKey sprint_{"2009040506", 1200, 17, 1, "1090", "000", 1, 1};
};

TEST(SurfaceTest, EveryTrackAfterTheTurfCountsAsDirt) {
    const std::pair<int, Surface> cases[] = {{10, Surface::Turf}, {22, Surface::Turf}, {23, Surface::Dirt},
                                             {50, Surface::Dirt}, {51, Surface::Dirt}, {59, Surface::Dirt}};
    for (const auto& [track, surface] : cases) EXPECT_EQ(GetSurface(track), surface) << track;
}

TEST(KijunTimeTest, PicksTheRowOfCourseAndTrack) {
    const std::pair<RaceCourse, float> cases[] = {
        {{2750, 52, "03"}, 64.509f}, {{2750, 54, "03"}, 64.1f},   {{2750, 52, "05"}, 0},
        {{2880, 52, "  "}, 65.072f}, {{1000, 10, "04"}, 53.3f},   {{1000, 11, "04"}, 0},
        {{1200, 29, "04"}, 58.166f}, {{1200, 24, "04"}, 58.916f}, {{1800, 17, "08"}, 0},
        {{1800, 18, "08"}, 58.166f}, {{1200, 11, "11"}, 0},       {{1200, 50, "05"}, 0},
        {{2750, 50, "03"}, 0},       {{2750, 51, "06"}, 64.1f},   {{1200, 22, "06"}, 55.833f},
        {{1200, 49, "06"}, 57.583f}, {{2400, 16, "04"}, 59.416f}, {{1600, 18, "04"}, 57.25f},
    };
    for (const auto& [course, standard] : cases) {
        EXPECT_EQ(GetKijunTime(course), standard) << course.Kyori << " " << course.TrackCode;
    }
}

// The jump rows serve the ten JRA courses, and a run whose course isn't given; not the local circuits, nor abroad.
TEST(KijunTimeTest, CoursesOutsideTheJraHaveNone) {
    const std::pair<RaceCourse, float> cases[] = {
        {{3000, 52, "00"}, 65.452f}, {{3000, 52, "10"}, 65.452f}, {{3000, 52, "44"}, 0}, {{3000, 52, "A6"}, 0},
        {{3800, 54, "A8"}, 0},       {{3800, 54, "3A"}, 0},       {{3800, 54, "61"}, 0}, {{2000, 17, "C7"}, 0},
    };
    for (const auto& [course, standard] : cases) {
        EXPECT_EQ(GetKijunTime(course), standard) << course.Kyori << " " << course.JyouCode;
    }
}

TEST_F(FiguresTest, TheDaysVariantIsFlooredAndStretchedByTheGoing) {
    struct Case {
        Text Entries;
        int Going;
        double Figure;
    };
    for (const Case& row : {Case{"", 1, 69.33},
                            {"T0405060000", 1, 69.33},
                            {"D0405060800T0405050800T0405060950", 1, 74.33},
                            {"T0405060949", 1, 72.532},
                            {"T0405060880", 2, 77.81},
                            {"T0405060700", 2, 82.93},
                            {"T0405060700", 3, 90.93},
                            {"T0405060500", 4, 96.93},
                            {"T0405060700", 0, 99.33},
                            {"T0405060850", 1, 80.93},
                            {"T0405060900", 1, 77.53},
                            {"T0405060820", 3, 80.77},
                            {"T0405060930", 3, 74.47},
                            {"T0405060500", 3, 102.13},
                            {"T0405060700", 4, 86.53},
                            {"T0405060820", 4, 74.87},
                            {"T0405060880", 4, 69.57},
                            {"T0405060930", 4, 65.40}}) {
        SetVariants(row.Entries);
        sprint_.BabaCode = row.Going;
        EXPECT_NEAR(CalcTimeFigure(Store, sprint_), row.Figure, 0.001) << row.Entries;
    }
    SetVariants("D0405060700");
    EXPECT_NEAR(CalcTimeFigure(Store, {"2009040506", 1200, 24, 4, "1120", "000", 1, 1}), 75.43, 0.001);
}

TEST_F(FiguresTest, BeingBeatenFarCosts) {
    // The placing decides whether the margin costs, the order of arrival what a tailed-off runner loses. Only the last
    // two digits count: 11.0 behind costs as little as 1.0, and 10.5 behind nothing, however late the arrival.
    struct Case {
        TextView Margin;
        int Arrival, Place;
        double Figure;
    };
    for (const Case& row : {Case{"035", 1, 1, 69.33},
                            {"030", 2, 2, 39.33},
                            {"029", 2, 2, 49.33},
                            {"110", 9, 9, 64.33},
                            {"105", 12, 12, 69.33},
                            {"100", 10, 10, 69.33},
                            {"015", 10, 10, 49.33},
                            {"009", 12, 12, 69.33},
                            {"035", 2, 1, 69.33},
                            {"010", 10, 10, 54.33},
                            {"012", 12, 9, 52.33}}) {
        sprint_.Margin = row.Margin;
        sprint_.NyusenJyuni = row.Arrival;
        sprint_.KakuteiJyuni = row.Place;
        EXPECT_NEAR(CalcTimeFigure(Store, sprint_), row.Figure, 0.001) << row.Margin;
    }
}

TEST_F(FiguresTest, OddRuns) {
    // 1:08.2 over 1150 m is timed over 1100 m: 62.0 seconds per 1000 m against Fukushima's 59.5.
    EXPECT_NEAR(CalcTimeFigure(Store, {"2009040503", 1150, 24, 1, "1082", "000", 1, 1}), 61, 0.001);
    EXPECT_EQ(CalcTimeFigureJump(Store, sprint_), kNoFigure);
    sprint_.Time = "1300";
    EXPECT_EQ(CalcTimeFigure(Store, sprint_), 0);
    sprint_.Time = "    ";
    EXPECT_EQ(CalcTimeFigure(Store, sprint_), kNoFigure);
}

TEST_F(FiguresTest, JumpRunsTakeTheVariantOfTheirHomeStraight) {
    SetVariants("T0405030700D0405030700");
    const TimeFigureKey on_turf{"2009040503", 2750, 54, 4, "3000", "035", 12, 12};
    EXPECT_NEAR(CalcTimeFigureJump(Store, on_turf), 95.655, 0.001);
    EXPECT_NEAR(CalcTimeFigureJump(Store, {"2009040503", 2750, 52, 1, "3000", "000", 1, 1}), 90.145, 0.001);
    EXPECT_EQ(CalcTimeFigure(Store, on_turf), kNoFigure);
    EXPECT_EQ(CalcTimeFigureJump(Store, {"20090405A6", 3000, 52, 1, "3000", "000", 1, 1}), kNoFigure);
    EXPECT_NEAR(CalcTimeFigureJump(Store, {"2009040503", 2750, 51, 4, "3000", "035", 12, 12}), 95.655, 0.001);

    // Beaten far over jumps costs less, and only a runner not placed first pays.
    struct JumpMargin {
        TextView Margin;
        double Figure;
    };
    for (const JumpMargin& row :
         {JumpMargin{"020", 96.655}, {"015", 97.655}, {"010", 98.655}, {"009", 99.655}, {"105", 99.655}}) {
        TimeFigureKey run = on_turf;
        run.Margin = row.Margin;
        EXPECT_NEAR(CalcTimeFigureJump(Store, run), row.Figure, 0.001) << row.Margin;
    }
    TimeFigureKey winner = on_turf;
    winner.KakuteiJyuni = 1;
    EXPECT_NEAR(CalcTimeFigureJump(Store, winner), 99.655, 0.001);

    // Each straight has its own variant: a slow turf stretched by the heavy factors, dirt by the firm ones.
    SetVariants("T0405030900D0405030700");
    EXPECT_NEAR(CalcTimeFigureJump(Store, on_turf), 77.555, 0.001);
    EXPECT_NEAR(CalcTimeFigureJump(Store, {"2009040503", 2750, 52, 1, "3000", "000", 1, 1}), 90.145, 0.001);
}

TEST_F(FiguresTest, AJumpRaceOfTrackCode51HasAFigure) {
    const Text race = Race(kRace, {{RaceLine::kKyori, "2750"}, {RaceLine::kTrackCode, "51"}});
    const Text runner = Runner(kRace, kHorse, {{RunnerLine::kTime, "3000"}});
    EXPECT_EQ(GetTimeFigure(Store, RaceLine(race), RunnerLine(runner), PaceEntry("")).Figure, 72);
}

TEST_F(FiguresTest, TheBestFinisherOfASlowRaceGetsABonus) {
    struct Case {
        Text Kind, Condition, Finish, Pace;
        int Figure;
        bool Adjusted;
    };
    for (const Case& row : {Case{"12", "703", "345", "", 69, false},
                            {"12", "703", "345", "8345348", 75, true},
                            {"12", "703", "339", "8339342", 81, true},
                            {"12", "703", "345", "8345345", 69, true},
                            {"12", "703", "348", "8345348", 69, false},
                            {"12", "703", "360", "8360365", 69, false},
                            {"12", "703", "345", "8345   ", 69, false},
                            {"13", "005", "345", "8345348", 69, false},
                            {"11", "701", "335", "5335346", 84, true},
                            {"11", "701", "335", "5335344", 69, false}}) {
        const Text race = Race(
            kRace,
            {{RaceLine::kKyori, "1200"}, {RaceLine::kSyubetuCode, row.Kind}, {RaceLine::kJyokenCode, row.Condition}});
        const Text runner =
            Runner(kRace, kHorse, {{RunnerLine::kTime, "1090"}, {RunnerLine::kHaronTimeL3, row.Finish}});
        const TimeFigure result = GetTimeFigure(Store, RaceLine(race), RunnerLine(runner), PaceEntry(row.Pace));
        EXPECT_EQ(result.Figure, row.Figure) << row.Pace;
        EXPECT_EQ(result.Adjusted, row.Adjusted) << row.Pace;
    }
}

TEST(AgariBonusTest, GoesByTheGradeTheTrackAndTheLead) {
    struct Case {
        TextView Jyou;
        int Kyori, Track, Condition;
        TextView Finish, Pace;
        std::optional<std::pair<int, int>> LeadAndPoints;
    };
    const Case cases[] = {
        {"06", 1200, 17, 703, "340", "8340345", {{5, 10}}}, {"06", 1200, 17, 703, "339", "8339345", {{6, 24}}},
        {"04", 1200, 17, 703, "339", "8339345", {{6, 12}}}, {"06", 1600, 24, 703, "379", "8379385", {{6, 12}}},
        {"06", 1600, 24, 703, "380", "8380385", {}},        {"06", 1400, 24, 703, "350", "8350355", {}},
        {"06", 1600, 17, 701, "335", "5335346", {{5, 15}}}, {"06", 1600, 17, 701, "335", "5335345", {{5, 15}}},
        {"06", 1600, 17, 701, "345", "5345357", {{6, 6}}},  {"06", 1600, 17, 701, "335", "4335346", {}},
        {"06", 1800, 17, 701, "335", "5335346", {}},        {"06", 1600, 17, 703, "335", "5335346", {}},
        {"06", 1200, 24, 701, "335", "5335346", {}},        {"06", 1200, 17, 703, "340", "8340   ", {}},
    };
    for (const Case& row : cases) {
        const AgariRun run{.JyouCode = row.Jyou,
                           .Kyori = row.Kyori,
                           .TrackCode = row.Track,
                           .SyubetuCode = 12,
                           .JyokenCode = row.Condition,
                           .HaronTimeL3 = row.Finish};
        const std::optional<AgariBonus> bonus = GetAgariBonus(run, PaceEntry(row.Pace));
        const auto got = bonus ? std::optional(std::pair(bonus->Lead, bonus->Points)) : std::nullopt;
        EXPECT_EQ(got, row.LeadAndPoints) << row.Kyori << " " << row.Track << " " << row.Pace;
    }
}

Text RaceWithLaps(TextView kyori, TextView laps) {
    return Race(kRace, {{RaceLine::kKyori, kyori}, {RaceLine::kLapTimes, laps}, {RaceLine::kTorokuTousu, "04"}});
}

TEST(PaceTest, TheMiddleLapIsShared) {
    const auto halves = [](TextView kyori, TextView laps) {
        return CalcZenhanKouhan(RaceLine(RaceWithLaps(kyori, laps)));
    };
    EXPECT_EQ(halves("1200", "120110115118120125"), (RaceHalves{345, 363}));
    EXPECT_EQ(halves("1000", "120110115118120999"), (RaceHalves{287, 295}));
    EXPECT_EQ(halves("1150", "095110115119120125"), (RaceHalves{334, 348}));
    EXPECT_EQ(halves("1300", "070110115121120125130"), (RaceHalves{385, 405}));
    EXPECT_EQ(halves("1100", "120110115118120125"), RaceHalves{});

    // The shared lap is cut into whole hundredths before its shares are counted.
    EXPECT_EQ(halves("1150", "095110115007120125"), (RaceHalves{320, 250}));
    const Text laps = "120110115121118120125130122119124123126128131117116129";
    const std::pair<TextView, RaceHalves> cases[] = {
        {"1400", {405, 423}}, {"1800", {525, 556}}, {"2800", {829, 872}}, {"3000", {894, 938}}, {"3600", {1081, 1113}},
    };
    for (const auto& [kyori, expected] : cases) EXPECT_EQ(halves(kyori, laps), expected) << kyori;
    const Text short_first = "060110115118121120125130122119124";
    EXPECT_EQ(halves("1500", short_first), (RaceHalves{433, 465}));
    EXPECT_EQ(halves("1700", short_first), (RaceHalves{493, 527}));
    EXPECT_EQ(halves("2100", short_first), (RaceHalves{614, 650}));
}

TEST(PaceTest, GradesRunFromFastToSlow) {
    // Over 2000 m of turf the standard is 100, and these second halves take 400 tenths.
    const std::pair<int, int> cases[] = {{378, 0}, {379, 1}, {385, 2}, {391, 3}, {397, 4},
                                         {403, 4}, {409, 5}, {415, 6}, {421, 7}, {422, 8}};
    for (const auto& [first_half, grade] : cases) {
        const Text race = RaceWithLaps("2000", Format("{}000000000000400", first_half));
        EXPECT_EQ(MakePace({}, RaceLine(race)), Format("{}      ", grade)) << first_half;
    }
    EXPECT_EQ(MakePace({}, RaceLine(RaceWithLaps("1300", "070110115121120125130"))), "       ") << "no standard";
    EXPECT_EQ(MakePace({}, RaceLine(RaceWithLaps("2000", "000000000000000400"))), "       ") << "no first half";
}

TEST(PaceTest, EachDistanceAndSurfaceHasItsOwnStandard) {
    struct Case {
        TextView Kyori, Track, Laps;
        TextView Pace;
    };
    // 345 against 363 is 0.551 above the standard of 1200 m of turf; the others are as near theirs.
    for (const Case& row : {Case{"1200", "11", "120110115118120125", "4      "},
                            {"1600", "24", "120110115118120125122125", "4      "},
                            {"2400", "11", "120120120120120120120120120120120110", "4      "},
                            {"2400", "24", "120120120120120120120120120120120120", "4      "}}) {
        const Text race = Race(kRace, {{RaceLine::kKyori, row.Kyori},
                                       {RaceLine::kTrackCode, row.Track},
                                       {RaceLine::kLapTimes, row.Laps},
                                       {RaceLine::kTorokuTousu, "04"}});
        EXPECT_EQ(MakePace({}, RaceLine(race)), row.Pace) << row.Kyori << " " << row.Track;
    }
}

TEST(PaceTest, RecordsTheTwoBestFinishes) {
    const auto finish = [](TextView time, TextView margin = "   ") {
        return Runner(kRace, kHorse, {{RunnerLine::kHaronTimeL3, time}, {RunnerLine::kChakusaCode, margin}});
    };
    const auto pace = [](const Lines& runners) {
        return MakePace(std::vector<TextView>(runners.begin(), runners.end()), RaceLine(RaceWithLaps("1200", "")));
    };
    EXPECT_EQ(pace({finish("350"), finish("340", "T  "), finish("341", "T  "), finish("355")}), " 341350");
    EXPECT_EQ(pace({finish("345"), finish("345")}), " 345345");
    EXPECT_EQ(pace({finish("000"), finish("345"), finish("999")}), " 345   ");
    EXPECT_EQ(pace({finish("099"), finish("345")}), "    345") << "too quick to be read";
    EXPECT_EQ(pace({finish("350"), finish("345"), finish("360"), finish("355"), finish("330")}), " 345350")
        << "a line beyond the race's runners";
}

TEST(PaceTest, TheEarlyLapsDependOnTheDistance) {
    const std::pair<int, int> cases[] = {{1000, 2}, {1100, 3}, {1500, 4}, {1700, 5},
                                         {2300, 6}, {2700, 6}, {2800, 5}, {3000, 6}};
    for (const auto& [kyori, laps] : cases) EXPECT_EQ(GetZenhanTime("001001001001001001001", kyori), laps) << kyori;
    EXPECT_EQ(GetZenhanTime("12012 ", 1000), 120) << "a lap that is not a number";
}

Text ClassRace(TextView key, TextView kind, TextView condition, TextView grade) {
    return Race(key,
                {{RaceLine::kSyubetuCode, kind}, {RaceLine::kJyokenCode, condition}, {RaceLine::kGradeCode, grade}});
}

TEST(KijunLapTest, ClassesAndKeys) {
    const std::pair<Text, std::optional<int>> cases[] = {
        {"11701 ", 0},  {"11702 ", {}}, {"11005 ", 2},  {"11999C", 4},  {"11999 ", 3},  {"12702 ", 5},
        {"12010 ", 8},  {"12999B", 9},  {"12999A", 10}, {"13703 ", {}}, {"14016 ", 13}, {"14999E", 14},
        {"13999A", 17}, {"10005 ", {}}, {"12999C", 9},  {"12016 ", 8},  {"13999C", 15}, {"14999B", 16},
    };
    for (const auto& [codes, lap_class] : cases) {
        const Text race = ClassRace(kRace, codes.Left(2), codes.Field(3, 3), codes.Right(1));
        EXPECT_EQ(GetLapClass(RaceLine(race)), lap_class) << codes;
    }
    const Text oaks = Race("2009052405030211", {{RaceLine::kKyori, "2400"}, {RaceLine::kKigouCode, "020"}});
    EXPECT_EQ(MakeLapKey(RaceLine(oaks), 10), "T24001001*");
    const Text straight = Race(kRace, {{RaceLine::kKyori, "1000"}, {RaceLine::kTrackCode, "29"}});
    EXPECT_EQ(MakeLapKey(RaceLine(straight), 5), "D10000520*");

    // Only the fillies' classic at Tokyo is told from the colts' one.
    struct KeyCase {
        TextView Key, Kind, Kyori, Track;
        Text LapKey;
    };
    for (const KeyCase& row : {KeyCase{"2009052405030211", "13", "2400", "11", "T24001000*"},
                               {"2009052408030211", "12", "2400", "11", "T24001000*"},
                               {"2009052405030211", "12", "2000", "11", "T20001000*"},
                               {"2009052405030211", "12", "1600", "12", "T16001010*"},
                               {"2009052405030211", "12", "1600", "22", "T16001010*"}}) {
        const Text race = Race(row.Key, {{RaceLine::kSyubetuCode, row.Kind},
                                         {RaceLine::kKyori, row.Kyori},
                                         {RaceLine::kTrackCode, row.Track},
                                         {RaceLine::kKigouCode, "020"}});
        EXPECT_EQ(MakeLapKey(RaceLine(race), 10), row.LapKey) << row.Key << " " << row.Kind << " " << row.Track;
    }
}

// A last line without its line end is whole when it holds a lap for every 200 m begun, and cut off short of that.
TEST(KijunLapLineTest, ALastLineWithoutItsEndIsWholeWhenItHoldsAllItsLaps) {
    const struct {
        std::string_view Line;
        bool Whole;
    } cases[] = {
        {"T10000600*120110115118120", true},     // 5 laps
        {"T10000600*12011011511812", false},     // cut within the fifth
        {"T11500600*070110115118120121", true},  // 150 m and five laps of 200 m
        {"T11500600*070110115118120", false},    // the sixth lap lost
        {"T36000600*", false},                   // no lap at all
        {"T16", false},
    };
    for (const auto& [line, whole] : cases) {
        const StoreFile table("T10000600*\n" + std::string(line));
        EXPECT_EQ(KijunLapLine(table, 1).IsEmpty(), !whole) << line;
    }
    const std::string laps_of_3600(54, '1');
    EXPECT_FALSE(KijunLapLine(StoreFile("x\nT36000600*" + laps_of_3600), 1).IsEmpty()) << "18 laps";
    EXPECT_TRUE(KijunLapLine(StoreFile("x\nT36000600*" + laps_of_3600.substr(1)), 1).IsEmpty());
    EXPECT_EQ(KijunLapLine(StoreFile("x\nT16000600*125\n"), 1), "T16000600*125") << "a line with its end stands";
}

TEST_F(FiguresTest, ReadsTheUsersLapsAndCorrections) {
    State.Roots.UserFolder = Folder / "Me";
    const Path table = *Store.Paths().KijunLaps("19");
    SaveLines(table, {"T16000200*T16000600*T16000700*", "T16000200*100", "T16000600*125110118121", "lost"});
    const Text race = Race("2006120209030101");

    const KijunLap own = GetKijunLap(Store, RaceLine(race));
    EXPECT_EQ(std::tie(own.Found, own.Laps, own.Total, own.LastThree),
              std::tuple(true, Text("125110118121"), 474, 349));
    EXPECT_EQ(GetKijunLap(Store, RaceLine(race), 2).Total, 100);
    EXPECT_FALSE(GetKijunLap(Store, RaceLine(Race("2006112609030101"))).Found) << "the old course";
    const KijunLap damaged = GetKijunLap(Store, RaceLine(race), 7);
    EXPECT_FALSE(damaged.Found);
    EXPECT_EQ(damaged.Message, "基準ラップタイムデータがありません。\n\n"_t + ToText(table));
    SaveFile(table, "T16000200*T16000600*\r\nT16000200*100\r\nT16000600*1251101", SaveMode::Deferred);
    const KijunLap cut = GetKijunLap(Store, RaceLine(race));
    EXPECT_EQ(std::tie(cut.Found, cut.Message), std::tuple(false, Text())) << "a table cut off within a record";
    SaveFile(table, "T16000200*T16000600*\nT16000200*100\nT16000600*125110118121125110118121", SaveMode::Deferred);
    EXPECT_EQ(GetKijunLap(Store, RaceLine(race)).Total, 948) << "all the laps of 1600 m, with no line end after them";

    // A copy from Windows, named in capitals, is read and named as it is spelt.
    const Path copied = table.parent_path() / "LAP19.DAT";
    RemoveFile(table);
    SaveLines(copied, {"T16000200*T16000600*T16000700*", "T16000200*100", "T16000600*125110118121", "lost"});
    if (NamesKeepCase(copied.parent_path())) {
        EXPECT_EQ(GetKijunLap(Store, RaceLine(race)).Total, 474);
        EXPECT_EQ(GetKijunLap(Store, RaceLine(race), 7).Message,
                  "基準ラップタイムデータがありません。\n\n"_t + ToText(copied));
        // Beside one under the program's own name, that one is the table, even while it is empty: it is the one
        // that the lap-table window lists and saves into.
        SaveLines(table, {"T16000200*T16000600*", "T16000200*100", "T16000600*125110118122"});
        EXPECT_EQ(GetKijunLap(Store, RaceLine(race)).Total, 475);
        SaveFile(table, "", SaveMode::Deferred);
        EXPECT_FALSE(GetKijunLap(Store, RaceLine(race)).Found);
        EXPECT_EQ(*Store.Paths().KijunLaps("19"), table);
    }

    SaveLines(*Store.Paths().BabaHosei(kRace), {"*040509+0.10+0.20*040506-1.50 0.00"});
    EXPECT_EQ(GetBabaHosei(Store, kRace), "-1.50 0.00");
    EXPECT_EQ(GetBabaHosei(Store, "2009040406"), "");
    SaveLines(*Store.Paths().BabaHosei(kRace), {"*040511+0.10+0.20"}, SaveMode::Deferred);
    EXPECT_EQ(GetBabaHosei(Store, "2009040511"), "") << "no course of ours";
}

TEST_F(FiguresTest, StandardLapsAreSoughtOnlyForFlatRacesOfOurCoursesSince2000) {
    State.Roots.UserFolder = Folder / "Me";
    const auto table = [&](TextView code, TextView key, TextView laps) {
        SaveLines(*Store.Paths().KijunLaps(code), {Text(key), key + laps}, SaveMode::Deferred);
    };
    const auto key_of = [](const Text& race) { return MakeLapKey(RaceLine(race), *GetLapClass(RaceLine(race))); };
    const Text flat = Race("2000040506030412");
    table("06", key_of(flat), "12511011812112");
    const KijunLap own = GetKijunLap(Store, RaceLine(flat));
    EXPECT_EQ(std::tie(own.Found, own.Total, own.LastThree), std::tuple(true, 474, 349)) << "a cut-off lap";

    const Text old = Race("1999040506030412");
    table("06", key_of(old), "125110118121");
    EXPECT_FALSE(GetKijunLap(Store, RaceLine(old)).Found);
    const Text jump = Race("2009040506030412", {{RaceLine::kTrackCode, "54"}, {RaceLine::kKyori, "2880"}});
    table("06", key_of(jump), "125110118121");
    EXPECT_FALSE(GetKijunLap(Store, RaceLine(jump)).Found);
    const Text abroad = Race("2009040530030412");
    table("30", key_of(abroad), "125110118121");
    EXPECT_FALSE(GetKijunLap(Store, RaceLine(abroad)).Found);
}

}  // namespace
}  // namespace sorvan
