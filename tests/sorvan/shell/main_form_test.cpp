#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <map>

#include "platform/process.h"
#include "sorvan/state/settings_files.h"
#include "sorvan/windows/busy.h"
#include "tests/support/build_folders.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MainForm : public testing::Test {
protected:
    MainForm() {
        SaveLines(program_.Home / "Data/Nittei/N2024a.dat", {"010506*", "0105060101" + Text(40, ' ') + "C999"});
        program_.Start();
    }

    RunningProgram program_;
};

TEST_F(MainForm, ARestartBringsBackWhatTheUserArranged) {
    EXPECT_EQ(program_.Main().windowTitle(), "Quillet Ver 1.08");
    EXPECT_TRUE(FileExists(program_.Home / "User/Check/Groupe.dat"));
    program_.State().Settings.GridWidth = true;
    program_.Command("MI_ToolbarView");
    // At a size that the tests' screen holds, which is narrower than the tests' program keeps its window.
    program_.Main().resize(program_.Main().minimumSize());
    program_.Main().move(40, 50);
    auto& days = program_.Find<StringGrid>("SG_Nittei");
    const QPoint edge(days.ColWidth(0), 5);
    DragInGrid(days, edge, edge + QPoint(10, 0));
    program_.Close();

    program_.Start();
    EXPECT_FALSE(program_.Find("PS_Toolbar").isVisible());
    EXPECT_EQ(program_.Main().pos(), QPoint(40, 50));
    EXPECT_EQ(program_.Find<StringGrid>("SG_Nittei").ColWidth(0), 70);
    EXPECT_THAT(program_.Messages.Messages(), IsEmpty());
}

TEST_F(MainForm, SizeSettingsApplyAtTheNextStart) {
    Options& options = program_.State().Settings;
    options.GridSizePercent = 150;
    options.FontPlusSetting = 3;
    program_.Close();
    program_.Start();
    const auto& races = program_.Find<StringGrid>("SG_Race");
    EXPECT_EQ(races.ColWidth(1), 342);
    EXPECT_EQ(races.DefaultRowHeight(), 28);
    EXPECT_EQ(races.CellFont().Spec().Points, 12);

    // The third meeting now lies beyond the window's edge, and can be scrolled to.
    const int window_edge = program_.Main().width() - 1;
    const auto& days = program_.Find("SG_Nittei");
    ASSERT_GT(days.geometry().right(), window_edge);
    QTest::keyClick(&program_.Find<QScrollBar>("NitteiScroller"), Qt::Key_End);
    EXPECT_EQ(days.geometry().right(), window_edge);
}

TEST_F(MainForm, AtTheFirstStartItFitsTheScreenWithItsFrame) {
    const std::unique_ptr<Program> first = Program::Create(program_.Home.Root());
    TMainForm& window = first->MainForm();
    window.Start();
    const QSize screen = window.screen()->availableSize();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameSize() == screen; }));
}

TEST_F(MainForm, WhileBusyOnlyHelpWorks) {
    SetBusy(program_.State(), true);
    // A save made meanwhile in a window, busy for its own moment, doesn't end the job's busy state.
    { const BusyScope save(program_.State()); }
    program_.Command("MI_Forder");
    program_.Command("MI_Close");
    program_.Click("SB_Manual");
    EXPECT_THAT(program_.Desktop.Opened, ElementsAre(program_.Home / "Manual/Index.html"));
    EXPECT_FALSE(program_.Main().close());
    EXPECT_TRUE(program_.Messages.TakeMessages().at(0).StartsWith("現在、データ処理中です。"_t));

    SetBusy(program_.State(), false);
    program_.Command("MI_Close");
    EXPECT_FALSE(program_.Main().isVisible());
}

// The manual sends the user to 「メイン」－「終了」 and the like, which must be where it says.
TEST_F(MainForm, EveryMenuCommandThatTheManualNamesIsInThatMenu) {
    const TempFolder installed;
    InstallDeployedFiles(installed.Root());
    const std::vector<std::string> named = NamedMenuCommands(*ReadFile(installed / "Manual/Index.html"), "－");
    ASSERT_GE(named.size(), 5U);
    const std::set<std::string> commands = MenuCommands(*program_.Main().menuBar(), "－");
    std::vector<std::string> missing;
    std::ranges::copy_if(named, std::back_inserter(missing),
                         [&](const std::string& c) { return !commands.contains(c); });
    EXPECT_THAT(missing, IsEmpty());
}

