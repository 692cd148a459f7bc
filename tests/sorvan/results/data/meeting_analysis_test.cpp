#include <gmock/gmock.h>

#include <tuple>

#include "sorvan/results/data/meeting_days.h"
#include "sorvan/results/data/race_analysis.h"
#include "sorvan/results/data/track_corrections.h"
#include "sorvan/store/kijun_lap.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;

TEST(SuggestedCorrection, LeavesOutWhatStandsApart) {
    EXPECT_NEAR(SuggestCorrection({101, 100.5, 100, 99.8, 97}), 100.25, 1e-9);
    EXPECT_NEAR(SuggestCorrection({100, 98}), 99.333333, 1e-5);
    EXPECT_NEAR(SuggestCorrection({98, 99, 97}), 98.5, 1e-9);
    EXPECT_NEAR(SuggestCorrection({101, 102, 100}), 100.5, 1e-9) << "above 100 the largest goes";
    EXPECT_NEAR(SuggestCorrection({99.1, 99.2, 99.3, 99.4}), 99.4, 1e-9) << "close together and below 100";
    EXPECT_EQ(SuggestCorrection({}), 0);

    const std::pair<std::vector<double>, double> cases[] = {
        {{100.4, 100.3, 100.2, 100}, 100.25},     // close together, but none below 100: the extremes still go
        {{100, 99.9, 99, 98.9}, 99.45},           // 100 counts as above
        {{99.9, 99.5, 99, 98.8}, 99.466666666},   // the largest stays below 100
        {{99.5, 99.2, 99, 98.5}, 99.233333333},   // a spread of exactly 1
        {{99.5, 99.25, 99, 99}, 99.1875},         // a spread of exactly 0.5 is not close together
        {{99.4, 99.2, 99.1}, 99.3},               // three are never taken as close together
        {{101, 100.5, 100, 99.8, 98.6}, 100.25},  // 98.6 is more than 1 below the first pass's 100.1
    };
    for (const auto& [values, expected] : cases) EXPECT_NEAR(SuggestCorrection(values), expected, 1e-6) << values[0];
}

class MeetingAnalysis : public testing::Test, public CardStore {
protected:
    MeetingAnalysis() { State.Roots.UserFolder = Folder / "User" / "u"; }

    void Schedule(const Lines& days) const {
        Lines lines{""};
        for (const Text& day : days) lines.push_back(day + Text(44, ' '));
        SaveLines(*Store.Paths().Nittei("2025", Courses::Chuo), lines);
    }
    // A race with a winner, a second and a third; the winner runs `time` (msst).
    void AddDecided(TextView key, Fields race, TextView time = "1100") const {
        AddRace(PlainRace(key, race),
                {Finisher(key, 1, 1, {{RunnerLine::kTime, time}, {RunnerLine::kKyakusituKubun, "2"}}),
                 Finisher(key, 2, 2, {{RunnerLine::kKyakusituKubun, "1"}}),
                 Finisher(key, 3, 3, {{RunnerLine::kKyakusituKubun, "4"}})});
    }
    void Standard(TextView race_line, TextView laps) const { Standards({{Text(race_line), Text(laps)}}); }
    // One table of a course with a row for each race's own class and distance: race lines and their laps.
    void Standards(const std::vector<std::pair<Text, Text>>& races) const {
        Lines lines{""};
        for (const auto& [race_line, laps] : races) {
            const RaceLine race(race_line);
            const Text key = MakeLapKey(race, *GetLapClass(race));
            lines[0] += key;
            lines.push_back(key + laps);
        }
        SaveLines(*Store.Paths().KijunLaps(RaceLine(races.front().first).JyouCode()), lines);
    }
    static Lines Column(const std::vector<Lines>& rows, int col) {
        Lines cells;
        for (const Lines& row : rows) cells.push_back(row[static_cast<std::size_t>(col)]);
        return cells;
    }
};

