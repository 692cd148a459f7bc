#include <gmock/gmock.h>

#include <QTest>
#include <QToolButton>

#include <fstream>

#include "common/controls/progress_bar.h"
#include "common/records/race_line.h"
#include "platform/ui/string_grid.h"
#include "sorvan/windows/icons.h"
#include "tests/support/loopback_server.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

const SeasonOptions kShortSeason{.From = "20251101", .Today = kSampleToday, .Small = true};

class DownloadCommandsTest : public testing::Test {
protected:
    // A store as of the morning, and a feed with the day's news.
    void StartOnRaceDay() {
        FillSampleStore(program_.Home.Root(), kShortSeason);
        RenameFile(program_.Feed, program_.Home / "News");
        MakeFolders(program_.Feed);
        program_.Start();
        RemoveEmptyFolder(program_.Feed);
        RenameFile(program_.Home / "News", program_.Feed);
    }

    Text FirstRace() {
        const Text odds_file = GetFileList(program_.Feed / "0B30", kSampleToday + "*").at(0);
        return odds_file.Left(kRaceKeyLength);
    }
    Text StageOf(TextView race_key) { return RaceLine(program_.Shared().Store.GetRecord("RA", race_key)).DataKubun(); }
    bool IsChangeButtonLit() {
        return program_.Find<QToolButton>("SB_Henkou").icon().cacheKey() == GetIcon("henkou_on").cacheKey();
    }
    void ExpectIdle() {
        EXPECT_FALSE(program_.State().IsBusy());
        EXPECT_FALSE(program_.Find("RP_Download").isVisible());
        EXPECT_TRUE(program_.Find("SB_Download").isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    RunningProgram program_;
};

TEST_F(DownloadCommandsTest, ASetUpCanBeCancelledAndIsCompletedByTheNextDownload) {
    WriteSampleSeason(kShortSeason, program_.Feed);
    {
        bool was_clicked = false;
        const FileWatch user([&](FileAccess, const Path& file) {
            if (file.parent_path().filename() != "RACE" || std::exchange(was_clicked, true)) return;
            EXPECT_TRUE(program_.Find("RP_Label1").isVisible());
            EXPECT_TRUE(program_.Find<Panel>("RP_Download").Caption().StartsWith("レース情報データ"_t));
            EXPECT_FALSE(program_.Find("SB_Download").isEnabled());
            program_.Command("MI_Download");  // does nothing now
            program_.Click("BB_Chushi");
        });
        program_.StartAsNewcomer([](QWidget& set_up) { ClickButton(set_up, "GB_Close"); });
    }
    EXPECT_EQ(program_.Messages.TakeMessages().back(), "ダウンロードを中止しました。");
    EXPECT_FALSE(program_.Find("SG_Nittei").isVisible());
    ExpectIdle();

    program_.Click("SB_Download");
    EXPECT_THAT(program_.Messages.Messages(), ElementsAre(Text("ダウンロードが完了しました。")));
    EXPECT_EQ(program_.State().SetupDate, kSampleToday);
    EXPECT_TRUE(program_.Find("SG_Nittei").isVisible());
    EXPECT_TRUE(FileExists(*program_.Shared().Store.Paths().Denma(FirstRace())));
    ExpectIdle();
}

TEST_F(DownloadCommandsTest, TheSessionsEndCancelsTheDownloadAndThenCloses) {
    WriteSampleSeason(kShortSeason, program_.Feed);
    {
        bool has_ended = false;
        const FileWatch system([&](FileAccess, const Path& file) {
            if (file.parent_path().filename() != "RACE" || std::exchange(has_ended, true)) return;
            program_.Main().EndSession();
            EXPECT_TRUE(program_.Main().isVisible());  // not while the download runs
        });
        program_.StartAsNewcomer([](QWidget& set_up) { ClickButton(set_up, "GB_Close"); });
    }
    EXPECT_EQ(program_.Messages.Messages().back(), "ダウンロードを中止しました。");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program_.Main().isVisible(); }));
    EXPECT_TRUE(program_.State().SetupDate.IsEmpty());
    EXPECT_TRUE(FileExists(program_.State().Roots.UserFolder / "Option.dat"));
}

