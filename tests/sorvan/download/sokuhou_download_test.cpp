#include "sorvan/download/sokuhou_download.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "sorvan/download/store_lock.h"
#include "sorvan/store/data_store.h"
#include "tests/sorvan/download/season_fixture.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scripted_link.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr TextView kDate = "20240602";
constexpr TextView kHorse = "2020100001";
constexpr TextView kOtherHorse = "2021100002";

Text Flash(TextView head, int race, FieldValues fields = {}) {
    return MadeRecord(head, 80, RaceKeyOf(race), fields);
}

class SokuhouDownloadTest : public DownloadFixture {
protected:
    SokuhouDownloadTest() { MakeFolders(folder_ / "feed"); }

    void Announce(const char* spec, TextView key, const Lines& records) {
        SaveLines(folder_ / "feed" / spec / ToPath(key + ".jvd"), records, SaveMode::Deferred);
    }

    SokuhouResult Fetch(const RaceDayRequest& request = {{kDate}, {RaceKeyOf(1)}}) {
        panel_ = {};
        JVLinkConnection connection(scripted_, state_.Deploy, panel_);
        EXPECT_TRUE(connection.JVLinkInit());
        return SokuhouDownload(state_, connection, panel_, request);
    }

    void PublishCard() {
        Publish("RACE", {MadeRace("RA2", RaceKeyOf(1)), MadeRunner("SE2", RaceKeyOf(1), 1, kHorse),
                         MadeRunner("SE2", RaceKeyOf(1), 2, kOtherHorse)});
    }
    void StoreCard() {
        PublishCard();
        Download();
    }

    void AnnounceCancellation() {
        Announce("0B12", kDate,
                 {MadeRace("RA9", RaceKeyOf(1)), MadeRunner("SE9", RaceKeyOf(1), 3, "2020109999"),
                  MadeRunner("SE9", RaceKeyOf(1), 1, kHorse), MadeRunner("SE9", RaceKeyOf(1), 2, kOtherHorse)});
    }

    void ExpectIndexesToFollowTheDayFile() {
        if (!store_.GetRecord("RA", RaceKeyOf(1)).StartsWith("RA9")) return;
        for (const TextView horse : {kHorse, kOtherHorse})
            EXPECT_THAT(store_.GetUmaRaceKeys({horse, kDate}), IsEmpty());
    }

    // Kills the process that does `job` before its `fatal` change of a file. False when there weren't so many.
    static bool KillAt(int fatal, const std::function<void()>& job) {
        const pid_t child = fork();
        if (child == 0) {
            const FileWatch watch([&](FileAccess access, const Path&) {
                if (access != FileAccess::Read && --fatal == 0) raise(SIGKILL);
            });
            job();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    Snapshot Program() const { return TakeSnapshot(state_.Roots.ProgramFolder); }
    void Restore(const Snapshot& files) { RestoreSnapshot(files, state_.Roots.ProgramFolder); }

    ScriptedLink scripted_{folder_ / "feed"};
    DataStore store_{state_.Roots};
};

TEST_F(SokuhouDownloadTest, AsksForEachSpecWithItsOwnKeys) {
    const Text key = RaceKeyOf(1);
    const Lines with_series{"0B12 20240601", "0B12 20240602", "0B30 " + key, "0B11 20240601", "0B11 20240602",
                            "0B14 20240601", "0B14 20240602", "0B41 " + key, "0B42 " + key};
    EXPECT_EQ(Fetch({{"20240601", kDate}, {key}}).Outcome, DownloadOutcome::NothingNew);
    EXPECT_EQ(std::exchange(scripted_.Opened, {}), with_series);
    EXPECT_EQ(panel_.Captions.back(), "ダウンロード可能な最新データはありません");
    EXPECT_THAT(panel_.Messages, IsEmpty());

    Fetch({.RaceKeys = {key}, .TimeSeries = false});
    state_.Settings.JikeiDownload = false;
    Fetch({.RaceKeys = {key}});
    EXPECT_EQ(scripted_.Opened, Lines(2, "0B30 " + key));
}

TEST_F(SokuhouDownloadTest, ReplacesOnlyCardsAndEarlierFlashResults) {
    struct Case {
        Text StoredKind, NewKind, MadeOn;
        bool Replaces;
    };
    const Case cases[] = {{"2", "3", "20240603", true},  {"5", "6", "20240604", true},  {"2", "9", "20240603", true},
                          {"1", "2", "20240604", false}, {"7", "7", "20240604", false}, {"5", "3", "20240604", false},
                          {"2", "3", "20240602", false}, {"2", "0", "20240604", false}, {"6", "7", "20240604", false}};
    Lines stored, announced;
    for (int race = 1; const Case& c : cases) {
        const Text key = RaceKeyOf(race);
        const Text horse = Format("20201000{:02}", race++);
        stored.insert(stored.end(),
                      {MadeRace("RA" + c.StoredKind, key), MadeRunner("SE" + c.StoredKind, key, 1, horse)});
        announced.push_back(MadeOn(c.MadeOn, MadeRace("RA" + c.NewKind, key, {{900, "new"}})));
        announced.push_back(MadeOn(c.MadeOn, MadeRunner("SE" + c.NewKind, key, 1, horse, {{500, "new"}})));
    }
    Merge(stored);
    Announce("0B12", kDate, announced);
    EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Complete);

    const Lines day = Stored("Race/2024/RA060205.dat");
    ASSERT_EQ(day.size(), stored.size() + 1);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(day[i + 1], cases[i / 2].Replaces ? announced[i] : stored[i]) << i;
    }
}

