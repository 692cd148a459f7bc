#include "sorvan/store/store_file.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

using testing::ElementsAre;

// The first search of a file scans its cells, later ones use a table: both must find the same.
TEST(StoreFile, EverySearchOfACellFindsTheSame) {
    const StoreFile file("000R0501AB*R0502CD*X0501EF*R0501GH*R05\r\nline 1\r\n");
    const CellLayout races{.Width = 8, .Key = {2, 4}, .Prefix = 3};
    for (int round = 0; round < 3; ++round) {
        EXPECT_THAT(file.FindCells(races, "0501"), ElementsAre(0, 2, 3)) << round;
        EXPECT_EQ(file.FindCell(races, "0502"), 1) << round;
        EXPECT_EQ(file.FindCell(races, "0503"), std::nullopt) << round;
        EXPECT_EQ(file.FindCell(races, "05"), std::nullopt) << "a key of another length, round " << round;
        EXPECT_EQ(file.FindCell({.Width = 8, .Key = {1, 5}, .Prefix = 3}, "X0501"), 2) << round;
    }
    EXPECT_EQ(StoreFile("R05").FindCell(CellLayout::OfKeys(3), "R05"), std::nullopt) << "only whole cells";
    // Nor does a first search, which scans the cells, take a key of another length for the start of one.
    EXPECT_EQ(StoreFile("000R0501AB*\r\n").FindCell(races, "05"), std::nullopt);
    EXPECT_EQ(StoreFile("000R0501AB*\r\n").FindCell(races, "0501A"), std::nullopt);

    // Keys of a word and more, which differ only in their middle or their last byte.
    const StoreFile horses("2021104567*2021104568*2021104567*\r\n");
    const StoreFile notes("20211045670123456789*20211045679123456789*\r\n");
    for (int round = 0; round < 3; ++round) {
        EXPECT_THAT(horses.FindCells(CellLayout::OfKeys(10), "2021104567"), ElementsAre(0, 2)) << round;
        EXPECT_EQ(horses.FindCell(CellLayout::OfKeys(10), "2021104568"), 1) << round;
        EXPECT_EQ(notes.FindCell(CellLayout::OfKeys(20), "20211045679123456789"), 1) << round;
        EXPECT_EQ(notes.FindCell(CellLayout::OfKeys(20), "20211045678123456789"), std::nullopt) << round;
    }
}

}  // namespace
}  // namespace sorvan