TEST_F(MainForm, AFailingClosingStepIsReportedAndTheGroupsAreStillSaved) {
    program_.State().Settings.GridWidth = true;
    program_.State().Groupe[0].Name = "new";
    program_.State().GroupeChanged = true;
    const auto groupes = program_.State().Groupe;
    const FileWatch full_disk([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "NWindow.dat") throw FileError(file, "disk full");
    });
    const Path window_file = program_.State().Roots.UserFolder / "NWindow.dat";
    program_.Close();
    EXPECT_THAT(program_.Messages.Messages(),
                ElementsAre("終了エラー：20\n\n"_t + ToText(window_file) + ": disk full"));
    EXPECT_EQ(ReadFile(program_.Home / "User/Check/Groupe.dat"), EncodeGroupes(groupes));
}

// Made to fail at any file that the close saves, the close says so and leaves each of the user's files as before it or
// as a close that nothing failed saves it.
TEST_F(MainForm, AClosingThatFailsAtAnyFileSaysSoAndLeavesEachFileAsBeforeOrAsSaved) {
    const Path user = program_.Home / "User";
    const auto files = [&] {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user)) {
            if (entry.is_regular_file()) contents[entry.path().lexically_relative(user).string()] = *ReadFile(entry);
        }
        return contents;
    };
    const auto change = [&] {
        program_.State().Settings.GridWidth = true;
        program_.State().Groupe[0].Name = "new";
        program_.State().GroupeChanged = true;
        program_.State().HistoryList = {"2024050501010101"};
        // Its grid's widths are saved with the rest.
        program_.Main().OpenWindow({SubWindowKind::Check});
    };
    program_.Close();
    const auto before = files();
    program_.Start();
    change();
    int writes = 0;
    {
        const FileWatch counting([&](FileAccess access, const Path&) { writes += access == FileAccess::Write; });
        program_.Close();
    }
    const auto saved = files();
    ASSERT_THAT(program_.Messages.TakeMessages(), IsEmpty());
    ASSERT_GT(writes, 3);
    ASSERT_NE(saved, before);
    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE(testing::Message() << "failed at write " << failing << " of " << writes);
        std::filesystem::remove_all(user);
        for (const auto& [name, content] : before) SaveFile(user / name, content);
        program_.Start();
        change();
        int count = 0;
        {
            const FileWatch full_disk([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Write && ++count == failing) throw FileError(file, "disk full");
            });
            program_.Close();
        }
        const Lines messages = program_.Messages.TakeMessages();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_TRUE(messages[0].StartsWith("終了エラー："_t)) << messages[0];
        for (const auto& [name, content] : files()) {
            const auto old = before.find(name);
            const auto made = saved.find(name);
            EXPECT_TRUE((old != before.end() && old->second == content) ||
                        (made != saved.end() && made->second == content))
                << name;
        }
    }
}

