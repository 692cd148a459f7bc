#include <gmock/gmock.h>

#include <fstream>
#include <random>

#include "common/records/tokubetu_line.h"
#include "sorvan/shell/schedule/race_list.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

using Fields = std::initializer_list<std::pair<FieldSpan, Text>>;

Text Record(TextView head, TextView race_key, Fields fields) {
    Text line = head + "20240101" + race_key;
    for (const auto& [span, value] : fields) line.Overwrite(span.Position, value);
    return line;
}

Text Registration(TextView race_key, TextView name, TextView grade, TextView track = "11") {
    return Record("TK1", race_key,
                  {{TokubetuLine::kHondai, name},
                   {TokubetuLine::kGradeCode, grade},
                   {TokubetuLine::kKigouCode, "021"},
                   {TokubetuLine::kJyokenCode, "010"},
                   {TokubetuLine::kKyori, "1600"},
                   {TokubetuLine::kTrackCode, track},
                   {TokubetuLine::kTorokuTousu, "023"}});
}

Text Race(TextView head, TextView race_key, TextView kyori, TextView track, TextView going = "000") {
    return Record(head, race_key,
                  {{RaceLine::kKyori, kyori},
                   {RaceLine::kTrackCode, track},
                   {RaceLine::kHassoTime, "1525"},
                   {RaceLine::kTenkoCode, going}});
}

Text Meeting(TextView month_day_course) {
    return month_day_course + "0105" + Text(40, ' ') + "B999";
}

// An announcement of the weather and going, made on `made` at `at` (mmddhhmm), for the meeting's day `day_key`: what
// changed, then the weather, the turf's and the dirt's codes.
Text Weather(TextView made, TextView day_key, TextView at, TextView codes) {
    return "WE1" + made + day_key + at + codes;
}

class ScheduleLists : public testing::Test {
protected:
    void Put(const char* name, const Lines& lines) { SaveLines(folders_.DataRoot / name, lines, SaveMode::Deferred); }

    FixedClock clock_{"202406011517"};
    TempFolder home_;
    Folders folders_ = Folders::ForProgram(home_.Root());
    DataStore store_{folders_};
};

TEST_F(ScheduleLists, MeetingsStandEastWestAndTheRest) {
    Put("Nittei/N2024a.dat", {"", Meeting("010601"), Meeting("010606"), Meeting("010609"), Meeting("071010")});
    const std::vector<MeetingDay> days = ListMeetingDays(store_, "2024", {});
    ASSERT_EQ(days.size(), 2u);
    const Lines first = MakeNitteiRow(days[0]);
    EXPECT_THAT((Lines{first[0], first[1], first[3], first[4], first[7]}),
                ElementsAre(" 1月 6日"_t, "中山１回５日"_t, "ＧⅡ"_t, "阪神１回５日"_t, "札幌１回５日"_t));
    EXPECT_EQ(days[1].DayJyouKey(0), "");
    EXPECT_EQ(days[1].DayJyouKey(1), "2024071010");
    // An empty place is passed over.
    EXPECT_THAT(days[0].DayJyouKeys(), ElementsAre("2024010606"_t, "2024010609"_t, "2024010601"_t));
    EXPECT_THAT(days[1].DayJyouKeys(), ElementsAre("2024071010"_t));

    const std::vector<MeetingDay> kokura = ListMeetingDays(store_, "2024", {10});
    ASSERT_EQ(kokura.size(), 1u);
    EXPECT_EQ(kokura[0].DayJyouKey(0), "2024071010");
}

TEST_F(ScheduleLists, RegistrationsMakeTheDaysAfterTheLastScheduledOne) {
    Put("Nittei/N2024a.dat", {"", Meeting("060205")});
    Put("Tokubetu/Tokubetu.dat",
        {Registration("2024060805030311", "並木賞"_t, " "), Registration("2024060805030310", "若葉賞"_t, "B"),
         Registration("2024060805030309", "飛越賞"_t, "A", "52"), Registration("2024060905030409", "青空賞"_t, " ")});
    const std::vector<MeetingDay> days = ListMeetingDays(store_, "2024", {});
    ASSERT_EQ(days.size(), 3u);
    EXPECT_FALSE(days[0].Registration);
    EXPECT_EQ(MakeNitteiRow(days[1])[2].Trim(), "飛越賞(G1)（牝）");  // the first race takes the day, and is a G1
    EXPECT_EQ(MakeNitteiRow(days[2])[3], " 2勝"_t);                   // a 1000万 race of 2024 goes by its wins

    const RaceList list = MakeRaceList(store_, days[1], {});
    const ListedRace& race = list.Rows[9].Races[0].value();
    EXPECT_EQ(race.Name + race.Track + race.DistanceText() + race.StateText(), "若葉賞(G2)（牝）芝16登 録");
    EXPECT_EQ(race.Tousu, 23);
}

