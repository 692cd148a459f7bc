#include <set>

#include "sorvan/windows/ravelo_start.h"
#include "sorvan/yosou/replay_lines.h"
#include "tests/sorvan/racecard/screen/card_fixture.h"
#include "tests/support/recording_navigator.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

// The slot of another runner that comes from the same race as the first.
int FindRival(const RaceCardModel& model) {
    int slot = 1;
    while (model.Runner(slot).PastRun(0).RaceKey() != model.Runner(0).PastRun(0).RaceKey()) ++slot;
    return slot;
}

TEST_F(RaceCardTest, HoverFramesTheCellAndEnlargesItsRun) {
    ClickRace(kFinishedFeature);
    Click("GS_DenmaJyun3");
    const Text run_key = Model().Runner(Model().DispOrder[2]).PastRun(0).RaceKey();
    const Text cell = Format("{}_{}*", run_key, RunnerAt(2).UmaKey());
    SaveLines(*Shared().Store.Paths().Comments(run_key), {cell, cell + "出遅れ"_t});
    auto& enlarged = Find<StringGrid>("SG_Kako");
    auto& comment = Find<Panel>("P_Comment");

    for (const int layout : {kHorizontal, kVertical}) {
        Choose("BX_Denma", layout);
        const Color frame = Card().Layout.LayoutHeader.WakuColor;
        MoveOverCell(Denma(), RunCell(2, 0));
        EXPECT_TRUE(Shows(Denma(), RunCell(2, 0), frame));
        ASSERT_TRUE(enlarged.isVisible() && comment.isVisible());
        EXPECT_EQ(comment.Caption(), "出遅れ");
        const QRect hovered = Denma().CellRect(RunCell(2, 0).Col, RunCell(2, 0).Row).translated(Denma().pos());
        EXPECT_FALSE(enlarged.geometry().intersects(hovered));
        const QImage third = Picture(enlarged, {0, 0});

        MoveOverCell(Denma(), RunCell(12, 0));
        EXPECT_FALSE(Shows(Denma(), RunCell(2, 0), frame) || comment.isVisible());
        EXPECT_NE(Picture(enlarged, {0, 0}), third);
        EXPECT_TRUE(enlarged.parentWidget()->rect().contains(enlarged.geometry()));
        MoveOverCell(Fixed(), {2, 2});
        EXPECT_FALSE(enlarged.isVisible());
    }

    // A comment that can't be read is told in its place, where no box stops the pointer.
    {
        const Path comments = *Shared().Store.Paths().Comments(run_key);
        SaveLines(comments, {cell, cell + "好位"_t});
        const FileWatch failing([&](FileAccess access, const Path& path) {
            if (access == FileAccess::Read && path == comments) throw FileError(path, "locked");
        });
        MoveOverCell(Denma(), RunCell(2, 0));
        EXPECT_TRUE(comment.Caption().Contains("locked")) << ToUtf8(comment.Caption());
        EXPECT_TRUE(Messages.Messages().empty());
    }

    int reads = 0;
    const FileWatch watch([&](FileAccess, const Path&) { ++reads; });
    Main().grab();
    EXPECT_EQ(reads, 0);
}

TEST_F(RaceCardTest, BothGridsScrollTogether) {
    Main().resize(1016, 680);
    ClickRace(kTomorrowsFeature);
    EXPECT_EQ(Denma().LeftCol() + Denma().VisibleColCount(), Denma().ColCount());
    EXPECT_EQ(Fixed().LeftCol(), Denma().LeftCol());
    Main().resize(900, 680);
    QCoreApplication::processEvents();
    EXPECT_EQ(Denma().LeftCol() + Denma().VisibleColCount(), Denma().ColCount());
    const int left = Denma().LeftCol();
    QTest::keyClick(&Fixed(), Qt::Key_Left);
    EXPECT_THAT((std::array{Fixed().LeftCol(), Denma().LeftCol()}), testing::Each(left - 1));

    Choose("BX_Denma", kHorizontal);
    const auto top_rows = [&] { return std::array{Fixed().TopRow(), Denma().TopRow()}; };
    TurnWheel(Fixed(), 2);
    EXPECT_THAT(top_rows(), testing::Each(3));
    TurnWheel(Denma(), 99);
    EXPECT_THAT(top_rows(), testing::Each(Denma().RowCount() - Denma().VisibleRowCount()));
    TurnWheel(Find<StringGrid>("SG_Info"), -99);
    EXPECT_THAT(top_rows(), testing::Each(1));
    // The keys move both as the scroll bar's buttons would.
    const int last_top = Denma().RowCount() - Denma().VisibleRowCount();
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Down, 2}, {Qt::Key_End, last_top}, {Qt::Key_Up, last_top - 1}, {Qt::Key_Home, 1}};
    for (const auto& [key, top] : keys) {
        QTest::keyClick(&Fixed(), key);
        EXPECT_THAT(top_rows(), testing::Each(top)) << key;
    }
    QTest::keyClick(&Fixed(), Qt::Key_PageDown);
    const int page_down = Denma().TopRow();
    EXPECT_GT(page_down, 2);
    QTest::keyClick(&Fixed(), Qt::Key_PageUp);
    EXPECT_THAT(top_rows(), testing::Each(1));

    const auto move_to = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(Denma().viewport(), &move);
    };
    QTest::mouseClick(Denma().viewport(), Qt::MiddleButton, {}, {100, 100});
    move_to({125, 139});
    EXPECT_EQ(Denma().LeftCol(), 2);
    EXPECT_THAT(top_rows(), testing::Each(4));
    QTest::mouseClick(Denma().viewport(), Qt::LeftButton, {}, {125, 139});
    move_to({100, 101});
    EXPECT_THAT(top_rows(), testing::Each(4));
}

