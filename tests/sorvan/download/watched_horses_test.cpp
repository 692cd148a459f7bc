#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "tests/sorvan/download/download_fixture.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

constexpr TextView kHorse = "2021100001";

class WatchedHorse : public DownloadFixture {
protected:
    WatchedHorse() { state_.Groupe[0] = {.Number = 1, .RecordResults = true}; }

    Path CheckFile(const char* name) const { return state_.Roots.UsersFolder() / "Check" / name; }
    void Watch(TextView latest_race, TextView status) {
        const Text line =
            With(Text(200, ' '), {{1, "01" + kHorse}, {145, "20240101"}, {154, latest_race}, {200, status}});
        SaveLines(CheckFile("Check.dat"), {kHorse + "_01*", line});
    }
    Text Line() const { return ReadLines(CheckFile("Check.dat")).at(1); }
    Text LatestRun() const { return Line().Field(154, 16) + Line().At(200); }

    static Lines Run(TextView day, FieldValues race_fields = {}) {
        const Text key = RaceKeyOf(1, day);
        return {MadeRace("RA7", key, race_fields),
                MadeRunner("SE7", key, 3, kHorse, {{289, "560"}, {307, "山田太郎"}, {332, "00202"}, {360, "012304"}})};
    }
};

TEST_F(WatchedHorse, EveryNewRunIsRecordedInItsYearsFile) {
    Watch("0000000000000000", "0");
    Publish("RACE", Run("2023122306", {{33, "　　　"}, {605, "　　　"}, {619, "020"}}));
    Publish("RACE", Run("2024060205"));
    const Text payout = With(MadePayout(RaceKeyOf(1), '0'), {{103, "05000000450"}, {142, "050000001800103000000320"}});
    EXPECT_TRUE(Merge({payout}).WatchedHorsesChanged);

    EXPECT_EQ(LatestRun(), "20240602050302013");
    EXPECT_THAT(
        ReadLines(CheckFile("CR2024.dat")),
        ElementsAre(
            "2024060205030201202110000101テスト            若葉賞1116000400202山田太郎560000000000320160123"_t));
    EXPECT_THAT(
        ReadLines(CheckFile("CR2023.dat")),
        ElementsAre(
            "2023122306030201202110000101テスト            1勝牝 1116000400202山田太郎560     *     *160123"_t));
}

// The newest first, as the store gives them.
TEST_F(WatchedHorse, RunsOfTheSameYearAreAllRecordedInItsFile) {
    Watch("0000000000000000", "0");
    Publish("RACE", Run("2024050505"));
    Merge(Run("2024060205"));
    Lines dates;
    for (const Text& result : ReadLines(CheckFile("CR2024.dat"))) dates.emplace_back(result.Left(8));
    EXPECT_THAT(dates, ElementsAre(Text("20240602"), Text("20240505")));
}

// A later run may come first, as an away race does with the runners of a week's cover: the race of the card on the
// line has had no result recorded yet, and is recorded all the same. A result on the line was recorded before.
TEST_F(WatchedHorse, ALaterRunThatComesFirstStillRecordsTheRaceOfTheCardOnTheLine) {
    const std::vector<std::pair<TextView, Lines>> cases{{"2", {"20240602", "20240505"}}, {"3", {"20240602"}}};
    for (const auto& [status, recorded] : cases) {
        SCOPED_TRACE(status);
        for (const Path& folder : {state_.Roots.ProgramFolder, folder_ / "feed"}) std::filesystem::remove_all(folder);
        SaveLines(Data("ZebFdate.dat"), Lines(7, "20240101000000"));
        Watch(RaceKeyOf(1, "2024050505"), status);
        Publish("RACE", Run("2024060205"));
        Merge(Run("2024050505"));
        Lines dates;
        for (const Text& result : ReadLines(CheckFile("CR2024.dat"))) dates.emplace_back(result.Left(8));
        EXPECT_EQ(dates, recorded);
    }
}

TEST_F(WatchedHorse, AStoppedDownloadStillRecordsTheRunBeforeTheHorseMoves) {
    state_.Groupe[0].MoveAfterRace = true;
    state_.Groupe[0].MoveTarget = 4;
    Watch(RaceKeyOf(1, "2024050505"), "2");
    Publish("RACE", Run("2024050505"));
    Publish("RACE", Run("2024060205"));
    link_.WillReturn(JVCall::Open, -411, 5);
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Stopped);

    EXPECT_EQ(ReadLines(CheckFile("Check.dat"))[0], "2021100001_04*");
    const Lines results = ReadLines(CheckFile("CR2024.dat"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].StartsWith("20240505"));
}