TEST_F(MeetingAnalysis, ListsTheDaysWithResultsLatestFirst) {
    Schedule({"0413050101", "0503050201", "0504050202", "0527050301", "0602050302", "0616050303", "0617050304",
              "0610060101"});
    const auto add = [&](TextView key, TextView kind, Fields fields) {
        AddRace(With(PlainRace(key, fields), {{RaceLine::kDataKubun, kind}}), {Finisher(key, 1, 1)});
    };
    const Lines goings = {"1", "1", "2", "2", "1"};
    for (int race = 1; const Text& going : goings) {
        add(Format("20250503050203{:02}", race++), "7",
            {{RaceLine::kSibaBabaCode, going}, {RaceLine::kCourseKubun, "A "}});
    }
    add("2025050305020306", "7", {{RaceLine::kTrackCode, "24"}, {RaceLine::kDirtBabaCode, "3"}});
    add("2025050405020401", "7",
        {{RaceLine::kTrackCode, "24"}, {RaceLine::kTenkoCode, "3"}, {RaceLine::kDirtBabaCode, "1"}});
    add("2025050405020402", "5", {{RaceLine::kTrackCode, "24"}, {RaceLine::kTenkoCode, "1"}});
    for (const Text& key : Lines{"2025052705030101", "2025060205030201", "2025061605030301"}) {
        add(key, "6", {{RaceLine::kTenkoCode, "1"}});
    }
    add("2025061705030401", "2", {{RaceLine::kTenkoCode, "1"}});
    // Twenty days before the next, with a weather of fourteen bytes, which is not cut.
    for (int race = 1; const Text& tenko : Lines{"1", "2", "3", "1"}) {
        add(Format("20250413050101{:02}", race++), "7", {{RaceLine::kTenkoCode, tenko}});
    }

    TrackCorrections corrections(Store, "2025");
    corrections.Store("0503", "05", " 9940 9950");
    const MeetingDays days = MakeMeetingDays(Store, "2025", 5, "2025060205030201", corrections);
    EXPECT_THAT(Column(days.Rows, kaisai_column::kDate),
                TextsAre(" 6月16日", " 6月 2日", " 5月27日", "", " 5月 4日", " 5月 3日", "", " 4月13日"));
    EXPECT_EQ(days.SelectedRow, 1);
    EXPECT_THAT(days.Rows[5], TextsAre(" 5月 3日", "２回東京１日目", "晴", "A 良→稍→良", "重", " 99.40%", " 99.50%"));
    EXPECT_THAT(days.Rows[4], TextsAre(" 5月 4日", "２回東京２日目", "雨", "なし", "良", " ", " ")) << "results only";
    EXPECT_THAT(days.Rows[7], TextsAre(" 4月13日", "１回東京１日目", "晴→曇→雨→晴", "  良", "なし", " ", " "));
    EXPECT_TRUE(MakeMeetingDays(Store, "2025", 6, "", corrections).Rows.empty());
    EXPECT_TRUE(MakeMeetingDays(Store, "2024", 5, "", corrections).Rows.empty());

    // A row is a day by its date, which gives the day's month and day; the row between two meetings is none.
    EXPECT_EQ(MonthDayOf(days.Rows[1]), "0602");
    EXPECT_EQ(MonthDayOf(days.Rows[7]), "0413");
    EXPECT_TRUE(IsDayRow(days.Rows[0]));
    EXPECT_FALSE(IsDayRow(days.Rows[3]));
    EXPECT_FALSE(IsDayRow({}));
    EXPECT_EQ(MonthDayOf(days.Rows[3]), "");

    SaveLines(*Store.Paths().Nittei("2025", Courses::Others), {""});
    SaveLines(*Store.Paths().Nittei("2024", Courses::Chuo), {""});
    EXPECT_THAT(ListKaisaiYears(Store), TextsAre("2024", "2025")) << "a year of both schedules is listed once";
}

