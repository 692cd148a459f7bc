#include <gmock/gmock.h>

#include "sorvan/results/data/lap_level.h"
#include "sorvan/results/data/standard_laps.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace lap_column;

Text LapRace(TextView key, TextView laps, Fields fields = {}) {
    Text race = Race(key, {{RaceLine::kSyubetuCode, "13"},
                           {RaceLine::kJyokenCode, "005"},
                           {RaceLine::kKyori, "1200"},
                           {RaceLine::kTrackCode, "17"},
                           {RaceLine::kLapTimes, laps + Text(75 - laps.Length(), '0')},
                           {RaceLine::kHaronTimeS3, "355"},
                           {RaceLine::kHaronTimeL3, "348"}});
    return With(race, fields);
}

TEST(LapLevel, CondensesTheLapsAfterTheFirst) {
    struct Case {
        const char* Name;
        Text Race;
        LapLevel Expected;
    };
    const Text sapporo = "2025070101010101";
    const Case cases[] = {
        {"mean and four fastest", LapRace(sapporo, "120108112115117120"), {2298, 2274}},
        {"first lap never counts", LapRace(sapporo, "090108112115117120"), {2298, 2274}},
        {"three fastest up to 1000 m",
         LapRace("2025070105010101", "120105108112119", {{RaceLine::kKyori, "1000"}}),
         {0, 2193}},
        {"truncated, not rounded", LapRace(sapporo, "100111112113114115117"), {2298, 2261}},
        {"too few laps", LapRace(sapporo, "120110111112"), {0, 0}},
        {"cut off before its laps",
         LapRace(sapporo, "120108112115117120").Left(RaceLine::kLapTimes.Position - 1),
         {0, 0}},
        {"cut off within its laps",
         LapRace(sapporo, "120108112115117120").Left(RaceLine::kLapTimes.Position + 20),
         {2298, 2274}},
        {"not a JRA course", LapRace("2025070130010101", "120108112115117120"), {0, 0}},
        {"Kokura, the last JRA course", LapRace("2025070110010101", "120108112115117120"), {2287, 2274}},
        {"jump race", LapRace(sapporo, "120108112115117120", {{RaceLine::kTrackCode, "51"}}), {0, 0}},
        {"track code 50 is no flat race",
         LapRace(sapporo, "120108112115117120", {{RaceLine::kTrackCode, "50"}}),
         {0, 0}},
        {"track code 22 is turf", LapRace(sapporo, "120108112115117120", {{RaceLine::kTrackCode, "22"}}), {2298, 2274}},
        {"before 1995", LapRace("1994070101010101", "120108112115117120"), {0, 0}},
        {"no class",
         LapRace(sapporo, "120108112115117120", {{RaceLine::kSyubetuCode, "11"}, {RaceLine::kJyokenCode, "010"}}),
         {0, 2274}},
        {"track code 23 is dirt",
         LapRace("2025010506010101", "120108112115117120121119122",
                 {{RaceLine::kSyubetuCode, "11"},
                  {RaceLine::kJyokenCode, "701"},
                  {RaceLine::kKyori, "1800"},
                  {RaceLine::kTrackCode, "23"}}),
         {2591, 2297}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLapLevel(RaceLine(c.Race)), c.Expected) << c.Name;
}

TEST(LapLevel, BaseTableKeepsTheMeasuredRowsAndEstimatesTheRest) {
    EXPECT_EQ(GetBaseLapLevel(4, true, false, 1000, 15), 2062);
    EXPECT_EQ(GetBaseLapLevel(6, false, false, 1800, 0), 2591);
    EXPECT_EQ(GetBaseLapLevel(5, true, false, 3200, 14), 0) << "a measured row lacks what it lacks";
    EXPECT_EQ(GetBaseLapLevel(8, true, true, 1600, 0), 2351);
    EXPECT_EQ(GetBaseLapLevel(8, true, false, 1600, 0), 0);
    EXPECT_EQ(GetBaseLapLevel(8, true, true, 1400, 0), 2334);
    EXPECT_EQ(GetBaseLapLevel(8, true, false, 1400, 0), 0);
    EXPECT_EQ(GetBaseLapLevel(8, true, true, 1800, 11), GetBaseLapLevel(8, true, false, 1800, 11));
    EXPECT_EQ(GetBaseLapLevel(3, false, false, 1150, 11), 2356);
    EXPECT_EQ(GetBaseLapLevel(5, false, false, 1150, 11), 0) << "no such row";
    EXPECT_EQ(GetBaseLapLevel(5, true, false, 1600, 18), 0);

    // Estimated rows: every class of the profile on the scale, slower over longer distances, and dirt slower than
    // turf. The two-year-olds' graded races, which the profile lacks, are not taken for the fastest of all.
    int shorter = 0;
    for (const int kyori : {1000, 1200, 1500, 1800, 2000, 2600}) {
        for (int lap_class = 0; lap_class < 18 && kyori != 1200; ++lap_class) {
            const int base = GetBaseLapLevel(1, true, false, kyori, lap_class);
            if (lap_class == 4) {
                EXPECT_EQ(base, 0) << kyori;
            } else {
                EXPECT_THAT(base, testing::AllOf(testing::Ge(2062), testing::Le(2591))) << kyori << " " << lap_class;
            }
        }
        EXPECT_GT(GetBaseLapLevel(1, true, false, kyori, 11), shorter);
        shorter = GetBaseLapLevel(1, true, false, kyori, 11);
    }
    EXPECT_LT(GetBaseLapLevel(1, true, false, 1000, 11), GetBaseLapLevel(1, false, false, 1000, 11));
    EXPECT_GT(GetBaseLapLevel(2, true, false, 1200, 0), GetBaseLapLevel(2, true, false, 1200, 17));
    EXPECT_EQ(GetBaseLapLevel(1, false, false, 2400, 0), 2591) << "no dirt row is slower than the slowest measured";
    EXPECT_EQ(GetBaseLapLevel(6, true, false, 1600, 4), 0);
    EXPECT_EQ(GetBaseLapLevel(9, false, false, 1400, 4), 0);

    // Worked by hand from Tokyo's turf mile (2373, 2346 for class 3, 2324 for 11, 2273 for 17) and Nakayama's dirt
    // 1800 m (2523 for class 11, none for class 3).
    struct Estimated {
        int Jyou;
        bool Turf;
        int Kyori;
        int LapClass;
        int Base;
    };
    for (const Estimated& e : {
             Estimated{1, true, 1800, 11, 2343},   // 2324 x 1.008 = 2342.59
             Estimated{1, true, 1000, 17, 2218},   // 2273 x 0.976 = 2218.45
             Estimated{6, true, 3600, 0, 2563},    // 2373 x 1.08 = 2562.84
             Estimated{1, false, 1000, 11, 2321},  // 2523 x 0.92 = 2321.16
             Estimated{4, false, 1800, 3, 2547},   // 2346 x 2523 / 2324 = 2546.88
             Estimated{1, false, 2400, 3, 2547},   // a longer dirt race is not stretched
         }) {
        EXPECT_EQ(GetBaseLapLevel(e.Jyou, e.Turf, false, e.Kyori, e.LapClass), e.Base)
            << e.Jyou << (e.Turf ? " turf " : " dirt ") << e.Kyori << " " << e.LapClass;
    }
}

TEST(LapLevel, KyotosInnerCourseHasItsOwnRows) {
    const Text key = "2025110208050101";
    const auto base = [&](TextView track) {
        return GetLapLevel(RaceLine(LapRace(key, "120108112115117120121119",
                                            {{RaceLine::kSyubetuCode, "11"},
                                             {RaceLine::kJyokenCode, "701"},
                                             {RaceLine::kKyori, "1600"},
                                             {RaceLine::kTrackCode, track}})))
            .Base;
    };
    EXPECT_EQ(base("17"), 0);
    EXPECT_EQ(base("18"), 0);
    EXPECT_EQ(base("19"), 2351);
}

class LapTables : public testing::Test, public CardStore {
protected:
    LapTables() { State.Roots.UserFolder = Folder / "User" / "u"; }
    Path Table(int jyou) const { return *Store.Paths().KijunLaps(Format("{:02}", jyou)); }
    void Write(int jyou, const Lines& entries) const {
        Text index;
        for (const Text& entry : entries) index += entry.Left(10);
        Lines lines{index};
        lines.insert(lines.end(), entries.begin(), entries.end());
        SaveLines(Table(jyou), lines);
    }
    std::vector<Lines> List(LapFilter filter = {}) const { return ListKijunLaps(Store, filter, "20251129"); }
    static Lines Column(const std::vector<Lines>& rows, int col, int from = 1) {
        Lines cells;
        for (const Lines& row : rows) cells.push_back(row[static_cast<std::size_t>(col)].From(from));
        return cells;
    }
};

TEST_F(LapTables, AddingMakesAnEntryOfEvenLapsOnce) {
    Write(5, {"D12001100*130130130130130130"});
    const Text cell = MakeNewLapCell(LapTrack::TurfOuter, 1600, 11);
    EXPECT_EQ(cell, "T16001110*");
    EXPECT_EQ(AddKijunLap(Store, 5, cell).Result, LapAddition::Added);
    const Text dirt = MakeNewLapCell(LapTrack::Dirt, 1700, 3);
    EXPECT_EQ(AddKijunLap(Store, 5, dirt).Result, LapAddition::Added);
    EXPECT_THAT(ReadLines(Table(5)),
                TextsAre("D12001100*T16001110*D17000300*", "D12001100*130130130130130130",
                         "T16001110*120120120120120120120120", "D17000300*130130130130130130130130130"));

    const Lines before = ReadLines(Table(5));
    EXPECT_EQ(AddKijunLap(Store, 5, cell).Result, LapAddition::AlreadySet);
    EXPECT_EQ(ReadLines(Table(5)), before);
    const LapAddition missing = AddKijunLap(Store, 6, cell);
    EXPECT_EQ(missing.Result, LapAddition::NoFile);
    EXPECT_EQ(missing.Message, "データがありません。\n\n"_t + ToText(Table(6)));
    EXPECT_FALSE(FileExists(Table(6))) << "adding never makes a file";
    SaveLines(Table(6), {"T12000000*"});
    EXPECT_EQ(AddKijunLap(Store, 6, cell).Result, LapAddition::Damaged);
    EXPECT_THAT(ReadLines(Table(6)), TextsAre("T12000000*"));
}

TEST_F(LapTables, AddingToATableOutOfStepIsRefusedAndLeavesItAlone) {
    const Text entry = "D12001100*130130130130130130";
    const Lines broken[] = {
        {"D12001100*T1600", entry},                                // the first line cut inside a cell
        {"D12001100*D14000100*", entry},                           // an entry missing
        {"D12001100*", entry, "D14000100*130130130130130130130"},  // an entry too many
    };
    for (const Lines& table : broken) {
        SaveLines(Table(5), table);
        EXPECT_EQ(AddKijunLap(Store, 5, "T16001110*").Result, LapAddition::Damaged) << table.front();
        EXPECT_EQ(ReadLines(Table(5)), table);
    }
}

TEST_F(LapTables, ListShowsEveryEntryOfEveryFileWithItsTotals) {
    Write(9, {"T16000600*120110115118120121119122"});
    Write(19, {"T16000600*121111116119121122120123"});
    Write(5, {"T10000000*120110115118121", "D16001400*123118", "T16000110*120110115118120121119122"});
    SaveLines(*Store.Paths().CourseRecords("05", CourseRecordFile::TwoYearOlds),
              {PadSpace(Pad::Right, 93, "RC1200901011" + Text("2010112805050811")) + "111600111" + "1334"});
    const std::vector<Lines> rows = List();
    EXPECT_THAT(Column(rows, kJyou, 13), TextsAre("東京           ", "東京           ", "東京           ",
                                                  "阪神(～2006/04)", "阪神(2006/12～)"));
    EXPECT_THAT(Column(rows, kKyori, 2), TextsAre("ダ1600m", "芝1000m", "芝1600m(外)", "芝1600m", "芝1600m"));
    EXPECT_THAT(Column(rows, kJouken, 3),
                TextsAre("３・４歳以上オープン", "２歳新馬", "２歳未勝利", "３歳未勝利", "３歳未勝利"));
    EXPECT_EQ(rows[0][kAgari], "") << "two laps have no last three";
    EXPECT_EQ(rows[0][kKijun], "0.24.1");
    EXPECT_EQ(rows[1][kZenhan], "0.23.0") << "1000 m: the first two laps";
    EXPECT_EQ(rows[1][kAgari], "35.4");
    EXPECT_EQ(rows[1][kKijun], "0.58.4");
    EXPECT_THAT(Column(rows, kFirstLap, 1), TextsAre("12.3", "12.0", "12.0", "12.0", "12.1"));
    EXPECT_EQ(rows[0][kFirstLap + 2], "");
    EXPECT_EQ(rows[0][kRecord], "     ?");
    EXPECT_EQ(rows[2][kRecord], "1.33.4(基準)");
    std::vector<Lines> spare(7, Lines(30, "99.9"));
    spare[1].clear();
    EXPECT_EQ(ListKijunLaps(Store, {}, "20251129", spare), rows) << "a reused row keeps nothing of before";
    EXPECT_EQ(ListKijunLaps(Store, {}, "20251129", std::vector<Lines>(7, Lines(30, "99.9"))), rows)
        << "nor of its last three laps";

    LapFilter filter{.JyouCode = 5, .ClassCode = 91, .Track = LapTrack::TurfOuter};
    EXPECT_THAT(Column(List(filter), kKyori, 2), TextsAre("芝1600m(外)"));
    filter = {.ClassCode = 92, .Kyori = 1600};
    EXPECT_THAT(Column(List(filter), kJyou, 13), TextsAre("阪神(～2006/04)", "阪神(2006/12～)"));
    filter = {.Track = LapTrack::Dirt};
    EXPECT_EQ(List(filter).size(), 1u);
}

TEST_F(LapTables, EachTrackAndClassChoiceKeepsOnlyItsEntries) {
    Write(5, {"D12001400*130130130130130130", "T10000020*120110115118121", "T16000600*120110115118120121119122",
              "T16001110*120110115118120121119122"});
    struct Case {
        LapFilter Filter;
        std::vector<const char*> Kyori;
    };
    using namespace class_group;
    const Case cases[] = {
        {{.Track = LapTrack::Turf}, {"芝1000m(直)", "芝1600m", "芝1600m(外)"}},
        {{.Track = LapTrack::TurfInner}, {"芝1600m"}},
        {{.Track = LapTrack::TurfOuter}, {"芝1600m(外)"}},
        {{.Track = LapTrack::TurfStraight}, {"芝1000m(直)"}},
        {{.Track = LapTrack::Dirt}, {"ダ1200m"}},
        {{.ClassCode = kTwoYearOlds}, {"芝1000m(直)"}},
        {{.ClassCode = kThreeYearOlds}, {"芝1600m"}},
        {{.ClassCode = kOlder}, {"ダ1200m", "芝1600m(外)"}},
        {{.ClassCode = 14}, {"ダ1200m"}},
        {{.ClassCode = kOlder, .Track = LapTrack::Turf}, {"芝1600m(外)"}},
        {{.ClassCode = kOlder, .Kyori = 1200}, {"ダ1200m"}},
        {{.JyouCode = 6}, {}},
    };
    for (const Case& c : cases) {
        Lines expected;
        for (const char* kyori : c.Kyori) expected.push_back(Text::FromUtf8(kyori));
        EXPECT_EQ(Column(List(c.Filter), kKyori, 2), expected) << (c.Kyori.empty() ? "" : c.Kyori.front());
    }
}

// Hanshin's table of the course before its rebuilding shows the records set before that; the later table shows the
// record in force today, the latest one, even when an older one was faster.
TEST_F(LapTables, EachOfHanshinsTablesShowsTheRecordOfItsOwnCourse) {
    Write(9, {"T16000600*120110115118120121119122"});
    Write(19, {"T16000600*121111116119121122120123"});
    const auto record = [](TextView race_key, TextView kubun_and_time) {
        return PadSpace(Pad::Right, 93, "RC120090101" + "1"_t + race_key) + "13160011" + kubun_and_time;
    };
    SaveLines(*Store.Paths().CourseRecords("09", CourseRecordFile::OtherAges),
              {record("2005041009030411", "31335"), record("2010112809050811", "11339")});
    EXPECT_THAT(Column(List(), kRecord, 1), TextsAre("1.33.5(参考)", "1.33.9(基準)"));
}

TEST_F(LapTables, ARecordShowsWhatKindOfRecordItIs) {
    Write(5, {"T16000600*120110115118120121119122"});
    const std::pair<char, const char*> kinds[] = {{'1', "(基準)"}, {'3', "(参考)"}, {'4', "(備考)"}, {'2', ""}};
    for (const auto& [kind, shown] : kinds) {
        const Text line = PadSpace(Pad::Right, 93, "RC1200501011" + "2010112805050811"_t) + "13160011" + kind + "1339";
        SaveLines(*Store.Paths().CourseRecords("05", CourseRecordFile::OtherAges), {line});
        EXPECT_EQ(List().at(0)[kRecord], "1.33.9"_t + Text::FromUtf8(shown)) << kind;
    }
}

TEST_F(LapTables, TotalsAreTimesUpToTheirTenthsEvenOfNoLapsOrPastTenMinutes) {
    struct Case {
        Text Entry;
        TextView Kijun, Zenhan, Agari;
    };
    const Case cases[] = {
        {"T14000600*000000000", " ", "", ""},
        {"T14000700*999999999999999999005", "9.59.9", "4.59.7", "20.3"},
        {"T14000800*999999999999999999006", "10.00.0", "4.59.7", "20.4"},
    };
    Lines entries;
    for (const Case& c : cases) entries.push_back(c.Entry);
    Write(5, entries);
    const std::vector<Lines> rows = List();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][kKijun], cases[i].Kijun) << cases[i].Entry;
        EXPECT_EQ(rows[i][kZenhan], cases[i].Zenhan) << cases[i].Entry;
        EXPECT_EQ(rows[i][kAgari], cases[i].Agari) << cases[i].Entry;
    }
}

