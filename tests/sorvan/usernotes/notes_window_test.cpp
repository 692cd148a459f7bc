#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/logic/memo_kako.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/store/note_files.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/usernotes/runner_notes.h"
#include "tests/support/card_store.h"
#include "tests/support/recording_navigator.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kFeature = "2025112305050611";  // with results

void TypeIntoCell(StringGrid& grid, GridCell cell, const QString& text) {
    grid.SetCurrent(cell);
    grid.OpenEditor();
    grid.findChild<QLineEdit*>()->insert(text);
    grid.CloseEditor();
}

class NotesWindowTest : public testing::Test, public RunningProgram {
protected:
    NotesWindowTest() {
        UseSampleStore();
        Start();
        State().Settings.AutoDownload = false;
        State().Settings.AutoSave = false;
        State().SetupDate.Clear();
        Main().resize(1280, 800);
    }

    // The memo window's button that adds a note to the feature race's card, clicked once.
    QToolButton& AddButtonClickedOnce() {
        ClickRace(kFeature);
        Click("GP_Memo");
        auto& add = FindIn<QToolButton>(Window(SubWindowKind::Memo), "GB_AddFusen");
        QTest::mouseClick(&add, Qt::LeftButton);
        return add;
    }
    Text UmaKeyOf(int runner) { return RunnerLine(Shared().Store.GetRaceData(kFeature).at(1 + runner)).UmaKey(); }
    void OpenComments(TextView race_key = kFeature) {
        const Lines lines = Shared().Store.GetRaceData(race_key);
        Main().OpenWindow({SubWindowKind::Comment, lines.front(), {lines.begin() + 1, lines.end()}});
    }
    // Closes the window while every write fails, giving the answer to its question whether to save.
    void CloseWhileWritesFail(ToolWindow& window, Answer answer) {
        const FileWatch failing([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write) throw FileError(path, "full");
        });
        Messages.WillAnswer(answer);
        window.close();
    }
    // The memo window shows the comments of the feature race; the comment window then saves one for its first
    // runner. Returns the memo window, which still shows none.
    ToolWindow& SaveACommentBesideTheMemoWindow() {
        ClickRace(kFeature);
        Click("GP_Memo");
        ToolWindow& memo = Window(SubWindowKind::Memo);
        ChooseItem(memo, "BX_Kind", 1);
        OpenComments();
        ToolWindow& comments = Window(SubWindowKind::Comment);
        TypeIntoCell(FindIn<StringGrid>(comments, "SG_Comment"), {3, 1}, "出遅れ");
        ClickButton(comments, "GB_CommentSave");
        return memo;
    }
    // The memo window then saves another comment over the one saved meanwhile. What was asked.
    Lines SaveOverACommentSavedMeanwhile(Answer answer) {
        ToolWindow& memo = SaveACommentBesideTheMemoWindow();
        TypeIntoCell(FindIn<StringGrid>(memo, "SG_MemoUma"), {3, 1}, "好位");
        Messages.WillAnswer(answer);
        ClickButton(memo, "GB_MemoSave");
        return Messages.TakeMessages();
    }
    // The comment window on the feature race, saving by itself, with a comment typed for its first runner.
    StringGrid& TypeACommentToSaveAtOnce() {
        State().Settings.AutoSave = true;
        OpenComments();
        auto& grid = FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment");
        TypeIntoCell(grid, {3, 1}, "出遅れ");
        return grid;
    }
};

TEST_F(NotesWindowTest, CommentsAreWrittenSavedAndAskedForOnClosing) {
    OpenComments();
    ToolWindow& window = Window(SubWindowKind::Comment);
    auto& grid = FindIn<StringGrid>(window, "SG_Comment");
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_FALSE(FindIn<QToolButton>(window, "GB_CommentSave").isEnabled());
    TypeIntoCell(grid, {3, 1}, "出遅れ");
    ClickButton(window, "GB_CommentSave");
    const DataStore& store = Shared().Store;
    EXPECT_EQ(store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), "出遅れ"_t);
    EXPECT_FALSE(FindIn<QToolButton>(window, "GB_CommentSave").isEnabled());

    ClickCell(grid, {1, 2});
    EXPECT_EQ(grid.Col(), 3) << "only the comment is written";
    TypeIntoCell(grid, {3, 2}, "好位");
    Messages.WillAnswer(Answer::Yes);
    window.close();
    EXPECT_EQ(Messages.TakeMessages(), Lines{"コメントを保存しますか？"_t});
    EXPECT_EQ(store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(1))), "好位"_t);

    OpenComments();
    EXPECT_EQ(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment").Cell(3, 2), "好位"_t);
}

