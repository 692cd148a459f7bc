#include "tests/sorvan/download/download_fixture.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using RaceMerge = DownloadFixture;

constexpr const char* kDay = "Race/2024/RA060205.dat";
constexpr const char* kIndex = "Race/2024/RA202405.idx";

TEST_F(RaceMerge, LinesFindTheirPlacesInAnyOrderOfArrival) {
    const Text race1 = MadeRace("RA7", RaceKeyOf(1));
    const Text race2 = MadeRace("RA7", RaceKeyOf(2), {{706, "24"}, {882, "08"}});
    const Text first = MadeRunner("SE7", RaceKeyOf(2), 1, "2021100001");
    const Text second = MadeRunner("SE7", RaceKeyOf(2), 2, "2020100002", {{297, "00666"}});
    const Text unregistered = MadeRunner("SE7", RaceKeyOf(1), 5, "0000000000");
    const Text late = MadeRunner("SE7", RaceKeyOf(3), 1, "2021100003");
    const Text payout = MadePayout(RaceKeyOf(3), '3');
    Merge({second, late, payout, first, race2, race1, unregistered, first});

    EXPECT_THAT(Stored(kDay),
                ElementsAre("003R050116   *0505テスト*R050208   *2021100001*2020100002*R050314   *2021100003*"_t, race1,
                            unregistered, race2, first, second, payout.Left(27) + Text(567, '3'), late));
    const Lines index = Stored(kIndex);
    ASSERT_EQ(index.size(), 16u);
    EXPECT_EQ(index[0], "2024060205030203*2024060205030202*2024060205030201*");
    EXPECT_EQ(index[1], Text(60, ' ') + '*' + race2.Field(33, 60) + '*' + race1.Field(33, 60) + '*');
    EXPECT_THAT(Lines(index.begin() + 2, index.end()),
                ElementsAre(Text("    *0000*0000*"), Text(" * * *"), Text("  *13*13*"), Text("   *   *   *"),
                            Text(" * * *"), Text("   *005*005*"), Text("    *1600*1600*"), Text("  *24*11*"),
                            Text("  *A *A *"), Text("  *08*16*"), Text(" *2*1*"), Text("    *0302*0302*"),
                            Text("  *02*01*"), Text("      *若葉賞*若葉賞*")));
    EXPECT_EQ(Stored("Kishu/KS2024.dat"), (Lines{"00666*01102*", "060205022020100002*",
                                                 "060205032021100003*060205022021100001*060205010000000000*"}));
    EXPECT_EQ(Stored("Kishu/CH2024.dat")[0], "01001*");
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{"060205032021100003*060205022021100001*"});
    EXPECT_FALSE(FileExists(Data("Race/2024/SE240000.idx")));
    EXPECT_THAT(GetFileList(state_.Roots.ProgramFolder / "Tmp"), IsEmpty());
}

// Whatever a sound file holds under a cell, the record for that cell finds it its own and takes its place.
TEST_F(RaceMerge, EachKindOfStoredRowTakesItsNextRecord) {
    const Text unregistered = MadeRunner("SE2", RaceKeyOf(2), 1, "0000000000");
    const Text runner = MadeRunner("SE2", RaceKeyOf(2), 2, "2021100001");
    ASSERT_EQ(Merge({MadePayout(RaceKeyOf(1), '1'), unregistered, runner, MadeRace("RA2", RaceKeyOf(2))}).Outcome,
              DownloadOutcome::Complete);
    const struct {
        Text Record;
        int Line;
        Text Stored;
    } cases[] = {
        {MadeRace("RA7", RaceKeyOf(1)), 1, MadeRace("RA7", RaceKeyOf(1)) + Text(567, '1')},  // over payouts
        {MadePayout(RaceKeyOf(2), '2'), 2, MadeRace("RA2", RaceKeyOf(2)) + Text(567, '2')},
        {MadeOn("20240609", MadeRunner("SE7", RaceKeyOf(2), 1, "0000000000")), 3, {}},  // no horse's code
        {MadeOn("20240609", MadeRunner("SE7", RaceKeyOf(2), 2, "2021100001")), 4, {}},
        // made before the line that it would replace
        {MadeOn("20240605", MadeRunner("SE7", RaceKeyOf(2), 2, "2021100001")), 4,
         MadeOn("20240609", MadeRunner("SE7", RaceKeyOf(2), 2, "2021100001"))},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Line);
        EXPECT_EQ(Merge({test.Record}).Outcome, DownloadOutcome::Complete);
        EXPECT_EQ(Stored(kDay).at(static_cast<std::size_t>(test.Line)),
                  test.Stored.IsEmpty() ? test.Record : test.Stored);
    }
}

