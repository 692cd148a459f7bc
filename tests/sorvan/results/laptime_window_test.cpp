#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/ui/glyph_check_box.h"
#include "platform/ui/up_down.h"
#include "sorvan/results/data/standard_laps.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace lap_column;

class LaptimeWindow : public testing::Test, public RunningProgram {
protected:
    LaptimeWindow() {
        Start();
        Write(5, {"T16000600*120110115118120121119122", "D12001100*123110115118120121"});
        Write(6, {"T22001100*120110115118120121119122120121119"});
    }

    Path Table(int jyou) { return *Shared().Store.Paths().KijunLaps(Format("{:02}", jyou)); }
    void Write(int jyou, const Lines& entries) {
        Text index;
        for (const Text& entry : entries) index += entry.Left(10);
        Lines lines{index};
        lines.insert(lines.end(), entries.begin(), entries.end());
        SaveLines(Table(jyou), lines);
    }
    // On every distance.
    ToolWindow& Open() {
        Command("MI_Laptime");
        ToolWindow& window = Window(SubWindowKind::Laptime);
        FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
        return window;
    }
    StringGrid& Grid() { return FindIn<StringGrid>(Window(SubWindowKind::Laptime), "SG_Laptime"); }
    void Display() { ClickButton(Window(SubWindowKind::Laptime), "GB_LapSet"); }
    void Type(int lap, const char* keys) {
        auto& edit = FindIn<QLineEdit>(Window(SubWindowKind::Laptime), QString("SE_Lap%1").arg(lap));
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
    }
    bool Shown(const QString& name) { return FindIn<QWidget>(Window(SubWindowKind::Laptime), name).isVisible(); }
    bool Enabled(const QString& name) { return FindIn<QWidget>(Window(SubWindowKind::Laptime), name).isEnabled(); }
    void SetAutoSave(bool on) {
        auto& box = FindIn<GlyphCheckBox>(Window(SubWindowKind::Laptime), "BB_LaptimeAutoSave");
        if (box.isChecked() != on) box.click();
    }
};

TEST_F(LaptimeWindow, ShowsTheEntriesAndEditsTheLapsOfOne) {
    ToolWindow& window = Open();
    EXPECT_FALSE(Shown("SG_Laptime"));
    Display();
    ASSERT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(Grid().Cell(kJyou, 1).From(13).TrimRight(), "東京");
    EXPECT_EQ(Grid().Cell(kKyori, 1), "1ダ1200m");
    EXPECT_FALSE(Shown("SE_Lap7")) << "the dirt sprint has six laps";
    EXPECT_FALSE(Shown("SE_Lap11"));

    ClickCell(Grid(), {kRecord, 3});
    EXPECT_TRUE(Shown("SE_Lap10"));
    EXPECT_TRUE(Shown("SE_Lap11")) << "the second line of editors";
    EXPECT_FALSE(Shown("SE_Lap12"));

    ClickCell(Grid(), {kRecord, 2});
    EXPECT_FALSE(Enabled("GB_LaptimeSave"));
    Type(3, "1");
    Type(3, "12");
    EXPECT_EQ(Grid().Cell(kFirstLap + 2, 2), "11.5");
    Type(3, "123");
    EXPECT_EQ(Grid().Cell(kFirstLap + 2, 2), "12.3");
    EXPECT_TRUE(IsEdited(Grid().RowCells(2)));
    EXPECT_TRUE(Enabled("GB_LaptimeSave"));
    Type(4, "160");
    EXPECT_EQ(Grid().Cell(kFirstLap + 3, 2), "11.8");

    // A click on a heading sorts, and the editors follow the row that is now current.
    ClickCell(Grid(), {kKijun, 0});
    EXPECT_EQ(Grid().Cell(kKyori, 1), "1ダ1200m");
    ClickCell(Grid(), {kRecord, 1});
    EXPECT_FALSE(Shown("SE_Lap11"));
    ClickCell(Grid(), {kKijun, 0});
    EXPECT_EQ(Grid().Cell(kKyori, 1), "0芝2200m");
    EXPECT_TRUE(Shown("SE_Lap11"));
    EXPECT_EQ(FindIn<QLineEdit>(window, "SE_Lap1").text(), "120");
    EXPECT_TRUE(IsEdited(Grid().RowCells(2))) << "the marker travels with its row";

    SetAutoSave(true);
    Display();
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*120110123118120121119122");
    EXPECT_THAT(Messages.Messages(), testing::IsEmpty());
    EXPECT_EQ(Grid().Cell(kFirstLap + 2, 2), "12.3");
    EXPECT_FALSE(Enabled("GB_LaptimeSave"));
}