TEST_F(SokuhouDownloadTest, KeepsPayoutsBehindTheRaceAndCreatesNoDayFile) {
    StoreCard();
    const Text result = MadeRace("RA6", RaceKeyOf(1));
    Announce("0B12", kDate,
             {MadePayout(RaceKeyOf(1), '1'), MadePayout(RaceKeyOf(1), '2'), result, MadeRace("RA6", RaceKeyOf(2)),
              MadeRace("RA9", RaceKeyOf(1, "2024060208")), MadeRace("RA6", RaceKeyOf(1, "2024060230"))});
    const Lines files = GetFileList(Data("Race/2024"));
    EXPECT_FALSE(Fetch().Changed);
    EXPECT_EQ(store_.GetRecord("RA", RaceKeyOf(1)), result + Text(567, '2'));
    EXPECT_EQ(store_.GetRecord("RA", RaceKeyOf(2)), "");
    EXPECT_EQ(GetFileList(Data("Race/2024")), files);
    EXPECT_EQ(state_.SokuhouRaceKeys, "");
}

TEST_F(SokuhouDownloadTest, AFlashResultDoesNotHideACourseChangeFromTheYearsIndex) {
    StoreCard();
    const FieldValues moved_to_dirt{{698, "140016002311"}};
    Announce("0B12", kDate, {MadeRace("RA6", RaceKeyOf(1), moved_to_dirt)});
    Fetch();
    Merge({MadeRace("RA7", RaceKeyOf(1), moved_to_dirt)});
    const Lines index = Stored("Race/2024/RA202405.idx");
    EXPECT_EQ(index.at(8) + index.at(9), "1400*23*");
}