// A dialog's command works in the window that opened it: that window mustn't go before the command has unwound.
TEST_F(MainForm, TheSessionsEndCancelsADialogBeforeItClosesTheWindowBelow) {
    for (const auto& [kind, button] :
         {std::pair{SubWindowKind::Album, "GB_Keyword"}, std::pair{SubWindowKind::Check, "GB_Groupe"}}) {
        SCOPED_TRACE(button);
        program_.Main().OpenWindow({kind});
        InDialog([&] { ClickButton(program_.Window(kind), button); }, [&](QWidget&) { program_.Main().EndSession(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !program_.Main().isVisible(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program_.Start();
    }
}

// A dialog that asks whether to keep what was typed in it when it is cancelled.
class AskingDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {
        Kept = AskToSave("保存しますか？"_t);
        QDialog::reject();
    }
    bool Kept = false;
};

// What a dialog does as the session's end cancels it is done unseen: no box opens for nobody to answer.
TEST_F(MainForm, TheSessionsEndCancelsADialogOnceTheBoxesCloseUnseen) {
    AskingDialog dialog(&program_.Main());
    InDialog([&] { dialog.exec(); }, [&](QWidget&) { program_.Main().EndSession(); });
    EXPECT_TRUE(dialog.Kept);
    EXPECT_THAT(program_.Messages.TakeMessages(), IsEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program_.Main().isVisible(); }));
}

TEST_F(MainForm, TheForcedExitAsksFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    program_.Command("MI_Exit");
    program_.Messages.WillAnswer(Answer::Yes);
    EXPECT_EXIT(program_.Command("MI_Exit"), testing::ExitedWithCode(255), "");
}

TEST_F(MainForm, WhatCantBeOpenedIsNamedToTheUser) {
    AppendToFile(program_.Home / "Deploy.ini", "[Services]\nMakerSite=https://example.org/\n");
    SaveFile(program_.Home / "Data/About.dat", "");  // the first start opens the manual's first page
    const Path editor = ProgramFile(program_.Home / "SorvanEdit", "SorvanEdit");
    SaveFile(editor, "");
    program_.Desktop.Succeeds = false;
    program_.Start();
    program_.Command("MI_Manual");
    program_.Command("MI_Forder");
    program_.Command("MI_Link1");
    program_.Command("MI_Editor");
    EXPECT_THAT(
        program_.Messages.Messages(),
        ElementsAre("ファイルを開くことができませんでした。\n\n"_t + ToText(program_.Home / "Manual/index2.html"),
                    "ファイルを開くことができませんでした。\n\n"_t + ToText(program_.Home / "Manual/Index.html"),
                    "フォルダを開くことができませんでした。\n\n"_t + FolderText(program_.Home.Root()),
                    "ブラウザを起動できませんでした。\n次のアドレスを開いて下さい。\n\nhttps://example.org/"_t,
                    "プログラムを起動できませんでした。\n\n"_t + ToText(editor)));
}

// The classes and names of the widgets that are alive, but for those in `before`.
std::vector<std::string> WidgetsSince(const QWidgetList& before) {
    std::vector<std::string> alive;
    for (const QWidget* widget : QApplication::allWidgets()) {
        if (before.contains(widget)) continue;
        alive.push_back(std::string(widget->metaObject()->className()) + " " + widget->objectName().toStdString());
    }
    return alive;
}

// The main window and the tool windows take all their controls with them, also those of pages never shown.
TEST_F(MainForm, LeavesNoControlBehindWhenItAndItsWindowsClose) {
    program_.Close();
    const QWidgetList before = QApplication::allWidgets();
    for (int run = 0; run < 2; ++run) {
        program_.Start();
        for (const SubWindowKind kind : {SubWindowKind::Henkou, SubWindowKind::Baken, SubWindowKind::Check,
                                         SubWindowKind::Album, SubWindowKind::CKList, SubWindowKind::Kaisai}) {
            program_.Main().OpenWindow({kind});
            program_.Window(kind).close();
        }
        program_.Close();
        EXPECT_THAT(WidgetsSince(before), IsEmpty());
    }
}

// The menu's list windows: the album, the jockeys', the trainers' and the meeting analysis.
TEST_F(MainForm, EachListCommandOpensItsWindow) {
    const std::tuple<const char*, SubWindowKind, const char*> commands[] = {
        {"MI_Album", SubWindowKind::Album, nullptr},
        {"MI_Kishu", SubWindowKind::CKList, "騎手一覧"},
        {"MI_Choukyoushi", SubWindowKind::CKList, "調教師一覧"},
        {"MI_Kaisaibunseki", SubWindowKind::Kaisai, nullptr}};
    for (const auto& [item, kind, title] : commands) {
        program_.Command(item);
        ASSERT_NE(program_.Main().Opener().Newest(kind), nullptr) << item;
        if (title != nullptr) {
            EXPECT_EQ(program_.Window(kind).windowTitle(), QString::fromUtf8(title)) << item;
        }
        program_.Window(kind).close();
    }
}

TEST_F(MainForm, ALinkIsGreyedUntilItHasAnAddress) {
    EXPECT_FALSE(program_.Find<QAction>("MI_Link1").isEnabled());
    AppendToFile(program_.Home / "Deploy.ini", "[Services]\nMakerSite=https://example.org/\n");
    program_.Start();
    program_.Command("MI_Link1");
    EXPECT_THAT(program_.Desktop.Urls, ElementsAre("https://example.org/"_t));
}

}  // namespace
}  // namespace sorvan