TEST_F(ScheduleLists, OnlyRegistrationsOfPastRacesArePruned) {
    clock_.Set("20241226");
    Put("Nittei/N2024a.dat", {"", Meeting("122206")});
    Put("Tokubetu/Tokubetu.dat",
        {Registration("2024121606050611", "a", " "), Registration("2024121806050711", "b", " "),
         Registration("2024122806050911", "c", " "), Registration("2025010506010111", "d", " ")});
    EXPECT_THAT(ListScheduleYears(store_), ElementsAre("2024"_t, "2025"_t));
    std::size_t listed_while_full = 0;
    {
        // The pruning is only tidying: a file that can't be written keeps the schedule from nothing.
        const FileWatch full([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write) throw FileError(path, "full");
        });
        listed_while_full = ListMeetingDays(store_, "2024", {}).size();
    }
    EXPECT_EQ(ReadLines(store_.Paths().Tokubetu()).size(), 4u);
    EXPECT_EQ(ListMeetingDays(store_, "2024", {}).size(), listed_while_full);
    EXPECT_EQ(ReadLines(store_.Paths().Tokubetu()).size(), 3u);

    EXPECT_EQ(ListMeetingDays(store_, "2025", {}).size(), 1u);
    const Lines left = ReadLines(store_.Paths().Tokubetu());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(TokubetuLine(left[0]).Date(), "20241228");
}

// A program that shares the store, as Brantic does, adds registrations while the schedule holds the file as it read
// it before: the pruning takes out the past ones and keeps what the other program added.
TEST_F(ScheduleLists, PruningKeepsTheRegistrationsThatAnotherProgramAddedMeanwhile) {
    clock_.Set("20241226");
    Put("Nittei/N2024a.dat", {"", Meeting("122206")});
    const Text past = Registration("2024121606050611", "a", " ");
    const Text shown = Registration("2024122806050911", "c", " ");
    const Text added = Registration("2024122906050911", "e", " ");
    Put("Tokubetu/Tokubetu.dat", {past, shown});
    ASSERT_EQ(store_.File(store_.Paths().Tokubetu())->LineCount(), 2);

    std::ofstream(store_.Paths().Tokubetu(), std::ios::binary) << JoinLines({past, shown, added});
    ListMeetingDays(store_, "2024", {});
    EXPECT_EQ(ReadLines(store_.Paths().Tokubetu()), (Lines{shown, added}));
}

TEST_F(ScheduleLists, ARegisteredYearIsListedFromTheTwentyFirstOfDecemberToTheFourthOfJanuary) {
    Put("Nittei/N2024a.dat", {"", Meeting("122206")});
    Put("Tokubetu/Tokubetu.dat", {Registration("2025011106010111", "d", " ")});
    struct Case {
        TextView Today;
        bool Listed;
    };
    const Case cases[] = {{"20241220", false}, {"20241221", true}, {"20250104", true}, {"20250105", false}};
    for (const Case& c : cases) {
        clock_.Set(c.Today);
        EXPECT_EQ(ListScheduleYears(store_).size(), c.Listed ? 2u : 1u) << c.Today.Bytes();
    }
}

