#include "sorvan/store/data_store.h"

#include <gmock/gmock.h>

#include <fstream>

#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "sorvan/store/file_cache.h"
#include "sorvan/store/jouken.h"
#include "sorvan/store/line_places.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;
using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr TextView kRace = "2009053105030410";
constexpr TextView kHorse = "2005100123";
constexpr TextView kRival = "2005100199";

class DataStoreTest : public testing::Test, public CardStore {
protected:
    void AddRun(TextView race_key, TextView data_kind = "7") {
        AddRace(Race(race_key, {{RaceLine::kDataKubun, data_kind}}), {Runner(race_key, kHorse)});
    }

    Lines DatesOfRuns(const UmaRaceQuery& query) {
        Lines dates;
        for (const UmaRun& run : Store.GetUmaRuns(query)) {
            dates.push_back(run.Runner.IsEmpty() ? run.Race : Text(RaceLine(run.Race).Date()));
        }
        return dates;
    }

    const StorePaths& paths_ = Store.Paths();
    FixedClock clock_{"20100301"};
};

TEST_F(DataStoreTest, PathsFollowTheStoresLayout) {
    State.Roots.DataRoot = Folder / "Shared";
    State.Roots.UserFolder = Folder / "Me";
    const std::pair<CheckedPath, std::string> cases[] = {
        {paths_.RaceDay(kRace), "Shared/Race/2009/RA053105.dat"},
        {paths_.RaceDay("20090531A1"), "Shared/Race/2009/RA053100.dat"},
        {paths_.YearRaceIndex("2009053111"), "Shared/Race/2009/RA200900.idx"},
        {paths_.RunnerIndex(kRace, kHorse), "Shared/Race/2009/SE092005.idx"},
        {paths_.Horse(kHorse), "Shared/Uma/2005/UM1001.dat"},
        {paths_.Kishu("01234"), "Shared/Kishu/KS2.dat"},
        {paths_.Banusi("123456"), "Shared/Etc/BN2.dat"},
        {paths_.Hansyoku("12345678"), "Shared/Kettou/HN56.dat"},
        {paths_.HanroDay("20090531"), "Shared/Choukyou/2009/HC090531.dat"},
        {paths_.Jikei(kRace, "O2"), "Shared/Jikei/2009/0531/JJ0510.O2"},
        {paths_.Denma(kRace), "Data/Denma/2009/DE2009053105.dat"},
        {paths_.Memos(kRace), "Me/Memo/2009/0531/MU2009053105.txt"},
        {paths_.CheckResults(kRace), "User/Check/CR2009.dat"},
        {paths_.FusenNotes(kRace, "標準"_t), "Me/Fusen/2009/0531/FS200905310510_標準.dat"},
        {paths_.FusenPicture(kRace, "My card", 3), "Me/Fusen/2009/0531/FP200905310510_My card_03.jpg"},
        {paths_.AlbumPicture(kRace, 7), "Me/Album/2009/05/200905310503041007.jpg"},
        {paths_.AlbumIndex(kRace), "Me/Album/2009/05/AK200905.dat"},
        {paths_.AlbumIndex("2009053130000001"), "Me/Album/2009/11/AK200930.dat"},
        {paths_.AlbumPicture("20090531A4000001", 0), "Me/Album/2009/11/20090531A400000100.jpg"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path, Folder / expected);
}

TEST_F(DataStoreTest, TakesOnlyNamesThatStayOneFileName) {
    State.Roots.UserFolder = Folder / "Me";
    EXPECT_TRUE(IsNamePart("表示"_t)) << "the second byte of 表 is a backslash";
    EXPECT_TRUE(IsNamePart("ﾀﾃ 2"_t));
    for (const Text& name :
         Lines{"", "..", "a/b", "a\\b", "..\\x", "a:b", "x.", "x ", "a\tb", Text(65, 'a'), Text::FromBytes("\x95")}) {
        EXPECT_FALSE(IsNamePart(name)) << name.Bytes();
        EXPECT_EQ(paths_.FusenNotes(kRace, name), std::nullopt);
    }
    EXPECT_EQ(paths_.AlbumPicture(kRace, 100), std::nullopt);
}

TEST_F(DataStoreTest, NoPathComesOfBytesThatCouldLeaveTheStore) {
    for (const Text& key :
         Lines{"../.053105", "....053105", "2009/../05", "2009\\53105", "2009 53105", "２０053105", "200905", ""}) {
        EXPECT_EQ(paths_.RaceDay(key), std::nullopt) << key;
    }
    EXPECT_EQ(paths_.Odds(kRace, "O/"), std::nullopt);
    EXPECT_EQ(paths_.Comments(kRace), std::nullopt) << "no user is chosen";
}

TEST_F(DataStoreTest, FindsRacesAndRunners) {
    AddRace(Race("2009053105030409"), {Runner("2009053105030409", kRival)});
    AddRace(Race(kRace), {Runner(kRace, kHorse)});

    EXPECT_EQ(Store.GetRecord("RA", kRace), Race(kRace));
    EXPECT_EQ(Store.GetRaceLine(kRace), Race(kRace));
    EXPECT_EQ(Store.GetRaceLine("2009053105030411"), "");
    EXPECT_EQ(Store.GetRecord("SE", "2009053105000001" + kHorse), Runner(kRace, kHorse));
    EXPECT_THAT(Store.GetRaceData(kRace), ElementsAre(Race(kRace), Runner(kRace, kHorse)));
    EXPECT_EQ(Store.GetRaceSE(kRace + kHorse).Runner, Runner(kRace, kHorse));
    EXPECT_EQ(Store.GetRaceSE("2009053105030411" + kHorse).Runner, "");
    EXPECT_EQ(Store.GetRecord("ra", kRace), "");
}

// The pickers of meetings take their days from the names of the day files alone.
TEST_F(DataStoreTest, ListsTheDaysOfAYearThatHaveRaces) {
    EXPECT_THAT(Store.ListRaceDayKeys(kRace), IsEmpty()) << "no folder for the year yet";
    for (const TextView key : {kRace, TextView("2009011606010101"), TextView("2008122806050808")}) AddRun(key);
    SaveFile(*paths_.YearRaceIndex(kRace), "");
    EXPECT_EQ(Store.ListRaceDayKeys(kRace), (Lines{"2009011606", "2009053105"}));
    EXPECT_EQ(Store.ListRaceDayKeys("2008"), Lines{"2008122806"});
}

TEST_F(DataStoreTest, ARaceComesWithGapsForMissingRunnersButNeverAsAPlaceholder) {
    const Text race = Race(kRace, {{RaceLine::kTorokuTousu, "03"}});
    const Text placeholder = "HR2200905312009053105030411";
    SaveLines(*paths_.RaceDay(kRace),
              {"002R051003   *" + kHorse + "*R051116   *", race, Runner(kRace, kHorse), placeholder});

    EXPECT_THAT(Store.GetRaceData(kRace), ElementsAre(race, Runner(kRace, kHorse), Text(), Text()));
    EXPECT_THAT(Store.GetRaceData("2009053105030411"), IsEmpty());
    EXPECT_EQ(Store.GetRecord("RA", "2009053105030411"), placeholder);
    EXPECT_EQ(Store.GetRaceLine("2009053105030411"), placeholder);
}

TEST_F(DataStoreTest, FindsMastersBelowTheirIndexLines) {
    struct Case {
        Text Kind, Key;
        CheckedPath File;
        std::size_t IndexLines;
    };
    for (const Case& master : {Case{"SK", kHorse, paths_.Horse(kHorse), 1},
                               {"KS", "01234", paths_.Kishu("01234"), 4},
                               {"CH", "01234", paths_.Choukyoushi("01234"), 4},
                               {"BR", "123456", paths_.Breeder("123456"), 3},
                               {"BN", "123456", paths_.Banusi("123456"), 3},
                               {"HN", "12345678", paths_.Hansyoku("12345678"), 7}}) {
        const Text record = master.Kind + "120090101" + master.Key;
        Lines lines(master.IndexLines, Text(master.Key.Length(), '9') + "*" + master.Key + "*");
        lines.insert(lines.end(), {"another", record});
        SaveLines(*master.File, lines, SaveMode::Deferred);
        EXPECT_EQ(Store.GetRecord(master.Kind, master.Key), record);
        // The line of the first cell, whose key shares the file, holds the other's record.
        const Text neighbour = master.Key.Left(master.Key.Length() - 1) + "9";
        Lines out_of_step(master.IndexLines, neighbour + "*" + master.Key + "*");
        out_of_step.insert(out_of_step.end(), {record, record});
        SaveLines(*master.File, out_of_step, SaveMode::Deferred);
        EXPECT_EQ(Store.GetRecord(master.Kind, neighbour), "");
    }
    EXPECT_EQ(Store.GetRecord("UM", kHorse), "") << "a foal is no racehorse";
}

TEST_F(DataStoreTest, FinalOddsComeBeforeFlashOdds) {
    const TextView next = "2009053105030411";
    SaveLines(*paths_.Odds(kRace, "O1"), {"O1520090531" + kRace});
    SaveLines(*paths_.Sokuhou(kRace, "O1"), {"O1120090531" + kRace, "O1120090531" + next});
    EXPECT_EQ(Store.GetRecord("O1", kRace), "O1520090531" + kRace);
    EXPECT_EQ(Store.GetRecord("O1", next), "O1120090531" + next);
    EXPECT_EQ(Store.GetRecord("O2", kRace), "");
    // A final line cut short, as by a write that didn't end, is no record.
    SaveFile(*paths_.Odds(kRace, "O1"), std::string(("O1520090531" + kRace).Bytes()));
    EXPECT_EQ(Store.GetRecord("O1", kRace), "O1120090531" + kRace);
}

// Held, an odds record stays what it was read as; looked up again, it is in the same file until the file changes.
TEST_F(DataStoreTest, AnOddsRecordLookedUpAgainIsInTheSameFileUntilTheFileChanges) {
    const Text line = "O1120090531" + kRace;
    SaveLines(*paths_.Sokuhou(kRace, "O1"), {line});
    const DataStore::HeldRecord first = Store.GetOddsRecord("O1", kRace);
    EXPECT_EQ(first.Line, line);
    EXPECT_EQ(Store.GetOddsRecord("O1", kRace).File, first.File);
    SaveLines(*paths_.Sokuhou(kRace, "O1"), {line + "9"});
    const DataStore::HeldRecord second = Store.GetOddsRecord("O1", kRace);
    EXPECT_NE(second.File, first.File);
    EXPECT_EQ(second.Line, line + "9");
    EXPECT_EQ(first.Line, line);
    EXPECT_EQ(Store.GetOddsRecord("O2", kRace).Line, "");
}

TEST_F(DataStoreTest, NotesComeWithoutTheirKey) {
    State.Roots.UserFolder = Folder / "Me";
    const Text key = kRace + "_" + kHorse + "*";
    SaveLines(*paths_.Comments(key), {key, key + "出遅れ"_t});
    SaveLines(*paths_.Memos(key), {key});
    EXPECT_EQ(Store.GetRecord("CM", key), "出遅れ");
    EXPECT_EQ(Store.GetRecord("MM", key), "");
    // A line that stands at another note's cell.
    const Text other = kRace + "_" + kRival + "*";
    SaveLines(*paths_.Memos(key), {other + key, key + "良化"_t});
    EXPECT_EQ(Store.GetRecord("MM", other), "");
}

TEST_F(DataStoreTest, ChoosesTheCourseRecordInForce) {
    const auto record = [](TextView date, TextView kind_distance_track, TextView mark_and_time) {
        return PadSpace(Pad::Right, 93, "RC1200901011" + date) + kind_distance_track + mark_and_time;
    };
    SaveLines(*paths_.CourseRecords("05", CourseRecordFile::OtherAges),
              {record("20010101", "13160011", "11320"), record("20030101", "13160017", "21330"),
               record("20020101", "13160011", "21310"), record("20040101", "13160023", "11350"),
               record("20050101", "23160011", "11400"), record("20060101", "13180011", "11450"),
               record("20070101", "13160011", "21340"), record("20000101", "13160011", "11335"),
               // A jump record, which stands for neither turf nor dirt.
               record("20060601", "13160054", "11300")});
    const auto time = [&](TextView key) { return Store.GetRecord("RC", key).Right(4); };

    EXPECT_EQ(time("051116001020030101"), "1310");
    EXPECT_EQ(time("051116001020070101"), "1330") << "later beats faster";
    EXPECT_EQ(time("051116001020090101"), "1335") << "unless the faster one is marked as a standard";
    EXPECT_EQ(time("052416001020090101"), "1350");
    EXPECT_EQ(time("0511160010200901012"), "1400");
    EXPECT_EQ(time("051116001120090101"), "");

    // One pass over the file gives what each lookup of a surface and distance would.
    const CourseRecordKey day{.JyouCode = "05", .Date = "20070101"};
    const SharedFile file = Store.File(Store.CourseRecordFileOf(day));
    const std::vector<CourseRecordOf> records = FindCourseRecords(*file, day);
    EXPECT_EQ(records.size(), 3u) << "turf 1600 m and 1800 m, dirt 1600 m";
    for (const CourseRecordOf& found : records) {
        CourseRecordKey one = day;
        one.TrackCode = found.TrackCode;
        one.Kyori = found.Kyori;
        EXPECT_EQ(found.Line, Store.GetCourseRecord(one)) << one.TrackCode << " " << one.Kyori;
    }
    const auto turf_mile = std::ranges::find_if(records, [](const CourseRecordOf& of) { return of.Is(11, 1600); });
    ASSERT_NE(turf_mile, records.end());
    EXPECT_EQ(turf_mile->Line.Right(4), "1330");
}

TEST(CourseRecordKeyTest, ARaceIsRunAgainstTheRecordOfItsAges) {
    const struct {
        TextView Kind;
        bool TwoYearOlds;
    } cases[] = {{"11", true}, {"12", false}, {"13", false}, {"18", false}};
    for (const auto& [kind, two_year_olds] : cases) {
        const Text race =
            Race(kRace, {{RaceLine::kSyubetuCode, kind}, {RaceLine::kTrackCode, "17"}, {RaceLine::kKyori, "1400"}});
        const CourseRecordKey key = CourseRecordKey::Of(RaceLine(race));
        EXPECT_EQ(key.TwoYearOlds, two_year_olds) << kind;
        EXPECT_EQ(Format("{} {} {} {}", key.JyouCode, key.TrackCode, key.Kyori, key.Date), "05 17 1400 20090531");
    }
}

TEST_F(DataStoreTest, WalksAHorsesRunsInEitherDirection) {
    AddRun("2007101005040101");
    AddRun("2008060109030102");
    AddRun("2008030130000003", "A");
    AddRun("2009010106010104");
    AddRun("2009020105010105", "9");
    AddRun("2010022806020106", "2");
    // Flash results, which lack the placings of some runners.
    const Text flash = "2009030105010107";
    AddRace(Race(flash, {{RaceLine::kDataKubun, "3"}}), {Runner(flash, kHorse, {{RaceLine::kDataKubun, "3"}})});

    EXPECT_THAT(Store.GetUmaRaceKeys({.UmaKey = kHorse, .Date = "20090101", .Limit = 2}),
                ElementsAre("200803013003"_t, "200806010902"_t, "200901010604"_t));
    EXPECT_THAT(DatesOfRuns({.UmaKey = kHorse, .Date = "20109999"}),
                ElementsAre("20071010"_t, "20080301"_t, "20080601"_t, "20090101"_t));
    EXPECT_THAT(DatesOfRuns({.UmaKey = kHorse, .Date = "20090100", .Limit = 1}), ElementsAre("20080601"_t));
    EXPECT_THAT(DatesOfRuns({.UmaKey = kHorse, .Date = "20080601", .Direction = Walk::Forward, .AllRaces = true}),
                ElementsAre("20100228"_t, "20090301"_t, "20090101"_t, "20080601"_t));
    EXPECT_THAT(Store.GetUmaRaceKeys({.UmaKey = kNoUmaKey, .Date = "20109999"}), IsEmpty());

    SaveLines(*paths_.RaceDay("2008060109"), {"000"});
    EXPECT_THAT(DatesOfRuns({.UmaKey = kHorse, .Date = "20081231", .Limit = 1}),
                ElementsAre("20080301"_t, "200806010902"_t));
}

// A year of races still to be run, or cancelled, doesn't hide the runs of the years behind it: in January a horse's
// race card of the week is out before it has run in the new year, and its last run is the one of December.
TEST_F(DataStoreTest, TheRunsAskedForMayLieBehindAYearWithoutThem) {
    AddRun("2008060109030102");
    AddRun("2008120106050102", "2");
    AddRun("2009010106010104", "9");
    AddRun("2010022806020106", "2");

    const struct {
        UmaRaceQuery Query;
        Lines Dates;
    } cases[] = {
        {{.UmaKey = kHorse, .Date = "20109999", .Limit = 1}, {"20080601"}},
        {{.UmaKey = kHorse, .Date = "20109999", .Limit = 2, .AllRaces = true}, {"20081201", "20100228"}},
        {{.UmaKey = kHorse, .Date = "20081202", .Direction = Walk::Forward, .Limit = 1, .AllRaces = true},
         {"20100228"}},
        {{.UmaKey = kHorse, .Date = "20081231", .Limit = 3}, {"20080601"}},
    };
    for (const auto& [query, dates] : cases) {
        EXPECT_EQ(DatesOfRuns(query), dates) << query.Date << " " << query.Limit;
    }
}

TEST_F(DataStoreTest, ADamagedFileGivesTheRightRecordOrNone) {
    AddRace(Race(kRace), {Runner(kRace, kRival), Runner(kRace, kHorse)});
    const Path day = *paths_.RaceDay(kRace);
    const std::string whole = *ReadFile(day);
    const Text race = Store.GetRecord("RA", kRace);
    const Lines lines = ReadLines(day);

    // Lines out of step with their cells: the runners swapped, a runner's line at the race's cell, or another race's.
    std::vector<std::string> damaged{std::string(5000, '\x83'), JoinLines({lines[0], lines[1], lines[3], lines[2]}),
                                     JoinLines({lines[0], lines[2], lines[1], lines[3]}),
                                     JoinLines({lines[0], Race("2009053105030411"), lines[2], lines[3]})};
    for (std::size_t size = 0; size < whole.size() - 2; size += 97) damaged.push_back(whole.substr(0, size));
    for (const std::string& content : damaged) {
        SaveFile(day, content, SaveMode::Deferred);
        EXPECT_THAT(Store.GetRecord("RA", kRace), testing::AnyOf(Text(), race));
        EXPECT_THAT(Store.GetRaceLine(kRace), testing::AnyOf(Text(), race));
        EXPECT_THAT(Store.GetRecord("SE", kRace + kHorse), testing::AnyOf(Text(), lines[3]));
        EXPECT_THAT(Store.GetRaceData(kRace).size(), testing::AnyOf(0u, 3u));
        for (const UmaRun& run : Store.GetUmaRuns({.UmaKey = kHorse, .Date = "20091231"})) {
            EXPECT_TRUE(run.Runner.IsEmpty() || (run.Race == race && run.Runner == lines[3])) << run.Race.Bytes();
        }
    }
}

class LinePlacesTest : public DataStoreTest {
protected:
    static constexpr TextView kRaces[] = {"2007101005040101", "2007101005040102", "2008060109030102"};

    LinePlacesTest() {
        for (const TextView race : kRaces) AddRace(Race(race), {Runner(race, kRival), Runner(race, kHorse)});
        for (const TextView race : kRaces) {
            const Path day = *paths_.RaceDay(race);
            Originals[day] = ReadFile(day).value();
        }
    }

    // Each run as its two lines, from a store that has read nothing yet.
    static Lines RunsOf(const DataStore& store) {
        Lines lines;
        for (const UmaRun& run : store.GetUmaRuns({.UmaKey = kHorse, .Date = "20109999", .AllRaces = true})) {
            lines.insert(lines.end(), {run.Race, run.Runner});
        }
        return lines;
    }
    Lines FreshRuns() const { return RunsOf(DataStore(State.Roots)); }
    // Each race with its runners' lines.
    Lines FreshRaces() const {
        const DataStore store(State.Roots);
        Lines lines;
        for (const TextView race : kRaces) std::ranges::move(store.GetRaceData(race), std::back_inserter(lines));
        return lines;
    }

    // Each race's line alone, or as the record of the whole day file.
    Lines FreshRaceLines(bool whole = false) const {
        const DataStore store(State.Roots);
        Lines lines;
        for (const TextView race : kRaces)
            lines.push_back(whole ? store.GetRecord("RA", race) : store.GetRaceLine(race));
        return lines;
    }

    Lines RunsFromWholeFiles() const {
        for (const auto& [day, content] : Originals) RemoveFile(LinePlacesFile(day));
        return FreshRuns();
    }

    std::map<Path, std::string> Originals;
};

// Places read back from a damaged file are refused, so that the lines are read from the whole file.
TEST(LinePlaces, DamagedPlacesAreRefused) {
    const FileStamp stamp{.Size = 12, .ModifiedNanoseconds = 5, .Identity = 7};
    const std::string sound = EncodeLinePlaces(stamp, {0, 4, 8, 12});
    const std::optional<LinePlaces> read = DecodeLinePlaces(sound);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Of, stamp);
    EXPECT_THAT(read->Starts, ElementsAre(0u, 4u, 8u, 12u));
    EXPECT_TRUE(DecodeLinePlaces(EncodeLinePlaces({}, {0})));

    // The mark, the stamp and the count of lines take 32 bytes, then each line's start takes 4.
    const auto with_start = [&sound](std::size_t line, char start) {
        std::string bytes = sound;
        bytes[32 + 4 * line] = start;
        return bytes;
    };
    const std::string damaged[] = {
        "SLP2" + sound.substr(4),
        sound.substr(0, sound.size() - 1),
        sound + "x",
        EncodeLinePlaces(stamp, {12}),
        EncodeLinePlaces({}, {0, 0}),
        with_start(0, 1),
        with_start(1, 0),
        with_start(2, 4),
        with_start(2, 12),
    };
    for (const std::string& bytes : damaged) EXPECT_EQ(DecodeLinePlaces(bytes), std::nullopt) << &bytes - damaged;
}

