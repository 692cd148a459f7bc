#include "sorvan/media/print_form.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include "common/controls/progress_bar.h"
#include "platform/process.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/qt_text.h"
#include "tests/support/recording_navigator.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr TextView kDay = "20251123";

class PrintSelection : public testing::Test, public RunningProgram {
protected:
    PrintSelection() {
        UseSampleStore();
        Start();
        State().Settings.AutoDownload = false;
        State().SetupDate.Clear();
        ClickDay(kDay);
    }

    // Opens the dialog from the schedule's button and leaves it to `drive`.
    void WithDialog(const QString& button, const std::function<void(QWidget&)>& drive) {
        InDialog([&] { Click(button); }, drive);
    }
    static StringGrid& Grid(QWidget& dialog) { return FindIn<StringGrid>(dialog, "SG_Print"); }
    static Lines Ticked(QWidget& dialog) {
        StringGrid& grid = Grid(dialog);
        Lines rows;
        for (int row = 1; row < grid.RowCount(); ++row) {
            if (!grid.Cell(1, row).IsEmpty()) rows.push_back(grid.Cell(0, row).Field(5, 2));
        }
        return rows;
    }
    PrintFiles Files() { return PrintFiles::Of(State().Roots); }
    bool Said(TextView part) {
        return std::ranges::any_of(Messages.Messages(), [&](const Text& message) { return message.Contains(part); });
    }
    Lines PrintList() { return ReadLines(Files().List); }

private:
    // The printing program is called over a channel in the temporary folder. The test gives it a folder of its own,
    // where no printing program that runs on this machine meanwhile can answer in place of the one to be started.
    const FolderInEnvironment temp_{"TMPDIR"};
};

TEST_F(PrintSelection, TicksByClicksDragsAndInBulk) {
    WithDialog("SB_Print", [&](QWidget& dialog) {
        StringGrid& grid = Grid(dialog);
        ASSERT_GE(grid.RowCount(), 7);
        EXPECT_EQ(grid.Cell(0, 1).Length(), kPrintRowLength);
        EXPECT_TRUE(Ticked(dialog).empty());
        EXPECT_FALSE(FindIn<QWidget>(dialog, "RP_Download").isVisible()) << "no run's panel over the list before a run";

        // The day runs the 1st, the 2nd and the 4th to the 12th race; its only graded race is the 11th, a G3, and the
        // 9th and 10th are special races without a grade. Each choice clears what it doesn't tick.
        ChooseItem(dialog, "BX_Select", 2);  // from the 9th race
        EXPECT_THAT(Ticked(dialog), ElementsAre(" 9"_t, "10"_t, "11"_t, "12"_t));
        ChooseItem(dialog, "BX_Select", 3);
        EXPECT_THAT(Ticked(dialog), ElementsAre("11"_t));
        ChooseItem(dialog, "BX_Select", 1);
        ChooseItem(dialog, "BX_Select", 4);  // the graded races on the flat
        EXPECT_THAT(Ticked(dialog), ElementsAre("11"_t));
        ChooseItem(dialog, "BX_Select", 1);
        EXPECT_EQ(std::ssize(Ticked(dialog)), grid.RowCount() - 1);

        ClickCell(grid, {0, 1});
        EXPECT_EQ(std::ssize(Ticked(dialog)), grid.RowCount() - 2);
        // Down over rows 3 to 5 and back to 4: each row is turned over as the pointer enters it.
        ChooseItem(dialog, "BX_Select", 1);
        const auto centre = [&](int row) { return grid.CellRect(0, row).center(); };
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(3));
        for (const int row : {4, 5, 4}) MoveOverCell(grid, {0, row}, Qt::LeftButton);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(4));
        for (int row = 1; row < grid.RowCount(); ++row) EXPECT_EQ(grid.Cell(1, row).IsEmpty(), row == 3 || row == 5);
        ClickButton(dialog, "GB_Cancel");
    });
}