// The race's name above the comments is shown as the data write it, markup and all.
TEST_F(NotesWindowTest, ARaceNameWithMarkupInItIsShownAsWritten) {
    Lines lines = Shared().Store.GetRaceData(kFeature);
    Text name = "<br>ＸＹ"_t;
    while (name.Length() < RaceLine::kHondai.Length) name += "　"_t;
    lines.front().Overwrite(RaceLine::kHondai.Position, name);
    Main().OpenWindow({SubWindowKind::Comment, lines.front(), {lines.begin() + 1, lines.end()}});
    const auto& label = FindIn<QLabel>(Window(SubWindowKind::Comment), "L_Race");
    EXPECT_THAT(ToText(label.text()).Bytes(), testing::HasSubstr(Text("<br>ＸＹ"_t).Bytes()));
    EXPECT_TRUE(ShowsTextAsWritten(label));
}

// A template chosen from the box goes at the end of the note of the runner chosen, and is saved with it.
TEST_F(NotesWindowTest, AChosenTemplateIsAddedToTheChosenRunnersNote) {
    SaveLines(State().Roots.UserFolder / "Template.dat", {"出遅れ"_t, " "_t, "好位"_t});
    OpenComments();
    ToolWindow& window = Window(SubWindowKind::Comment);
    auto& box = FindIn<QComboBox>(window, "BX_Template");
    ASSERT_EQ(box.count(), 2) << "a blank template isn't offered";
    auto& grid = FindIn<StringGrid>(window, "SG_Comment");
    TypeIntoCell(grid, {3, 2}, "先行");
    ChooseItem(window, "BX_Template", 1);
    EXPECT_EQ(grid.Cell(3, 2), "先行好位"_t);
    EXPECT_EQ(box.currentIndex(), -1) << "ready for the next";
    EXPECT_TRUE(FindIn<QToolButton>(window, "GB_CommentSave").isEnabled());
    ClickButton(window, "GB_CommentSave");
    EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(1))), "先行好位"_t);
    EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), "");
}

// The memo window offers the same templates, for the note of the runner chosen there.
TEST_F(NotesWindowTest, TheMemoWindowAddsAChosenTemplateToo) {
    SaveLines(State().Roots.UserFolder / "Template.dat", {"出遅れ"_t});
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    ChooseItem(window, "BX_Template", 0);
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_MemoUma").Cell(3, 1), "出遅れ"_t);
    EXPECT_EQ(FindIn<QComboBox>(window, "BX_Template").currentIndex(), -1) << "ready for the next";
    EXPECT_TRUE(FindIn<QToolButton>(window, "GB_MemoSave").isEnabled());
}

// Typing over a saved comment and pressing Escape gives the comment back: nothing is there to save, nor to ask for.
TEST_F(NotesWindowTest, EscapeInACommentGivesBackTheSavedOneAndLeavesNothingToSave) {
    OpenComments();
    ToolWindow& window = Window(SubWindowKind::Comment);
    ShowAndActivate(window);
    auto& grid = FindIn<StringGrid>(window, "SG_Comment");
    TypeIntoCell(grid, {3, 1}, "出遅れ");
    ClickButton(window, "GB_CommentSave");
    grid.setFocus();
    QTest::keyClick(&grid, 'x');
    QTest::keyClicks(QApplication::focusWidget(), "yz");
    ASSERT_EQ(grid.Cell(3, 1), "xyz");
    EXPECT_TRUE(FindIn<QToolButton>(window, "GB_CommentSave").isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid.Cell(3, 1), "出遅れ"_t);
    EXPECT_FALSE(FindIn<QToolButton>(window, "GB_CommentSave").isEnabled());

    Messages.WillAnswer(Answer::Yes);
    window.close();
    EXPECT_TRUE(Messages.TakeMessages().empty());
    EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), "出遅れ"_t);
}