TEST_F(MeetingAnalysis, CorrectionsAreStoredOnePerDay) {
    const Path file = *Store.Paths().BabaHosei("2025");
    TrackCorrections corrections(Store, "2025");
    using enum CorrectionSender;
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "79.99", "100.00", Turf), std::nullopt);
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "99.50", "", Turf), " 9950     ");
    corrections.Store("0503", "05", " 9950     ");
    corrections.Store("0504", "05", "1000010000");
    EXPECT_THAT(ReadLines(file), TextsAre("*050305 9950     *0504051000010000"));
    corrections.Store("0503", "05", " 9960 9970");
    EXPECT_THAT(ReadLines(file), TextsAre("*0504051000010000*050305 9960 9970"));

    EXPECT_EQ(corrections.MakeEntry("0503", "05", "101.00", "130.00", Turf), "10100 9970") << "the stored dirt";
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "130.00", "99.00", Both), " 9960 9900") << "a suggestion too";
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "0.00", "101.00", Both), "  00010100");
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "0.00", "0.00", Both), std::nullopt);
    EXPECT_EQ(TrackCorrections(Store, "2025").Get("0503", "05"), " 9960 9970");
    EXPECT_EQ(TrackCorrections(Store, "2025").Get("0505", "05"), "");
    EXPECT_EQ(corrections.MakeEntry("0503", "05", "80.00", "120.00", Both), " 800012000") << "the range's ends";

    // A file put back by the user while the year is shown keeps its entries, and its further lines, at the next store.
    SaveLines(file, {"*0601051010010100", "kept"});
    corrections.Store("0503", "05", " 9960 9970");
    EXPECT_THAT(ReadLines(file), TextsAre("*0601051010010100*050305 9960 9970", "kept"));
    EXPECT_EQ(corrections.Get("0601", "05"), "1010010100");
    // Refreshed, the file is read again only once it has changed since; one removed holds nothing.
    int reads = 0;
    {
        const FileWatch watch([&](FileAccess access, const Path&) { reads += access == FileAccess::Read; });
        corrections.Refresh();
    }
    EXPECT_EQ(reads, 0) << "as it was written";
    RemoveFile(file);
    corrections.Refresh();
    EXPECT_EQ(corrections.Get("0601", "05"), "");
    SaveLines(file, {"*0601051010010100*050305 9960 9970", "kept"});
    corrections.Refresh();
    EXPECT_EQ(corrections.Get("0601", "05"), "1010010100");
    corrections.Store("0503", "11", " 9960 9970");
    EXPECT_EQ(corrections.Get("0503", "11"), "") << "no course of ours";
    for (const TextView jyou : {"01"_t, "10"_t}) {
        corrections.Store("0503", jyou, " 9960 9970");
        EXPECT_EQ(corrections.Get("0503", jyou), " 9960 9970") << jyou;
    }
    // A day's ten bytes: turf, then dirt; a day with none, or one cut short at the file's end, lacks its parts.
    for (const auto& [parts, turf, dirt] : {std::tuple<Text, Text, Text>{" 99601010 ", " 9960", "1010 "},
                                            {"", "     ", "     "},
                                            {"10100 99", "10100", " 99  "}}) {
        EXPECT_EQ(correction::TurfPart(parts), turf) << parts;
        EXPECT_EQ(correction::DirtPart(parts), dirt) << parts;
    }
    EXPECT_EQ(correction::CellOfPart("  000"), " ");
    EXPECT_EQ(correction::CellOfPart("10050"), "100.50%");
    EXPECT_EQ(correction::EditOfPart(" 9950"), "99.50");
    EXPECT_EQ(correction::EditOfPart("  000"), "0.00");
    EXPECT_EQ(correction::EditOfPart("    0"), "0.00");
    EXPECT_EQ(correction::EditOfPart(" 9a50"), "9a.50") << "a part damaged by hand shows as it stands";
    for (const auto& [edit, part] : {std::pair<Text, Text>{"99.50", " 9950"},
                                     {"99.5", " 9950"},
                                     {"100", "10000"},
                                     {"0.00", "  000"},
                                     {".5", "  050"},
                                     {"", "     "},
                                     {".", "     "},
                                     {"1.2.3", "     "}}) {
        EXPECT_EQ(correction::PartOfEdit(edit), part) << edit;
    }
    // What the figures apply: what the list shows, also of a file edited by hand.
    for (const auto& [part, percent] :
         {std::pair<Text, double>{" 9950", 99.5}, {"12000", 120}, {" 7999", 79.99}, {"  000", 0}, {"     ", 0}}) {
        EXPECT_DOUBLE_EQ(correction::PercentOfPart(part), percent) << part;
    }
    // And what an edit comes to once it is stored.
    EXPECT_DOUBLE_EQ(correction::PercentOfPart(correction::PartOfEdit("99.50")), 99.5);
    EXPECT_DOUBLE_EQ(correction::PercentOfPart(correction::PartOfEdit("")), 0) << "no number is no correction";

    const FileWatch read_only([](FileAccess access, const Path& path) {
        if (access == FileAccess::Write) throw FileError(path, "read-only");
    });
    EXPECT_THROW(corrections.Store("0505", "05", "1000010000"), FileError);
    EXPECT_EQ(corrections.Get("0505", "05"), "") << "nothing is kept that isn't written";

    State.Roots.UserFolder = Path();
    try {
        TrackCorrections(Store, "2025").Store("0505", "05", "1000010000");
        ADD_FAILURE() << "stored without a user";
    } catch (const FileError& error) {
        EXPECT_EQ(ErrorText(error), "ユーザーが選択されていません。"_t);
    }
}