// Twelve rows stand for a meeting's races; a race that isn't there leaves its row blank and moves no other.
// Over New Year the next year's first day, known only from its registrations, lists its races.
TEST_F(ScheduleLists, EachRaceKeepsTheRowOfItsNumber) {
    clock_.Set("202412281200");
    Put("Nittei/N2024a.dat", {"", Meeting("122806")});
    Lines day{"000"};
    for (int number = 1; number <= 12; ++number) {
        if (number != 7) day.push_back(Race("RA7", Format("20241228060509{:02}", number), "1600", "11"));
    }
    Put("Race/2024/RA122806.dat", day);
    Put("Tokubetu/Tokubetu.dat", {Registration("2025010506010111", "新春杯"_t, "C")});

    const RaceList list = MakeRaceList(store_, ListMeetingDays(store_, "2024", {}).at(0), {});
    EXPECT_EQ(list.Headers[0], "５回中山９日　 距離 馬場　 頭");
    ASSERT_EQ(list.Rows.size(), 12u);
    EXPECT_EQ(list.Rows[6].Label, "");
    EXPECT_FALSE(list.Rows[6].Races[0]);
    EXPECT_EQ(list.Rows[7].Label, "  　 8Ｒ");
    EXPECT_EQ(list.Rows[11].Races[0]->RaceKey, "2024122806050912");

    EXPECT_THAT(ListScheduleYears(store_), ElementsAre("2024"_t, "2025"_t));
    const std::vector<MeetingDay> next_year = ListMeetingDays(store_, "2025", {});
    ASSERT_EQ(next_year.size(), 1u);
    EXPECT_TRUE(next_year[0].Registration);
    EXPECT_EQ(MakeNitteiRow(next_year[0])[1], "中山１回１日"_t);
    const RaceList registered = MakeRaceList(store_, next_year[0], {});
    EXPECT_EQ(registered.Headers[0], "１回中山１日　 距離 　　　 頭");
    EXPECT_EQ(registered.Rows.at(10).Races[0]->StateText(), "登 録");
}

// A Sunday called off in Tokyo is run on the Monday under the same meeting and day numbers: each date is listed once,
// with the races of that date alone, and a race called off within a day or a short day keeps the rows of the others.
TEST_F(ScheduleLists, ACalledOffDayAndTheDayThatReplacesItKeepTheirOwnDates) {
    clock_.Set("202502111200");
    Put("Nittei/N2025a.dat", {"", Meeting("020905"), Meeting("020908"), Meeting("020910"), Meeting("021005")});
    // The data kind of each race, by number.
    const auto day_file = [](TextView day_key, TextView kinds) {
        Lines lines{"000"};
        for (int number = 1; number <= kinds.Length(); ++number) {
            lines.push_back(Race("RA" + kinds.Field(number, 1), Format("{}0105{:02}", day_key, number), "1600", "11"));
        }
        return lines;
    };
    Put("Race/2025/RA020905.dat", day_file("2025020905", "999999999999"));
    Put("Race/2025/RA020908.dat", day_file("2025020908", "777777777977"));
    Put("Race/2025/RA020910.dat", day_file("2025020910", "77777777"));
    Put("Race/2025/RA021005.dat", day_file("2025021005", "222222222222"));
    Put("Tokubetu/Tokubetu.dat", {Registration("2025021505010711", "若駒賞"_t, " ")});

    const std::vector<MeetingDay> days = ListMeetingDays(store_, "2025", {});
    Lines dates;
    for (const MeetingDay& day : days) dates.push_back(day.Registration ? day.Date + "*" : day.Date);
    EXPECT_THAT(dates, ElementsAre("20250209"_t, "20250210"_t, "20250215*"_t));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_THAT(days[0].DayJyouKeys(), ElementsAre("2025020905"_t, "2025020908"_t, "2025020910"_t));
    EXPECT_THAT(days[1].DayJyouKeys(), ElementsAre("2025021005"_t));
    const Lines monday = MakeNitteiRow(days[1]);
    EXPECT_EQ(monday[0] + monday[1], " 2月10日東京１回５日"_t);

    // Each meeting's races by number: x called off, o run, c carded, - no race; the dates are those of the day.
    const auto races_of = [&](const MeetingDay& day) {
        const RaceList list = MakeRaceList(store_, day, {});
        Lines shown(kMeetingsOfDay);
        for (const RaceListRow& row : list.Rows) {
            for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
                const std::optional<ListedRace>& listed = row.Races[meeting];
                const auto mark = [&]() -> TextView {
                    if (!listed) return "-";
                    if (RaceKeyView(listed->RaceKey).Date() != day.Date) return "?";
                    if (listed->State == RaceState::Cancelled) return "x";
                    if (listed->State == RaceState::Final) return "o";
                    return "c";
                };
                shown[meeting] += mark();
            }
        }
        return shown;
    };
    EXPECT_THAT(races_of(days[0]), ElementsAre("xxxxxxxxxxxx"_t, "oooooooooxoo"_t, "oooooooo----"_t));
    EXPECT_THAT(races_of(days[1]), ElementsAre("cccccccccccc"_t, "------------"_t, "------------"_t));
    EXPECT_EQ(MakeRaceList(store_, days[1], {}).Headers[0], "１回東京５日　 距離 馬場　 頭");
}