TEST_F(NotesWindowTest, MemoWindowKeepsTheRacesMemoAndListsPastRaces) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    FindIn<QLineEdit>(window, "E_RaceMemo").setText("混戦");
    TypeIntoCell(FindIn<StringGrid>(window, "SG_MemoUma"), {3, 1}, "本命");
    ClickButton(window, "GB_MemoSave");
    const RaceCardModel& model = Find<RaceCardScreen>("P_DenmaBack").Card().Model;
    const TextView uma_key = RunnerLine(model.Runner(0).SeLine).UmaKey();
    EXPECT_EQ(Shared().Store.GetRecord("MM", NoteKey(kFeature, uma_key)), "本命"_t);

    const KakoLine last = model.Runner(0).PastRun(0);
    SaveNote(Shared().Store.Paths(), NoteKind::Memo, NoteKey(last.RaceKey(), uma_key), "次走注意"_t);
    ChooseItem(window, "BX_Kind", 2);
    ChooseItem(window, "BX_Uma", 1);
    auto& past = FindIn<StringGrid>(window, "SG_Memo");
    ASSERT_TRUE(past.isVisible());
    EXPECT_EQ(past.RowCount(), model.Runner(0).UmaHeader.KakoCount + 1);
    EXPECT_EQ(past.Cell(3, 1), "次走注意"_t);
    DoubleClickCell(past, {2, 1});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), last.RaceKey());
    Main().CloseWindows(SubWindowKind::Seiseki);
    past.setFocus();
    past.SetCurrent({2, 1});
    QTest::keyClick(&past, Qt::Key_Return);
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), last.RaceKey()) << "Enter opens the chosen run's result";

    window.activateWindow();
    ClickButton(window, "GB_AddFusen");
    EXPECT_EQ(Find<RaceCardScreen>("P_DenmaBack").Notes().UsedNotes(), 1);
    EXPECT_TRUE(FindIn<QToolButton>(window, "GB_DeleteFusen").isEnabled());
    ClickButton(window, "GB_DeleteFusen");
    EXPECT_EQ(Find<RaceCardScreen>("P_DenmaBack").Notes().UsedNotes(), 0);

    window.close();
    Click("GP_Memo");
    EXPECT_EQ(FindIn<QLineEdit>(Window(SubWindowKind::Memo), "E_RaceMemo").text(), "混戦");
}

// A runner that has run no race before has no notes of past races to list: the list gives way to a word of that.
TEST_F(NotesWindowTest, TheMemoWindowSaysARunnerHasNoPastRaces) {
    ClickRace(SampleRaces.front().Key);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    const RaceCardModel& model = Find<RaceCardScreen>("P_DenmaBack").Card().Model;
    ASSERT_EQ(model.Runner(0).UmaHeader.KakoCount, 0) << "the season's first race";
    ChooseItem(window, "BX_Kind", 2);
    ChooseItem(window, "BX_Uma", 1);
    EXPECT_FALSE(FindIn<StringGrid>(window, "SG_Memo").isVisible());
    EXPECT_EQ(FindIn<Panel>(window, "P_Memo").Caption(), "過去レースデータがありません"_t);
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
}

// The save button stands for either change, the race's memo or a runner's note, and a memo typed back is none.
TEST_F(NotesWindowTest, TheMemoWindowsSaveButtonFollowsBothTheRacesMemoAndTheNotes) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    auto& save = FindIn<QToolButton>(window, "GB_MemoSave");
    auto& race_memo = FindIn<QLineEdit>(window, "E_RaceMemo");
    EXPECT_FALSE(save.isEnabled());
    QTest::keyClicks(&race_memo, "a");
    EXPECT_TRUE(save.isEnabled());
    QTest::keyClick(&race_memo, Qt::Key_Backspace);
    EXPECT_FALSE(save.isEnabled()) << "the memo as it was loaded";
    TypeIntoCell(FindIn<StringGrid>(window, "SG_MemoUma"), {3, 1}, "本命");
    EXPECT_TRUE(save.isEnabled());
    ClickButton(window, "GB_MemoSave");
    EXPECT_FALSE(save.isEnabled());
}

// Each kind names what its list holds: the notes to write, or those of past races that can only be read.
TEST_F(NotesWindowTest, TheMemoWindowsHeadingsFollowTheKindChosen) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    const struct {
        int Kind;
        const char* List;
        Text Heading;
    } cases[] = {{1, "SG_MemoUma", "コメント"_t},
                 {0, "SG_MemoUma", "メモ"_t},
                 {3, "SG_Memo", "コメント（書換不可）"_t},
                 {2, "SG_Memo", "メモ（書換不可）"_t}};
    for (const auto& each : cases) {
        ChooseItem(window, "BX_Kind", each.Kind);
        EXPECT_EQ(FindIn<StringGrid>(window, each.List).Cell(3, 0), each.Heading) << each.Kind;
    }
}

