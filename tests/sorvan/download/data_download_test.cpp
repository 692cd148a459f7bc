#include "sorvan/download/from_times.h"
#include "sorvan/download/prelude.h"
#include "sorvan/download/store_lock.h"
#include "sorvan/download/store_transaction.h"
#include "sorvan/store/store_paths.h"
#include "tests/sorvan/download/download_fixture.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kDay = "Race/2024/RA060205.dat";

class Downloading : public DownloadFixture {
protected:
    Text RaceFromTime() const { return Stored("ZebFdate.dat").at(3); }
    void Touch(const Path& file, TextView line = "x") const { SaveLines(file, {line}, SaveMode::Deferred); }

    const Text race_ = MadeRace("RA7", RaceKeyOf(1));
};

TEST(FirstFromTimes, ReachBackByWholeMonthsOrOneYear) {
    const auto race_slot = [](TextView now, int months) { return FirstFromTimes(LocalTime::Parse(now), months)[3]; };
    EXPECT_EQ(race_slot("20240215093000", 3), "20231101000000");
    EXPECT_EQ(race_slot("20240315093000", 3), "20231201000000");
    EXPECT_EQ(race_slot("20240415093000", 3), "20240101000000");
    EXPECT_EQ(race_slot("20240415093000", 12), "20230415093000");
    EXPECT_EQ(race_slot("20240229093000", 12), "20230228093000");
}

TEST_F(Downloading, AFirstSetupIsFollowedByDownloadsOfWhatIsNew) {
    RemoveFile(Data("ZebFdate.dat"));
    state_.KakoDataMonths = 2;
    state_.Settings.HanroDownload = false;
    Publish("RACE", {race_});
    DownloadResult result = Download({.IsSetup = true});
    EXPECT_EQ(link_.Opened, (Lines{"YSCH 00000000000000 4", "RCOV 00000000000000 2", "TCOV 00000000000000 2",
                                   "RACE 20240401000000 1", "TOKU 00000000000000 2", "DIFF 20240610120000 1"}));
    EXPECT_EQ(link_.Count(JVCall::SetUIProperties), 1);
    EXPECT_EQ(link_.Count(JVCall::Close), 6);
    EXPECT_THAT(panel_.Captions, Contains("レース情報データ    0/   1:  0％完了"_t));
    EXPECT_THAT(panel_.Captions, Contains("レース情報データ   1/   1:100％完了"_t));
    EXPECT_THAT(panel_.Captions, Contains("レース情報データ   1/   1読込完了"_t));
    EXPECT_EQ(panel_.Messages.back(), "ダウンロードが完了しました。"_t);
    EXPECT_EQ(panel_.CaptionsBehind.back(), "ダウンロードが完了しました"_t);
    EXPECT_TRUE(result.SetupDone && panel_.IsBarFull && !state_.Busy);
    EXPECT_EQ(Stored("Setup.dat"), Lines{state_.SetupDate});
    EXPECT_EQ(state_.SetupDate, "20240610");
    EXPECT_EQ(RaceFromTime(), last_stamp_);

    const FileWatch watch([](FileAccess access, const Path& file) { EXPECT_EQ(access, FileAccess::Read) << file; });
    result = Download();
    EXPECT_EQ(result.Outcome, DownloadOutcome::NothingNew);
    EXPECT_FALSE(result.SetupDone);
    EXPECT_EQ(panel_.Captions.back(), "ダウンロードするデータはありません"_t);
    EXPECT_THAT(panel_.Messages, IsEmpty());
}

TEST_F(Downloading, EveryStopSaysWhyAndKeepsTheFromTime) {
    struct Case {
        JVCall Call;
        int Code;
        int Nth;
        Text Caption;
        std::size_t Boxes;  // the last one says that the download was stopped
    };
    const std::vector<Case> cases{
        {JVCall::Open, -411, 4, "ダウンロードエラー:-411", 2},
        {JVCall::Open, -2, 4, "ダウンロードを中止しました", 1},
        {JVCall::Open, -504, 4, "ダウンロードを中止しました", 1},
        {JVCall::Status, -502, 1, "ダウンロードエラー:-502", 2},
        {JVCall::Read, -503, 2, "データ読込エラー:-503", 2},
        {JVCall::Read, -402, 2, "データ読込エラー:-402", 2},
    };
    Publish("RACE", {race_});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Code);
        link_.WillReturn(test.Call, test.Code, test.Nth);
        EXPECT_EQ(Download().Outcome, DownloadOutcome::Stopped);
        EXPECT_EQ(panel_.Captions.back(), test.Caption);
        ASSERT_EQ(panel_.Messages.size(), test.Boxes);
        EXPECT_EQ(panel_.Messages.back(), "ダウンロードを中止しました。"_t);
        EXPECT_FALSE(panel_.IsBarFull);
        EXPECT_TRUE(link_.Opened.back().StartsWith("RACE"));
        EXPECT_EQ(link_.Count(JVCall::Close), link_.Count(JVCall::Open));
        EXPECT_EQ(RaceFromTime(), "20240101000000");
    }
    EXPECT_EQ(link_.Deleted, Lines{"scripted.jvd"});

    // None of these is an error.
    link_.WillReturn(JVCall::Open, -303, 4);
    link_.WillReturn(JVCall::Read, -2);
    link_.WillReturn(JVCall::Read, -3, 2);
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Complete);
    EXPECT_EQ(link_.Count(JVCall::SetUIProperties), 1);
    EXPECT_EQ(Stored(kDay).at(1), race_);
}

