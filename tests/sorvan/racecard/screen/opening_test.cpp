#include <QAbstractButton>

#include "common/controls/tab_strip.h"
#include "platform/ui/up_down.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/racecard/runner_list.h"
#include "tests/sorvan/racecard/screen/card_fixture.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(BeginsWith, prefix, "") {
    return arg.StartsWith(prefix);
}

TEST_F(RaceCardTest, ARaceOfTheScheduleOpensWithEverythingOnIt) {
    ClickRace(kTomorrowsFeature);
    ASSERT_TRUE(Denma().isVisible());
    EXPECT_THAT(ToUtf8(ToText(Main().windowTitle())),
                testing::MatchesRegex(
                    R"(Quillet Ver 1\.08 - 25/11/30 15:[0-9]{2}発走 東京11R 第[0-9]+回.+\(G1\) 芝[0-9]{4}m)"));
    EXPECT_EQ(Shown("BX_DenmaKaisai"), "11/30 5回東京8日");
    EXPECT_THAT(Shown("BX_DenmaRace"), BeginsWith(Text("11R ")));
    EXPECT_THAT(State().HistoryList, ElementsAre(BeginsWith("0" + kTomorrowsFeature)));
    EXPECT_GT(Model().Runner(0).Kako[0].TimeFigure, 0);
    EXPECT_FALSE(Model().Runner(17).FukuCode.IsEmpty());

    auto& picks = Find<Panel>("GP_YosouKaime");
    EXPECT_TRUE(picks.isVisible());
    EXPECT_THAT(picks.Caption(), BeginsWith(" 単勝 "_t));
    ChooseFromMenu(RunCell(0, 0), "MI_YosouKaime");
    EXPECT_FALSE(picks.isVisible());
    ChooseFromMenu(RunCell(0, 0), "MI_YosouKaime");

    struct Case {
        Text RaceKey;
        bool Updates;
        bool HasPicks;
    };
    const Case others[] = {{kFinishedFeature, false, true},
                           {"2025112905050704", true, false},    // a jump race
                           {"2025112905050705", true, false},    // first starters
                           {"2025120606050111", false, false}};  // registrations
    for (const Case& race : others) {
        SCOPED_TRACE(ToUtf8(race.RaceKey));
        ClickRace(race.RaceKey);
        EXPECT_EQ(State().DenmaRaceKey, race.RaceKey);
        EXPECT_TRUE(Fixed().isVisible());
        EXPECT_EQ(Find("SB_DenmaDownload").isEnabled(), race.Updates);
        EXPECT_EQ(picks.isVisible(), race.HasPicks);
    }
    Choose("BX_DenmaKaisai", 0);
    EXPECT_EQ(RaceLine(Model().RaLine).Kind(), "TK");
    EXPECT_THAT(Messages.Messages(), IsEmpty());
}

TEST_F(RaceCardTest, TheSelectorsMoveBetweenRacesAndMeetings) {
    ClickRace("2025113005050811");
    Choose("BX_DenmaRace", 8);
    EXPECT_EQ(RaceKeyView(State().DenmaRaceKey).RaceNum(), "09");
    Choose("BX_DenmaKaisai", 1);
    EXPECT_EQ(RaceKeyView(State().DenmaRaceKey).DayJyouKey(), "2025112908");
    EXPECT_EQ(RaceKeyView(State().DenmaRaceKey).RaceNum(), "09");

    auto& arrows = Find<UpDown>("UD_DenmaRace");
    const QPoint lower(arrows.width() / 2, arrows.height() - 3);
    QTest::mousePress(&arrows, Qt::LeftButton, {}, lower);
    EXPECT_EQ(RaceKeyView(State().DenmaRaceKey).RaceNum(), "09");
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, lower);
    const Text tenth = State().DenmaRaceKey;
    EXPECT_EQ(RaceKeyView(tenth).RaceNum(), "10");

    WhileDownloading([&] {
        Choose("BX_DenmaRace", 0);
        Choose("BX_Denma", kHorizontal);
    });
    Main().OpenRaceCard({.RaceKey = "2020010506010101"});  // not in the store
    State().SetupDate = kSampleToday;
    Main().OpenRaceCard({.RaceKey = "2025111505050301"});
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre(BeginsWith("初期セットアップを行った週以前"_t)));
    EXPECT_EQ(State().DenmaRaceKey, tenth);
    EXPECT_THAT(Shown("BX_DenmaRace"), BeginsWith(Text("10R ")));
    EXPECT_EQ(Shown("BX_Denma"), "出馬表（縦）");
}