// A runner's name is held in a field padded with blanks, which the horse picker and the list mustn't show: a picker
// item would be cut in its middle, and a question would leave a gap after the name.
TEST_F(NotesWindowTest, RunnersAreNamedWithoutTheBlanksThatPadTheirNames) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    const auto& horses = FindIn<QComboBox>(window, "BX_Uma");
    ASSERT_GT(horses.count(), 1);
    for (int item = 1; item < horses.count(); ++item) EXPECT_FALSE(horses.itemText(item).endsWith(' ')) << item;
    const auto& list = FindIn<StringGrid>(window, "SG_MemoUma");
    ASSERT_GT(list.RowCount(), 1);
    for (int row = 1; row < list.RowCount(); ++row) {
        EXPECT_FALSE(list.Cell(1, row).IsEmpty()) << row;
        EXPECT_FALSE(list.Cell(1, row).EndsWith(" ")) << row;
    }
}

// Enlarged fonts take wider columns, which are measured by the font that the lists show.
TEST_F(NotesWindowTest, TheListsTextsFitTheirColumnsAtEnlargedSizes) {
    RestartEnlarged();
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& memo = Window(SubWindowKind::Memo);
    EXPECT_THAT(CellsTooNarrow(FindIn<StringGrid>(memo, "SG_MemoUma"), 19), testing::IsEmpty());
    const KakoLine last = Find<RaceCardScreen>("P_DenmaBack").Card().Model.Runner(0).PastRun(0);
    SaveNote(Shared().Store.Paths(), NoteKind::Memo, NoteKey(last.RaceKey(), UmaKeyOf(0)), "次走注意"_t);
    ChooseItem(memo, "BX_Kind", 2);
    ChooseItem(memo, "BX_Uma", 1);
    const auto& past = FindIn<StringGrid>(memo, "SG_Memo");
    ASSERT_EQ(past.Cell(3, 1), "次走注意"_t);
    EXPECT_THAT(CellsTooNarrow(past, 1), testing::IsEmpty()) << "the headings";
    // The date is shown without what follows it.
    const Text date = past.Cell(0, 1).Left(kMemoKakoDateLength);
    EXPECT_LE(3 + past.CellFont().Width(date), past.ColWidth(0) - 1);
    for (int col = 1; col < 3; ++col) EXPECT_LE(3 + past.CellFont().Width(past.Cell(col, 1)), past.ColWidth(col) - 1);
    OpenComments();
    EXPECT_THAT(CellsTooNarrow(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment"), 19),
                testing::IsEmpty());
}

// A race's memo and a runner's memo that can't be saved keep the window open with both as typed, to be saved later,
// when the user still wants them saved.
TEST_F(NotesWindowTest, MemosThatCannotBeSavedKeepTheWindowOpenWithThem) {
    State().Settings.AutoSave = true;
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    FindIn<QLineEdit>(window, "E_RaceMemo").setText("混戦");
    TypeIntoCell(FindIn<StringGrid>(window, "SG_MemoUma"), {3, 1}, "本命");
    CloseWhileWritesFail(window, Answer::Yes);
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 3U) << "the failure is said, the question asked, and the second failure said";
    EXPECT_EQ(said[1], "メモを保存しますか？"_t);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(FindIn<QLineEdit>(window, "E_RaceMemo").text(), "混戦");
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_MemoUma").Cell(3, 1), "本命"_t);
    EXPECT_EQ(Shared().Store.GetRecord("MM", NoteKey(kFeature, UmaKeyOf(0))), ""_t);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Shared().Store.GetRecord("MM", RaceMemoKey(kFeature)), "混戦"_t);
    EXPECT_EQ(Shared().Store.GetRecord("MM", NoteKey(kFeature, UmaKeyOf(0))), "本命"_t);
}

// A habitual double click on a button that adds a note adds one; a click after it adds the next.
TEST_F(NotesWindowTest, ADoubleClickOnTheAddButtonAddsOneNote) {
    QToolButton& add = AddButtonClickedOnce();
    QTest::mouseDClick(&add, Qt::LeftButton);
    QTest::mouseRelease(&add, Qt::LeftButton);
    const FusenBoard& notes = Find<RaceCardScreen>("P_DenmaBack").Notes();
    EXPECT_EQ(notes.UsedNotes(), 1);
    QTest::mouseClick(&add, Qt::LeftButton);
    EXPECT_EQ(notes.UsedNotes(), 2);
}

// A press that the toolkit sends as a double click's second, though the pointer left the button after the first
// click, as when it went to another button and came back quickly, is a click of its own.
TEST_F(NotesWindowTest, AQuickClickAfterThePointerLeftTheAddButtonAddsTheNextNote) {
    QToolButton& add = AddButtonClickedOnce();
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&add, &left);
    QTest::mouseDClick(&add, Qt::LeftButton);
    QTest::mouseRelease(&add, Qt::LeftButton);
    EXPECT_EQ(Find<RaceCardScreen>("P_DenmaBack").Notes().UsedNotes(), 2);
}