TEST_F(LinePlacesTest, GiveTheRunsThatTheWholeFilesGive) {
    const auto replace = [](std::string text, std::string_view from, std::string_view to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const std::function<std::string(const std::string&)> variants[] = {
        [](const std::string& content) { return content; },
        [&](const std::string& content) { return replace(content, "\r\n", "\n"); },
        [&](const std::string& content) { return replace(content, "\r\n", "\r"); },
        [](const std::string& content) { return content.substr(0, content.size() - 2); },  // the horse's line cut off
        [](const std::string& content) { return content.substr(0, content.size() - 40); },
        [](const std::string& content) { return content + "\r\n\r\nSE7 stray line\r\n"; },
        [](const std::string& content) { return "000\r\n" + content; },  // cells and lines out of step
    };
    for (const auto& [day, content] : Originals) SaveWithLinePlaces(day, content, SaveMode::Deferred);
    EXPECT_EQ(FreshRaces().size(), 9u);
    // A race's line alone is read by the places, short of its whole day.
    const auto bytes_read = [](const std::function<Lines()>& read) {
        const FileTraffic before = GetFileTraffic();
        EXPECT_EQ(read().size(), std::size(kRaces));
        return (GetFileTraffic() - before).Read;
    };
    EXPECT_LT(bytes_read([&] { return FreshRaceLines(); }), bytes_read([&] { return FreshRaceLines(true); }));
    for (const auto& variant : variants) {
        for (const auto& [day, content] : Originals) SaveWithLinePlaces(day, variant(content), SaveMode::Deferred);
        const FileTraffic before = GetFileTraffic();
        const Lines placed = FreshRuns();
        const FileTraffic by_places = GetFileTraffic() - before;
        const Lines placed_races = FreshRaces();
        const Lines placed_lines = FreshRaceLines();
        const Lines whole = RunsFromWholeFiles();
        EXPECT_EQ(placed, whole);
        EXPECT_LT(by_places.Read, GetFileTraffic().Read - before.Read - by_places.Read);
        EXPECT_EQ(placed_races, FreshRaces());
        EXPECT_EQ(placed_lines, FreshRaceLines(true));
    }
    EXPECT_EQ(FreshRuns().size(), 6u);

    // A runner's line that was cut off is left out, as a whole file leaves it out.
    for (const auto& [day, content] : Originals) SaveWithLinePlaces(day, variants[3](content), SaveMode::Deferred);
    EXPECT_THAT(FreshRaces(), ElementsAre(_, _, _, _, _, Text(), _, _, Text()));
}

TEST_F(LinePlacesTest, AreLeftAloneWhenTheFileIsNoLongerTheirs) {
    const Path day = *paths_.RaceDay(kRaces[2]);
    SaveWithLinePlaces(day, Originals[day], SaveMode::Deferred);
    const Lines expected = FreshRuns();
    ASSERT_EQ(expected.size(), 6u);

    // Another program makes the race line longer, so that the runners' lines move.
    std::string moved = Originals[day];
    const std::size_t second_line = moved.find('\n') + 1;
    moved.insert(moved.find('\r', second_line), 40, '9');
    std::ofstream(day, std::ios::binary) << moved;
    EXPECT_EQ(FreshRuns(), RunsFromWholeFiles());
    EXPECT_NE(FreshRuns(), expected);
    EXPECT_EQ(FreshRuns().size(), 6u);

    // Or changes the file after its first line was read.
    SaveWithLinePlaces(day, Originals[day], SaveMode::Deferred);
    const DataStore store(State.Roots);
    EXPECT_EQ(RunsOf(store), expected);
    std::ofstream(day, std::ios::binary) << moved;
    EXPECT_EQ(RunsOf(store), RunsFromWholeFiles());

    // Places that name the file as it is, but are damaged.
    const auto damaged = std::to_array<std::function<std::string(const std::string&)>>({
        [](const std::string& places) { return places.substr(0, places.size() - 1); },
        [](const std::string& places) { return places.substr(0, 32); },
        [](const std::string& places) { return places.substr(0, 28) + '\x09' + places.substr(29); },
        [](const std::string& places) { return places.substr(0, 36) + places.substr(40, 4) + places.substr(36); },
    });
    for (const auto& damage : damaged) {
        SaveWithLinePlaces(day, Originals[day], SaveMode::Deferred);
        const std::string places = ReadFile(LinePlacesFile(day)).value();
        std::ofstream(LinePlacesFile(day), std::ios::binary) << damage(places);
        EXPECT_EQ(FreshRuns(), expected);
    }
}

// Lines near each other are read in one call, and those far apart each by itself: either way as the whole file has
// them.
TEST(FileLinesTest, GiveNearAndFarLinesAsTheWholeFile) {
    const TempFolder folder;
    const Path path = folder / "a.dat";
    const std::string far(20000, 'x');
    SaveWithLinePlaces(path, "head\r\none\r\ntwo\r\n" + far + "\r\nlast", SaveMode::Deferred);
    const std::shared_ptr<const FileLines> lines = FileLines::Open(path);
    ASSERT_NE(lines, nullptr);
    const std::vector<int> asked[] = {{1, 2}, {2, 1, 7}, {0, 4}, {1, 4, 3}, {4}, {0}, {1}, {3}};
    for (const std::vector<int>& numbers : asked) {
        Lines whole;
        for (const int number : numbers) whole.emplace_back(StoreFile(*ReadFile(path)).WholeLine(number));
        EXPECT_EQ(lines->WholeLines(numbers), whole) << numbers.size();
    }
    EXPECT_EQ(lines->SomeLines(std::vector<int>{4}), Lines{"last"}) << "the last line, cut off";
    std::ofstream(path, std::ios::binary) << "head\r\none\r\ntwo\r\n" << far << "\r\nlast";
    EXPECT_EQ(lines->WholeLines(std::vector<int>{1, 2}), Lines({"one", "two"}));
    std::ofstream(path, std::ios::binary) << "head\r\nonce\r\ntwo\r\n" << far << "\r\nlast";
    EXPECT_EQ(lines->WholeLines(std::vector<int>{1, 2}), std::nullopt) << "a line moved since";
    EXPECT_EQ(lines->WholeLines(std::vector<int>{3, 4}), std::nullopt);
    EXPECT_EQ(lines->WholeLines(std::vector<int>{0, 4}), std::nullopt);
}

// Only so many files keep their reader open between reads, as a race's horses walk through many training days. One
// whose reader was let go of opens its file again, and a change that another program made meanwhile still shows.
TEST(FileLinesTest, OpenTheirFileAgainOnceManyOthersHaveBeenRead) {
    const TempFolder folder;
    constexpr int kFiles = 150;
    const auto name = [&](int file) { return folder / (std::to_string(file) + ".dat"); };
    const auto line_of = [](int file) { return Text::FromUtf8("line " + std::to_string(1000 + file)); };
    std::vector<SharedLines> files;
    for (int file = 0; file < kFiles; ++file) {
        SaveWithLinePlaces(name(file), "head\r\n" + std::string(line_of(file).Bytes()) + "\r\n", SaveMode::Deferred);
        files.push_back(FileLines::Open(name(file)));
        ASSERT_NE(files.back(), nullptr);
    }
    for (int round = 0; round < 2; ++round) {
        for (int file = 0; file < kFiles; file += 7) {
            EXPECT_EQ(files[file]->WholeLines(std::vector{1}), Lines{line_of(file)}) << file;
        }
    }
    std::ofstream(name(0), std::ios::binary) << "head2\r\n" << line_of(0) << "\r\n";
    EXPECT_EQ(files[0]->WholeLines(std::vector{1}), std::nullopt) << "a line moved since";
    // Let go of in any order, with their readers open or not.
    for (int file = 0; file < kFiles; file += 2) files[file].reset();
    EXPECT_EQ(files[1]->WholeLines(std::vector{1}), Lines{line_of(1)});
    // One that is gone by the time it opens its file again has nothing to give.
    RemoveFile(name(5));
    EXPECT_EQ(files[5]->WholeLines(std::vector{1}), std::nullopt);
    files.clear();
    const SharedLines again = FileLines::Open(name(3));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->WholeLines(std::vector{1}), Lines{line_of(3)});
}

