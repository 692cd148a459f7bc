#include "sorvan/betting/logic/jikei_table.h"

#include <gmock/gmock.h>

#include "tests/sorvan/betting/logic/made_odds.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112905040811";

// An announcement at 10:mm with the win votes and odds of horse 1 as given.
Text Announcement(int minute, long long votes, int odds_of_1, std::set<int> scratched = {}) {
    Text line = test::MakeOddsLine(1, {.Runners = 4, .Scratched = scratched, .Odds = [&](int a, int, int) {
                                           return a == 1 ? odds_of_1 : 100 + a;
                                       }});
    line.Overwrite(32, Format("10{:02}", minute));
    line.Overwrite(928, Format("{:011}", votes));
    return line;
}

TEST(JikeiTable, ShowsTheNewestFirstAndSumsUpTheCountedLines) {
    const Lines texts{Announcement(0, 49'900, 30), Announcement(1, 50'000, 40, {2}), Announcement(2, 1'000'000, 20),
                      Text("O1other race")};
    const std::vector<TextView> lines(texts.begin(), texts.end());
    const TableText table = MakeJikeiTable(lines, kRace, {.Type = BetType::Tansho, .Tousu = 4});
    EXPECT_EQ(table.RowCount, 7);
    EXPECT_EQ(table.ColCount, 6);
    EXPECT_EQ(table.At(0, 4), "10:02");
    EXPECT_EQ(table.At(1, 4), "    10000");
    EXPECT_EQ(table.At(0, 6), "10:00");
    EXPECT_EQ(table.At(2, 0), " 1");
    EXPECT_EQ(table.At(2, 4), "  2.0");
    EXPECT_EQ(table.At(3, 5), " 取消"_t);
    // 499 hundreds stay out: a twentieth of 10000 is 500.
    EXPECT_EQ(table.At(2, 1), "  2.0");
    EXPECT_EQ(table.At(2, 2), "  4.0");
    EXPECT_EQ(table.At(2, 3), "  3.0");
    EXPECT_EQ(table.At(0, 1), "最小"_t);
    EXPECT_EQ(table.Widths, (std::vector<int>{40, 60, 38, 38, 38, 38}));
}

TEST(JikeiTable, PairsTheAxisWithEveryOtherNumber) {
    const Text o2 = test::MakeOddsLine(2, {.Runners = 5});
    const std::vector<TextView> o2s{o2};
    const TableText quinella = MakeJikeiTable(o2s, kRace, {.Type = BetType::Umaren, .Tousu = 5});
    EXPECT_EQ(quinella.ColCount, 6);
    EXPECT_EQ(quinella.At(2, 0), " 1- 2");
    EXPECT_EQ(quinella.At(5, 0), " 1- 5");

    const Text o1 = test::MakeOddsLine(1, {.Runners = 8});
    const std::vector<TextView> o1s{o1};
    const TableText brackets = MakeJikeiTable(o1s, kRace, {.Type = BetType::Wakuren, .Jiku = 3, .Tousu = 8});
    EXPECT_EQ(brackets.ColCount, 10);
    EXPECT_EQ(brackets.At(4, 0), "3-3");

    EXPECT_EQ(MakeJikeiTable(o1s, "2025112905040812", {.Tousu = 8}).RowCount, 0);
    EXPECT_EQ(JikeiKind(BetType::Umaren), "O2");
    EXPECT_EQ(JikeiKind(BetType::Sanrentan), "O1");
    EXPECT_EQ(GetJikeiCaption(BetType::Sanrentan), "▲時系列オッズ（単勝）"_t);
}

}  // namespace
}  // namespace sorvan