TEST_F(RaceCardTest, UpdateBringsTheNewsOfTheDay) {
    ClickRace("2025112905050709");
    const auto jockeys = [&] {
        Text codes;
        for (const CardRunner& runner : Model().Runners) codes += RunnerLine(runner.SeLine).KisyuCode();
        return codes;
    };
    const Text planned_jockeys = jockeys();
    EXPECT_TRUE(Model().Runner(0).TanshoOdds.IsEmpty());
    EXPECT_FALSE(Find("GS_DenmaJyun3").isEnabled());

    std::filesystem::rename(Home / "Later", Feed);
    Click("SB_DenmaDownload");
    EXPECT_GT(Model().Runner(0).TanshoOdds.ToInt(), 0);
    EXPECT_NE(jockeys(), planned_jockeys);
    EXPECT_FALSE(State().Settings.AutoDownload || State().IsBusy());
    Choose("BX_DenmaRace", 6);  // the next to start, which has been weighed
    EXPECT_GT(Model().Runner(0).Bataijyu, 0);

    Choose("BX_DenmaRace", 8);
    State().Settings.AutoDownload = true;
    Click("GS_DenmaJyun3");
    Choose("BX_DenmaRace", 9);
    EXPECT_EQ(Model().Runner(Model().DispOrder.front()).UmaNinki, 1);
    EXPECT_EQ(Screen().SideList().Cell(RunnerList::kTansho, Model().DispOrder.back() + 1), "     取消");
    EXPECT_THAT(Messages.Messages(), IsEmpty());
}

TEST_F(RaceCardTest, LayoutOrderAndFixedPartReshapeBothOrientations) {
    ClickRace(kFinishedFeature);
    for (const int layout : {kHorizontal, kVertical}) {
        Choose("BX_Denma", layout);
        const auto runners = [&] { return layout == kVertical ? Denma().ColCount() : Denma().RowCount(); };
        const auto lines = [&](StringGrid& grid) { return layout == kVertical ? grid.RowCount() : grid.ColCount(); };
        EXPECT_EQ(runners(), 18 + 1);
        ASSERT_TRUE(Fixed().isVisible());

        Click("GS_DenmaJyun1");
        const QImage by_number = Picture(Denma(), RunCell(0, 0));
        Click("GS_DenmaJyun2");
        EXPECT_EQ(RunnerAt(0).KakuteiJyuni(), 1);
        EXPECT_NE(Picture(Denma(), RunCell(0, 0)), by_number);

        const int all_lines = lines(Fixed()) + lines(Denma());
        Click("GS_Kotei");
        EXPECT_FALSE(Fixed().isVisible());
        EXPECT_EQ(lines(Denma()), all_lines);
    }

    ClickRace(kTomorrowsFeature);
    EXPECT_TRUE(Fixed().isVisible());
    EXPECT_EQ(RunnerAt(0).Umaban(), 1);
    EXPECT_TRUE(Find<QAbstractButton>("GS_DenmaJyun1").isChecked());
    ClickRace(kFinishedFeature);
    EXPECT_EQ(RunnerAt(0).KakuteiJyuni(), 1);
}

TEST_F(RaceCardTest, DamagedFilesAreReportedAndLeaveNothingHalfOpen) {
    ClickRace(kTomorrowsFeature);
    const Path card_file = *Shared().Store.Paths().Denma(kTomorrowsFeature);
    SaveFile(card_file, ReadFile(card_file)->replace(192 + 4, 2, "\x7F\x7F"));  // the first runner's count of runs
    Click("SB_DenmaDownload");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("出馬表データが破損しています。\n\n"_t + ToText(card_file)));
    EXPECT_TRUE(Find("SG_Nittei").isVisible());
    ClickRace(kTomorrowsFeature);
    ASSERT_TRUE(Denma().isVisible());

    SaveFile(LayoutFile(State().Roots, "出馬表（横）"_t), "short");
    Choose("BX_Denma", kHorizontal);
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre(BeginsWith("基本設定データの取得に失敗しました。"_t)));
    EXPECT_EQ(Shown("BX_Denma"), "出馬表（縦）");

    RemoveFile(LayoutFile(State().Roots, "出馬表（縦）"_t));
    Choose("BX_DenmaRace", 0);
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_TRUE(Find("SG_Nittei").isVisible());
    EXPECT_FALSE(State().IsBusy() || QGuiApplication::overrideCursor());
    ClickRace(kTomorrowsFeature);
    EXPECT_TRUE(Denma().isVisible());
    EXPECT_EQ(Shown("BX_Denma"), "出馬表（縦・小）");
}

TEST_F(RaceCardTest, WithoutALayoutNoCardOpens) {
    const Path list = State().Roots.LayoutFolder() / "CDEList.dat";
    Close();
    SaveLines(list, {});
    StartLarge();
    ClickRace(kTomorrowsFeature);
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("出馬表テーブル設定データがありません。"_t));
    EXPECT_TRUE(Find("SG_Nittei").isVisible());
    EXPECT_FALSE(State().IsBusy() || QGuiApplication::overrideCursor());
}