// A card of its own, wide enough for every column, that records the windows its links would open.
class CardLinks : public RaceCardTest {
protected:
    RaceCardScreen& ShowCard() {
        screen_ = std::make_unique<RaceCardScreen>(Services{State(), Shared().Store, Windows});
        screen_->resize(1920, 1000);
        ShowAndActivate(*screen_);
        return *screen_;
    }

    RecordingNavigator Windows;

private:
    std::unique_ptr<RaceCardScreen> screen_;
};

TEST_F(CardLinks, ClicksFollowTheLinksOfTheRunnerShownThere) {
    RaceCardScreen& screen = ShowCard();
    State().Settings.AutoDownload = true;
    screen.OpenRace({.RaceKey = kTomorrowsFeature});
    screen.OpenRace({.RaceKey = kFinishedFeature, .ResultsFinal = true});
    EXPECT_THAT(Windows.TakeCalls(), ElementsAre(Text("news 20251130"), "odds " + kTomorrowsFeature));

    ClickButton(screen, "GS_DenmaJyun3");
    const RaceCardModel& model = screen.Card().Model;
    const CardRunner& favourite = model.Runner(model.DispOrder.front());
    const RunnerLine line(favourite.SeLine);
    const TextView last_race = favourite.PastRun(0).RaceKey();
    const auto call = RecordingNavigator::WindowCall;
    struct Case {
        const char* Grid;
        int Row;
        QPoint Point;
        Text Call;
    };
    const Case cases[] = {
        {"SG_Fixed", 1, {58, 40}, call(SubWindowKind::Uma, line.UmaKey())},
        {"SG_Fixed", 2, {30, 24}, call(SubWindowKind::CKData, "KS" + line.KisyuCode())},
        {"SG_Denma", 1, {50, 8}, call(SubWindowKind::CKData, "CH" + line.ChokyosiCode())},
        {"SG_Denma", 0, {70, 8}, call(SubWindowKind::Seiseki, kFinishedFeature)},
        {"SG_Denma", 2, {8, 8}, "card " + last_race + " offline"},
        {"SG_Denma", 2, {40, 80}, call(SubWindowKind::Seiseki, last_race)},
    };
    for (const Case& c : cases) {
        auto& grid = FindIn<StringGrid>(screen, c.Grid);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(17, c.Row).topLeft() + c.Point);
        EXPECT_THAT(Windows.TakeCalls(), ElementsAre(c.Call));
    }
    EXPECT_EQ(Windows.LastWindow.MarkKettoNums.Length(), 18 * 11);

    ClickCell(FindIn<StringGrid>(screen, "SG_Info"), {0, 0});
    ClickCell(FindIn<StringGrid>(screen, "SG_Denma"), {17, 2}, Qt::RightButton);
    ClickItem(FindIn<QMenu>(screen, "PM_Denma"), "MI_Kaisai");
    EXPECT_THAT(Windows.TakeCalls(),
                ElementsAre(call(SubWindowKind::Seiseki, kFinishedFeature), call(SubWindowKind::Kaisai, last_race)));

    // The album looks in every race that a runner ran, each once.
    ClickCell(FindIn<StringGrid>(screen, "SG_Denma"), {17, 2}, Qt::RightButton);
    ClickItem(FindIn<QMenu>(screen, "PM_Denma"), "MI_DenmaAlbum");
    EXPECT_THAT(Windows.TakeCalls(), ElementsAre(call(SubWindowKind::Album, {})));
    const Lines& races = Windows.LastWindow.RaceData;
    EXPECT_THAT(races, testing::Contains(Text(last_race)));
    EXPECT_EQ(std::set<Text>(races.begin(), races.end()).size(), races.size());
    ClickButton(screen, "SB_Ravelo");
    EXPECT_THAT(Windows.TakeCalls(), ElementsAre("play " + kFinishedFeature));
}