TEST_F(LapTables, EditedLapsAreSavedIntoTheirFiles) {
    Write(5, {"T16000600*120110115118120121119122"});
    Write(6, {"T12000600*120110115118120121"});
    std::vector<Lines> rows = List();
    StoreLap(rows[0], 3, 98);
    EXPECT_EQ(rows[0][kFirstLap + 2], " 9.8");
    EXPECT_TRUE(IsEdited(rows[0]));
    EXPECT_EQ(rows[0][kKijun], "1.32.8");
    EXPECT_EQ(rows[0][kZenhan], "0.44.6") << "the first four laps of 1600 m";
    StoreLap(rows[1], 1, 123);
    EXPECT_EQ(SaveKijunLaps(Store, rows), "");
    EXPECT_FALSE(IsEdited(rows[0]) || IsEdited(rows[1]));
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*120110098118120121119122");
    EXPECT_EQ(ReadLines(Table(6)).at(1), "T12000600*123110115118120121");
    EXPECT_EQ(List()[0][kFirstLap + 2], " 9.8");
    StoreLap(rows[0], kLapCount, 125);
    EXPECT_EQ(rows[0][kFirstLap + kLapCount - 1], "12.5") << "the last lap cell";
}

// Sorted by another column, the rows of a course come apart: each run of them is saved into the file as the run
// before left it.
TEST_F(LapTables, RowsOfACourseSortedApartAreAllSaved) {
    Write(5, {"T16000600*120110115118120121119122", "T18000600*120110115118120121119122120"});
    Write(6, {"T12000600*120110115118120121"});
    std::vector<Lines> rows = List();
    ASSERT_EQ(rows.size(), 3u);
    std::swap(rows[1], rows[2]);
    for (int lap = 1; Lines & row : rows) StoreLap(row, lap++, 99);
    EXPECT_EQ(SaveKijunLaps(Store, rows), "");
    EXPECT_THAT(ReadLines(Table(5)), TextsAre("T16000600*T18000600*", "T16000600*099110115118120121119122",
                                              "T18000600*120110099118120121119122120"));
    EXPECT_EQ(ReadLines(Table(6)).at(1), "T12000600*120099115118120121");
    EXPECT_FALSE(IsEdited(rows[0]) || IsEdited(rows[1]) || IsEdited(rows[2]));
}

