// The lists of cells that the runner indexes and their work files are made of keep each entry once and in step.
#include "sorvan/download/cell_lists.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TEST(CellList, HoldsEachCellOnceAndOnlyWholeCells) {
    CellList list("AAA*BBB*CCC*\r\n", 4);
    list.Add("DD*");
    list.Add("BBB*");
    EXPECT_FALSE(list.IsChanged());
    // A cell taken out and put back comes last.
    list.Remove("AAA*");
    list.Add("AAA*");
    EXPECT_EQ(list.Content(), "BBB*CCC*AAA*\r\n");
}

// Entries of 8 bytes, the birth year at 1-4.
constexpr BirthYearLines::Layout kLayout{.EntryWidth = 8, .BirthYear = {1, 4}};

TEST(BirthYearLines, HoldEachEntryOnceInStepWithTheWholeEntries) {
    BirthYearLines lines("2020aaa*2020bb\r\n2021ccc*\r\n", kLayout);
    lines.AddOnce("2020ddd*");
    lines.AddOnce("2021ccc*");
    lines.AddOnce("2020ddd*");
    // An entry taken out can be added again.
    lines.AddOnce("2022eee*");
    lines.Remove("2022eee*");
    lines.AddOnce("2022eee*");
    EXPECT_EQ(lines.Content(), "2020aaa*2020ddd*\r\n2021ccc*\r\n2022eee*\r\n");
}

TEST(BirthYearLines, RemoveTakesOutOneWholeEntryAndAddOnceStillKnowsTheRest) {
    // The entries that are gathered before a removal stay known after it: a copy left keeps its entry listed.
    BirthYearLines lines("2020aaa*2020aaa*2020bbb*\r\n2021ccc*\r\n", kLayout);
    lines.AddOnce("2021ddd*");
    lines.Remove("2020aaa*");
    lines.AddOnce("2020aaa*");
    lines.Remove("2020bbb*");
    lines.AddOnce("2020bbb*");
    lines.Remove("2021ccc*");
    lines.AddOnce("2021ddd*");
    EXPECT_EQ(lines.Content(), "2020aaa*2020bbb*\r\n2021ddd*\r\n");

    // A text that spans two entries, or is no entry's length, is no entry of the line.
    BirthYearLines spanning("2020ab2020cd*xyz\r\n", kLayout);
    spanning.Remove("2020cd*x");
    spanning.Remove("2020ab");
    EXPECT_EQ(spanning.Content(), "2020ab2020cd*xyz\r\n");
}

}  // namespace
}  // namespace sorvan