// A habitual double click on a past run follows its link once: the video is not started a second time over the first.
TEST_F(CardLinks, ADoubleClickOnAPastRunPlaysItOnce) {
    RaceCardScreen& screen = ShowCard();
    State().Settings.LinkDouga = true;
    State().Settings.JRVCtrlClick = true;  // a plain click plays
    screen.OpenRace({.RaceKey = kFinishedFeature, .ResultsFinal = true});
    Windows.TakeCalls();
    auto& grid = FindIn<StringGrid>(screen, "SG_Denma");
    const QPoint run = grid.CellRect(17, 2).topLeft() + QPoint(40, 80);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, run);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, run);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, run);
    const Lines calls = Windows.TakeCalls();
    ASSERT_EQ(calls.size(), 1U) << calls.back();
    EXPECT_TRUE(calls[0].StartsWith("play ")) << calls[0];
}

TEST_F(RaceCardTest, TheDateOfAPastRunOpensThatRace) {
    ClickRace(kTomorrowsFeature);
    const Text last_race = Model().Runner(0).PastRun(0).RaceKey();
    const QPoint date = Denma().CellRect(RunCell(0, 0).Col, RunCell(0, 0).Row).topLeft() + QPoint(8, 8);
    QTest::mouseClick(Denma().viewport(), Qt::LeftButton, {}, date);
    EXPECT_EQ(State().DenmaRaceKey, last_race);
    EXPECT_EQ(Shown("BX_DenmaRace").Number(1, 2), RaceKeyView(last_race).RaceNum().ToInt());
}

TEST_F(RaceCardTest, EveryColoringModePaintsThePastRuns) {
    ClickRace(kTomorrowsFeature);
    const int rival = FindRival(Model());
    const auto& colors = State().Settings.ColorTable;
    for (const char* item : {"MI_IroDouitu", "MI_IroTrack", "MI_IroJyou", "MI_IroSaka", "MI_IroKyori", "MI_IroClass",
                             "MI_IroGentei", "MI_IroKyakusitu", "MI_IroBaba", "MI_IroTimesa"}) {
        ChooseFromMenu(RunCell(5, 0), item);
        const Irowake& coloring = Card().Highlights.Coloring;
        const int mark = coloring.Mark.Class[0][0];
        EXPECT_TRUE(mark > 0 && Shows(Denma(), RunCell(0, 0), GetIrowakeColor(coloring.Mode, mark, colors))) << item;
    }

    ChooseFromMenu(RunCell(5, 0), "MI_IroMouse");
    MoveOverCell(Denma(), RunCell(0, 0));
    EXPECT_FALSE(Shows(Denma(), RunCell(rival, 0), colors[0]));
    EXPECT_TRUE(Shows(Denma(), RunCell(rival, 1), colors[0]));
}

TEST_F(RaceCardTest, PicksReturnWithTheirRace) {
    ClickRace(kTomorrowsFeature);
    const auto is_picked = [&] { return Shows(Denma(), RunCell(FindRival(Model()), 0), DefaultColorTable()[1]); };
    const auto pick_first_run = [&] {
        ChooseFromMenu(RunCell(5, 0), "MI_IrowakeSet");
        ClickCell(Denma(), RunCell(0, 0));
        ClickCell(Denma(), RunCell(0, 0), Qt::RightButton);  // ends the picking
        EXPECT_FALSE(Find("PM_Denma").isVisible());
    };
    ChooseFromMenu(RunCell(5, 0), "MI_IroSelect");
    pick_first_run();
    EXPECT_TRUE(is_picked());

    Choose("BX_DenmaRace", 9);
    EXPECT_EQ(Card().Highlights.Coloring.Mode, IrowakeMode::Normal);
    Choose("BX_DenmaRace", 10);
    EXPECT_TRUE(is_picked());

    ChooseFromMenu(RunCell(5, 0), "MI_IrowakeReset");
    ClickRace(kTomorrowsFeature);  // by way of the schedule
    EXPECT_FALSE(is_picked());

    pick_first_run();
    Close();
    StartLarge();
    ClickRace(kTomorrowsFeature);
    EXPECT_TRUE(is_picked());
}