// Another program's change is seen once the copies are checked again, as they are before each download.
TEST(FileCacheTest, ReadsAFileOnceUntilSomebodyChangesIt) {
    const TempFolder folder;
    const Path path = folder / "a.dat";
    int reads = 0;
    const FileWatch count([&](FileAccess access, const Path&) { reads += access == FileAccess::Read; });
    FileCache cache;

    SaveFile(path, "one");
    const SharedFile held = cache.Get(path);
    cache.Get(path);
    EXPECT_EQ(reads, 1);

    SaveFile(path, "two");
    EXPECT_EQ(cache.Get(path)->Line(0), "two");
    std::ofstream(path) << "another program";
    EXPECT_EQ(cache.Get(path)->Line(0), "two");
    cache.CheckAgain();
    EXPECT_EQ(cache.Get(path)->Line(0), "another program");
    EXPECT_EQ(reads, 3);
    cache.CheckAgain();
    cache.Get(path);
    EXPECT_EQ(reads, 3);
    std::filesystem::remove(path);
    cache.CheckAgain();
    EXPECT_EQ(cache.Get(path)->LineCount(), 0);
    EXPECT_EQ(held->Line(0), "one");
}

// A stored file that can't be looked at must not pass for a missing one, which a merge would replace.
TEST(FileCacheTest, OnlyANameThatLeadsNowhereIsAMissingFile) {
    const TempFolder folder;
    FileCache cache;
    SaveFile(folder / "a.dat", "one");
    EXPECT_EQ(cache.Get(folder / "a.dat")->LineCount(), 1);
    EXPECT_EQ(cache.Get(folder / "missing.dat")->LineCount(), 0);
    EXPECT_EQ(cache.Get(folder / "a.dat" / "b.dat")->LineCount(), 0);

    std::filesystem::remove(folder / "a.dat");
    MakeFolders(folder / "a.dat");  // in place of the file that was read
    std::filesystem::create_symlink("loop.dat", folder / "loop.dat");
    cache.CheckAgain();
    for (const Path& unreadable : {folder / "a.dat", folder / "loop.dat", folder / std::string(300, 'a')}) {
        EXPECT_THROW(cache.Get(unreadable), FileError) << unreadable;
    }
}