// While JV-Link fetches the files, the panel shows how many have come, each time it asks, until all have.
TEST_F(Downloading, TheWaitForTheFilesShowsHowManyHaveCome) {
    Publish("RACE", {race_});
    link_.WillReturn(JVCall::Status, 0, 1);
    link_.WillReturn(JVCall::Status, 0, 2);
    ASSERT_TRUE(Download().Succeeded());
    EXPECT_EQ(link_.Count(JVCall::Status), 3);
    const auto waiting = std::ranges::find(panel_.Labels, Text("ダウンロード中..."_t));
    ASSERT_NE(waiting, panel_.Labels.end());
    EXPECT_EQ(Lines(waiting, std::min(waiting + 5, panel_.Labels.end())),
              (Lines{"ダウンロード中..."_t, "   0/   1", "   0/   1", "ダウンロード完了"_t, "   1/   1"}));
    EXPECT_EQ(Stored(kDay).at(1), race_);
}

// A log of refused records that can't be written is told of by its name; the records that the download took stay.
TEST_F(Downloading, AnErrorLogThatCantBeWrittenIsToldOfAndTheDownloadStands) {
    Publish("RACE", {race_, With(MadeRace("RA7", RaceKeyOf(2)), {{12, "../../.."}})});
    const Path log = StorePaths(state_.Roots).ErrorLog();
    DownloadResult result;
    {
        const FileWatch refuse([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file == log) throw FileError(file, "full");
        });
        result = Download();
    }
    EXPECT_EQ(result.Outcome, DownloadOutcome::Complete);
    EXPECT_THAT(panel_.Messages, Contains(Text::FromUtf8(FileError(log, "full").what())));
    EXPECT_FALSE(FileExists(log));
    EXPECT_EQ(Stored(kDay).at(1), race_);
}

// JV-Link can open a spec and yet have no file for it to read.
TEST_F(Downloading, AnOpenWithNothingToReadKeepsTheFromTime) {
    Publish("RACE", {race_});
    link_.WillReturn(JVCall::Open, 0, 4);
    EXPECT_EQ(Download().Outcome, DownloadOutcome::NothingNew);
    EXPECT_TRUE(link_.Opened.at(3).StartsWith("RACE"));
    EXPECT_EQ(RaceFromTime(), "20240101000000");
    EXPECT_FALSE(FileExists(Data(kDay)));
}

// Every record of the service ends in CR LF. A file whose end cuts a record short is damaged, as JV-Link finds a
// downloaded file damaged: the part of the record must not take the place of the whole one.
TEST_F(Downloading, AFileThatEndsInsideARecordIsDamagedAndStoresNothing) {
    Publish("RACE", {race_});
    ASSERT_TRUE(Download().Succeeded());
    const Text result = MadeOn("20240604", MadeRace("RA7", RaceKeyOf(1), {{900, "result"}}));
    Publish("RACE", {MadeRace("RA7", RaceKeyOf(2))});
    SaveFile(folder_ / "feed" / "RACE" / ToPath(last_stamp_ + "-test.jvd"),
             (MadeRace("RA7", RaceKeyOf(2)) + "\r\n" + result.Left(700)).Bytes(), SaveMode::Deferred);

    EXPECT_EQ(Download().Outcome, DownloadOutcome::Stopped);
    EXPECT_EQ(panel_.Captions.back(), "データ読込エラー:-403");
    EXPECT_THAT(panel_.Messages, ElementsAre(GetJVErrorMessage(JVPhase::Read, -403), "ダウンロードを中止しました。"_t));
    EXPECT_EQ(Stored(kDay).size(), 2u);
    EXPECT_EQ(Stored(kDay).at(1), race_);
    EXPECT_NE(RaceFromTime(), last_stamp_);
}