TEST_F(RaceMerge, PayoutsSurviveTheirRaceRecordAndTheNewestWin) {
    const Text key = RaceKeyOf(1);
    Merge({MadePayout(key, '1'), MadePayout(key, '2')});
    EXPECT_EQ(Stored(kDay)[1], MadePayout(key, '2').Left(27) + Text(567, '2'));

    const Text race = MadeOn("20240601", MadeRace("RA2", key));
    Merge({race});
    EXPECT_EQ(Stored(kDay), (Lines{"001R050114   *", race + Text(567, '2')}));
    EXPECT_EQ(Stored(kIndex)[8], "1600*");

    const Text changed = MadeRace("RA7", key, {{615, "A"}, {698, "18001600"}, {706, "24"}, {882, "15"}});
    Merge({changed, MadePayout(key, '3'), race, MadeRace("RA9", RaceKeyOf(2))});
    EXPECT_EQ(Stored(kDay), (Lines{"001R050115   *", changed + Text(567, '3')}));
    const Lines index = Stored(kIndex);
    EXPECT_EQ(index[3] + index[8] + index[9], " *1800*11*");
}

TEST_F(RaceMerge, AReissuedRaceCardLeavesTheResultsButACancellationOrDeletionReplacesThem) {
    Lines results, later;
    // Results from elsewhere ("A") count as the last word, above a race card sent after them.
    for (int race = 1; const Text& head : Lines{"RA2", "RA9", "RA0", "RA7", "RA9", "RA2"}) {
        results.push_back(MadeRace(race < 5 ? "RA7"_t : "RAA"_t, RaceKeyOf(race)));
        later.push_back(MadeOn("20240609", MadeRace(head, RaceKeyOf(race++), {{900, "new"}})));
    }
    Merge(results);
    Merge(later);
    EXPECT_THAT(Stored(kDay), ElementsAre(testing::_, results[0], later[1], later[2], later[3], later[4], results[5]));
}

TEST_F(RaceMerge, OtherCoursesShareAFileInTheOrderOfTheirCodes) {
    Lines races;
    for (const Text& day : Lines{"2024060242", "2024060230", "20240602A4", "2024060235"}) {
        races.push_back(MadeRace("RAA", RaceKeyOf(7, day)));
    }
    Merge(races);
    EXPECT_EQ(Stored("Race/2024/RA060200.dat")[0], "004RA40716   *R300716   *R350716   *R420716   *");
    EXPECT_EQ(Stored("Nittei/N2024b.dat")[0], "060230*060235*060242*0602A4*");
    EXPECT_TRUE(FileExists(Data("Race/2024/RA202400.idx")));
}

TEST_F(RaceMerge, TheFieldReplacesTheNominationsAndResultsAreNotUndone) {
    const Text key = RaceKeyOf(1);
    const Text race = MadeRace("RA1", key);
    const Text elsewhere = MadeRunner("SE1", RaceKeyOf(2), 0, "2021100009");
    Merge({race, MadeRunner("SE1", key, 0, "2021100001"), MadeRunner("SE1", key, 0, "2021100002"), elsewhere});
    EXPECT_FALSE(FileExists(Data("Race/2024/SE242021.idx")));

    const Text result = MadeRunner("SE7", key, 4, "2021100002");
    const Text struck = MadeRunner("SE2", key, 1, "2021100003");
    Merge({MadeRunner("SE2", key, 4, "2021100002"), struck, result,
           MadeOn("20240609", MadeRunner("SE2", key, 4, "2021100002"))});
    EXPECT_THAT(Stored(kDay), ElementsAre(testing::_, race, struck, result, elsewhere));
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{"060205012021100002*060205012021100003*"});

    // The cancellation names a runner that no index holds, the first deletion a race that the horse wasn't in.
    Merge({MadeRunner("SE9", key, 9, "2021100777"), MadeRunner("SE0", RaceKeyOf(5), 1, "2021100002"),
           With(struck, {{3, "0"}})});
    EXPECT_THAT(Stored(kDay), ElementsAre(Text("001R050116   *2021100002*2021100009*"), race, result, elsewhere));
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{"060205012021100002*"});
}

// A week downloaded again brings the nominations before the field: a horse that was left out stays out.
TEST_F(RaceMerge, NominationsSentAgainAfterTheFieldLeaveTheDayAsItWas) {
    const Text key = RaceKeyOf(1);
    const Text card = MadeOn("20240607", MadeRace("RA2", key));
    const Text field = MadeOn("20240607", MadeRunner("SE2", key, 3, "2021100002"));
    const Text elsewhere = MadeRunner("SE1", RaceKeyOf(2), 0, "2021100009");
    const Lines week{MadeRace("RA1", key),
                     MadeRunner("SE1", key, 0, "2021100001"),
                     MadeRunner("SE1", key, 0, "2021100002"),
                     elsewhere,
                     card,
                     field};
    for (int pass = 1; pass <= 2; ++pass) {
        Merge(week);
        EXPECT_THAT(Stored(kDay), ElementsAre("001R050116   *2021100002*2021100009*"_t, card, field, elsewhere))
            << pass;
    }
}

