#include <gmock/gmock.h>

#include <QComboBox>
#include <QTest>

#include "common/controls/panels.h"
#include "common/records/runner_line.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/state/history.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/ravelo_start.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

constexpr TextView kFinishedRace = "2025112305050611";
constexpr TextView kRegisteredRace = "2025120606050111";

class Schedule : public testing::Test {
protected:
    Schedule() {
        program_.UseSampleStore();
        program_.Start();
    }

    StringGrid& Days() { return program_.Find<StringGrid>("SG_Nittei"); }
    StringGrid& Races() { return program_.Find<StringGrid>("SG_Race"); }
    Text SelectedDay() { return Days().Cell(0, Days().Row()); }

    RunningProgram program_;
};

TEST_F(Schedule, TheRacesFollowTheKeysTheSortingAndTheCourse) {
    EXPECT_EQ(SelectedDay(), "11月29日");
    EXPECT_EQ(Races().Cell(2, 11), "2025112908050711");
    EXPECT_TRUE(program_.Find<TRoundPanel>("RP_Baba1").isVisible());

    QTest::keyClick(&Days(), Qt::Key_Down);
    EXPECT_EQ(Races().Cell(1, 11), kFinishedRace);
    EXPECT_FALSE(program_.Find<TRoundPanel>("RP_Baba1").isVisible());

    ClickCell(Days(), {0, 0});
    EXPECT_EQ(Days().Cell(0, 1), "12月 7日");
    ClickCell(Days(), {0, 0});
    EXPECT_EQ(Days().Cell(0, 1), " 9月 6日");
    ClickCell(Days(), {0, 1});
    EXPECT_TRUE(Races().Cell(1, 1).StartsWith("20250906"));

    // The courses stand in the order of their codes, so that the eighth is Kyoto's, 08.
    const QComboBox& courses = program_.Find<QComboBox>("BX_Jyou");
    ASSERT_EQ(courses.count(), 13);
    EXPECT_EQ(courses.itemText(1), "札幌");
    EXPECT_EQ(courses.itemText(10), "小倉");
    program_.Choose("BX_Jyou", 8);
    EXPECT_EQ(Races().Cell(1, 11), "2025112908050711");
    program_.Choose("BX_Jyou", 1);
    EXPECT_EQ(Days().Cell(2, 1), "ﾃﾞｰﾀがありません。");
    EXPECT_FALSE(Races().isVisible());

    // Local races and registrations have no race cards to print or write out.
    for (const auto& [course, printable] : {std::pair{11, false}, {12, false}, {0, true}}) {
        program_.Choose("BX_Jyou", course);
        EXPECT_EQ(program_.Find("SB_Print").isEnabled(), printable) << course;
        EXPECT_EQ(program_.Find("SB_Text").isEnabled(), printable) << course;
    }
}

TEST_F(Schedule, TheArrowsStepThroughTheYears) {
    SaveLines(program_.Home / "Data/Nittei/N2020a.dat", {"010506*", "0105060101" + Text(40, ' ') + "C999"});
    program_.Start();
    QWidget& arrows = program_.Find("UD_Year");
    QTest::mouseClick(&arrows, Qt::LeftButton, {}, {5, 2});
    EXPECT_EQ(program_.Find<QComboBox>("BX_Year").currentText(), "2020年");
    EXPECT_EQ(SelectedDay(), " 1月 5日");
}

TEST_F(Schedule, ArrowsRefusedDuringADownloadGoBackToTheYearShown) {
    SaveLines(program_.Home / "Data/Nittei/N2020a.dat", {"010506*", "0105060101" + Text(40, ' ') + "C999"});
    program_.Start();
    const Text day = SelectedDay();
    program_.WhileDownloading([&] { QTest::mouseClick(&program_.Find("UD_Year"), Qt::LeftButton, {}, {5, 2}); });
    EXPECT_EQ(program_.Find<QComboBox>("BX_Year").currentText(), "2025年");
    EXPECT_EQ(program_.Find<UpDown>("UD_Year").Position(), 0);
    EXPECT_EQ(SelectedDay(), day);
    // Afterwards the arrows step from the year shown.
    QTest::mouseClick(&program_.Find("UD_Year"), Qt::LeftButton, {}, {5, 2});
    EXPECT_EQ(program_.Find<QComboBox>("BX_Year").currentText(), "2020年");
}

TEST_F(Schedule, DeleteRemovesADaysRaceCardFilesAfterAsking) {
    program_.ClickRace(kFinishedRace);
    const Path file = program_.Shared().Store.Paths().Denma(kFinishedRace).value();
    program_.Click("SB_Nittei");
    program_.ClickDay(kFinishedRace);
    QTest::keyClick(&Days(), Qt::Key_Delete);
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(program_.Messages.TakeMessages().at(0).EndsWith("2025年11月23日 東京"_t));
    program_.Messages.WillPressEnter();
    QTest::keyClick(&Days(), Qt::Key_Delete);
    EXPECT_TRUE(FileExists(file));

    program_.Messages.WillAnswer(Answer::Yes);
    QTest::keyClick(&Days(), Qt::Key_Delete);
    EXPECT_FALSE(FileExists(file));
    QTest::keyClick(&Days(), Qt::Key_Delete);
    EXPECT_EQ(program_.Messages.Messages().back(), "出馬表キャッシュデータがありません。");
}

TEST_F(Schedule, NothingOpensWhileBusyOrWithoutAResult) {
    program_.ClickRace("2025113005050811", Qt::ShiftModifier);
    DoubleClickCell(Days(), {1, Days().Row()});
    EXPECT_THAT(program_.Messages.Messages(),
                ElementsAre("成績データがありません。"_t, "成績データが見つかりません。"_t));

    const BusyScope busy(program_.State());
    ClickCell(Races(), {1, 11});
    EXPECT_EQ(program_.State().DenmaRaceKey, "");
}