TEST_F(MeetingAnalysis, AStoreOverAnEntryCutShortKeepsTheEntryAfterIt) {
    const Path file = *Store.Paths().BabaHosei("2025");
    SaveLines(file, {"*0503051010*0504050990010000"});
    TrackCorrections corrections(Store, "2025");
    corrections.Store("0503", "05", " 9960 9970");
    EXPECT_THAT(ReadLines(file), TextsAre("*0504050990010000*050305 9960 9970"));
    EXPECT_EQ(TrackCorrections(Store, "2025").Get("0504", "05"), "0990010000");
}

TEST_F(MeetingAnalysis, SetsEachRaceAgainstItsStandardLaps) {
    const Text day = "2025050305020";
    const Text laps = "120110115118119120" + Text(57, '0');
    const Fields turf = {{RaceLine::kLapTimes, laps}, {RaceLine::kKyori, "1200"}, {RaceLine::kTrackCode, "17"}};
    const Fields dirt = {{RaceLine::kLapTimes, laps}, {RaceLine::kKyori, "1200"}, {RaceLine::kTrackCode, "24"}};
    AddDecided(day + "301", turf, "1100");  // 70.0 s
    AddDecided(day + "302", turf, "1110");  // 71.0 s
    AddDecided(day + "303", turf, "1090");  // 69.0 s
    AddDecided(day + "304", dirt, "1100");
    Standard(PlainRace(day + "301", turf), "120110113115118119");  // 69.5 s, last three 35.2

    const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305", .LinkRaceKey = day + "302"});
    ASSERT_TRUE(analysis.Found);
    ASSERT_EQ(analysis.Rows.size(), 6u);
    using namespace bunseki_column;
    EXPECT_THAT(Column(analysis.Rows, kTimeRatio),
                TextsAre("", "1.09.5( 99.29)", "1.09.5( 97.89)", "1.09.5(100.72)", "", ""));
    EXPECT_EQ(analysis.SelectedRow, 3);
    EXPECT_EQ(RatioColourValue(analysis.Rows[1], kTimeRatio), 99);
    EXPECT_EQ(RatioColourValue(analysis.Rows[2], kTimeRatio), 97);
    EXPECT_EQ(analysis.Rows[1][kAgari], "35.7");
    EXPECT_EQ(analysis.Rows[1][kAgariRatio], "35.2( 98.60)");
    EXPECT_EQ(analysis.Rows[1][kZenhan], "0.34.5");
    EXPECT_EQ(analysis.Rows[1][kZenhanRatio], "0.34.3( 99.42)");
    EXPECT_EQ(analysis.Rows[1][kZenhanAgari], " 99.01");
    EXPECT_EQ(RatioColourValue(analysis.Rows[1], kZenhanAgari), 99);
    EXPECT_EQ(analysis.Rows[1][kKyakusitu], "先逃追"_t);
    EXPECT_EQ(analysis.Rows[0][kWinner], "逃 3先 3差 0追 3"_t);
    EXPECT_TRUE(Column(analysis.Rows, kName).at(4).StartsWith("ﾀﾞｰﾄ"_t));
    EXPECT_FALSE(analysis.Rows[1][kPace].IsEmpty());
    EXPECT_THAT(analysis.SibaAuto.Bytes(), testing::MatchesRegex("\\( *[0-9]+\\.[0-9][0-9]\\)"));
    EXPECT_EQ(analysis.DirtAuto, "(104.05)") << "from its lap level alone: it has no standard laps";
    const DayAnalysis fill = AnalyseDay(Store, {.DayKey = "2025050305", .SuggestionsOnly = true});
    EXPECT_EQ(fill.SibaAuto, analysis.SibaAuto) << "a fill suggests what the day's analysis does";
    EXPECT_EQ(fill.DirtAuto, analysis.DirtAuto);
    EXPECT_TRUE(fill.Rows.empty());

    const DayAnalysis corrected = AnalyseDay(Store, {.DayKey = "2025050305", .Hosei = true, .SibaHosei = 99.29});
    EXPECT_EQ(corrected.Rows[1][kTimeRatio], "1.09.5(100.00)");
    EXPECT_EQ(corrected.SibaAuto, "") << "nothing is suggested over corrected figures";
    const DayAnalysis no_correction = AnalyseDay(Store, {.DayKey = "2025050305", .Hosei = true, .SibaHosei = 0});
    EXPECT_EQ(no_correction.Rows[1][kTimeRatio], "1.09.5( 99.29)");
    EXPECT_EQ(AnalyseDay(Store, {.DayKey = "2025050305", .Jouken = 3}).SibaAuto, "");
    EXPECT_FALSE(AnalyseDay(Store, {.DayKey = "2025050405"}).Found);
}