// Picks that were there but couldn't be read, say while another program held their file, are neither saved over nor
// removed by what the user does on the card meanwhile.
TEST_F(RaceCardTest, PicksThatCouldNotBeReadAreKept) {
    ClickRace(kTomorrowsFeature);
    ChooseFromMenu(RunCell(5, 0), "MI_IroSelect");
    ChooseFromMenu(RunCell(5, 0), "MI_IrowakeSet");
    ClickCell(Denma(), RunCell(0, 0));
    ClickCell(Denma(), RunCell(0, 0), Qt::RightButton);
    ClickRace(kFinishedFeature);
    const Path file = *StorePaths(State().Roots).Fusen(kTomorrowsFeature);
    const std::optional<std::string> picks = ReadFile(file);
    ASSERT_TRUE(picks);
    for (const char* item : {"MI_IroTrack", "MI_IroNormal"}) {
        {
            const FileWatch held([&](FileAccess access, const Path& path) {
                if (access == FileAccess::Read && path == file) throw FileError(path, "held");
            });
            ClickRace(kTomorrowsFeature);
        }
        const Lines told = Messages.TakeMessages();
        EXPECT_TRUE(told.size() == 1 && told[0].Contains("held")) << item;
        ChooseFromMenu(RunCell(5, 0), item);
        ClickRace(kFinishedFeature);
        EXPECT_EQ(ReadFile(file), picks) << item;
    }
}

// Nor does such a colouring keep the user from the card: the race opens in the default colouring, with the error told.
TEST_F(RaceCardTest, ARaceWhoseColoringCannotBeReadOpensAllTheSame) {
    ClickRace(kTomorrowsFeature);
    ChooseFromMenu(RunCell(5, 0), "MI_IroTrack");
    ClickRace(kFinishedFeature);
    const Path file = *StorePaths(State().Roots).Fusen(kTomorrowsFeature);
    const std::optional<std::string> saved = ReadFile(file);
    ASSERT_TRUE(saved);
    State().Settings.DenmaIro = static_cast<int>(IrowakeMode::Douitu);
    {
        const FileWatch held([&](FileAccess access, const Path& path) {
            if (access == FileAccess::Read && path == file) throw FileError(path, "held");
        });
        ClickRace(kTomorrowsFeature);
    }
    const Lines told = Messages.TakeMessages();
    EXPECT_TRUE(told.size() == 1 && told[0].Contains("held"));
    EXPECT_EQ(State().DenmaRaceKey, kTomorrowsFeature);
    EXPECT_TRUE(Denma().isVisible());
    EXPECT_EQ(Card().Highlights.Coloring.Mode, IrowakeMode::Douitu);
    EXPECT_TRUE(Card().Highlights.Coloring.Mark.Class != IrowakeTable{});  // the shared races are numbered
    // Switching the colouring off would remove the file, when the program ends.
    ChooseFromMenu(RunCell(5, 0), "MI_IroNormal");
    Close();
    EXPECT_EQ(ReadFile(file), saved) << "nor at the end";
}

// The card's menu writes the predicted race for the replay program and starts it; without the program it says so.
TEST_F(RaceCardTest, TheSimulationOfTheRaceIsWrittenForTheReplay) {
    ClickRace(kTomorrowsFeature);
    ASSERT_TRUE(Model().YosouReady);
    const Path replay = State().Roots.ProgramFolder / ToPath(kReplayFileName);
    ChooseFromMenu({3, 5}, "MI_RaceSim");
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_THAT(said[0].Bytes(), testing::StartsWith("Ravelo.exe"));
    EXPECT_FALSE(FileExists(replay));

    SaveFile(RaveloProgram(State().Roots.ProgramFolder), "");
    ChooseFromMenu({3, 5}, "MI_RaceSim");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(Desktop.Started, std::vector<Path>{RaveloProgram(State().Roots.ProgramFolder)});
    EXPECT_EQ(ReadLines(replay).size(), 2U + 18U) << "a header, the race and its eighteen runners";
}

TEST_F(RaceCardTest, AWatchedRunnerStandsOnItsGroupsColor) {
    ClickRace(kTomorrowsFeature);
    const GridCell name{RunCell(3, 0).Col, 1};
    const Color color = State().Groupe[2].GroupeColor;
    const auto watch = [&](const char* groupe) {
        ChooseFromMenu(RunCell(3, 0), "MI_Check");
        ClickItem(FindIn<QMenu>(Screen(), "PM_Check"), groupe);
        return Messages.TakeMessages();
    };
    EXPECT_THAT(watch("MI_Check03"), ElementsAre("注目馬「次走狙い馬」グループに登録しました。"_t));
    EXPECT_TRUE(Shows(Fixed(), name, color));
    EXPECT_EQ(ReadLines(Shared().Store.Paths().CheckList()).at(0), RunnerAt(3).UmaKey() + "_03*");
    EXPECT_THAT(watch("MI_Check10"),
                ElementsAre("既に登録されています。\n削除、グループの変更は、注目馬ウインドウで行って下さい。"_t));

    ChooseFromMenu(RunCell(3, 0), "MI_CheckColor");
    EXPECT_FALSE(Shows(Fixed(), name, color));
    ClickCell(Find<StringGrid>("SG_Info"), {0, 0}, Qt::RightButton);
    EXPECT_FALSE(Find<QAction>("MI_Check").isEnabled());
}

}  // namespace
}  // namespace sorvan