TEST_F(Schedule, EnterOpensTheChosenRaceAsAClickDoes) {
    program_.ClickDay(kFinishedRace);
    Races().setFocus();
    Races().SetCurrent({1, 10});
    QTest::keyClick(&Races(), Qt::Key_Down);
    {
        const BusyScope busy(program_.State());
        QTest::keyClick(&Races(), Qt::Key_Return);
        EXPECT_EQ(program_.State().DenmaRaceKey, "");
    }
    QTest::keyClick(&Races(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(program_.Window(SubWindowKind::Seiseki).ShownKey(), kFinishedRace);
    EXPECT_EQ(program_.State().DenmaRaceKey, "");
    QTest::keyClick(&Races(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(program_.State().DenmaRaceKey, kFinishedRace);
}

TEST_F(Schedule, EnterOpensTheChosenDaysResultsAsADoubleClickDoes) {
    program_.ClickDay(kFinishedRace);
    Days().setFocus();
    const auto results = [this] { return program_.Main().Opener().OpenWindows(SubWindowKind::SeisekiList); };
    {
        const BusyScope busy(program_.State());
        QTest::keyClick(&Days(), Qt::Key_Return);
        EXPECT_TRUE(results().empty());
    }
    QTest::keyClick(&Days(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(results().size(), 1U);
    // The day's meeting of the course shown, as a double click lists it.
    const auto& meetings = FindIn<QComboBox>(program_.Window(SubWindowKind::SeisekiList), "BX_Kaisai");
    EXPECT_EQ(meetings.count(), 1);
    EXPECT_EQ(ToText(meetings.currentText()), "2025年11月23日　東京"_t);
}

// A habitual double click on a race starts its replay once: a second start would only meet the first one running.
TEST_F(Schedule, ADoubleClickOnARaceStartsItsReplayOnce) {
    SaveFile(RaveloProgram(program_.Home.Root()), "");
    program_.Click("SB_NitteiRavelo");
    program_.ClickDay(kFinishedRace);
    ASSERT_EQ(Races().Cell(1, 11), kFinishedRace);
    DoubleClickCell(Races(), {1, 11});
    EXPECT_EQ(program_.Desktop.Started.size(), 1U);
    ClickCell(Races(), {1, 11});
    EXPECT_EQ(program_.Desktop.Started.size(), 2U) << "a click after it starts it again";
}

TEST_F(Schedule, TheHistoryReopensCardsAndResultsAfterARestart) {
    program_.ClickRace(kRegisteredRace);
    program_.ClickRace(kFinishedRace, Qt::ShiftModifier);
    program_.Close();
    program_.Start();

    program_.Command("MI_History2");
    EXPECT_EQ(program_.State().DenmaRaceKey, kRegisteredRace);
    program_.Command("MI_History2");
    EXPECT_EQ(program_.Window(SubWindowKind::Seiseki).ShownKey(), kFinishedRace);
    EXPECT_TRUE(program_.Find<QAction>("MI_History1").text().startsWith("出馬表 2025/12/06 中山11R "));
    EXPECT_FALSE(program_.Find<QAction>("MI_History3").isVisible());

    program_.Command("MI_WindowMinimized");
    EXPECT_TRUE(program_.Window(SubWindowKind::Seiseki).isMinimized());
    program_.Command("MI_WindowClose");
    EXPECT_TRUE(program_.Main().Opener().OpenWindows().empty());

    program_.Messages.WillPressEnter();
    program_.Command("MI_HistoryClear");
    EXPECT_EQ(program_.State().HistoryList.size(), 2U);
    program_.Messages.WillAnswer(Answer::Yes);
    program_.Command("MI_HistoryClear");
    EXPECT_TRUE(program_.State().HistoryList.empty());
}

TEST_F(Schedule, TheHistoryReopensHorsesAndReplays) {
    const DataStore& store = program_.Shared().Store;
    const Text horse = RunnerLine(store.GetRaceData(kFinishedRace).at(1)).UmaKey();
    AddHistory(program_.State(), HistoryKind::Video, store.GetRecord("RA", kFinishedRace));
    AddHistory(program_.State(), HistoryKind::Horse, store.GetRecord("UM", horse));
    SaveFile(RaveloProgram(program_.Home.Root()), "");

    program_.Command("MI_History1");
    EXPECT_EQ(program_.Window(SubWindowKind::Uma).ShownKey(), horse);
    program_.Command("MI_History2");
    EXPECT_EQ(program_.Desktop.Started.size(), 1U) << "the race's replay";
}

TEST(Newcomer, GetsFromAnEmptyFolderToARaceCard) {
    RunningProgram program;
    WriteSampleSeason(SmallSeason(), program.Feed);
    bool progress_was_shown = false;
    const FileWatch watch([&](FileAccess, const Path& file) {
        if (file.extension() == ".jvd") progress_was_shown |= program.Find("GP_Progress").isVisible();
    });
    program.StartAsNewcomer([](QWidget& set_up) {
        EXPECT_EQ(set_up.windowTitle(), "初期ｾｯﾄｱｯﾌﾟ");
        ClickButton(set_up, "GB_Close");
    });
    EXPECT_TRUE(progress_was_shown);
    EXPECT_TRUE(program.Find("GP_Nittei").isVisible());

    program.ClickRace("2025113005050811");
    EXPECT_EQ(program.State().DenmaRaceKey, "2025113005050811");
    EXPECT_TRUE(program.Find("SG_Denma").isVisible());
}

}  // namespace
}  // namespace sorvan