// Every race has the same laps, first-half ratio 99.42 and last-600 m ratio 98.60; their winners' times set the
// day's level of the time ratios, and so each race's pace figure 9942 / day level x 100.
TEST_F(MeetingAnalysis, TheDaysLevelLeavesOutTheExtremesOfFiveAndTakesTheBestOfFewer) {
    const Fields turf = {{RaceLine::kLapTimes, "120110115118119120" + Text(57, '0')},
                         {RaceLine::kKyori, "1200"},
                         {RaceLine::kTrackCode, "17"}};
    struct Case {
        Text Day;
        Lines Times;
        Text Pace;
    };
    const Case cases[] = {
        {"20250503050203", {"1095", "1095", "1095", "1095", "1000"}, "100.08"},  // 100 of 100 x 4 and 115.83
        {"20250510050204", {"1095", "1095", "1130"}, "100.08"},                  // 100 of 100, 100 and 95.21
        {"20250511050205", {"1068", "1095"}, " 99.41"},                          // 102.02 of 104.04 and 100
        {"20250517050206", {"0000"}, "100.41"},                                  // the two other ratios alone
    };
    for (const Case& row : cases) {
        for (std::size_t race = 0; race < row.Times.size(); ++race) {
            AddDecided(Format("{}{:02}", row.Day, race + 1), turf, row.Times[race]);
        }
        Standard(PlainRace(row.Day + "01", turf), "120110113115118119");
        const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = row.Day.Left(10)});
        ASSERT_EQ(analysis.Rows.size(), row.Times.size() + 1) << row.Day;
        for (std::size_t race = 1; race < analysis.Rows.size(); ++race) {
            EXPECT_EQ(analysis.Rows[race][bunseki_column::kPace], row.Pace) << row.Day << " " << race;
        }
    }
}