// The layout editor runs beside the program: what it lists while a card is open is offered from the next race on, and
// the layout in use stays until another is chosen.
TEST_F(RaceCardTest, TheLayoutsThatTheEditorListsMeanwhileAreOfferedFromTheNextRaceOn) {
    const Path list = State().Roots.LayoutFolder() / "CDEList.dat";
    const Lines installed = ReadLines(list);
    ClickRace(kTomorrowsFeature);
    Choose("BX_Denma", kHorizontal);
    const Text horizontal = Shown("BX_Denma");
    CopyFileTo(LayoutFile(State().Roots, horizontal), LayoutFile(State().Roots, "自分の出馬表"_t));
    Lines edited(installed.begin() + 1, installed.end());
    edited.erase(std::ranges::find(edited, horizontal + ".cde"));
    edited.push_back("自分の出馬表.cde"_t);
    SaveLines(list, edited);

    ClickRace(kFinishedFeature);
    EXPECT_EQ(Shown("BX_Denma"), horizontal);
    auto& box = Find<QComboBox>("BX_Denma");
    ASSERT_EQ(box.count(), std::ssize(edited) + 1);
    EXPECT_EQ(ToText(box.itemText(box.count() - 1)), "自分の出馬表");
    Choose("BX_Denma", box.count() - 1);
    EXPECT_EQ(Shown("BX_Denma"), "自分の出馬表");
    EXPECT_TRUE(Messages.Messages().empty());

    ClickRace(kTomorrowsFeature);
    EXPECT_EQ(box.count(), std::ssize(edited));
    EXPECT_EQ(ToText(box.itemText(0)), edited[0].Left(edited[0].Length() - 4));
}

struct CountingPage : CardPage {
    bool Enter(const RaceCardModel&) override { return ++Entries, true; }
    QWidget* MenuControls() override { return Controls; }
    QWidget* Controls = new QWidget;
    int Entries = 0;
};

TEST_F(RaceCardTest, ATabNeedsAPageAndItsData) {
    auto* odds = new CountingPage;
    Screen().AddPage(CardTab::Odds, odds);
    auto& tabs = Find<TabStrip>("SG_DenmaTab");
    const auto click_tab = [&](CardTab tab) { ClickCell(tabs, {static_cast<int>(tab), 0}); };
    ClickRace(kFinishedFeature);
    // Refused: the season is too short to hold earlier runnings.
    click_tab(CardTab::KakoKekka);
    EXPECT_TRUE(Denma().isVisible());
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("過去成績データは、ありません。"_t));

    click_tab(CardTab::Odds);
    Choose("BX_DenmaRace", 0);
    EXPECT_EQ(odds->Entries, 2);
    EXPECT_TRUE(odds->isVisible() && odds->Controls->isVisible());
    EXPECT_FALSE(Find("BX_Denma").isVisible());

    Main().OpenRaceCard({.RaceKey = kTomorrowsFeature});
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("オッズデータがありません。"_t));
    EXPECT_TRUE(Denma().isVisible() && Find("BX_Denma").isVisible());
    EXPECT_EQ(tabs.CurrentTab(), 0);

    Main().OpenRaceCard({.RaceKey = kFinishedFeature});
    click_tab(CardTab::Odds);
    ClickRace(kFinishedFeature);  // by way of the schedule
    EXPECT_TRUE(Denma().isVisible());
    Command("MI_DenmaMenuView");
    EXPECT_FALSE(Find("BX_Denma").isVisible());
}

TEST_F(RaceCardTest, TheSideListMarksWhatItsPageHasChosen) {
    ClickRace(kFinishedFeature);
    auto* panel = new QWidget(&Screen());
    panel->setObjectName("P_Odds");
    RunnerList& list = Screen().SideList();
    list.MoveInto(*panel, RunnerList::Beside::Odds);
    list.SetOuterHeight(400);
    list.SetMarks({.AxisWakuban = 2, .SelectUmaban = {7, 9, -1}, .InOrder = true});
    panel->show();
    EXPECT_EQ(list.RowCount(), 19);
    EXPECT_EQ(list.Cell(RunnerList::kFukusho, 1), Model().Runner(0).FukushoOdds);
    const auto name_shows = [&](int row, Color color) { return Shows(list, {RunnerList::kBamei, row}, color); };
    EXPECT_TRUE(name_shows(7, kBlue) && name_shows(9, kRed));
    EXPECT_EQ(PixelAt(*list.viewport(), list.CellRect(RunnerList::kBamei, 4).topLeft()), kBlack);
    EXPECT_EQ(PixelAt(*list.viewport(), list.CellRect(RunnerList::kBamei, 5).topLeft()), kWhite);
}

TEST(FirstRun, InstallsTheTablesAndOpensTheManualOnce) {
    RunningProgram program;
    SaveFile(program.Home / "Data/Nittei/N2024a.dat", "");
    SaveFile(program.Home / "Data/About.dat", "");
    SaveFile(program.Home / "Time/T2005.dat", "delivered");
    for (int start = 0; start < 2; ++start) program.Start();
    EXPECT_EQ(ReadFile(program.Home / "Data/Time/T2005.dat"), "delivered");
    EXPECT_THAT(program.Desktop.Opened, ElementsAre(program.Home / "Manual/index2.html"));
}

}  // namespace
}  // namespace sorvan