TEST_F(LaptimeWindow, ATableThatCantBeReadLeavesNoEntriesOfTheDisplayBefore) {
    Open();
    Display();
    ASSERT_EQ(Grid().RowCount(), 4);
    const Lines table = ReadLines(Table(5));
    {
        const FileWatch unreadable([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == Table(5)) throw FileError(file, "locked");
        });
        SaveLines(Table(5), table);  // which the next display reads again
        Display();
    }
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_FALSE(Shown("SG_Laptime"));
    EXPECT_FALSE(Shown("P_LapTimeSet"));
    EXPECT_TRUE(Shown("P_Back"));
    Display();
    EXPECT_EQ(Grid().RowCount(), 4);
    EXPECT_TRUE(Shown("SG_Laptime"));
}

// Undo in a lap takes back what was typed for the entry shown, never what was typed for the entry before.
TEST_F(LaptimeWindow, UndoAfterChoosingAnotherEntryLeavesItAsItWas) {
    Open();
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "121");
    Type(1, "120");
    ClickCell(Grid(), {kRecord, 3});
    auto& edit = FindIn<QLineEdit>(Window(SubWindowKind::Laptime), "SE_Lap1");
    ASSERT_EQ(edit.text(), "120");
    edit.setFocus();
    QTest::keySequence(&edit, QKeySequence::Undo);
    EXPECT_EQ(Grid().Cell(kFirstLap, 3), "12.0");
    EXPECT_FALSE(IsEdited(Grid().RowCells(3)));
}

// Each click of an arrow stores the lap at once, and the arrows stop at the edges of their range.
TEST_F(LaptimeWindow, TheArrowsStepALapAndItsTimes) {
    Open();
    Display();
    ClickCell(Grid(), {kRecord, 1});
    ASSERT_EQ(Grid().Cell(kKyori, 1), "1ダ1200m");
    const Text total = Grid().Cell(kKijun, 1);
    auto& arrows = FindIn<UpDown>(Window(SubWindowKind::Laptime), "UD_Lap6");
    const QPoint upper(arrows.width() / 2, 2);
    const QPoint lower(arrows.width() / 2, arrows.height() - 3);
    for (int click = 0; click < 2; ++click) QTest::mouseClick(&arrows, Qt::LeftButton, {}, upper);
    EXPECT_EQ(Grid().Cell(kFirstLap + 5, 1), "12.3");
    EXPECT_EQ(FindIn<QLineEdit>(Window(SubWindowKind::Laptime), "SE_Lap6").text(), "123");
    EXPECT_EQ(Grid().Cell(kAgari, 1), "36.1") << "the last three laps";
    EXPECT_NE(Grid().Cell(kKijun, 1), total);
    EXPECT_TRUE(IsEdited(Grid().RowCells(1)));
    EXPECT_TRUE(Enabled("GB_LaptimeSave"));

    Type(6, "51");
    for (int click = 0; click < 3; ++click) QTest::mouseClick(&arrows, Qt::LeftButton, {}, lower);
    EXPECT_EQ(Grid().Cell(kFirstLap + 5, 1), " 5.0");
    ClickButton(Window(SubWindowKind::Laptime), "GB_LaptimeSave");
    EXPECT_EQ(ReadLines(Table(5)).at(2), "D12001100*123110115118120050");
}

TEST_F(LaptimeWindow, AsksBeforeItDropsEdits) {
    Open();
    SetAutoSave(false);
    EXPECT_FALSE(State().Settings.LaptimeAutoSave) << "kept at once";
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    Messages.WillAnswer(Answer::No);
    Display();
    EXPECT_THAT(Messages.TakeMessages(), TextsAre("更新した基準ラップタイムを保存しますか？"));
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*120110115118120121119122");

    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    Messages.WillAnswer(Answer::Yes);
    Window(SubWindowKind::Laptime).close();
    EXPECT_THAT(Messages.TakeMessages(), TextsAre("更新した基準ラップタイムを保存しますか？"));
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*099110115118120121119122");
    EXPECT_FALSE(State().Settings.LaptimeAutoSave);
}

// Nobody is there to answer the question at the session's end.
TEST_F(LaptimeWindow, TheSessionsEndSavesTheEditsUnasked) {
    Open();
    SetAutoSave(false);
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    Main().EndSession();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*099110115118120121119122");
}

TEST_F(LaptimeWindow, AFailedSaveKeepsTheEdits) {
    Open();
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    SaveLines(Table(5), {"", "T16000600*120110115118120121119122"});
    ClickButton(Window(SubWindowKind::Laptime), "GB_LaptimeSave");
    const Text failure = "データ更新に失敗しました。\nファイルの内容が正しくありません。\n\n"_t + ToText(Table(5));
    EXPECT_THAT(Messages.TakeMessages(), TextsAre(failure));
    EXPECT_TRUE(IsEdited(Grid().RowCells(2)));
    EXPECT_TRUE(Enabled("GB_LaptimeSave"));

    Messages.WillAnswer(Answer::No);
    Display();
    EXPECT_EQ(Messages.TakeMessages().size(), 2u) << "the failure, and whether to drop the edits";
    EXPECT_TRUE(IsEdited(Grid().RowCells(2))) << "still there";
}

