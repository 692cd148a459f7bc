#include "sorvan/betting/logic/book_summary.h"

#include <gmock/gmock.h>

#include "sorvan/betting/logic/book_files.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TouhyouRecord Bet(TextView key, int type, int method, std::vector<int> set, Kumiban axis, int points, int units) {
    TouhyouRecord bet{.RaceKey = key,
                      .BetType = static_cast<std::uint8_t>(type),
                      .BetMethod = static_cast<std::uint8_t>(method),
                      .Points = points,
                      .Units = units};
    bet.SetJiku(axis);
    for (int n : set) bet.Selection[0][n - 1] = 1;
    return bet;
}

// Win paid to horse 7 at 350 yen, quinella 02-04 at 1230.
Text PaidLine() {
    std::string line(1837, ' ');
    line.replace(1270, 11, "07      350");
    line.replace(1413, 13, "0204     1230");
    return Text::FromBytes(line);
}

class BookSummaryTest : public testing::Test {
protected:
    void SetUp() override {
        std::string stream;
        for (const auto& bet : {
                 Bet("2024060105030211", 0, 0, {}, {7, -1, -1}, 1, 3),               // hits: 1050
                 Bet("2024060105030211", 3, 1, {1, 2, 3, 4}, kNoKumiban, 6, 1),      // hits: 1230
                 Bet("2025052506050101", 0, 0, {}, {1, -1, -1}, 1, 2),               // unpaid
                 Bet("2025052506050102", 3, 1, {1, 2, 3, 4, 5}, kNoKumiban, 10, 2),  // not yet paid
             })
            stream += EncodeTouhyou(bet);
        ASSERT_TRUE(UpdateBakenchou(User.Root(), stream, false));
    }
    BookSummary Sum(BookFilter filter) {
        return SummariseBook(User.Root(), BookYears(User.Root()), filter, [](TextView key) -> Text {
            if (key == "2024060105030211" || key == "2025052506050101") return PaidLine();
            return Text();
        });
    }
    TempFolder User;
};

TEST_F(BookSummaryTest, SumsYearsNewestFirstWithRunningTotals) {
    EXPECT_EQ(BookYears(User.Root()), (Lines{"2025", "2024"}));
    const BookSummary years = Sum({.Grouping = BookGrouping::Year});
    ASSERT_EQ(years.Rows.size(), 2U);
    EXPECT_EQ(years.Rows[0][0].View().Left(6), "2025年"_t);
    EXPECT_EQ(years.Rows[0][1], "   0/   2");
    EXPECT_EQ(years.Rows[0][2], "    0/   11");
    EXPECT_EQ(years.Rows[0][3], "    2200");
    EXPECT_EQ(years.Rows[0][5], "-    2200");
    // Two tickets of one race, both hit: one race, one race with a hit.
    EXPECT_EQ(years.Rows[1][1], "   1/   1");
    EXPECT_EQ(years.Rows[1][2], "    2/    7");
    EXPECT_EQ(years.Rows[1][4], "    2280");
    EXPECT_EQ(years.Rows[1][6], "253%");
    EXPECT_EQ(years.Rows[1][7], "+    1380");
    EXPECT_EQ(years.Rows[0][7], "-     820");  // both years
    EXPECT_EQ(years.Rows[0][9], " 33.3%   1/   3");
    EXPECT_EQ(years.Info, "回収率  73.55% (     2280/     3100)"_t);
}

TEST_F(BookSummaryTest, SettlesOnceAndFiltersByCourseAndType) {
    int writes = 0;
    {
        const FileWatch count([&](FileAccess access, const Path&) { writes += access == FileAccess::Write; });
        Sum({.Grouping = BookGrouping::Race});
        EXPECT_EQ(writes, 2);  // one month file of each year
        Sum({.Grouping = BookGrouping::Race});
        EXPECT_EQ(writes, 2);
    }
    const BookSummary quinella = Sum({.Grouping = BookGrouping::Race, .BetType = 3});
    ASSERT_EQ(quinella.Rows.size(), 2U);
    EXPECT_EQ(quinella.Groups[0].Key, "2025052506050102");
    const BookSummary tokyo = Sum({.Grouping = BookGrouping::Course, .Course = 5});
    ASSERT_EQ(tokyo.Rows.size(), 1U);
    EXPECT_EQ(tokyo.Groups[0].Label, "05東京"_t);
    EXPECT_EQ(tokyo.Rows[0][7], "");
    const BookSummary one_year = Sum({.Year = "2024", .Grouping = BookGrouping::Month});
    ASSERT_EQ(one_year.Rows.size(), 1U);
    EXPECT_EQ(one_year.Groups[0].Label, "2024年 6月"_t);
}

// A ticket file shorter than its index ends the whole scan: what was gathered until then is shown.
TEST_F(BookSummaryTest, AFileShorterThanItsIndexEndsTheScan) {
    const Path may = BakenTicketFile(User.Root(), "202505");
    SaveFile(may, ReadFile(may)->substr(0, BakenRecord::kSize));
    const BookSummary years = Sum({.Grouping = BookGrouping::Year});
    EXPECT_TRUE(years.Failed);
    ASSERT_EQ(years.Rows.size(), 1U);
    EXPECT_EQ(years.Rows[0][2], "    0/    1");
}

// A race holding tickets of two kinds counts in both kinds' rows.
TEST_F(BookSummaryTest, ARaceCountsUnderEveryBetTypeItHolds) {
    const BookSummary types = Sum({.Grouping = BookGrouping::BetType});
    ASSERT_EQ(types.Rows.size(), 2U);
    EXPECT_EQ(types.Groups[0].Label, "0単勝"_t);
    EXPECT_EQ(types.Rows[0][1], "   1/   2");
    EXPECT_EQ(types.Rows[1][1], "   1/   2");
}

}  // namespace
}  // namespace sorvan
