#include <gmock/gmock.h>

#include <QLabel>
#include <QTest>

#include "common/records/master_lines.h"
#include "platform/ui/qt_text.h"
#include "sorvan/profiles/data/persons.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace person_column;

// A jockey with 2 wins in 10 rides this year, and one who has retired.
Text Jockey(TextView code, TextView name, int wins, TextView del_kubun) {
    Text line = ZeroLine("KS1" + kSampleToday + code + del_kubun + "20100301" + "00000000" + "19900505", 4171);
    line.Overwrite(42, WidePadded(name, 34));
    line.Overwrite(110, Text("ﾔﾏﾀﾞ"_t) + Text(11, ' ') + "ﾀﾛｳ"_t + Text(12, ' '));
    line.Overwrite(231, "1");
    line.Overwrite(257, WidePadded("", 8));  // no stable
    line.Overwrite(1016, "2025");
    line.Overwrite(1016 + 44, Format("{:06}{:06}{:06}{:06}{:06}{:06}", wins, 1, 1, 1, 1, 10 - wins - 4));
    line.Overwrite(1016 + 116, Format("{:06}{:06}{:06}{:06}{:06}{:06}", wins, 1, 1, 1, 1, 10 - wins - 4));
    return line;
}

class PersonWindows : public testing::Test, public RunningProgram {
protected:
    PersonWindows() {
        UseSampleStore();
        Start();
        const Path file = *Shared().Store.Paths().Kishu("00100");
        SaveLines(file, {"00101*00102*", "", "", "", Jockey("00101", "山田　太郎"_t, 2, "0"),
                         Jockey("00102", "引退　次郎"_t, 5, "1")});
    }
};

TEST_F(PersonWindows, TheListPutsTheActiveFirstAndOpensAProfile) {
    Main().OpenWindow({SubWindowKind::CKList, "KS"});
    ToolWindow& list = Window(SubWindowKind::CKList);
    EXPECT_EQ(ToText(list.windowTitle()), "騎手一覧"_t);
    auto& grid = FindIn<StringGrid>(list, "SG_CKList");
    ASSERT_GE(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(kName, grid.RowCount() - 1), "引退  次郎") << "the retired come last";
    int row = 1;
    while (grid.Cell(kCode, row) != "00101") ++row;
    EXPECT_EQ(grid.Cell(kFirst, row).Trim(), "2");
    EXPECT_EQ(grid.Cell(kTotal, row).Trim(), "10");
    EXPECT_EQ(grid.Cell(kWinRate, row), " 20.00");

    grid.SetTopRow(row);
    ClickCell(grid, {kName, row});
    ToolWindow& profile = Window(SubWindowKind::CKData);
    EXPECT_EQ(ToText(profile.windowTitle()), "山田  太郎（騎手）"_t);
    EXPECT_THAT(ToText(FindIn<QLabel>(profile, "L_Facts").text()).Bytes(),
                testing::HasSubstr(Text("ﾔﾏﾀﾞ ﾀﾛｳ"_t).Bytes()));
    EXPECT_THAT(ToText(FindIn<QLabel>(profile, "L_Facts").text()).Bytes(),
                testing::HasSubstr(Text("所属      美浦\n"_t).Bytes()))
        << "a jockey without a stable";
    auto& results = FindIn<StringGrid>(profile, "SG_CKData");
    EXPECT_EQ(results.Cell(0, 1), "2025年"_t);
    EXPECT_EQ(results.Cell(1, 2).Trim(), "2") << "on turf";
}

TEST_F(PersonWindows, EnterOpensTheChosenRowsProfile) {
    Main().OpenWindow({SubWindowKind::CKList, "KS"});
    auto& grid = FindIn<StringGrid>(Window(SubWindowKind::CKList), "SG_CKList");
    int row = 1;
    while (grid.Cell(kCode, row) != "00102") ++row;
    grid.SetCurrent({kName, row - 1});
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(ToText(Window(SubWindowKind::CKData).windowTitle()), "引退  次郎（騎手）"_t);
}