// A missing file is looked for again once we write it, or once the copies are checked again.
TEST(FileCacheTest, RemembersAMissingFileUntilItIsWritten) {
    const TempFolder folder;
    const Path ours = folder / "ours.dat";
    const Path theirs = folder / "theirs.dat";
    FileCache cache;
    EXPECT_EQ(cache.Get(ours)->LineCount(), 0);
    EXPECT_EQ(cache.GetLines(theirs)->LineCount(), 0);

    SaveFile(ours, "ours");
    std::ofstream(theirs) << "theirs";
    EXPECT_EQ(cache.GetLines(ours)->Head().Line(0), "ours");
    EXPECT_EQ(cache.Get(theirs)->LineCount(), 0);
    cache.CheckAgain();
    EXPECT_EQ(cache.Get(theirs)->Line(0), "theirs");

    RemoveFile(ours);
    EXPECT_EQ(cache.Get(ours)->LineCount(), 0);
    SaveFile(ours, "again");
    EXPECT_EQ(cache.Get(ours)->Line(0), "again");
}

TEST(FileCacheTest, LetsGoOfTheFileUsedLongestAgo) {
    const TempFolder folder;
    for (const char* name : {"a", "b", "c"})
        SaveFile(folder / name, "\n" + std::string(10000, 'x'), SaveMode::Deferred);
    std::string reads;
    const FileWatch log([&](FileAccess, const Path& path) { reads += path.filename().string(); });
    FileCache cache(25000);

    for (const char* name : {"a", "b", "a", "c", "a", "b"}) cache.Get(folder / name);
    EXPECT_EQ(reads, "abcb");
}