TEST_F(SokuhouDownloadTest, KeepsTheLatestFlashOfEachRaceOrRunnerAndAllWeather) {
    const Text scratch5 = Flash("AV2", 1, {{36, "05"}}), scratch7 = Flash("AV1", 1, {{36, "07"}});
    const Text morning = Flash("WE1", 1, {{34, "1"}}), rain = Flash("WE1", 1, {{34, "2"}});
    Announce("0B14", kDate, {morning, morning, Flash("TC0", 1)});
    Announce("0B11", kDate, {Flash("WH1", 1, {{40, "a"}}), Flash("WH1", 2), Flash("WH1", 1, {{40, "b"}})});
    Announce("0B30", RaceKeyOf(1), {Flash("O11", 1), Flash("O21", 1), Flash("O12", 1), Flash("O10", 1)});
    EXPECT_FALSE(Fetch().Changed);
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.WH"), ElementsAre(Flash("WH1", 1, {{40, "b"}}), Flash("WH1", 2)));
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.O1"), ElementsAre(Flash("O12", 1)));
    EXPECT_FALSE(FileExists(Data("Cache/Sokuhou/20240602.TC")));
    EXPECT_THAT(panel_.Labels, Contains(Text("     1 [20240602.WH]")));

    Announce("0B14", kDate, {morning, rain});
    EXPECT_TRUE(Fetch().Changed);
    EXPECT_FALSE(Fetch().Changed);
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.WE"), ElementsAre(morning, rain));

    Announce("0B14", kDate, {Flash("AV1", 1, {{36, "05"}}), scratch7, scratch5});
    Fetch();
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.AV"), ElementsAre(scratch5, scratch7));
    Announce("0B14", kDate, {scratch5});
    EXPECT_TRUE(Fetch().Changed);

    const Text rider5 = Flash("JC1", 1, {{36, "05"}, {77, "01234"}}), rider7 = Flash("JC1", 1, {{36, "07"}});
    Announce("0B14", kDate, {Flash("JC1", 1, {{36, "05"}}), rider7, rider5});
    EXPECT_TRUE(Fetch().Changed);
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.JC"), ElementsAre(rider5, rider7));
}

TEST_F(SokuhouDownloadTest, ReadsADaysOddsFileOnceForAllItsRacesAndKeepsNothingOfAKeyCutShort) {
    RaceDayRequest request{.RaceKeys = {}, .TimeSeries = false};
    const auto announce = [&](const char* stage, int races) {
        for (int race = 1; race <= races; ++race) {
            Announce("0B30", RaceKeyOf(race), {Flash(Format("O1{}", stage), race), Flash(Format("O2{}", stage), race)});
        }
    };
    for (int race = 1; race <= 4; ++race) request.RaceKeys.push_back(RaceKeyOf(race));
    announce("1", 4);
    Fetch(request);
    announce("2", 4);
    std::map<Path, int> reads;
    {
        const FileWatch watch([&](FileAccess access, const Path& file) { reads[file] += access == FileAccess::Read; });
        EXPECT_EQ(Fetch(request).Outcome, DownloadOutcome::Complete);
    }
    EXPECT_EQ(reads[Data("Cache/Sokuhou/20240602.O1")], 1);
    EXPECT_EQ(reads[Data("Cache/Sokuhou/20240602.O2")], 1);

    // The second race's reading stops after its first record, and the download goes on with the third.
    announce("3", 3);
    scripted_.BeforeCall = [this](JVCall call) {
        if (call == JVCall::RTOpen && scripted_.Opened.back() == "0B30 " + RaceKeyOf(2))
            scripted_.WillReturn(JVCall::Read, jv::kStillDownloading, 2);
    };
    Fetch(request);
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.O1"),
                ElementsAre(Flash("O13", 1), Flash("O12", 2), Flash("O13", 3), Flash("O12", 4)));
    EXPECT_THAT(Stored("Cache/Sokuhou/20240602.O2"),
                ElementsAre(Flash("O23", 1), Flash("O22", 2), Flash("O23", 3), Flash("O22", 4)));
}

TEST_F(SokuhouDownloadTest, RewritesATimeSeriesUnlessItsReadingIsCutShort) {
    SaveLines(Data("Jikei/2024/0602/JJ0501.O1"), {"old"});
    const Lines series{Flash("O11", 1, {{28, "0900"}}), Flash("O11", 1, {{28, "0910"}})};
    Announce("0B41", RaceKeyOf(1), {series[0], Flash("O10", 1, {{28, "0905"}}), series[1]});
    scripted_.WillReturn(JVCall::Read, jv::kStillDownloading, 2);
    Fetch();
    EXPECT_EQ(Stored("Jikei/2024/0602/JJ0501.O1"), Lines{"old"});

    scripted_.WillReturn(JVCall::Read, jv::kReadAgain, 2);
    Fetch();
    EXPECT_EQ(Stored("Jikei/2024/0602/JJ0501.O1"), series);
}