TEST_F(PersonWindows, TheProfileGivesEachPeriodARowOfItsWholeAndOneEachOfTurfDirtAndJumps) {
    Main().OpenWindow({SubWindowKind::CKList, "KS"});
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::CKList), "SG_CKList");
    int row = 1;
    while (list.Cell(kCode, row) != "00101") ++row;
    list.SetTopRow(row);
    ClickCell(list, {kName, row});
    auto& results = FindIn<StringGrid>(Window(SubWindowKind::CKData), "SG_CKData");
    ASSERT_EQ(results.RowCount(), 1 + 3 * 4);
    Lines labels;
    for (int period = 1; period < results.RowCount(); period += 4) {
        labels.push_back(results.Cell(0, period));
        for (int course = 1; course < 4; ++course) labels.push_back(results.Cell(0, period + course).Trim());
    }
    EXPECT_THAT(labels, TextsAre("2025年"_t, "芝"_t, "ダート"_t, "障害"_t, "-", "芝"_t, "ダート"_t, "障害"_t, "累計"_t,
                                 "芝"_t, "ダート"_t, "障害"_t));
}

// Beneath its strip, the list opens thirty rows high and shrinks to no fewer than eight.
TEST_F(PersonWindows, TheListOpensWithThirtyRowsAndKeepsEight) {
    Main().OpenWindow({SubWindowKind::CKList, "KS"});
    ToolWindow& window = Window(SubWindowKind::CKList);
    const int row = FindIn<StringGrid>(window, "SG_CKList").DefaultRowHeight();
    const int strip = FindIn<QWidget>(window, "GP_CKListMenu").height();
    EXPECT_EQ(window.height() - strip, 30 * row);
    window.resize(window.width(), 0);
    EXPECT_EQ(window.height() - strip, 8 * row);
}

// A heading sorts by its column, most wins first and then the fewest; a row still opens its own person.
TEST_F(PersonWindows, AHeadingSortsTheListAndARowStillOpensItsPerson) {
    Main().OpenWindow({SubWindowKind::CKList, "KS"});
    auto& grid = FindIn<StringGrid>(Window(SubWindowKind::CKList), "SG_CKList");
    ASSERT_GE(grid.RowCount(), 4);
    const auto wins = [&] {
        std::vector<int> column;
        for (int row = 1; row < grid.RowCount(); ++row) column.push_back(grid.Cell(kFirst, row).Trim().ToInt());
        return column;
    };
    ClickCell(grid, {kFirst, 0});
    EXPECT_TRUE(std::ranges::is_sorted(wins(), std::greater<>()));
    ClickCell(grid, {kFirst, 0});
    EXPECT_TRUE(std::ranges::is_sorted(wins()));

    int row = 1;
    while (row < grid.RowCount() && grid.Cell(kCode, row) != "00102") ++row;
    ASSERT_LT(row, grid.RowCount());
    grid.SetTopRow(row);
    ClickCell(grid, {kName, row});
    EXPECT_EQ(ToText(Window(SubWindowKind::CKData).windowTitle()), "引退  次郎（騎手）"_t);
}

// A name is shown as the data write it, markup and all, never read as markup: the jockey's own, and its reading
// among the facts below it.
TEST_F(PersonWindows, ANameWithMarkupInItIsShownAsWritten) {
    const Path file = *Shared().Store.Paths().Kishu("00100");
    Text jockey = Jockey("00103", "<br>山田　太郎"_t, 2, "0");
    jockey.Overwrite(110, "<b>x</b>" + Text(22, ' '));
    SaveLines(file, {"00103*", "", "", "", jockey});
    Main().OpenWindow({SubWindowKind::CKData, "KS00103"});
    const auto& name = FindIn<QLabel>(Window(SubWindowKind::CKData), "L_Name");
    EXPECT_EQ(ToText(name.text()), "<br>山田  太郎"_t);
    EXPECT_TRUE(ShowsTextAsWritten(name));
    const auto& facts = FindIn<QLabel>(Window(SubWindowKind::CKData), "L_Facts");
    EXPECT_THAT(ToText(facts.text()).Bytes(), testing::HasSubstr("<b>x</b>"));
    EXPECT_TRUE(ShowsTextAsWritten(facts));
}

TEST_F(PersonWindows, ACodeWithoutARecordOpensNothing) {
    Main().OpenWindow({SubWindowKind::CKData, "KS99999"});
    EXPECT_TRUE(Main().Opener().OpenWindows(SubWindowKind::CKData).empty());
    EXPECT_THAT(Messages.Messages(), TextsAre("データがありません。"_t));
}

}  // namespace
}  // namespace sorvan