TEST_F(ScheduleLists, TheRaceDaysNewsShowInTheList) {
    Put("Nittei/N2024a.dat", {"", Meeting("060105")});
    Put("Race/2024/RA060105.dat",
        {"000", Race("RA7", "2024060105010501", "0800", "11", "410"), Race("RA9", "2024060105010502", "1600", "11"),
         Race("RA2", "2024060105010503", "1600", "11"), Record("HR1", "2024060105010504", {}),
         Race("RA4", "2024060105010505", "1600", "11"), Race("RA3", "2024060105010506", "1600", "11")});
    // The files of a day hold the changes of every course; a later announcement keeps what it leaves at 0,
    // and an earlier one changes nothing.
    const Text other_course = "2024060106010503";
    Put("Cache/Sokuhou/20240601.TC", {Record("TC1", "2024060105010503", {{{36, 8}, "15401525"}}),
                                      Record("TC1", other_course, {{{36, 8}, "16001525"}})});
    Put("Cache/Sokuhou/20240601.CC", {Record("CC1", "2024060105010503", {{{36, 12}, "140023160011"}}),
                                      Record("CC1", other_course, {{{36, 12}, "180011160011"}})});
    Put("Cache/Sokuhou/20240601.WE", {Weather("20240601", "20240601050105", "06011005", "1112"),
                                      Weather("20240601", "20240601050105", "06011230", "2303"),
                                      Weather("20240601", "20240601060105", "06011500", "2545"),
                                      Weather("20240601", "20240601050105", "06011400", "3010"),
                                      Weather("20240601", "20240601050105", "06011100", "2404")});

    const RaceList list = MakeRaceList(store_, ListMeetingDays(store_, "2024", {}).at(0), {});
    EXPECT_EQ(list.Headers[0], "１回東京５日　 距離 馬場　 頭");
    EXPECT_EQ(list.Going[0], "雨　芝・良　ダ・重　(14:00)");
    Lines shown;
    for (const RaceListRow& row : list.Rows) {
        if (const auto& race = row.Races[0]) {
            shown.push_back(Format("{}{} {} {}{}{}", race->Track, race->DistanceText(), race->StateText(), race->Tenko,
                                   race->SibaBaba, race->DirtBaba));
        }
    }
    EXPECT_THAT(shown, ElementsAre("芝 8 確 定 310"_t, "芝16 中 止 000"_t, "ダ14 15:40 003"_t, "芝16 確定5 000"_t,
                                   "芝16 確定3 000"_t));
    EXPECT_EQ(list.Rows[2].Races[0]->MinutesToPost(Now()), 23);
}

TEST_F(ScheduleLists, ARaceWithoutItsPostTimeShowsNone) {
    ListedRace race{.State = RaceState::Coming, .HassoTime = "0000"};
    EXPECT_EQ(race.StateText(), "");
    race.HassoTime = "0950";
    EXPECT_EQ(race.StateText(), "09:50");
}