// A career sent again brings races stored as they are, or older: the year's race index isn't read for them, even one
// that can't be read.
TEST_F(RaceMerge, ARaceSentAgainAsItIsStoredLeavesTheYearsIndexUnread) {
    const Text race = MadeRace("RA7", RaceKeyOf(1));
    Merge({race});
    const Lines day = Stored(kDay);
    std::filesystem::remove(Data(kIndex));
    std::filesystem::create_directory(Data(kIndex));
    EXPECT_EQ(Merge({race, MadeOn("20240601", MadeRace("RA7", RaceKeyOf(1), {{900, "old"}}))}).Outcome,
              DownloadOutcome::Complete);
    EXPECT_EQ(Stored(kDay), day);
}

TEST_F(RaceMerge, ARunnerWithdrawnInTheDownloadThatBroughtItStaysOutOfItsIndex) {
    const Text key = RaceKeyOf(1);
    const Text other_race = RaceKeyOf(2);
    Merge({MadeRace("RA2", key), MadeRunner("SE2", key, 1, "2021100001"), MadeRunner("SE2", key, 2, "2021100002"),
           MadeRunner("SE2", key, 3, "2021100003"), MadeRunner("SE0", key, 1, "2021100001"),
           MadeRunner("SE9", other_race, 4, "2021100004"), MadeRunner("SE9", key, 2, "2021100002")});
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{"060205012021100003*"});
    EXPECT_THAT(GetFileList(state_.Roots.ProgramFolder / "Tmp"), IsEmpty());
}

TEST_F(RaceMerge, TheScheduleShowsEachDaysMainRace) {
    struct Day {
        Text Key;
        Lines Races;
        Text Shown;  // the grade and the condition code of the race that wins
    };
    const auto race = [](TextView day, int number, Text grade, Text code, FieldValues fields = {}) {
        return With(MadeRace("RA7", RaceKeyOf(number, day), {{615, grade}, {635, code}}), fields);
    };
    const std::vector<Day> days{
        // An 11th race over jumps, and the later of two G1 races.
        {"052605", {race("2024052605", 9, " ", "001"), race("2024052605", 11, " ", "002", {{706, "52"}})}, " 002"},
        {"052505", {race("2024052505", 9, "A", "001"), race("2024052505", 11, "A", "002")}, "A002"},
        {"051205", {race("2024051205", 9, "A", "001"), race("2024051205", 11, "B", "002")}, "A001"},
        {"051105", {race("2024051105", 9, "C", "001"), race("2024051105", 11, " ", "002")}, "C001"},
        {"050505", {race("2024050505", 9, " ", "001"), race("2024050505", 11, " ", "002", {{874, "1549"}})}, " 002"},
        {"050405", {race("2024050405", 9, " ", "001"), race("2024050405", 11, " ", "002", {{874, "1550"}})}, " 001"},
        {"042805", {race("2024042805", 9, " ", "001"), race("2024042805", 10, "A", "002", {{706, "52"}})}, " 001"},
        {"042705", {race("2024042705", 1, "A", "001", {{605, "　　　"}}), race("2024042705", 2, " ", "002")}, " 002"},
        {"042105", {race("2024042105", 1, " ", "001"), race("2024042105", 11, "A", "002", {{3, "5"}})}, " 001"},
        // The race card of a race first known by its nominations, and results from elsewhere.
        {"041405",
         {race("2024041405", 11, " ", "001", {{3, "1"}}), race("2024041405", 11, " ", "002", {{3, "2"}})},
         " 002"},
        {"041305", {race("2024041305", 11, "B", "003", {{3, "B"}})}, "B003"},
        // A race whose payouts came first.
        {"041205", {MadePayout(RaceKeyOf(11, "2024041205"), '1'), race("2024041205", 11, "A", "001")}, "A001"},
    };
    Lines races;
    for (const Day& day : days) races.insert(races.end(), day.Races.begin(), day.Races.end());
    races.push_back(race("2024050144", 10, "A", "001"));
    races.push_back(race("2024050144", 9, " ", "002", {{33, "川風杯　Ｇ２"}}));
    Merge(races);

    const Lines schedule = Stored("Nittei/N2024a.dat");
    ASSERT_EQ(schedule.size(), days.size() + 1);
    EXPECT_EQ(schedule[0], "041205*041305*041405*042105*042705*042805*050405*050505*051105*051205*052505*052605*");
    for (std::size_t day = 0; day < days.size(); ++day) {
        const Text& line = schedule[days.size() - day];
        EXPECT_EQ(line.Left(10) + line.From(51), days[day].Key + "0302" + days[day].Shown);
    }
    EXPECT_EQ(Stored("Nittei/N2024b.dat")[1].From(51), " 002");
}