TEST_F(DownloadCommandsTest, TheBuildOfRaceCardsCanBeCancelledAndTheDownloadIsStillComplete) {
    WriteSampleSeason(kShortSeason, program_.Feed);
    Lines captions;
    const FileWatch user([&](FileAccess access, const Path& file) {
        if (access != FileAccess::Write || !ToText(file.filename()).StartsWith("DE")) return;
        captions.emplace_back(program_.Find<Panel>("RP_Download").Caption());
        EXPECT_FALSE(program_.Find("RP_Label1").isVisible());
        if (captions.size() == 2) program_.Click("BB_Chushi");
    });
    program_.StartAsNewcomer([](QWidget& set_up) { ClickButton(set_up, "GB_Close"); });
    EXPECT_THAT(captions, ElementsAre(Text(" 出馬表データ作成中( 1/48)..."), Text(" 出馬表データ作成中( 2/48)...")));
    EXPECT_EQ(program_.Messages.TakeMessages().back(), "ダウンロードが完了しました。");
    ExpectIdle();
}

TEST_F(DownloadCommandsTest, TheAutomaticDownloadShowsItsBannerOnlyWhenWanted) {
    StartOnRaceDay();
    for (const bool is_wanted : {false, true}) {
        program_.State().Settings.SokuhouInfo = is_wanted;
        std::optional<bool> was_shown;
        const FileWatch watch([&](FileAccess, const Path& file) {
            if (file.parent_path().filename() != "0B12") return;
            was_shown = program_.Find("RP_Download").isVisible();
            EXPECT_FALSE(program_.Find("BB_Chushi").isVisible());
            EXPECT_TRUE(program_.State().Downloading);
        });
        program_.Command("MI_Nittei");
        EXPECT_EQ(was_shown, is_wanted);
        ExpectIdle();
    }
}

TEST_F(DownloadCommandsTest, TheStartIndexesWhatAKilledDownloadHadCommitted) {
    const Path staging = program_.Home / "Data" / "Staging";
    SaveLines(staging / "Program" / "Tmp" / "SE2025.tmp", {"110205012021100001*"});
    SaveFile(staging / "Committed", "");
    program_.Start();
    EXPECT_THAT(ReadLines(program_.Home / "Data" / "Race" / "2025" / "SE252021.idx"),
                ElementsAre(Text("110205012021100001*")));
    EXPECT_FALSE(FolderExists(staging));
}

TEST_F(DownloadCommandsTest, TheRaceDayDownloadBringsResultsAndOddsAndLightsTheChangeButton) {
    StartOnRaceDay();
    program_.State().Settings.AutoDownload = false;
    const Text race = FirstRace();
    ASSERT_EQ(StageOf(race), "2");
    ASSERT_FALSE(IsChangeButtonLit());

    program_.Command("MI_Sokuhou");
    EXPECT_EQ(StageOf(race), "6");
    EXPECT_FALSE(program_.Shared().Store.GetRecord("O6", race).IsEmpty());
    EXPECT_TRUE(FileExists(*program_.Shared().Store.Paths().Jikei(race, "O1")));
    EXPECT_TRUE(IsChangeButtonLit());
    EXPECT_THAT(program_.Messages.Messages(), IsEmpty());
    ExpectIdle();
}

TEST_F(DownloadCommandsTest, TheScheduleFetchesTheDaysNewsAndARaceCardItsOdds) {
    StartOnRaceDay();
    const Text race = FirstRace();
    program_.Command("MI_Nittei");
    EXPECT_EQ(StageOf(race), "6");
    EXPECT_TRUE(program_.Shared().Store.GetRecord("O1", race).IsEmpty());

    program_.Main().OpenRaceCard({race});
    EXPECT_EQ(program_.State().DenmaRaceKey, race);
    EXPECT_FALSE(program_.Shared().Store.GetRecord("O1", race).IsEmpty());
    ExpectIdle();
}