TEST_F(SokuhouDownloadTest, TakesACancelledRacesRunnersOutOfTheIndexesEvenAfterAFailure) {
    StoreCard();
    AnnounceCancellation();
    const Path second_index = Data("Race/2024/SE242021.idx");
    {
        const FileWatch full_disk([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file == second_index) throw FileError(file, "full");
        });
        state_.Busy = true;
        EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Failed);
        EXPECT_TRUE(std::exchange(state_.Busy, false));
    }
    EXPECT_THAT(panel_.Messages, ElementsAre("OPENFILENAME:" + ToText(second_index)));
    EXPECT_EQ(panel_.Captions.back(), "データエラー");
    EXPECT_EQ(state_.SokuhouRaceKeys, RaceKeyOf(1));
    EXPECT_THAT(store_.GetUmaRaceKeys({kHorse, kDate}), IsEmpty());
    EXPECT_EQ(store_.GetUmaRaceKeys({kOtherHorse, kDate}).size(), 1u);
    Download();
    EXPECT_THAT(store_.GetUmaRaceKeys({kOtherHorse, kDate}), IsEmpty());
}

TEST_F(SokuhouDownloadTest, LosesNothingWheneverItIsKilled) {
    StoreCard();
    AnnounceCancellation();
    Announce("0B30", RaceKeyOf(1), {Flash("O11", 1), Flash("O21", 1)});
    Announce("0B41", RaceKeyOf(1), {Flash("O11", 1), Flash("O12", 1)});
    const Snapshot before = Program();
    Fetch();
    const Snapshot expected = Program();

    int moment = 0;
    for (Restore(before); KillAt(++moment, [this] { Fetch(); }); Restore(before)) {
        SCOPED_TRACE(moment);
        Download();
        ExpectIndexesToFollowTheDayFile();
        Fetch();
        EXPECT_THAT(Differences(Program(), expected), IsEmpty());
        CheckLinePlaces(state_.Roots.DataRoot);
    }
    EXPECT_GT(moment, 6);
}

TEST_F(SokuhouDownloadTest, IsNotUndoneByWhatAKilledRegularDownloadLeft) {
    PublishCard();
    AnnounceCancellation();
    const Snapshot before = Program();
    int cancellations = 0;
    for (int moment = 1; KillAt(moment, [this] { Download(); }); ++moment, Restore(before)) {
        SCOPED_TRACE(moment);
        store_.CheckFilesAgain();  // as the program, started again after the kill, reads its store anew
        Fetch();
        const Text race = store_.GetRecord("RA", RaceKeyOf(1));
        EXPECT_TRUE(Download().Succeeded());
        ExpectIndexesToFollowTheDayFile();
        if (race.IsEmpty()) continue;  // the card wasn't committed, so the news found no day file
        EXPECT_EQ(store_.GetRecord("RA", RaceKeyOf(1)), MadeRace("RA9", RaceKeyOf(1)));
        ++cancellations;
    }
    EXPECT_GT(cancellations, 3);
}

// As another copy of the program would that shares the store: it downloads until it is killed.
TEST_F(SokuhouDownloadTest, WaitsForAnotherWriterOfTheStoreUntilThatIsGone) {
    StoreCard();
    Announce("0B30", RaceKeyOf(1), {Flash("O11", 1)});
    LockHolder other([&](const LockHolder::Hold& hold) {
        const StoreLock lock(state_.Roots);
        hold(!lock.IsHeldElsewhere());
    });
    ASSERT_TRUE(other.Held());

    EXPECT_EQ(Fetch().Outcome, DownloadOutcome::StoreInUse);
    EXPECT_THAT(panel_.Messages, ElementsAre(StoreInUseMessage()));
    EXPECT_THAT(scripted_.Opened, IsEmpty());

    other.Kill();
    EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Complete);
    EXPECT_THAT(scripted_.Opened, Contains("0B30 " + RaceKeyOf(1)));
}