TEST_F(LaptimeWindow, ASaveThatTheSystemRefusesNamesTheFileInJapanese) {
    Open();
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    SaveFile(Path(Table(5)).concat(".saving") / "in the way", "");
    ClickButton(Window(SubWindowKind::Laptime), "GB_LaptimeSave");
    EXPECT_THAT(Messages.TakeMessages(),
                TextsAre(ToText(Table(5)) + ": 書き込めません（"_t + Text::FromUtf8(std::strerror(EISDIR)) + "）"_t));
    EXPECT_TRUE(IsEdited(Grid().RowCells(2)));
    EXPECT_TRUE(Enabled("GB_LaptimeSave"));
    std::filesystem::remove_all(Path(Table(5)).concat(".saving"));

    // Nor a table that it can't read back.
    {
        const FileWatch unreadable([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == Table(5)) throw FileError(file, "I/O error");
        });
        ClickButton(Window(SubWindowKind::Laptime), "GB_LaptimeSave");
    }
    EXPECT_THAT(Messages.TakeMessages(), TextsAre(Text::FromUtf8(FileError(Table(5), "I/O error").what())));
    EXPECT_TRUE(IsEdited(Grid().RowCells(2)));
    EXPECT_TRUE(Enabled("GB_LaptimeSave"));
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*120110115118120121119122");
}

// Saving is open while another window's long job keeps the program busy, and must not end that job's busy state.
TEST_F(LaptimeWindow, ASaveLeavesTheBusyStateOfAnotherJob) {
    Open();
    Display();
    ClickCell(Grid(), {kRecord, 2});
    Type(1, "99");
    State().Busy = true;
    ClickButton(Window(SubWindowKind::Laptime), "GB_LaptimeSave");
    EXPECT_EQ(ReadLines(Table(5)).at(1), "T16000600*099110115118120121119122");
    EXPECT_TRUE(State().Busy);
    State().Busy = false;
}

// The arrows keep a distance within 800 to 4000 metres: an entry is added for the one that the edit then shows, never
// for one that it doesn't.
TEST_F(LaptimeWindow, AddsTheEntryOfTheDistanceThatTheEditShows) {
    const struct {
        const char* Typed;
        const char* Shown;
        const char* Entry;
    } cases[] = {
        {"1250", "1250", "T12501110*"},
        {"500", "800", "T08001110*"},
        {"", "800", "T08001110*"},
    };
    ToolWindow& window = Open();
    FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
    ChooseItem(window, "BX_LapJyou", 5);
    ChooseItem(window, "BX_LapShubetu", 15);
    ChooseItem(window, "BX_Track", 3);
    auto& kyori = FindIn<QLineEdit>(window, "SE_Kyori");
    for (const auto& [typed, shown, entry] : cases) {
        Write(5, {"D12001100*123110115118120121"});
        kyori.selectAll();
        QTest::keyClick(&kyori, Qt::Key_Delete);
        QTest::keyClicks(&kyori, typed);
        ClickButton(window, "GB_LaptimeAdd");
        Messages.TakeMessages();
        EXPECT_EQ(kyori.text(), shown) << typed;
        EXPECT_EQ(ToUtf8(ReadLines(Table(5)).back().View().Left(10)), entry) << typed;
    }
}

TEST_F(LaptimeWindow, AddsAnEntryForOneCourseClassSurfaceAndDistance) {
    ToolWindow& window = Open();
    FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
    EXPECT_FALSE(Enabled("GB_LaptimeAdd"));
    ChooseItem(window, "BX_LapJyou", 5);
    ChooseItem(window, "BX_Track", 3);
    ChooseItem(window, "BX_LapShubetu", 14);  // ３・４歳以上
    EXPECT_FALSE(Enabled("GB_LaptimeAdd")) << "a group of classes";
    ChooseItem(window, "BX_LapShubetu", 15);  // ３・４歳以上500万
    EXPECT_TRUE(Enabled("GB_LaptimeAdd"));
    FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
    EXPECT_FALSE(Enabled("GB_LaptimeAdd"));
    FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
    FindIn<QLineEdit>(window, "SE_Kyori").setText("1600");
    ClickButton(window, "GB_LaptimeAdd");
    EXPECT_EQ(ReadLines(Table(5)).back(), "T16001110*120120120120120120120120");
    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().Cell(kKyori, 1), "0芝1600m(外)");

    ClickButton(window, "GB_LaptimeAdd");
    EXPECT_THAT(Messages.TakeMessages(), TextsAre("この条件の基準ラップタイムデータは、既に設定されています。"));
    ChooseItem(window, "BX_LapShubetu", 2);
    ClickButton(window, "GB_LapSet");
    EXPECT_EQ(Grid().Cell(kJyou, 1).From(kJyouHidden + 1), "該当データなし") << "as the list shows it";
    EXPECT_FALSE(Grid().isEnabled());
    EXPECT_FALSE(Shown("P_LapTimeSet"));
}

}  // namespace
}  // namespace sorvan