TEST_F(NotesWindowTest, CommentsThatCannotBeSavedStayWhenAnotherRaceIsAskedFor) {
    StringGrid& grid = TypeACommentToSaveAtOnce();
    {
        const FileWatch failing([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write) throw FileError(path, "full");
        });
        OpenComments("2025112305050610");
    }
    EXPECT_EQ(Messages.TakeMessages().size(), 1U) << "the failure is said";
    EXPECT_EQ(grid.Cell(3, 1), "出遅れ"_t);
    ClickButton(Window(SubWindowKind::Comment), "GB_CommentSave");
    EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), "出遅れ"_t);
}

TEST_F(NotesWindowTest, TwoWindowsOnOneRaceKeepEachOthersComments) {
    ToolWindow& memo = SaveACommentBesideTheMemoWindow();
    Messages.TakeMessages();
    TypeIntoCell(FindIn<StringGrid>(memo, "SG_MemoUma"), {3, 2}, "好位");
    ClickButton(memo, "GB_MemoSave");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty()) << "nothing is asked of a comment not typed over here";
    const DataStore& store = Shared().Store;
    EXPECT_EQ(store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), "出遅れ"_t) << "not overwritten by a stale row";
    EXPECT_EQ(store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(1))), "好位"_t);
}

TEST_F(NotesWindowTest, ACommentSavedMeanwhileInAnotherWindowIsWrittenOverOnlyWhenTheUserSaysSo) {
    for (const auto& [answer, kept] : {std::pair{Answer::No, "出遅れ"_t}, std::pair{Answer::Yes, "好位"_t}}) {
        SCOPED_TRACE(kept.Bytes());
        const Lines asked = SaveOverACommentSavedMeanwhile(answer);
        ASSERT_EQ(asked.size(), 1U);
        EXPECT_TRUE(
            asked.front().EndsWith("のコメントは、他のウインドウで変更されています。\n\n出遅れ\n\n上書きしますか？"_t));
        EXPECT_FALSE(asked.front().Contains(" の"_t)) << "the name stands close to what follows it";
        EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), kept);
        EXPECT_EQ(FindIn<StringGrid>(Window(SubWindowKind::Memo), "SG_MemoUma").Cell(3, 1), kept)
            << "the window shows what is kept";
        Window(SubWindowKind::Memo).close();
        Window(SubWindowKind::Comment).close();
        SaveNote(Shared().Store.Paths(), NoteKind::Comment, NoteKey(kFeature, UmaKeyOf(0)), {});
    }
}

TEST_F(NotesWindowTest, AMemoWindowKeptOnItsRaceListsNoneOfTheNextRacesRunners) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    TypeIntoCell(FindIn<StringGrid>(window, "SG_MemoUma"), {3, 1}, "本命");
    {
        const FileWatch failing([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write && ToText(path).Find("Memo"_t) != 0) throw FileError(path, "full");
        });
        Messages.WillAnswer(Answer::Yes);
        Main().OpenRaceCard({.RaceKey = "2025112305050610"});
    }
    Messages.TakeMessages();
    ASSERT_EQ(&Window(SubWindowKind::Memo), &window) << "kept open with what was typed";
    ASSERT_EQ(State().DenmaRaceKey, "2025112305050610"_t);

    Messages.WillAnswer(Answer::No);
    ChooseItem(window, "BX_Kind", 2);
    ChooseItem(window, "BX_Uma", 1);
    const auto& past = FindIn<StringGrid>(window, "SG_Memo");
    EXPECT_EQ(past.RowCount(), 2);
    EXPECT_EQ(past.Cell(0, 1), Text()) << "no past race of the other race's runner";
    ChooseItem(window, "BX_Kind", 0);
    EXPECT_EQ(FindIn<StringGrid>(window, "SG_MemoUma").Cell(1, 1), Text());
}