TEST_F(Downloading, ACancelIsAnsweredInEveryPhase) {
    Publish("RACE", {race_, MadeRace("RA7", RaceKeyOf(1, "2024050405")), MadeRace("RA7", RaceKeyOf(1, "2024040606"))});
    const auto cancel_at = [this](TextView caption) {
        cancel_at_ = caption;
        EXPECT_EQ(Download().Outcome, DownloadOutcome::Stopped);
        EXPECT_FALSE(panel_.Cancelled);
        return panel_.Captions.back();
    };
    EXPECT_EQ(cancel_at("レース情報データ ダウンロード中"_t), "ダウンロードを中止しました"_t);
    EXPECT_THAT(panel_.Labels, Not(Contains("ダウンロード完了"_t)));
    EXPECT_EQ(cancel_at("％完了"_t), "データ読込を中止しました。"_t);
    SaveLines(Data("ZebFdate.dat"), Lines(6));
    EXPECT_EQ(cancel_at("％完了"_t), "セットアップを中止しました"_t);
    EXPECT_EQ(Stored("ZebFdate.dat").at(6), "20240610120000");
    EXPECT_FALSE(FileExists(Data(kDay)));

    cancel_at("馬場補正データ作成中...    2"_t);
    EXPECT_EQ(Stored("Pt_date.dat"), Lines{"*20240505*20240406"});
    EXPECT_TRUE(Download().Succeeded());
    EXPECT_FALSE(FileExists(Data("Pt_date.dat")));
}

// A race card that is opened before the next download is built once and for all.
TEST_F(Downloading, AStopLeavesNoStoredRunOutOfItsIndex) {
    Publish("RACE", {race_, MadeRunner("SE7", RaceKeyOf(1), 1, "2021100001")});
    cancel_at_ = "坂路調教情報データ ダウンロード中"_t;
    Publish("SLOP", {MadeRecord("HC1", 58, "02024060406302021100001")});
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Stopped);
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{"060205012021100001*"});
    EXPECT_TRUE(FileExists(state_.Roots.ProgramFolder / "Tmp" / "SE2024.tmp"));
}

// The day file of the runner is held already, and was not the last one to be used. The jockeys' rides are none of the
// three files of the record, and are named after them.
TEST_F(Downloading, AFailedReadNamesTheFileThatFailedAndThoseOfTheRecordBeingMerged) {
    Publish("RACE", {race_, MadeRunner("SE7", RaceKeyOf(1), 1, "2021100001")});
    ASSERT_TRUE(Download().Succeeded());
    Publish("RACE", {MadeRace("RA7", RaceKeyOf(2)), MadeRace("RA7", RaceKeyOf(1, "2024060808")),
                     MadeRunner("SE7", RaceKeyOf(2), 1, "2021100001")});
    const FileWatch watch([](FileAccess access, const Path& file) {
        if (access == FileAccess::Read && file.filename() == "KS2024.dat") throw FileError(file, "unreadable");
    });
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Failed);
    ASSERT_EQ(panel_.Messages.size(), 1u);
    const Text day_file = ToText(Data(kDay).make_preferred());
    const Text rides = ToText(Data("Kishu/KS2024.dat").make_preferred());
    EXPECT_TRUE(panel_.Messages[0].Contains("\n1:" + day_file + "\n")) << panel_.Messages[0];
    EXPECT_TRUE(panel_.Messages[0].EndsWith("\n4:" + rides)) << panel_.Messages[0];
    EXPECT_EQ(Stored("Vek_log.txt"), (Lines{"ファイル書込失敗:", day_file, rides, ""}));
}

// The field that replaces the nominations leaves the year's race index as it is, but the index is still one of the
// record's files, as it was for the nominations.
TEST_F(Downloading, AFailedReadNamesTheRaceIndexOfARaceThatLeavesItAlone) {
    Publish("RACE", {MadeRace("RA1", RaceKeyOf(1))});
    ASSERT_TRUE(Download().Succeeded());
    Publish("RACE", {MadeRace("RA2", RaceKeyOf(1))});
    const FileWatch watch([](FileAccess access, const Path& file) {
        if (access == FileAccess::Read && file.filename() == "N2024a.dat") throw FileError(file, "unreadable");
    });
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Failed);
    ASSERT_EQ(panel_.Messages.size(), 1u);
    const Text index = ToText(Data("Race/2024/RA202405.idx").make_preferred());
    EXPECT_TRUE(panel_.Messages[0].Contains("\n2:" + index + "\n3:")) << panel_.Messages[0];
}