TEST_F(WatchedHorse, AMoveToNoneOfTheTenGroupsLeavesTheHorseWhereItIs) {
    state_.Groupe[0].MoveAfterRace = true;
    state_.Groupe[0].MoveTarget = 0;  // as only a damaged Groupe.dat holds
    Watch(RaceKeyOf(1, "2024050505"), "2");
    Merge(Run("2024060205"));

    EXPECT_EQ(ReadLines(CheckFile("Check.dat"))[0], "2021100001_01*");
    EXPECT_EQ(Line().Left(2), "01");
    EXPECT_EQ(LatestRun(), RaceKeyOf(1, "2024060205") + "3") << "its line still follows it";
}

TEST_F(WatchedHorse, WhatTheUserChangesAfterAFailedDownloadStands) {
    constexpr TextView kOther = "2021100002";
    state_.Groupe[0].RemoveAfterRace = true;
    state_.Groupe[1] = {.Number = 2, .RecordResults = true};
    Watch(RaceKeyOf(1, "2024050505"), "3");
    Publish("RACE", Run("2024060205"));
    Publish("RACE", {MadeRunner("SE7", RaceKeyOf(1), 4, kOther)});
    {
        const FileWatch watch([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.filename() == "T2024.dat") throw FileError(file, "locked");
        });
        ASSERT_EQ(Download().Outcome, DownloadOutcome::Failed);
    }
    Lines list = ReadLines(CheckFile("Check.dat"));
    SetCheckGroupe(list, 2, kHorse);
    const Text added = MakeCheckHorseLine(DataStore(state_.Roots), {1, kOther, "テスト"_t, RaceKeyOf(1)});
    ASSERT_EQ(AddCheckLine(list, CheckLine(added)), AddResult::Added);
    SaveLines(CheckFile("Check.dat"), list);

    EXPECT_TRUE(Download().WatchedHorsesChanged);
    list = ReadLines(CheckFile("Check.dat"));
    ASSERT_EQ(list[0], "2021100001_02*2021100002_01*");
    EXPECT_EQ(LatestRun(), RaceKeyOf(1) + "3");
    EXPECT_EQ(CheckLine(list[2]).RaceKey(), RaceKeyOf(1));
    ASSERT_EQ(ReadLines(CheckFile("CR2024.dat")).size(), 1u);
    EXPECT_EQ(ReadLines(CheckFile("CR2024.dat"))[0].Field(17, 12), kHorse + "02");
}

TEST_F(WatchedHorse, OnlyANewRaceRemovesIt) {
    state_.Groupe[0] = {.Number = 1, .RemoveAfterRace = true};
    Watch(RaceKeyOf(1, "2024050505"), "3");
    Publish("RACE", Run("2024040606"));
    EXPECT_FALSE(Merge(Run("2024050505")).WatchedHorsesChanged);
    EXPECT_EQ(LatestRun(), "20240505050302013");

    Merge(Run("2024060205"));
    EXPECT_EQ(ReadLines(CheckFile("Check.dat")), Lines{""});
    EXPECT_FALSE(FileExists(CheckFile("CR2024.dat")));
}

TEST_F(WatchedHorse, RegistrationsComeAndGoAndTheProfileFollowsTheMaster) {
    Watch(RaceKeyOf(1, "2024050505"), "3");
    const auto registration = [](TextView day) {
        return MadeRecord("TK1", 21655, RaceKeyOf(11, day), {{605, "若葉賞"}, {653, "002"}, {729, kHorse}});
    };
    Merge({registration("2024061305"), registration("2024061505"), registration("2024062305"),
           MadeOn("20240604", registration("2024062305")), MadeRecord("UM1", 1575, kHorse, {{201, "2"}})},
          "TOKU");
    EXPECT_EQ(Line().From(201), "2024061505030211若葉賞2024062305030211若葉賞"_t);
    EXPECT_EQ(Line().Field(31, 1) + Line().Field(145, 8), "220240603");

    const Text key = RaceKeyOf(11, "2024061505");
    Merge({MadeRace("RA2", key), MadeRunner("SE2", key, 1, kHorse)});
    EXPECT_EQ(LatestRun(), key + "2");
    EXPECT_EQ(Line().From(201), "2024062305030211若葉賞"_t);
}

}  // namespace
}  // namespace sorvan