TEST_F(MeetingAnalysis, TrackCode23IsDirtAndJumpRacesAndRacesWithoutLapsTellNothing) {
    const Text day = "2025050305020";
    AddDecided(day + "301", {{RaceLine::kLapTimes, "000110115118119120"}, {RaceLine::kKyori, "1200"}});
    const Text dirt = day + "302";
    AddRace(PlainRace(dirt, {{RaceLine::kTrackCode, "23"}, {RaceLine::kKyori, "1200"}}),
            {Finisher(dirt, 1, 1, {{RunnerLine::kTime, "1100"}, {RunnerLine::kKyakusituKubun, "2"}}),
             Finisher(dirt, 2, 2, {{RunnerLine::kKyakusituKubun, "1"}}),
             Finisher(dirt, 3, 3, {{RunnerLine::kKyakusituKubun, "4"}}),
             Finisher(dirt, 4, 4, {{RunnerLine::kKyakusituKubun, "3"}})});
    AddDecided(day + "303", {{RaceLine::kTrackCode, "54"}, {RaceLine::kKyori, "2880"}});
    const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305"});
    ASSERT_EQ(analysis.Rows.size(), 4u);
    using namespace bunseki_column;
    EXPECT_EQ(analysis.Rows[1][kAgari], "") << "a first lap of 0";
    EXPECT_EQ(analysis.Rows[1][kZenhan], "");
    EXPECT_TRUE(analysis.Rows[2][kName].View().StartsWith("ﾀﾞｰﾄ"_t));
    EXPECT_EQ(analysis.Rows[2][kWinner], "逃 1先 1差 0追 1"_t) << "the fourth is not counted";
    EXPECT_TRUE(analysis.Rows[3][kName].View().EndsWith(day + "302"));
}

// A dead heat for first counts its race once: the day comes to the figures that it would with one winner.
TEST_F(MeetingAnalysis, CountsARaceWithADeadHeatForFirstOnce) {
    const Text laps = "120110115118119120" + Text(57, '0');
    const Fields turf = {{RaceLine::kLapTimes, laps}, {RaceLine::kKyori, "1200"}, {RaceLine::kTrackCode, "17"}};
    for (const Text& day : Lines{"2025050305020", "2025051005020"}) {
        AddDecided(day + "301", turf, "1100");
        AddDecided(day + "302", turf, "1110");
        AddDecided(day + "303", turf, "1090");
        const Text key = day + "304";
        const int second = day == "2025050305020" ? 1 : 2;
        AddRace(PlainRace(key, turf), {Finisher(key, 1, 1, {{RunnerLine::kTime, "1130"}}),
                                       Finisher(key, 2, second, {{RunnerLine::kTime, "1130"}}), Finisher(key, 3, 3)});
    }
    Standard(PlainRace("2025050305020301", turf), "120110113115118119");
    const DayAnalysis dead_heat = AnalyseDay(Store, {.DayKey = "2025050305"});
    const DayAnalysis one_winner = AnalyseDay(Store, {.DayKey = "2025051005"});
    ASSERT_EQ(dead_heat.Rows.size(), 5u);
    using namespace bunseki_column;
    for (const int column : {kTimeRatio, kZenhanRatio, kAgariRatio, kPace}) {
        EXPECT_EQ(Column(dead_heat.Rows, column), Column(one_winner.Rows, column)) << column;
    }
    EXPECT_EQ(dead_heat.Rows[4][kWinner].View().Left(6), "ウマ１"_t);
    EXPECT_EQ(dead_heat.SibaAuto, one_winner.SibaAuto);
    EXPECT_EQ(AnalyseDay(Store, {.DayKey = "2025050305", .SuggestionsOnly = true}).SibaAuto, one_winner.SibaAuto)
        << "a fill suggests the same";
}