TEST_F(PrintSelection, PrintsPagesAndHandsThemToThePrintingProgram) {
    SaveLines(Files().List, {"old"});
    const Path program = ProgramFile(Home.Root(), "SorvanPrint");
    SaveFile(program, "");
    WithDialog("SB_Print", [&](QWidget& dialog) {
        EXPECT_EQ(ToText(FindIn<QComboBox>(dialog, "BX_Denma").currentText()), "出馬表印刷（縦）"_t);
        ChooseItem(dialog, "BX_Select", 2);
        ClickButton(dialog, "GB_OK");
    });
    const Lines list = PrintList();
    ASSERT_FALSE(list.empty());
    for (const Text& line : list) {
        EXPECT_EQ(line.Length(), 56);
        EXPECT_EQ(line.Field(7, 9), "1" + kDay);
        EXPECT_TRUE(FileExists(Files().Folder / ToPath(line.Left(6) + ".bmp")));
        EXPECT_GE(line.Number(5, 2), 9);
    }
    EXPECT_THAT(Desktop.Started, ElementsAre(program));
    EXPECT_FALSE(State().Busy);
    EXPECT_FALSE(State().Printing);
    EXPECT_EQ(State().Settings.PrintLayout, "出馬表印刷（縦）"_t);
}

// A layout is told by its whole name: the delivered ones differ only at their ends, as in (横) and (縦).
TEST_F(PrintSelection, ShowsTheWholeNameOfTheLayout) {
    SaveFile(State().Roots.LayoutFolder() / ToPath("出馬表出馬表出（横）.cde"_t), "");
    WithDialog("SB_Print", [&](QWidget& dialog) {
        auto& box = FindIn<QComboBox>(dialog, "BX_Denma");
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.editable = false;
        const int room =
            box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
        for (const char* name : {"Brantic小出馬表(横)", "出馬表出馬表出（横）"}) {
            ASSERT_GE(box.findText(QString::fromUtf8(name)), 0) << name;
            EXPECT_GE(room, box.fontMetrics().horizontalAdvance(QString::fromUtf8(name))) << name;
        }
        ClickButton(dialog, "GB_Cancel");
    });
}

// The pages and the text stay where they were written, for the user to open by hand.
TEST_F(PrintSelection, NamesTheProgramAndTheFolderThatCantBeOpened) {
    const Path program = ProgramFile(Home.Root(), "SorvanPrint");
    SaveFile(program, "");
    Desktop.Succeeds = false;
    for (const QString button : {"SB_Print", "SB_Text"}) {
        WithDialog(button, [&](QWidget& dialog) {
            ChooseItem(dialog, "BX_Select", 3);
            ClickButton(dialog, "GB_OK");
            if (dialog.isVisible()) ClickButton(dialog, "GB_Cancel");
        });
    }
    EXPECT_FALSE(PrintList().empty());
    EXPECT_TRUE(Said("プログラムを起動できませんでした。\n\n"_t + ToText(program)));
    EXPECT_TRUE(Said("フォルダを開くことができませんでした。\n\n"_t + FolderText(Files().TextFolder)));
}

// Stopped once the first page is written: with races left to do, and while the last race is at hand.
TEST_F(PrintSelection, AStoppedRunLeavesNoListAndStartsNothing) {
    SaveFile(ProgramFile(Home.Root(), "SorvanPrint"), "");
    for (const bool only_one : {false, true}) {
        SaveLines(Files().List, {"old"});
        WithDialog("SB_Print", [&](QWidget& dialog) {
            if (only_one) {
                ClickCell(Grid(dialog), {0, 1});
            } else {
                ChooseItem(dialog, "BX_Select", 1);
            }
            const FileWatch stopper([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Write && file.extension() == ".bmp") {
                    FindIn<GlyphCheckBox>(dialog, "BB_Chushi").setChecked(true);
                }
            });
            ClickButton(dialog, "GB_OK");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(FindIn<QWidget>(dialog, "GB_OK").isEnabled());
            ClickButton(dialog, "GB_Cancel");
        });
        EXPECT_FALSE(FileExists(Files().List)) << only_one;
        EXPECT_TRUE(Desktop.Started.empty()) << only_one;
        EXPECT_FALSE(State().Busy);
    }
}