// The card leaves the race while the memo window, whose memo can't be saved, stays on it: the window's note
// buttons would put a note on a race that isn't shown, to be saved with it unseen.
TEST_F(NotesWindowTest, AMemoWindowKeptOnItsRaceAddsNoNotesToTheCardItLeft) {
    const std::pair<const char*, std::function<void()>> leavings[] = {
        {"the schedule", [this] { Click("SB_Nittei"); }},
        {"another race", [this] { Main().OpenRaceCard({.RaceKey = "2025112305050610"}); }},
    };
    for (const auto& [whereto, leave] : leavings) {
        SCOPED_TRACE(whereto);
        ClickRace(kFeature);
        Click("GP_Memo");
        ToolWindow& window = Window(SubWindowKind::Memo);
        FindIn<QLineEdit>(window, "E_RaceMemo").setText("混戦");
        auto& notes = Find<RaceCardScreen>("P_DenmaBack").Notes();
        {
            const FileWatch failing([](FileAccess access, const Path& path) {
                if (access == FileAccess::Write && ToText(path).Find("Memo"_t) != 0) throw FileError(path, "full");
            });
            Messages.WillAnswer(Answer::Yes);
            leave();
        }
        Messages.TakeMessages();
        ASSERT_EQ(&Window(SubWindowKind::Memo), &window) << "kept open with what was typed";
        ASSERT_NE(State().DenmaRaceKey, kFeature);

        EXPECT_FALSE(FindIn<QToolButton>(window, "GB_AddFusen").isEnabled());
        ClickButton(window, "GB_AddFusen");
        EXPECT_EQ(notes.UsedNotes(), 0);
        EXPECT_FALSE(FindIn<QToolButton>(window, "GB_DeleteFusen").isEnabled());

        FindIn<QLineEdit>(window, "E_RaceMemo").setText({});
        if (!State().DenmaRaceKey.IsEmpty()) {
            Click("GP_Memo");
            EXPECT_TRUE(FindIn<QToolButton>(window, "GB_AddFusen").isEnabled()) << "back on the card's race";
        }
        window.close();
    }
}

TEST_F(NotesWindowTest, DeclinedCommentsAreNotSavedAsMemosLater) {
    ClickRace(kFeature);
    Click("GP_Memo");
    ToolWindow& window = Window(SubWindowKind::Memo);
    ChooseItem(window, "BX_Kind", 1);
    TypeIntoCell(FindIn<StringGrid>(window, "SG_MemoUma"), {3, 1}, "出遅れ");
    Messages.WillAnswer(Answer::No);
    ChooseItem(window, "BX_Kind", 2);
    EXPECT_EQ(Messages.TakeMessages(), Lines{"メモを保存しますか？"_t});
    Messages.WillAnswer(Answer::Yes);
    window.close();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty()) << "nothing is left to save";
    EXPECT_EQ(Shared().Store.GetRecord("MM", NoteKey(kFeature, UmaKeyOf(0))), Text());
    EXPECT_EQ(Shared().Store.GetRecord("CM", NoteKey(kFeature, UmaKeyOf(0))), Text());
}

TEST_F(NotesWindowTest, TypedCommentsAreAskedForAtTheEndEvenWhenTheSettingsCannotBeSaved) {
    OpenComments();
    TypeIntoCell(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment"), {3, 1}, "出遅れ");
    const Text key = NoteKey(kFeature, UmaKeyOf(0));
    const Path file = *NoteFile(Shared().Store.Paths(), NoteKind::Comment, key);
    const FileWatch full_disk([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "NWindow.dat") throw FileError(file, "disk full");
    });
    Messages.WillAnswer(Answer::Yes);
    Close();
    EXPECT_THAT(Messages.TakeMessages(), testing::Contains("コメントを保存しますか？"_t));
    EXPECT_EQ(FindNote(ReadLines(file), key), "出遅れ"_t);
}