TEST_F(Downloading, AFailedWriteIsReportedAndJVLinkClosed) {
    Publish("RACE", {race_});
    const FileWatch watch([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "RA060205.dat") throw FileError(file, "disk full");
    });
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Failed);
    const Text day_file = ToText(Data(kDay).make_preferred());
    ASSERT_EQ(panel_.Messages.size(), 1u);
    EXPECT_TRUE(panel_.Messages[0].StartsWith("[ データエラー ]"_t) && panel_.Messages[0].Contains("\n1:" + day_file));
    EXPECT_EQ(Stored("Vek_log.txt"), (Lines{"ファイル書込失敗:", day_file, ""}));
    EXPECT_EQ(link_.Count(JVCall::Close), link_.Count(JVCall::Open));
    EXPECT_FALSE(state_.Busy);
}

TEST_F(Downloading, FilesOfUnusedRecordsAreSkippedWhole) {
    state_.Settings.OddsDownload = false;
    Publish("RACE", {MadeRecord("H15", 100, RaceKeyOf(1)), race_});
    Publish("RACE", {MadeRecord("H65", 100, RaceKeyOf(1)), race_});
    Publish("RACE", {MadeRecord("O15", 960, RaceKeyOf(1)), race_});
    Lines others;
    for (int number = 1; number <= 10; ++number) others.push_back(MadeRace("RA7", RaceKeyOf(number, "2024060105")));
    Merge(others);
    EXPECT_EQ(GetFileList(Data("Race/2024"), "*.dat"), Lines{"RA060105.dat"});
    EXPECT_FALSE(FolderExists(Data("Odds")));
    EXPECT_THAT(panel_.Captions, Contains("レース情報データ   4/   4読込完了"_t));
    for (const Text& label :
         Lines{"未使用データ：スキップ処理中", "レース詳細データ更新中...", "    10 [RA060105.dat]"}) {
        EXPECT_THAT(panel_.Labels, Contains(label));
    }
}

TEST_F(Downloading, ASharedStoreKeepsBothProductsCurrent) {
    state_.Roots.Kyouyou = true;
    state_.Roots.DataRoot = folder_ / "Brantic" / "Data";
    const Path from_times = state_.Roots.DataFolder / "ZebFdate.dat";
    SaveLines(from_times,
              {"", "20230612000000", "20230611000000", "20240101000000", "20240101000000", "20240101000000"});
    SaveLines(Data("User/List.dat"), {"2021100009*2021100001*", "other", "old"});
    // The schedule's from-time is this program's alone.
    Publish("YSCH", {MadeRecord("YS1", 380, "20240602050302")});
    const Text schedule_stamp = last_stamp_;
    Publish("RACE", {race_, MadeRecord("UM1", 1575, "2021100001", {{22, "1"}})});

    EXPECT_TRUE(Download({.IsSetup = true}).SetupDone);
    EXPECT_EQ(link_.Opened, (Lines{"YSCH 00000000000000 4", "DIFF 20230612000000 1", "BLOD 00000000000000 4",
                                   "RACE 20240101000000 1", "SLOP 20240101000000 1", "TOKU 20240101000000 2"}));
    EXPECT_TRUE(panel_.Messages.at(0).StartsWith("前回データ取得より１年以上"_t));
    EXPECT_EQ(Stored("Fromdate.dat"), (Lines{"", "", last_stamp_, "", ""}));
    EXPECT_EQ(ReadLines(from_times).at(0), schedule_stamp);
    EXPECT_EQ(ReadLines(from_times).at(3), last_stamp_);
    EXPECT_EQ(Stored(kDay).at(1), race_);
    EXPECT_EQ(Stored("User/List.dat").at(1), "other");
    EXPECT_TRUE(Stored("User/List.dat").at(2).StartsWith("2021100001"));
    EXPECT_FALSE(FileExists(Data("Setup.dat")));
}