// The name and winner columns show 18 bytes, padded or cut, and then the key that a click on the row opens.
TEST_F(MeetingAnalysis, ShowsNamesAndWinnersInTheirWidthBeforeTheirKeys) {
    struct Case {
        Text Hondai;
        Text Bamei;
        Text ShownName;
        Text ShownWinner;
    };
    const Case cases[] = {
        {"皐月賞"_t, "ウマ１"_t, "皐月賞"_t + Text(12, ' '), "ウマ１"_t + Text(12, ' ')},
        {"ジャパンダートクラシック"_t, "　ウマ　イチ"_t, "ジャパンダートクラ"_t, "ウマ  イチ"_t + Text(8, ' ')},
    };
    const Text day = "2025050305020";
    for (int race = 1; const Case& row : cases) {
        const Text key = Format("{}3{:02}", day, race++);
        AddRace(PlainRace(key, {{RaceLine::kHondai, WidePadded(row.Hondai, 60)}}),
                {Finisher(key, 1, 1, {{RunnerLine::kBamei, WidePadded(row.Bamei, 36)}})});
    }
    const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305"});
    ASSERT_EQ(analysis.Rows.size(), std::size(cases) + 1);
    using namespace bunseki_column;
    for (std::size_t race = 1; const Case& row : cases) {
        EXPECT_EQ(analysis.Rows[race][kName], row.ShownName + Format("{}3{:02}", day, race)) << row.Hondai;
        EXPECT_EQ(analysis.Rows[race][kWinner], row.ShownWinner + HorseId(1)) << row.Bamei;
        ++race;
    }
}

// A ratio, and the mean of two, that lie on a half of a hundredth show it rounded up.
TEST_F(MeetingAnalysis, RoundsHalvesOfAHundredthUp) {
    const Text key = "2025050305020301";
    const Fields turf = {{RaceLine::kLapTimes, "120110115118119120" + Text(57, '0')}, {RaceLine::kKyori, "1200"}};
    AddDecided(key, turf, "1200");                         // 80.0 s
    Standard(PlainRace(key, turf), "112112112120120121");  // 69.7 s: 87.125
    const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305"});
    ASSERT_EQ(analysis.Rows.size(), 2u);
    using namespace bunseki_column;
    EXPECT_EQ(analysis.Rows[1][kTimeRatio], "1.09.7( 87.13)");
    EXPECT_EQ(analysis.Rows[1][kZenhanRatio], "0.33.6( 97.39)");
    EXPECT_EQ(analysis.Rows[1][kAgariRatio], "36.1(101.12)");
    EXPECT_EQ(analysis.Rows[1][kZenhanAgari], " 99.26") << "(97.39 + 101.12) / 2 is 99.255";
}

