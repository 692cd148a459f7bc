#include "sorvan/store/brantic_favourites.h"

#include <gmock/gmock.h>

#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

// A line of Brantic's favourites: the horse, its name, and its flag at 162.
Text Favourite(int number, char flag = '0') {
    Text line = Format("20201{:05}", number) + Text(18, ' ');
    line += Text(161 - line.Length(), ' ');
    return line + Text(1, flag);
}

class BranticFavourites : public testing::Test, public CardStore {
protected:
    Path Brantic() { return Folder / "Brantic"; }
    void WriteList(Lines lines) {
        lines.insert(lines.begin(), Text("index"));
        SaveLines(Brantic() / "Data" / "User" / "List.dat", lines);
    }
    void Watch(int first, int count) {
        Lines list = ReadLines(Store.Paths().CheckList());
        for (int n = first; n < first + count; ++n) {
            const auto added = AddCheckLine(
                list, CheckLine(MakeCheckHorseLine(Store, {.Groupe = 2, .UmaKey = Format("20201{:05}", n)})));
            ASSERT_EQ(added, AddResult::Added);
        }
        SaveLines(Store.Paths().CheckList(), list);
    }
    Lines Watched() { return ReadLines(Store.Paths().CheckList()); }
};

TEST_F(BranticFavourites, AddsNewHorsesToGroupOneAndPassesOverRetiredAndWatchedOnes) {
    Watch(1, 1);
    WriteList({Favourite(1), Favourite(2), Favourite(3, '5'), Favourite(4)});
    const FavouritesImport result = ImportBranticFavourites(Store, Brantic());
    EXPECT_TRUE(result.Found);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_FALSE(result.LimitReached);
    const Lines list = Watched();
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(FindCheckGroupe(list[0], "2020100002"), 1);
    EXPECT_EQ(FindCheckGroupe(list[0], "2020100001"), 2);
    EXPECT_FALSE(FindCheckGroupe(list[0], "2020100003"));
}

TEST_F(BranticFavourites, StopsAtTheLimitAndLeavesABrokenFileAlone) {
    Watch(100, kMaxCheckHorses - 1);
    WriteList({Favourite(1), Favourite(2), Favourite(3)});
    FavouritesImport result = ImportBranticFavourites(Store, Brantic());
    EXPECT_EQ(result.Converted, 1);
    EXPECT_TRUE(result.LimitReached);
    EXPECT_EQ(Watched().size(), kMaxCheckHorses + 1U);
    // A full list stops the import before any line is passed over.
    WriteList({Favourite(1), Favourite(3, '5')});
    result = ImportBranticFavourites(Store, Brantic());
    EXPECT_EQ(result.Converted, 0);
    EXPECT_TRUE(result.LimitReached);

    Lines broken = Watched();
    broken.pop_back();
    SaveLines(Store.Paths().CheckList(), broken);
    result = ImportBranticFavourites(Store, Brantic());
    EXPECT_TRUE(result.BadData);
    EXPECT_EQ(Watched(), broken);
    EXPECT_FALSE(ImportBranticFavourites(Store, Folder / "Elsewhere").Found);
}

}  // namespace
}  // namespace sorvan