// What another program changed in the store is seen after each download, also after the one that opens a race card.
TEST_F(DownloadCommandsTest, TheRaceDayDownloadOfARaceCardSeesWhatAnotherProgramChanged) {
    StartOnRaceDay();
    const DataStore& store = program_.Shared().Store;
    // A day of the week before, which the race-day download leaves alone.
    const Path day = program_.Home / "Data" / "Race" / "2025" / "RA112205.dat";
    Lines lines = ReadLines(day);
    ASSERT_GE(lines.size(), 2u);
    const Text past_race = RaceLine(lines[1]).RaceKey();
    ASSERT_EQ(store.GetRecord("RA", past_race), lines[1]);

    lines[1].Overwrite(RaceLine::kHondai.Position, "別のプログラムが書いたレース名"_t);
    std::ofstream(day, std::ios::binary) << JoinLines(lines);
    program_.Main().OpenRaceCard({FirstRace()});
    EXPECT_EQ(program_.State().DenmaRaceKey, FirstRace());
    EXPECT_EQ(store.GetRecord("RA", past_race), lines[1]);
    ExpectIdle();
}

TEST_F(DownloadCommandsTest, ErrorsAreToldAndLeaveTheProgramUsable) {
    StartOnRaceDay();
    program_.State().Settings.AutoDownload = false;
    RenameFile(program_.Feed, program_.Home / "Away");
    for (const char* command : {"MI_Download", "MI_Sokuhou"}) {
        program_.Command(command);
        EXPECT_THAT(program_.Messages.TakeMessages(),
                    ElementsAre(GetJVErrorMessage(JVPhase::Open, -411), Text("ダウンロードを中止しました。")));
        ExpectIdle();
    }
    RenameFile(program_.Home / "Away", program_.Feed);
    {
        const FileWatch full_disk([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write) throw FileError(file, "full");
        });
        program_.Command("MI_Sokuhou");
    }
    EXPECT_TRUE(program_.Messages.TakeMessages().at(0).StartsWith("OPENFILENAME:"));
    ExpectIdle();

    program_.Command("MI_Sokuhou");
    EXPECT_EQ(StageOf(FirstRace()), "6");
}

// The schedule shown again after a failed download doesn't fetch the day's news, which would fail the same way.
TEST_F(DownloadCommandsTest, AFailedDownloadFromTheScheduleIsToldOnce) {
    StartOnRaceDay();
    ASSERT_TRUE(program_.State().Settings.AutoDownload);
    ASSERT_TRUE(program_.Find("SG_Nittei").isVisible());
    RenameFile(program_.Feed, program_.Home / "Away");
    for (const char* command : {"MI_Download", "MI_Sokuhou"}) {
        program_.Command(command);
        EXPECT_THAT(program_.Messages.TakeMessages(),
                    ElementsAre(GetJVErrorMessage(JVPhase::Open, -411), Text("ダウンロードを中止しました。")))
            << command;
        EXPECT_TRUE(program_.Find("SG_Nittei").isVisible());
        ExpectIdle();
    }
    RenameFile(program_.Home / "Away", program_.Feed);
    // One that works, or that the user stopped, is still followed by the day's news.
    for (const bool is_stopped : {false, true}) {
        bool has_fetched_news = false;
        bool may_stop = is_stopped;
        const FileWatch user([&](FileAccess, const Path& file) {
            has_fetched_news |= file.parent_path().filename() == "0B12";
            if (program_.Find("BB_Chushi").isVisible() && std::exchange(may_stop, false)) program_.Click("BB_Chushi");
        });
        program_.Command("MI_Download");
        EXPECT_EQ(std::ranges::count(program_.Messages.TakeMessages(), Text("ダウンロードを中止しました。")),
                  is_stopped);
        EXPECT_TRUE(has_fetched_news) << is_stopped;
        ExpectIdle();
    }
}