// The session's end stops a run after the race at hand, rather than waiting for every race and the hand-over while the
// system waits to end; the program then closes.
TEST_F(PrintSelection, TheSessionsEndStopsARunAndThenCloses) {
    SaveFile(ProgramFile(Home.Root(), "SorvanPrint"), "");
    int pages = 0;
    WithDialog("SB_Print", [&](QWidget& dialog) {
        ChooseItem(dialog, "BX_Select", 1);
        const FileWatch system([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.extension() == ".bmp" && ++pages == 1) Main().EndSession();
        });
        ClickButton(dialog, "GB_OK");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(FileExists(Files().List));
    EXPECT_TRUE(Desktop.Started.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
}

TEST_F(PrintSelection, ARunStoppedBeforeItsFirstPageSaysThereIsNothingToPrint) {
    SaveFile(ProgramFile(Home.Root(), "SorvanPrint"), "");
    WithDialog("SB_Print", [&](QWidget& dialog) {
        ChooseItem(dialog, "BX_Select", 1);
        // Checked as the run first lets the window take input.
        QTimer::singleShot(0, [&] { FindIn<GlyphCheckBox>(dialog, "BB_Chushi").setChecked(true); });
        ClickButton(dialog, "GB_OK");
        ClickButton(dialog, "GB_Cancel");
    });
    ASSERT_FALSE(Messages.Messages().empty());
    EXPECT_EQ(Messages.Messages().back(), "印刷できるレースがありません。"_t);
    EXPECT_TRUE(GetFileList(Files().Folder, "*.bmp").empty());
    EXPECT_TRUE(Desktop.Started.empty());
}

// The automatic download must be able to start before the run does; the link tells the user itself why it can't.
TEST_F(PrintSelection, WithTheAutomaticDownloadTheLinkMustStartFirst) {
    RecordingNavigator windows;
    State().Settings.AutoDownload = true;
    Lines meetings;
    for (int course = 1; course <= 10; ++course) {
        const Text key = kDay + Format("{:02}", course);
        if (FileExists(*Shared().Store.Paths().RaceDay(key))) meetings.push_back(key);
    }
    TPrintForm form({State(), Shared().Store, windows}, PrintMode::Print, meetings);
    form.show();
    ChooseItem(form, "BX_Select", 3);
    windows.LinkStarts = false;
    form.GB_OKClick();
    EXPECT_THAT(windows.TakeCalls(), ElementsAre(Text("link")));
    EXPECT_FALSE(FileExists(Files().Folder));

    windows.LinkStarts = true;
    form.GB_OKClick();
    EXPECT_EQ(windows.TakeCalls().at(0), "link");
    EXPECT_EQ(PrintList().size(), 1U);
}

// Every race left out is named, not the first alone, for the others would be missed on paper without a word.
TEST_F(PrintSelection, PagesThatCannotBeWrittenArePassedOverAndEachIsNamed) {
    WithDialog("SB_Print", [&](QWidget& dialog) {
        ChooseItem(dialog, "BX_Select", 1);
        int pages = 0;
        const FileWatch failing([&](FileAccess access, const Path& file) {
            if (access != FileAccess::Write || file.extension() != ".bmp") return;
            if (++pages == 1 || pages == 3) {  // 1R and 4R: the day has no 3R
                throw FileError(file, "no room");
            }
        });
        ClickButton(dialog, "GB_OK");
    });
    const Lines list = PrintList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().Field(16, 7), "東京 2R"_t);
    EXPECT_TRUE(Said("出力できませんでした"_t));
    for (const TextView passed_over : {"東京 1R"_t, "東京 4R"_t}) {
        EXPECT_TRUE(Said(passed_over)) << passed_over;
        EXPECT_FALSE(std::ranges::any_of(list, [&](const Text& line) { return line.Contains(passed_over); }));
    }
    EXPECT_TRUE(Said("SorvanPrint"));
    EXPECT_FALSE(State().Busy);
}

TEST_F(PrintSelection, WritesThePicksOfEveryRaceWithAHeadingForEachCourse) {
    WithDialog("SB_Text", [&](QWidget& dialog) {
        EXPECT_FALSE(FindIn<QComboBox>(dialog, "BX_Denma").isVisible());
        EXPECT_EQ(std::ssize(Ticked(dialog)), Grid(dialog).RowCount() - 1);
        // Not over the progress panel, which would still name the last race as being read.
        Messages.WhileShown([&](TextView) { EXPECT_FALSE(FindIn<QWidget>(dialog, "RP_Download").isVisible()); });
        ClickButton(dialog, "GB_OK");
        Messages.WhileShown({});
        EXPECT_TRUE(dialog.isVisible());
        ClickButton(dialog, "GB_Cancel");
    });
    const Path file = PrintFiles::Of(State().Roots).TextFolder / "ME251123.txt";
    const Lines lines = ReadLines(file);
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[0], Text(76, '-'));
    EXPECT_THAT(ToUtf8(lines[1]), HasSubstr("2025年"));
    EXPECT_EQ(lines.back(), Text(76, '-'));
    for (const Text& line : lines) {
        if (line.Find("R  ") == 3) {
            EXPECT_EQ(line.Find(" | "), 45);
        }
    }
    // The day has one course: its heading stands once, over the picks of every race but the 5th, whose first starters
    // have none.
    const auto count = [&](const auto& is) { return std::ranges::count_if(lines, is); };
    EXPECT_EQ(count([](const Text& line) { return line.StartsWith("東京 2025年"_t); }), 1);
    EXPECT_EQ(count([](const Text& line) { return line.Find("R  ") == 3; }), 10);
    EXPECT_THAT(Desktop.Opened, ElementsAre(PrintFiles::Of(State().Roots).TextFolder));
    EXPECT_TRUE(Messages.Messages().back().Contains("ME251123.txt"));
}