// The user chosen in the settings takes over at the next start only: what the one before typed is asked for and kept
// with that user, and the next one's windows show none of it.
TEST_F(NotesWindowTest, TypedCommentsStayWithTheUserWhoTypedThemWhenAnotherIsChosen) {
    OpenComments();
    TypeIntoCell(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment"), {3, 1}, "出遅れ");
    const Text first = State().UserId;
    InDialog([this] { Command("MI_User"); },
             [](QWidget& dialog) {
                 ClickButton(dialog, "GB_AddUser");
                 ClickButton(dialog, "GB_Close");
             });
    EXPECT_EQ(State().UserId, first);
    const Text key = NoteKey(kFeature, UmaKeyOf(0));
    const Path file = *NoteFile(Shared().Store.Paths(), NoteKind::Comment, key);
    Messages.WillAnswer(Answer::Yes);
    Close();
    EXPECT_THAT(Messages.TakeMessages(), testing::Contains("コメントを保存しますか？"_t));

    Start();
    ASSERT_NE(State().UserId, first);
    EXPECT_EQ(FindNote(ReadLines(file), key), "出遅れ"_t);
    EXPECT_FALSE(FolderExists(State().Roots.UserFolder / "Comment"));
    OpenComments();
    EXPECT_EQ(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment").Cell(3, 1), ""_t);
}

// Nobody is there to answer at the session's end: what was typed is saved, as though the user had said so.
TEST_F(NotesWindowTest, TypedMemosAndCommentsAreSavedAtTheSessionsEnd) {
    ClickRace(kFeature);
    Click("GP_Memo");
    TypeIntoCell(FindIn<StringGrid>(Window(SubWindowKind::Memo), "SG_MemoUma"), {3, 1}, "好位");
    OpenComments();
    TypeIntoCell(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment"), {3, 2}, "出遅れ");
    Main().EndSession();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    const StorePaths& paths = Shared().Store.Paths();
    for (const auto& [kind, runner, typed] :
         {std::tuple{NoteKind::Memo, 0, "好位"_t}, std::tuple{NoteKind::Comment, 1, "出遅れ"_t}}) {
        const Text key = NoteKey(kFeature, UmaKeyOf(runner));
        EXPECT_EQ(FindNote(ReadLines(*NoteFile(paths, kind, key)), key), typed);
    }
}

// The program that stays at the session's end, as what was typed couldn't be saved, is as before for the user who is
// still there: asked before a save, and closed by the next end of the session.
TEST_F(NotesWindowTest, AProgramThatOutlivesTheSessionsEndAsksAgain) {
    OpenComments();
    TypeIntoCell(FindIn<StringGrid>(Window(SubWindowKind::Comment), "SG_Comment"), {3, 1}, "出遅れ");
    {
        const FileWatch full_disk([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.filename().string().starts_with("CU"))
                throw FileError(file, "disk full");
        });
        Main().EndSession();
    }
    ASSERT_TRUE(Main().isVisible()) << "kept with what was typed";
    Messages.TakeMessages();
    Messages.WillAnswer(Answer::Yes);
    Window(SubWindowKind::Comment).close();
    EXPECT_EQ(Messages.TakeMessages(), Lines{"コメントを保存しますか？"_t});
    const Text key = NoteKey(kFeature, UmaKeyOf(0));
    EXPECT_EQ(FindNote(ReadLines(*NoteFile(Shared().Store.Paths(), NoteKind::Comment, key)), key), "出遅れ"_t);
    Main().EndSession();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
}

TEST_F(NotesWindowTest, TheProgramStaysWhileTypedCommentsCannotBeSaved) {
    StringGrid& grid = TypeACommentToSaveAtOnce();
    {
        const FileWatch full_disk([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.filename().string().starts_with("CU"))
                throw FileError(file, "disk full");
        });
        Messages.WillAnswer(Answer::Yes);
        EXPECT_FALSE(Main().close());
    }
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 3U) << "the failure is said, the question asked, and the second failure said";
    EXPECT_EQ(said[1], "コメントを保存しますか？"_t);
    EXPECT_EQ(grid.Cell(3, 1), "出遅れ"_t);
    const Text key = NoteKey(kFeature, UmaKeyOf(0));
    const Path file = *NoteFile(Shared().Store.Paths(), NoteKind::Comment, key);
    Close();
    EXPECT_EQ(FindNote(ReadLines(file), key), "出遅れ"_t);
}

// Notes saved without asking that can't be saved keep nobody: closing, the user is asked as without that choice, and
// no closes the window, and then the program, without them, leaving the file as it was.
TEST_F(NotesWindowTest, NotesThatCannotBeSavedByThemselvesAreLeftWhenTheUserSaysSo) {
    State().Settings.AutoSave = true;
    const std::tuple<SubWindowKind, const char*, NoteKind, Text> windows[] = {
        {SubWindowKind::Memo, "SG_MemoUma", NoteKind::Memo, "メモを保存しますか？"_t},
        {SubWindowKind::Comment, "SG_Comment", NoteKind::Comment, "コメントを保存しますか？"_t},
    };
    for (const auto& [kind, list, note_kind, question] : windows) {
        SCOPED_TRACE(question.Bytes());
        if (kind == SubWindowKind::Memo) {
            ClickRace(kFeature);
            Click("GP_Memo");
        } else {
            OpenComments();
        }
        ToolWindow& window = Window(kind);
        TypeIntoCell(FindIn<StringGrid>(window, list), {3, 1}, "本命");
        CloseWhileWritesFail(window, Answer::No);
        const Lines said = Messages.TakeMessages();
        ASSERT_EQ(said.size(), 2U) << "the failure is said, then the question asked";
        EXPECT_EQ(said[1], question);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Shared().Store.GetRecord(NoteRecordKind(note_kind), NoteKey(kFeature, UmaKeyOf(0))), ""_t);
    }
    TypeACommentToSaveAtOnce();
    const FileWatch full_disk([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename().string().starts_with("CU"))
            throw FileError(file, "disk full");
    });
    Messages.WillAnswer(Answer::No);
    EXPECT_TRUE(Main().close()) << "the program ends";
}