// A table copied from Windows, its name in capitals, with bare line feeds and no end to its last line.
TEST_F(LapTables, ATableSpeltInCapitalsIsListedAndSavedBackIntoItself) {
    const Path copied = State.Roots.UserFolder / "Time" / "LAP05.DAT";
    SaveFile(copied, "T16000600*\nT16000600*120110115118120121119122");
    if (!NamesKeepCase(copied.parent_path())) GTEST_SKIP() << "names here ignore case";
    std::vector<Lines> rows = List();
    ASSERT_EQ(rows.size(), 1u);
    StoreLap(rows[0], 3, 98);
    EXPECT_EQ(SaveKijunLaps(Store, rows), "");
    EXPECT_THAT(ReadLines(copied), TextsAre("T16000600*", "T16000600*120110098118120121119122"));
    EXPECT_THAT(GetFileList(copied.parent_path()), TextsAre("LAP05.DAT"));
    SaveFile(copied, "T16000600*T12000600*\r\nT16000600*120110115118120121119122\r\n\r\nT12000600*1201101");
    EXPECT_THAT(Column(List(), kKyori, 2), TextsAre("芝1600m")) << "no row for a blank line or one cut off";
}

TEST_F(LapTables, AFailedSaveKeepsWhatItCouldNotWrite) {
    Write(5, {"T16000600*120110115118120121119122"});
    Write(6, {"T12000600*120110115118120121"});
    Write(7, {"T12000600*120110115118120121"});
    std::vector<Lines> rows = List();
    for (Lines& row : rows) StoreLap(row, 1, 111);
    SaveLines(Table(6), {"", "T12000600*120110115118120121"});  // its key is gone from the index line
    EXPECT_EQ(SaveKijunLaps(Store, rows),
              "データ更新に失敗しました。\nファイルの内容が正しくありません。\n\n"_t + ToText(Table(6)));
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*111110115118120121119122") << "finished before";
    EXPECT_EQ(ReadLines(Table(6)).at(1), "T12000600*120110115118120121");
    EXPECT_FALSE(IsEdited(rows[0]));
    EXPECT_TRUE(IsEdited(rows[1]) && IsEdited(rows[2]));

    Write(6, {"T12000600*120110115118120121"});
    const FileWatch full_disk([&](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "Lap07.dat") throw FileError(file, "full");
    });
    EXPECT_THAT(SaveKijunLaps(Store, rows).Bytes(), testing::HasSubstr("full"));
    EXPECT_FALSE(IsEdited(rows[1]));
    EXPECT_TRUE(IsEdited(rows[2]));
    EXPECT_EQ(ReadLines(Table(7)).at(1), "T12000600*120110115118120121");
}

}  // namespace
}  // namespace sorvan