// The list holds 16 bytes: a nameless race of a class gives up what it can spare rather than be cut.
TEST_F(ScheduleLists, ANamelessRaceOfAClassShowsWhole) {
    const auto nameless = [](TextView race_key, TextView kigou, TextView jyoken) {
        return Record("RA7", race_key,
                      {{RaceLine::kKyori, "1600"},
                       {RaceLine::kTrackCode, "11"},
                       {RaceLine::kSyubetuCode, "14"},
                       {RaceLine::kKigouCode, kigou},
                       {RaceLine::kJyokenCode, jyoken}});
    };
    Put("Nittei/N2019a.dat", {"", Meeting("052505")});
    Put("Race/2019/RA052505.dat",
        {"000", nameless("2019052505020101", "000", "005"), nameless("2019052505020102", "A20", "010")});
    Put("Nittei/N2024a.dat", {"", Meeting("060105")});
    Put("Race/2024/RA060105.dat",
        {"000", nameless("2024060105030101", "000", "010"), nameless("2024060105030102", "A20", "010")});
    Lines names;
    for (const TextView year : {TextView("2019"), TextView("2024")}) {
        const RaceList list = MakeRaceList(store_, ListMeetingDays(store_, year, {}).at(0), {});
        for (int row = 0; row < 2; ++row) names.push_back(list.Rows[row].Races[0]->Name);
    }
    EXPECT_THAT(names, ElementsAre("４歳以上 500万"_t, "４歳以上1000(牝)"_t, "４歳以上2勝ｸﾗｽ"_t, "４歳以上2勝(牝)"_t));
}

// The going of a race day on 1 January is first announced on the afternoon before, late in December.
TEST_F(ScheduleLists, TheNewYearsGoingFollowsTheEveBeforeIt) {
    clock_.Set("202301010930");
    Put("Nittei/N2023a.dat", {"", Meeting("010106")});
    Put("Race/2023/RA010106.dat", {"000", Race("RA2", "2023010106050811", "1600", "11")});
    Put("Cache/Sokuhou/20230101.WE", {Weather("20230101", "20230101060508", "01010806", "1211"),
                                      Weather("20221231", "20230101060508", "12311600", "1122")});
    const RaceList list = MakeRaceList(store_, ListMeetingDays(store_, "2023", {}).at(0), {});
    EXPECT_EQ(list.Going[0], "曇　芝・良　ダ・良　(08:06)");
}

// The local and overseas races of a day share one file: they are listed by course, and by number within a course.
TEST_F(ScheduleLists, TheLocalViewListsItsRacesByCourseAndNumber) {
    Put("Nittei/N2024b.dat", {"", Meeting("060144"), Meeting("060145")});
    Put("Race/2024/RA060100.dat",
        {"000", Race("RA7", "2024060144010511", "1600", "24"), Race("RA7", "2024060145010502", "1400", "24"),
         Race("RA7", "2024060144010502", "1200", "24")});
    const std::vector<MeetingDay> days = ListMeetingDays(store_, "2024", {11});
    ASSERT_FALSE(days.empty());
    Lines labels;
    for (const RaceListRow& row : MakeRaceList(store_, days.front(), {11}).Rows) labels.push_back(row.Label);
    EXPECT_THAT(labels, ElementsAre("川崎 2Ｒ45"_t, "大井 2Ｒ44"_t, "大井11Ｒ44"_t));
}

TEST_F(ScheduleLists, DamagedFilesGiveWhatTheyCan) {
    const std::pair<const char*, Lines> files[] = {
        {"Nittei/N2024a.dat", {"", Meeting("060105"), Meeting("060108")}},
        {"Nittei/N2024b.dat", {"", Meeting("060144")}},
        {"Tokubetu/Tokubetu.dat", {Registration("2024060805030311", "並木賞"_t, "C")}},
        {"Race/2024/RA060105.dat", {"000", Race("RA2", "2024060105010511", "1600", "11")}},
        {"Race/2024/RA060100.dat", {"000", Race("RAA", "2024060144010511", "1600", "24")}},
    };
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        for (const auto& [name, lines] : files) {
            std::string bytes = JoinLines(lines);
            for (int i = 0; i < 4; ++i)
                bytes[random() % std::min<std::size_t>(bytes.size(), 70)] = static_cast<char>(random());
            if (random() % 4 == 0) bytes.resize(random() % bytes.size());
            SaveFile(folders_.DataRoot / name, bytes, SaveMode::Deferred);
        }
        for (const CourseView view : {CourseView{0}, {5}, {11}, {12}}) {
            for (const MeetingDay& day : ListMeetingDays(store_, "2024", view)) {
                EXPECT_EQ(MakeNitteiRow(day).size(), 10u);
                MakeRaceList(store_, day, view);
            }
        }
    }
}

}  // namespace
}  // namespace sorvan