TEST(JoukenTest, TheClassDependsOnTheSeason) {
    struct Case {
        Text Today;
        HorseCareer Horse;
        Text Label;
    };
    for (const Case& row : {Case{"20090331", {3, 0, 0}, "0新馬"},
                            {"20090401", {2, 0, 0}, "1未勝利"},
                            {"20091201", {2, 500, 2}, "5ｵｰﾌﾟﾝ"},
                            {"20091101", {3, 0, 4}, "2 500万"},
                            {"20090531", {3, 800, 5}, "5ｵｰﾌﾟﾝ"},
                            {"20090601", {3, 800, 5}, "31000万"},
                            {"20090901", {3, 1000, 5}, "41600万"},
                            {"20090615", {4, 500, 10}, "31000万"},
                            {"20090616", {4, 500, 10}, "2 500万"},
                            {"20190531", {4, 1500, 10}, "41600万"},
                            {"20190601", {3, 300, 3}, "21勝ｸﾗｽ"},
                            {"20260615", {4, 900, 12}, "32勝ｸﾗｽ"},
                            {"20261230", {5, 1600, 20}, "43勝ｸﾗｽ"}}) {
        const FixedClock clock(row.Today);
        EXPECT_EQ(GetJouken(row.Horse), row.Label) << row.Today;
    }
}

TEST(JoukenTest, NearDistancesEndAtTheFirstUnusedRow) {
    const KinkyoriEntry table[] = {{1200, 1000, 1400}, {}, {1600, 1400, 1800}};
    EXPECT_EQ(GetKinkyori(table, 1200), table[0]);
    EXPECT_EQ(GetKinkyori(table, 1600), std::nullopt);
}

}  // namespace
}  // namespace sorvan