// Horses without a registration number all share one id, the one that keys the race's own memo.
TEST(RunnerNotes, AHorseWithoutARegistrationNumberIsGivenNoNote) {
    CardStore card;
    card.State.Roots.UserFolder = card.State.Roots.UsersFolder() / "1";
    const StorePaths& paths = card.Store.Paths();
    SaveNote(paths, NoteKind::Memo, RaceMemoKey(kFeature), "雨なら荒れる"_t);
    SaveNote(paths, NoteKind::Memo, NoteKey(kFeature, "2021100001"), "本命"_t);
    // An empty line in the list has a row of its own, without a key, as the horse that hasn't got one.
    const Lines runners = {card_lines::Runner(kFeature, kNoUmaKey),
                           card_lines::Runner(kFeature, "2021100001", {{RunnerLine::kKakuteiJyuni, "01"}}), "",
                           card_lines::Runner(kFeature, kNoUmaKey)};

    const std::vector<RunnerNoteRow> rows = ListRunnerNotes(card.Store, NoteKind::Memo, runners);
    ASSERT_EQ(rows.size(), 4u);
    for (const std::size_t unregistered : {0u, 2u, 3u}) {
        EXPECT_TRUE(rows[unregistered].Key.IsEmpty());
        EXPECT_TRUE(rows[unregistered].Note.IsEmpty());
    }
    EXPECT_EQ(rows[1].Key, NoteKey(kFeature, "2021100001"));
    EXPECT_EQ(rows[1].Note, "本命"_t);
    EXPECT_EQ(rows[1].Chakujun, " 1"_t) << "the winner's place";
    EXPECT_EQ(rows[0].Chakujun, Text()) << "no place before the result";
}

// A comment and a memo on the same runner are kept apart: each list reads only the notes of its own kind.
TEST(RunnerNotes, EachKindListsOnlyItsOwnNotes) {
    CardStore card;
    card.State.Roots.UserFolder = card.State.Roots.UsersFolder() / "1";
    const StorePaths& paths = card.Store.Paths();
    const Text key = NoteKey(kFeature, "2021100001");
    SaveNote(paths, NoteKind::Comment, key, "差し脚鋭い"_t);
    SaveNote(paths, NoteKind::Memo, key, "本命"_t);
    const Lines runners = {card_lines::Runner(kFeature, "2021100001")};

    for (const auto& [kind, note] :
         {std::pair{NoteKind::Comment, "差し脚鋭い"_t}, std::pair{NoteKind::Memo, "本命"_t}}) {
        const std::vector<RunnerNoteRow> rows = ListRunnerNotes(card.Store, kind, runners);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Note, Text(note));
    }
}

// What is typed lands only in a row that takes a note, never in that of a runner listed first without a key.
TEST(RunnerNotes, TypingGoesOnlyIntoARowThatTakesANote) {
    CardStore card;
    RecordingNavigator windows;
    QWidget window;
    NoteList list({card.State, card.Store, windows}, "SG_Notes", "メモ"_t, &window);
    StringGrid& grid = list.Grid();
    const RunnerNoteRow unregistered{.Umaban = " 1"};
    const RunnerNoteRow registered{.Key = NoteKey(kFeature, "2021100001"), .Umaban = " 2"};

    list.ShowRows({unregistered, registered});
    QTest::keyClick(&grid, 'x');
    grid.CloseEditor();
    EXPECT_EQ(grid.Cell(3, 1), Text());
    EXPECT_EQ(grid.Cell(3, 2), "x"_t);
    ASSERT_EQ(list.Notes().size(), 1u);
    EXPECT_EQ(list.Notes().front().Key, registered.Key);

    list.ShowRows({unregistered, unregistered});
    QTest::keyClick(&grid, 'y');
    grid.CloseEditor();
    EXPECT_EQ(grid.Cell(3, 1), Text());
    list.Insert("雨"_t);
    EXPECT_EQ(grid.Cell(3, 1), Text()) << "nor does a template go into a row without a key";
    EXPECT_TRUE(list.Notes().empty());
    list.ShowRows({unregistered, registered});
    QTest::keyClick(&grid, 'z');
    grid.CloseEditor();
    EXPECT_EQ(grid.Cell(3, 2), "z"_t) << "a list that takes notes again is written in";
    list.Insert("雨"_t);
    EXPECT_EQ(grid.Cell(3, 2), "z雨"_t) << "and a template goes into the note of its last runner";
}

}  // namespace
}  // namespace sorvan