TEST_F(PrintSelection, WritesTheCardsAsText) {
    WithDialog("SB_Text", [&](QWidget& dialog) {
        ChooseItem(dialog, "BX_Text", 1);
        ChooseItem(dialog, "BX_Select", 3);
        ClickButton(dialog, "GB_OK");
        ClickButton(dialog, "GB_Cancel");
    });
    const Lines lines = ReadLines(PrintFiles::Of(State().Roots).TextFolder / "DE251123.txt");
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines.back(), Text(79, '-'));
    EXPECT_THAT(ToUtf8(lines[1]), HasSubstr("11Ｒ"));
}

// An existing file is replaced whole; one that can't be written keeps what it held, and nothing says it was made.
TEST_F(PrintSelection, ATextFileThatCannotBeWrittenKeepsTheOldOne) {
    const Path file = Files().TextFolder / "DE251123.txt";
    SaveLines(file, {"old"});
    for (const bool fails : {true, false}) {
        Messages.TakeMessages();
        Desktop.Opened.clear();
        WithDialog("SB_Text", [&](QWidget& dialog) {
            ChooseItem(dialog, "BX_Text", 1);
            const FileWatch failing([&](FileAccess access, const Path& written) {
                if (fails && access == FileAccess::Write && written.filename() == file.filename()) {
                    throw FileError(written, "no room");
                }
            });
            ClickButton(dialog, "GB_OK");
            ClickButton(dialog, "GB_Cancel");
        });
        const Lines lines = ReadLines(file);
        if (fails) {
            EXPECT_THAT(lines, ElementsAre(Text("old")));
            EXPECT_TRUE(Said("no room"));
            EXPECT_FALSE(Said("作成しました"_t));
            EXPECT_TRUE(Desktop.Opened.empty());
        } else {
            ASSERT_GE(lines.size(), 5U);
            EXPECT_EQ(lines.back(), Text(79, '-'));
            EXPECT_TRUE(Said("作成しました"_t));
        }
        EXPECT_FALSE(State().Busy);
    }
}

TEST_F(PrintSelection, KeepsTheChosenKindOfTextForTheWholeRun) {
    bool locked = false;
    int races = 0;
    WithDialog("SB_Text", [&](QWidget& dialog) {
        races = Grid(dialog).RowCount() - 1;
        auto& kind = FindIn<QComboBox>(dialog, "BX_Text");
        ChooseItem(dialog, "BX_Text", 1);
        // The run lets events through between races: a change of the kind then comes too late for this file.
        QTimer::singleShot(0, &dialog, [&] {
            locked = !kind.isEnabled();
            kind.setCurrentIndex(0);
        });
        ClickButton(dialog, "GB_OK");
        EXPECT_TRUE(kind.isEnabled());
        ClickButton(dialog, "GB_Cancel");
    });
    EXPECT_TRUE(locked);
    EXPECT_FALSE(FileExists(Files().TextFolder / "ME251123.txt"));
    const Lines lines = ReadLines(Files().TextFolder / "DE251123.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), Text(79, '-'));
    EXPECT_EQ(std::ranges::count(lines, Text(76, '-')), 0);
    EXPECT_EQ(std::ranges::count_if(lines, [](const Text& line) { return line.Contains("発走"_t); }), races);
}

TEST_F(PrintSelection, WithoutLayoutsNothingCanBeRun) {
    for (const Text& name : GetFileList(State().Roots.LayoutFolder(), "*.cde")) {
        RemoveFile(State().Roots.LayoutFolder() / ToPath(name));
    }
    WithDialog("SB_Print", [&](QWidget& dialog) {
        EXPECT_FALSE(FindIn<QWidget>(dialog, "GB_OK").isEnabled());
        ClickButton(dialog, "GB_Cancel");
    });
    EXPECT_TRUE(Said("出馬表設定データがありません"_t));
}

}  // namespace
}  // namespace sorvan