TEST_F(DownloadCommandsTest, TheProgramStartsAlthoughADayFileCannotBeRead) {
    FillSampleStore(program_.Home.Root(), kShortSeason);
    const FileWatch bad_disk([](FileAccess, const Path& file) {
        if (file.filename() == "RA112905.dat") throw FileError(file, "unreadable");
    });
    program_.Start();
    EXPECT_TRUE(program_.Messages.Messages().at(0).Contains("RA112905.dat"));
    EXPECT_TRUE(program_.Find("SG_Nittei").isVisible());
    ExpectIdle();
}

TEST_F(DownloadCommandsTest, ANewerVersionIsOfferedAfterADownload) {
    const LoopbackServer maker([](const std::string&) { return LoopbackServer::Response("Version=1090\r\n"); });
    AppendToFile(program_.Home / "Deploy.ini", "[Services]\nVersionCheck=" + maker.Address("/version.txt") +
                                                   "\nDownloadPage=https://maker.invalid/\n");
    StartOnRaceDay();
    program_.Messages.WillAnswer(Answer::Yes);
    program_.Command("MI_Download");
    EXPECT_THAT(program_.Desktop.Urls, Contains(Text("https://maker.invalid/")));
    ExpectIdle();
}

// The check leaves its own caption on the panel while the race cards are built after it.
TEST_F(DownloadCommandsTest, TheDownloadSaysItIsCompleteOnceItsRaceCardsAreBuiltAlsoAfterTheVersionCheck) {
    const LoopbackServer maker([](const std::string&) { return LoopbackServer::Response("Version=0001\r\n"); });
    AppendToFile(program_.Home / "Deploy.ini", "[Services]\nVersionCheck=" + maker.Address("/version.txt") + "\n");
    WriteSampleSeason(kShortSeason, program_.Feed);
    program_.Messages.WhileShown([&](TextView text) {
        EXPECT_TRUE(text != "ダウンロードが完了しました。" || !program_.Find("RP_Download").isVisible());
    });
    program_.StartAsNewcomer([](QWidget& set_up) { ClickButton(set_up, "GB_Close"); });
    EXPECT_TRUE(FileExists(*program_.Shared().Store.Paths().Denma(FirstRace())));
    const Lines messages = program_.Messages.TakeMessages();
    EXPECT_EQ(std::ranges::count(messages, Text("ダウンロードが完了しました。")), 1);
    EXPECT_EQ(messages.back(), "ダウンロードが完了しました。");
    ExpectIdle();
}

// However a download ends, the version check after it doesn't change what it says about itself.
TEST_F(DownloadCommandsTest, WithTheVersionCheckOnlyACompleteDownloadSaysItIsComplete) {
    const LoopbackServer maker([](const std::string&) { return LoopbackServer::Response("Version=0001\r\n"); });
    AppendToFile(program_.Home / "Deploy.ini", "[Services]\nVersionCheck=" + maker.Address("/version.txt") + "\n");
    WriteSampleSeason(kShortSeason, program_.Feed);
    {
        bool was_clicked = false;
        const FileWatch user([&](FileAccess, const Path& file) {
            if (file.parent_path().filename() != "RACE" || std::exchange(was_clicked, true)) return;
            program_.Click("BB_Chushi");
        });
        program_.StartAsNewcomer([](QWidget& set_up) { ClickButton(set_up, "GB_Close"); });
    }
    EXPECT_THAT(program_.Messages.TakeMessages(), Contains(Text("ダウンロードを中止しました。")));
    EXPECT_FALSE(FileExists(*program_.Shared().Store.Paths().Denma(FirstRace())));
    ExpectIdle();

    program_.Click("SB_Download");
    EXPECT_THAT(program_.Messages.TakeMessages(), ElementsAre(Text("ダウンロードが完了しました。")));
    ExpectIdle();

    program_.Click("SB_Download");
    EXPECT_THAT(program_.Messages.TakeMessages(), IsEmpty()) << "nothing new";
    ExpectIdle();
}

}  // namespace
}  // namespace sorvan