// A damaged or hand-edited standard row may hold laps of 0, or none, or more than its cells' fixed shape shows. Each
// ratio that can't be formed from it stays empty and out of the day's level and the suggested corrections, as if
// the race had no standard laps, and the 前後半 is taken only from two ratios that were.
TEST_F(MeetingAnalysis, LeavesOutTheRatiosThatADamagedStandardRowCannotForm) {
    const Text day = "2025050305020";
    const Fields sprint = {{RaceLine::kLapTimes, "120110115118119120" + Text(57, '0')}, {RaceLine::kKyori, "1200"}};
    const Fields mile = {{RaceLine::kLapTimes, "120110115118119120121" + Text(54, '0')}, {RaceLine::kKyori, "1400"}};
    AddDecided(day + "301", sprint, "1060");  // 66.0 s against 69.5: a time ratio of 105.30
    AddDecided(day + "302", mile, "1220");    // 82.0 s, first half 34.5, last 600 m 36.0
    const Text standard = "120110113115118119";
    Standard(PlainRace(day + "301", sprint), standard);
    using namespace bunseki_column;
    const DayAnalysis alone = AnalyseDay(Store, {.DayKey = "2025050305"});
    ASSERT_EQ(alone.Rows.size(), 3u);
    ASSERT_EQ(alone.Rows[1][kTimeRatio], "1.09.5(105.30)");
    ASSERT_EQ(alone.Rows[2][kTimeRatio], "") << "the mile has no standard row";
    ASSERT_FALSE(alone.SibaAuto.IsEmpty());

    struct Case {
        Text Laps;
        Lines Cells;  // time, first half and last 600 m ratios, and the 前後半
    };
    const Case cases[] = {
        {Text(21, '0'), {"", "", "", ""}},
        {"", {"", "", "", ""}},
        {"-99-99-99-99-99-99-99", {"", "", "", ""}},
        {"120110115118000000000", {"0.46.3( 56.46)", "0.34.5(100.00)", "", ""}},
        {"000000000118119120121", {"0.47.8( 58.29)", "", "36.0(100.00)", ""}},
        {"999999999999999999999", {"", "4.59.7(868.70)", "", ""}},  // 11 minutes in all, and 299.7 s
    };
    for (const Case& row : cases) {
        Standards({{PlainRace(day + "301", sprint), standard}, {PlainRace(day + "302", mile), row.Laps}});
        const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305"});
        ASSERT_EQ(analysis.Rows.size(), 3u) << row.Laps;
        const Lines& mile_row = analysis.Rows[2];
        EXPECT_THAT(
            (Lines{mile_row[kTimeRatio], mile_row[kZenhanRatio], mile_row[kAgariRatio], mile_row[kZenhanAgari]}),
            TextsAre(row.Cells[0], row.Cells[1], row.Cells[2], row.Cells[3]))
            << row.Laps;
        EXPECT_EQ(analysis.Rows[1][kTimeRatio], alone.Rows[1][kTimeRatio]) << row.Laps;
        if (std::ranges::all_of(row.Cells, [](const Text& cell) { return cell.IsEmpty(); })) {
            EXPECT_EQ(analysis.Rows[1][kPace], alone.Rows[1][kPace]) << row.Laps << ": the day's level is as before";
        }
        EXPECT_EQ(analysis.SibaAuto, alone.SibaAuto) << row.Laps;
        EXPECT_EQ(AnalyseDay(Store, {.DayKey = "2025050305", .SuggestionsOnly = true}).SibaAuto, alone.SibaAuto)
            << row.Laps << ": a fill suggests the same";
    }
}

TEST_F(MeetingAnalysis, LeavesOutWhatItCannotTell) {
    const Text day = "2025050305020";
    const Text laps = "120110115118119120" + Text(57, '0');
    const Fields turf = {{RaceLine::kLapTimes, laps}, {RaceLine::kKyori, "1200"}};
    AddDecided(day + "301", turf, "0000");
    AddRace(PlainRace(day + "302", {{RaceLine::kDataKubun, "5"}}), {Finisher(day + "302", 1, 1)});
    AddRace(PlainRace(day + "303", turf), {Finisher(day + "303", 1, 1)});
    AddRace(PlainRace(day + "304", turf), {Finisher(day + "305", 1, 1)});  // its runner is missing
    Standard(PlainRace(day + "301", turf), "120110113115118119");
    const DayAnalysis analysis = AnalyseDay(Store, {.DayKey = "2025050305"});
    ASSERT_EQ(analysis.Rows.size(), 3u);
    using namespace bunseki_column;
    EXPECT_EQ(analysis.Rows[1][kTimeRatio], "") << "a winner's time of 0 gives no ratio";
    EXPECT_EQ(analysis.Rows[1][kAgariRatio], "35.2( 98.60)");
    EXPECT_EQ(analysis.SibaAuto, "") << "a race without its runners spoils the suggestions";
    EXPECT_EQ(analysis.DirtAuto, "");
    EXPECT_EQ(AnalyseDay(Store, {.DayKey = "2025050305", .SuggestionsOnly = true}).SibaAuto, "");
}

}  // namespace
}  // namespace sorvan