TEST_F(SokuhouDownloadTest, StopsAtAnErrorWithTheEarlierKeysStoredAndJVLinkClosed) {
    const Text stopped = "ダウンロードを中止しました。";
    struct Case {
        JVCall Call;
        int Code;
        int Nth;
        Text Caption;
        Lines Messages;
    };
    const Case cases[] = {
        {JVCall::RTOpen, -301, 3, "ダウンロードエラー:-301", {GetJVErrorMessage(JVPhase::Open, -301), stopped}},
        {JVCall::RTOpen, -504, 3, "速報馬体重データ ダウンロード情報取得中...", {}},
        {JVCall::Read, -402, 5, "データ読込エラー:-402", {GetJVErrorMessage(JVPhase::Read, -402), stopped}},
    };
    Announce("0B30", RaceKeyOf(1), {Flash("O11", 1)});
    Announce("0B11", kDate, {Flash("WH1", 1)});
    for (const Case& c : cases) {
        RemoveFile(Data("Cache/Sokuhou/20240602.O1"));
        scripted_.WillReturn(c.Call, c.Code, c.Nth);
        EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Stopped);
        EXPECT_EQ(panel_.Captions.back(), c.Caption);
        EXPECT_THAT(panel_.Messages, ElementsAreArray(c.Messages));
        EXPECT_FALSE(panel_.IsBarFull);
        EXPECT_EQ(GetFileList(Data("Cache/Sokuhou")), Lines{"20240602.O1"});
        EXPECT_EQ(scripted_.Count(JVCall::Close), scripted_.Count(JVCall::RTOpen));
    }
    EXPECT_EQ(scripted_.Deleted, Lines{"scripted.jvd"});

    scripted_.BeforeCall = [this](JVCall call) { panel_.Cancelled |= call == JVCall::Read; };
    Fetch();
    EXPECT_EQ(panel_.Captions.back(), "データ読込を中止しました。");
    EXPECT_THAT(panel_.Messages, ElementsAre(stopped));
    EXPECT_FALSE(panel_.Cancelled);
}

TEST_F(SokuhouDownloadTest, BearsDamagedRecordsAndFilesAndWritesOnlyInsideTheStore) {
    StoreCard();
    const Lines sound{MadeRace("RA9", RaceKeyOf(1)),
                      MadeRunner("SE9", RaceKeyOf(1), 1, kHorse),
                      MadePayout(RaceKeyOf(1), '1'),
                      Flash("O11", 1),
                      Flash("WE1", 1),
                      Flash("JC1", 1, {{36, "01"}})};
    Lines damaged{With(Flash("WH1", 1), {{12, "../../.."}})};
    std::mt19937 random(7);
    for (int i = 0; i < SeededRounds(300); ++i) {
        Text record = sound[random() % sound.size()];
        record.Overwrite(static_cast<int>(1 + random() % 40), Text(1, static_cast<char>(random())));
        if (i % 50 == 1) record += Text(static_cast<int>(random() % 100'000), 'x');
        damaged.push_back(i % 3 ? record : record.Left(static_cast<int>(random() % 60)));
    }
    Announce("0B12", kDate, damaged);
    Announce("0B41", RaceKeyOf(1), damaged);
    const FileWatch watch([this](FileAccess access, const Path& file) {
        if (access != FileAccess::Write) return;
        EXPECT_THAT(file.lexically_normal().string(),
                    testing::AnyOf(testing::StartsWith(state_.Roots.DataRoot.string()),
                                   testing::StartsWith(store_.Paths().RunnerWorkFolder().string())));
    });
    EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Complete);
    EXPECT_TRUE(Stored("Vek_log.txt").at(0).StartsWith("不正なレコード:"_t));

    for (auto [name, content] : Program()) {
        if (content.empty()) continue;
        content[random() % std::min<std::size_t>(content.size(), 40)] = '\n';
        SaveFile(state_.Roots.ProgramFolder / name, content.substr(0, random() % content.size()), SaveMode::Deferred);
    }
    EXPECT_EQ(Fetch().Outcome, DownloadOutcome::Complete);
}

}  // namespace
}  // namespace sorvan