// Another copy of the program, from a program folder of its own, downloads into the store that both share.
TEST_F(Downloading, WaitsWhileAnotherProgramWritesASharedStore) {
    state_.Roots.Kyouyou = true;
    state_.Roots.DataRoot = folder_ / "Brantic" / "Data";
    Folders other = Folders::ForProgram(folder_ / "other");
    other.Kyouyou = true;
    other.DataRoot = state_.Roots.DataRoot;
    std::optional<StoreLock> others_lock(std::in_place, other);
    // With no memory to hold it, what it writes waits in the staging folder at once.
    StoreTransaction others_download(other, 0);
    others_download.Write(Data("Theirs.dat"), "theirs\r\n");
    Publish("RACE", {race_});

    EXPECT_EQ(Download().Outcome, DownloadOutcome::StoreInUse);
    EXPECT_THAT(panel_.Messages, ElementsAre(StoreInUseMessage()));
    EXPECT_THAT(link_.Opened, IsEmpty());
    EXPECT_FALSE(state_.Busy);
    others_download.Seal();
    EXPECT_NO_THROW(others_download.Commit());
    EXPECT_EQ(Stored("Theirs.dat"), Lines{"theirs"});

    others_lock.reset();
    EXPECT_EQ(Download().Outcome, DownloadOutcome::Complete);
    EXPECT_EQ(Stored(kDay).at(1), race_);
}

TEST_F(Downloading, HousekeepingRemovesOnlyWhatIsOldAndOverwritesNothing) {
    for (const char* name :
         {"Cache/Sokuhou/20240528.O1", "Cache/Sokuhou/20240527.O1", "Cache/Sokuhou/junk", "Jikei/2024/0528/JJ0501.O1",
          "Jikei/2024/0527/JJ0501.O1", "Jikei/2023/0610/JJ0501.O2", "Jikei/2023/0610/notes.txt", "Time/T2022.dat"}) {
        Touch(Data(name), "own");
    }
    for (const char* name : {"T2022.dat", "P2023.dat", "T2024.dat", "Lap05.dat", "Lap19.dat", "Lap11.dat"}) {
        Touch(state_.Roots.ProgramFolder / "Time" / name);
    }
    SaveLines(Data("YS/YS2007.dat"), Lines(300, "YS"));
    Download();
    EXPECT_EQ(GetFileList(Data("Cache/Sokuhou")), Lines{"20240528.O1"});
    EXPECT_EQ(GetFileList(Data("Jikei/2024")).size(), 2u);
    EXPECT_EQ(GetFileList(Data("Time")), (Lines{"P2023.dat", "T2022.dat"}));
    EXPECT_EQ(Stored("Time/T2022.dat"), Lines{"own"});
    EXPECT_EQ(GetFileList(state_.Roots.UserFolder / "Time"), (Lines{"Lap05.dat", "Lap19.dat"}));
    EXPECT_TRUE(FileExists(Data("YS/YS2007.dat")));

    state_.Settings.JikeiDelete = true;
    SaveLines(Data("YS/YS2007.dat"), Lines(301, "YS"));
    Download();
    EXPECT_EQ(GetFileList(Data("Jikei/2024")), Lines{"0528"});
    EXPECT_EQ(GetFileList(Data("Jikei/2023/0610")), Lines{"notes.txt"});
    EXPECT_FALSE(FileExists(Data("YS/YS2007.dat")));
    EXPECT_THAT(link_.Opened, Contains(Text("YSCH 20061201000000 1")));
}

// A lap table copied from Windows with its name in capitals holds the user's laps: no default goes beside it, which
// would then be read in its place.
TEST_F(Downloading, ALapTableSpeltInCapitalsGetsNoDefaultBesideIt) {
    for (const char* name : {"Lap05.dat", "Lap19.dat"}) Touch(state_.Roots.ProgramFolder / "Time" / name, "default");
    Touch(state_.Roots.UserFolder / "Time" / "LAP05.DAT", "own");
    InstallDefaultTables(state_.Roots);
    EXPECT_EQ(GetFileList(state_.Roots.UserFolder / "Time"), (Lines{"LAP05.DAT", "Lap19.dat"}));
    EXPECT_EQ(ReadLines(*StorePaths(state_.Roots).KijunLaps("05")), Lines{"own"});
}

// A default table that can't be copied is no failure of the download, and the next one copies it.
TEST_F(Downloading, ADefaultTableThatCantBeCopiedIsCopiedTheNextTime) {
    Touch(state_.Roots.ProgramFolder / "Time" / "Lap05.dat", "default");
    const Path table = *StorePaths(state_.Roots).KijunLaps("05");
    {
        const FileWatch refuse([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.parent_path() == table.parent_path()) throw FileError(file, "full");
        });
        EXPECT_NO_THROW(InstallDefaultTables(state_.Roots));
    }
    EXPECT_FALSE(FileExists(table));
    InstallDefaultTables(state_.Roots);
    EXPECT_EQ(ReadLines(table), Lines{"default"});
}

}  // namespace
}  // namespace sorvan