TEST_F(RaceMerge, LateResultsAndComingRaceCardsAreNoted) {
    state_.SetupDate = "20240602";
    const Text coming = MadeRace("RA2", RaceKeyOf(1, "2024061005"));
    const DownloadResult result = Merge(
        {MadeRace("RA7", RaceKeyOf(1, "2024060105")), MadeRace("RA7", RaceKeyOf(1, "2024060205")),
         MadeRace("RA7", RaceKeyOf(1, "2024060305")), MadeRace("RA7", RaceKeyOf(2, "2024060305")),
         MadeRace("RA7", RaceKeyOf(1, "2024060405")), MadeRace("RA2", RaceKeyOf(1, "2024060905")), coming, coming});
    EXPECT_EQ(Stored("Race/2024/ND2024.dat"), Lines{"20240602*20240603*"});
    EXPECT_EQ(result.MakeDenmaKeys, Lines{"2024061005030201"});
    EXPECT_THAT(panel_.Messages, IsEmpty());
}

// The days' paces are worked out after the download for the results of the JRA's courses, 01 to 10, from 2007 on: a
// day's entry is its date and course and the pace of each of its races by number.
TEST_F(RaceMerge, TheDaysPacesFollowTheResultsOfTheJraCoursesFrom2007On) {
    Lines records;
    for (const Text& day : Lines{"2007060210", "2006060210", "2007060211", "2007060201"}) {
        const Text key = RaceKeyOf(1, day);
        records.push_back(MadeRace("RA7", key, {{882, "010101"}, {891, "117117117117120120120120"}}));
        records.push_back(MadeRunner("SE7", key, 1, "2005100001", {{335, "01"}, {339, "1350"}, {391, "345"}}));
    }
    Merge(records);
    const Text others(11 * 7, ' ');
    EXPECT_EQ(Stored("Time/P2007.dat"), Lines{"*0602104345   " + others + "*0602014345   " + others});
    EXPECT_FALSE(FileExists(Data("Time/P2006.dat")));
}

}  // namespace

// A horse nominated for two races of the day has one cell, whose line follows the horse's latest record into the
// runners of its race: left under the other race, it would be read as a runner there and be missing from its own.
TEST_F(RaceMerge, AHorseNominatedForTwoRacesStandsAmongTheRunnersOfItsLatestRace) {
    const Text horse = "2021100001";
    const Text race1 = MadeRace("RA1", RaceKeyOf(1));
    const Text race2 = MadeRace("RA1", RaceKeyOf(2));
    const Text nominee1 = MadeRunner("SE1", RaceKeyOf(1), 0, "2021100005");
    const Text nominee2 = MadeRunner("SE1", RaceKeyOf(2), 0, "2021100006");
    const Text card = MadeOn("20240606", MadeRunner("SE2", RaceKeyOf(1), 3, horse));
    for (const int first : {1, 2}) {
        SCOPED_TRACE(first);
        std::filesystem::remove(Data(kDay));
        Merge({race1, race2, nominee1, nominee2, MadeRunner("SE1", RaceKeyOf(first), 0, horse)});
        const Text later = MadeOn("20240605", MadeRunner("SE1", RaceKeyOf(3 - first), 0, horse));
        Merge({later});
        if (first == 1) {
            EXPECT_THAT(Stored(kDay), ElementsAre("002R050116   *2021100005*R050216   *2021100006*2021100001*"_t, race1,
                                                  nominee1, race2, nominee2, later));
        } else {
            EXPECT_THAT(Stored(kDay), ElementsAre("002R050116   *2021100005*2021100001*R050216   *2021100006*"_t, race1,
                                                  nominee1, later, race2, nominee2));
        }
        Merge({card});
        EXPECT_THAT(Stored(kDay),
                    ElementsAre("002R050116   *2021100001*R050216   *2021100006*"_t, race1, card, race2, nominee2));
    }
}

// Where the cells outnumber the lines, a line added would stand under another's cell: the horse's line stays where it
// is, as the card of its other race takes it.
TEST_F(RaceMerge, AHorseChangingRaceInAFileOutOfStepKeepsItsPlace) {
    const Text index = "002R050116   *R050216   *2021100001*2021100009*";
    const Text race1 = MadeRace("RA1", RaceKeyOf(1));
    const Text race2 = MadeRace("RA1", RaceKeyOf(2));
    SaveLines(Data(kDay), {index, race1, race2, MadeRunner("SE1", RaceKeyOf(2), 0, "2021100001")});
    const Text card = MadeOn("20240606", MadeRunner("SE2", RaceKeyOf(1), 3, "2021100001"));
    Merge({card});
    EXPECT_THAT(Stored(kDay), ElementsAre(index, race1, race2, card));
}

}  // namespace sorvan
