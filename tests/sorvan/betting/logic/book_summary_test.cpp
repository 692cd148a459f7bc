#include "sorvan/betting/logic/book_summary.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <random>
#include <set>

#include "sorvan/betting/logic/book_files.h"
#include "tests/support/card_lines.h"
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
        EXPECT_EQ(writes, 2);                                                // one month file of each year
        EXPECT_EQ(Sum({.Grouping = BookGrouping::Race}).Groups.size(), 3U);  // two races of one day apart
        EXPECT_EQ(writes, 2);
    }
    const BookSummary quinella = Sum({.Grouping = BookGrouping::Race, .BetType = 3});
    ASSERT_EQ(quinella.Rows.size(), 2U);
    EXPECT_EQ(quinella.Groups[0].Key, "2025052506050102");
    // The first codes filter too: win is bet type 0, Sapporo course 1.
    const BookSummary win = Sum({.Grouping = BookGrouping::Race, .BetType = 0});
    ASSERT_EQ(win.Rows.size(), 2U);
    EXPECT_EQ(win.Groups[0].Points + win.Groups[1].Points, 2);
    EXPECT_TRUE(Sum({.Grouping = BookGrouping::Course, .Course = 1}).Rows.empty());
    const BookSummary tokyo = Sum({.Grouping = BookGrouping::Course, .Course = 5});
    ASSERT_EQ(tokyo.Rows.size(), 1U);
    EXPECT_EQ(tokyo.Groups[0].Label, "05東京"_t);
    EXPECT_EQ(tokyo.Rows[0][7], "");
    const BookSummary one_year = Sum({.Year = "2024", .Grouping = BookGrouping::Month});
    ASSERT_EQ(one_year.Rows.size(), 1U);
    EXPECT_EQ(one_year.Groups[0].Label, "2024年 6月"_t);
}

// A year is a folder of four digits, any of them: not a file, and not a folder of another name.
TEST(BookYears, AreTheFoldersOfFourDigitsNewestFirst) {
    const TempFolder user;
    for (const char* name : {"2019", "2024", "1999", "old1", "20245"}) MakeFolders(user.Root() / "Baken" / name);
    SaveFile(user.Root() / "Baken" / "2023", "");
    EXPECT_EQ(BookYears(user.Root()), (Lines{"2024", "2019", "1999"}));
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

// A batch that was committed but not yet put in place is the book: the summary reads it, not the file it replaces.
TEST_F(BookSummaryTest, ReadsABatchCommittedButNotYetPutInPlace) {
    const Path may = BakenTicketFile(User.Root(), "202505");
    std::string tickets = *ReadFile(may);
    BakenRecord first = *DecodeBaken(std::string_view(tickets).substr(0, BakenRecord::kSize));
    ASSERT_EQ(first.Units, 2);
    first.Units = 7;
    tickets.replace(0, BakenRecord::kSize, EncodeBaken(first));
    SaveFile(Path(may) += ".new", tickets);
    SaveLines(User.Root() / "Baken" / "BLcommit.lst", {ToText(may.lexically_relative(User.Root() / "Baken"))});
    const BookSummary years = Sum({.Grouping = BookGrouping::Year});
    ASSERT_EQ(years.Rows.size(), 2U);
    EXPECT_EQ(years.Rows[0][3], "    2700");
}

// An index that doesn't hold its twelve months passes its year over.
TEST_F(BookSummaryTest, PassesOverAYearWhoseIndexIsDamaged) {
    const Path index = BakenIndexFile(User.Root(), "2024");
    AppendToFile(index, "\r\n");
    const BookSummary years = Sum({.Grouping = BookGrouping::Year});
    ASSERT_EQ(years.Rows.size(), 1U);
    EXPECT_EQ(years.Groups[0].Label, "2025年"_t);
}

// A damaged ticket's stake is held to what a ticket can hold, so that the sums stay whole.
TEST_F(BookSummaryTest, ADamagedTicketsStakeIsHeldWithinItsRange) {
    const Path may = BakenTicketFile(User.Root(), "202505");
    std::string tickets = *ReadFile(may);
    BakenRecord first = *DecodeBaken(std::string_view(tickets).substr(0, BakenRecord::kSize));
    first.Points = first.Units = std::numeric_limits<std::int32_t>::max();
    tickets.replace(0, BakenRecord::kSize, EncodeBaken(first));
    SaveFile(may, tickets);
    const BookSummary years = Sum({.Grouping = BookGrouping::Year});
    ASSERT_EQ(years.Rows.size(), 2U);
    EXPECT_EQ(years.Rows[0][3], "214748366700");
    EXPECT_EQ(years.Info, "回収率   0.00% (     2280/214748367600)"_t);
}

// 1,050,350 yen back on 1,050,400 is 99.995%: a loss, whose whole percent is 99 and whose tenths are 99.9.
TEST(BookSummary, APaybackJustShortOfTheStakeIsNotShownAsAHundred) {
    const TempFolder user;
    const std::string stream = EncodeTouhyou(Bet("2024060105030211", 0, 0, {}, {7, -1, -1}, 1, 3001)) +
                               EncodeTouhyou(Bet("2024060105030211", 0, 0, {}, {1, -1, -1}, 1, 7503));
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    const BookSummary races = SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Race},
                                            [](TextView) { return PaidLine(); });
    ASSERT_EQ(races.Rows.size(), 1U);
    EXPECT_EQ(races.Rows[0][4], " 1050350");
    EXPECT_EQ(races.Rows[0][5], "-      50");
    EXPECT_EQ(races.Rows[0][6], " 99%");
    EXPECT_EQ(races.Rows[0][8], " 99.9%   1050350/  1050400");
    // The overall line has no colour: its rate is to the nearest hundredth, beside the exact sums.
    EXPECT_EQ(races.Info, "回収率 100.00% (  1050350/  1050400)"_t);
}

// The largest trifecta payout a race line holds, on three units: each ticket is held at what its payout field holds,
// and the year sums both whole, past that field, with its rate held at its largest.
TEST(BookSummary, SumsTheLargestPayoutsWholePastWhatATicketHolds) {
    const TempFolder user;
    const std::string stream = EncodeTouhyou(Bet("2024060105030211", 7, 0, {}, {1, 2, 3}, 1, 3)) +
                               EncodeTouhyou(Bet("2024060105030212", 7, 0, {}, {1, 2, 3}, 1, 3));
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    std::string line(1837, ' ');
    line.replace(1723, 15, "010203999999999");
    const BookSummary years = SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Year},
                                            [&](TextView) { return Text::FromBytes(line); });
    ASSERT_EQ(years.Rows.size(), 1U);
    EXPECT_EQ(years.Groups[0].Payout, 2LL * INT32_MAX);
    const std::array<const char*, 6> columns = {"     600", "4294967294",  "+4294966694",
                                                "999%",     "+4294966694", "999.9% 4294967294/      600"};
    for (std::size_t column = 3; column <= 8; ++column)
        EXPECT_EQ(years.Rows[0][column], Text::FromUtf8(columns[column - 3])) << "column " << column;
    EXPECT_EQ(years.Info, "回収率 999.99% (4294967294/      600)"_t);
}

// One race's row with its running totals: an even book, a payback of ten times the stake or more, and nothing back.
TEST(BookSummary, WritesTheRowOfAnEvenAWinningAndALosingRace) {
    struct Case {
        const char* Name;
        std::vector<TouhyouRecord> Tickets;
        std::array<const char*, 6> Columns;  // 4 to 9
    };
    const Text key = "2024120705030211";  // December
    const Case cases[] = {
        {"even",
         {Bet(key, 0, 0, {}, {7, -1, -1}, 1, 2), Bet(key, 0, 0, {}, {1, -1, -1}, 1, 5)},
         {"     700", "±      0", "100%", "+       0", "100.0%       700/      700", "100.0%   1/   1"}},
        {"nine times",
         {Bet(key, 3, 0, {}, {2, 4, -1}, 1, 3), Bet(key, 0, 0, {}, {1, -1, -1}, 1, 1)},
         {"    3690", "+    3290", "922%", "+    3290", "922.5%      3690/      400", "100.0%   1/   1"}},
        {"ten times",
         {Bet(key, 3, 0, {}, {2, 4, -1}, 1, 1)},
         {"    1230", "+    1130", "999%", "+    1130", "999.9%      1230/      100", "100.0%   1/   1"}},
        {"nothing back",
         {Bet(key, 0, 0, {}, {1, -1, -1}, 1, 1)},
         {"       0", "-     100", "", "-     100", "    0%         0/      100", "    0%   0/   1"}},
    };
    for (const Case& c : cases) {
        const TempFolder user;
        std::string stream;
        for (const TouhyouRecord& ticket : c.Tickets) stream += EncodeTouhyou(ticket);
        ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
        const BookSummary races = SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Race},
                                                [](TextView) { return PaidLine(); });
        ASSERT_EQ(races.Rows.size(), 1U) << c.Name;
        for (std::size_t column = 4; column <= 9; ++column)
            EXPECT_EQ(races.Rows[0][column], Text::FromUtf8(c.Columns[column - 4])) << c.Name << " column " << column;
    }
}

// Four days: a win paid 1,050 on 300, a win on a horse scratched before the off (500 back), a quinella box of a race
// that was cancelled (600 back), and a win that lost 400. A refund balances its day and is no hit.
TEST(BookSummary, CountsARefundedDayAsNeitherWonNorLost) {
    const TempFolder user;
    const std::string stream = EncodeTouhyou(Bet("2024060105030211", 0, 0, {}, {7, -1, -1}, 1, 3)) +
                               EncodeTouhyou(Bet("2024060205030211", 0, 0, {}, {3, -1, -1}, 1, 5)) +
                               EncodeTouhyou(Bet("2024060805030211", 3, 1, {1, 2, 3}, kNoKumiban, 3, 2)) +
                               EncodeTouhyou(Bet("2024060905030211", 0, 0, {}, {1, -1, -1}, 1, 4));
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    Lines runners;
    for (int n = 1; n <= 8; ++n) {
        runners.push_back(card_lines::Runner("2024060205030211"_t, Format("20200{:05}", n),
                                             {{RunnerLine::kWakuban, IntToText(n)},
                                              {RunnerLine::kUmaban, Format("{:02}", n)},
                                              {RunnerLine::kIjyouCode, n == 3 ? "1" : "0"}}));
    }
    const BookSummary days =
        SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Day}, [&](TextView key) {
            if (key == "2024060805030211") return RaceOutcome("RA9"_t + Text(1267, ' '));
            return RaceOutcome(PaidLine(), key == "2024060205030211" ? runners : Lines());
        });
    const std::vector<std::array<const char*, 9>> expected = {
        {"   0/   1", "    0/    1", "     400", "       0", "-     400", "", "+     350", "119.4%      2150/     1800",
         " 25.0%   1/   4"},
        {"   0/   1", "    0/    3", "     600", "     600", "±      0", "100%", "+     750",
         "153.5%      2150/     1400", " 33.3%   1/   3"},
        {"   0/   1", "    0/    1", "     500", "     500", "±      0", "100%", "+     750",
         "193.7%      1550/      800", " 50.0%   1/   2"},
        {"   1/   1", "    1/    1", "     300", "    1050", "+     750", "350%", "+     750",
         "350.0%      1050/      300", "100.0%   1/   1"},
    };
    ASSERT_EQ(days.Rows.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        for (std::size_t column = 1; column <= 9; ++column) {
            EXPECT_EQ(days.Rows[row][column], Text::FromUtf8(expected[row][column - 1]))
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(days.Info, "回収率 119.44% (     2150/     1800)"_t);
}

// A race holding tickets of two kinds counts in both kinds' rows.
TEST_F(BookSummaryTest, ARaceCountsUnderEveryBetTypeItHolds) {
    const BookSummary types = Sum({.Grouping = BookGrouping::BetType});
    ASSERT_EQ(types.Rows.size(), 2U);
    EXPECT_EQ(types.Groups[0].Label, "0単勝"_t);
    EXPECT_EQ(types.Rows[0][1], "   1/   2");
    EXPECT_EQ(types.Rows[1][1], "   1/   2");
}

// Each grouping gathers the tickets by its own part of the race key: a year of two halves is one row, a day of
// three courses one, and races of one number at two courses, or of two numbers ending alike, two. January counts
// as any month.
TEST(BookSummaryGroups, GathersEachGroupsTicketsByItsPartOfTheRaceKey) {
    const TempFolder user;
    std::string stream;
    for (TextView key : {"2024060105030201"_t, "2024060105030211"_t, "2024060110020201"_t, "2024060106030201"_t,
                         "2024110205040101"_t, "2024052506020101"_t, "2024010706010101"_t})
        stream += EncodeTouhyou(Bet(key, 0, 0, {}, {1, -1, -1}, 1, 1));
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    const struct {
        BookGrouping Grouping;
        Lines Groups;  // the labels of years and courses, the keys of the rest, in text order
    } cases[] = {
        {BookGrouping::Year, {"2024年"_t}},
        {BookGrouping::Month, {"202401", "202405", "202406", "202411"}},
        {BookGrouping::Day, {"20240107", "20240525", "20240601", "20241102"}},
        {BookGrouping::Race,
         {"2024010706010101", "2024052506020101", "2024060105030201", "2024060105030211", "2024060106030201",
          "2024060110020201", "2024110205040101"}},
        {BookGrouping::Course, {"05東京"_t, "06中山"_t, "10小倉"_t}},
    };
    for (const auto& c : cases) {
        const BookSummary summary = SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = c.Grouping},
                                                  [](TextView) { return Text(); });
        Lines groups;
        std::int64_t races = 0;
        ASSERT_EQ(summary.Rows.size(), summary.Groups.size());
        for (std::size_t i = 0; i < summary.Groups.size(); ++i) {
            const BookGroup& group = summary.Groups[i];
            races += group.Races;
            const bool labelled = c.Grouping == BookGrouping::Year || c.Grouping == BookGrouping::Course;
            groups.push_back(labelled ? group.Label : group.Key);
            // The row's first cell: the label in 20 bytes, then the key that the ticket list reads.
            ASSERT_EQ(summary.Rows[i].size(), 10U);
            const TextView first = summary.Rows[i][0];
            EXPECT_EQ(first.Left(20).TrimRight(), group.Label);
            EXPECT_EQ(first.From(21), group.Key);
        }
        std::ranges::sort(groups);
        EXPECT_EQ(groups, c.Groups) << static_cast<int>(c.Grouping);
        EXPECT_EQ(races, 7) << static_cast<int>(c.Grouping);  // each race in one group, counted once
    }
}

// Within a day the races go by their course's name, as the ticket list below orders them.
TEST(BookSummaryOrder, PutsTheRacesOfADayInTheOrderOfTheirRowsText) {
    const TempFolder user;
    std::string stream;
    for (TextView key : {"2024060106030201"_t, "2024060105030211"_t, "2024060205030201"_t})
        stream += EncodeTouhyou(Bet(key, 0, 0, {}, {1, -1, -1}, 1, 1));
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    const BookSummary races = SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Race},
                                            [](TextView) { return Text(); });
    ASSERT_EQ(races.Groups.size(), 3U);
    EXPECT_EQ(races.Groups[0].Key, "2024060205030201");
    EXPECT_EQ(races.Groups[1].Key, "2024060105030211");  // 東京 before 中山
    EXPECT_EQ(races.Groups[2].Key, "2024060106030201");
    EXPECT_EQ(races.Rows[2][7], "-     100");  // the oldest row's running total is its own
}

// A seeded random month of races, some not yet paid, and tickets of every kind: the month's row equals a sum worked
// out here from the tickets' combinations and the payouts, and a second summary finds nothing more to settle.
TEST(SeededBook, AMonthSumsToItsTicketsAndPayouts) {
    std::mt19937 random(2718);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct Slots {
        int First, Width, Kumiban;
    };
    constexpr Slots kSlots[] = {{1271, 13, 2}, {1310, 13, 2}, {1375, 13, 2}, {1414, 16, 4},
                                {1462, 16, 4}, {1574, 16, 4}, {1670, 18, 6}, {1724, 19, 6}};
    const auto kumi = [](const std::vector<int>& numbers) {
        std::string text;
        for (int n : numbers) text += fmt::format("{:02d}", n);
        return text;
    };
    // Every combination of a box or a single bet, in the bet's own order of numbers.
    const auto combinations = [](int type, const std::vector<int>& set) {
        const bool ordered = type == 5 || type == 7;
        const std::size_t size = type <= 1 ? 1 : type <= 5 ? 2 : 3;
        std::vector<std::vector<int>> found;
        std::vector<int> pick;
        const std::function<void()> walk = [&] {
            if (pick.size() == size) return found.push_back(pick);
            for (int n : set) {
                if (std::ranges::find(pick, n) != pick.end() || (!ordered && !pick.empty() && n < pick.back()))
                    continue;
                pick.push_back(n);
                walk();
                pick.pop_back();
            }
        };
        walk();
        return found;
    };

    std::map<Text, Text> race_lines;
    std::vector<BakenRecord> tickets;
    std::int64_t stake = 0, payout = 0, points = 0, hits = 0, hit_races = 0;
    for (int race = 0; race < 40; ++race) {
        const Text key =
            Text::FromUtf8(fmt::format("202506{:02d}0503{:02d}{:02d}", race % 28 + 1, race % 8 + 1, race / 28 + 1));
        std::vector<int> order(14);
        std::iota(order.begin(), order.end(), 1);
        std::ranges::shuffle(order, random);
        const int a = order[0], b = order[1], c = order[2];
        // What each kind paid, by the combination as the payouts write it.
        std::array<std::map<std::string, int>, 8> paid;
        paid[0][kumi({a})] = draw(110, 9000);
        for (int x : {a, b, c}) paid[1][kumi({x})] = draw(100, 3000);
        paid[3][kumi({std::min(a, b), std::max(a, b)})] = draw(200, 50000);
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, c}})
            paid[4][kumi({std::min(x, y), std::max(x, y)})] = draw(100, 20000);
        paid[5][kumi({a, b})] = draw(300, 90000);
        std::vector<int> top{a, b, c};
        std::ranges::sort(top);
        paid[6][kumi(top)] = draw(300, 900000);
        paid[7][kumi({a, b, c})] = draw(1000, 9000000);
        const bool run = race % 5 != 0;
        std::string line(run ? 1837 : 1270, ' ');
        if (run) {
            for (int type = 0; type < 8; ++type) {
                int slot = 0;
                for (const auto& [combination, yen] : paid[static_cast<std::size_t>(type)]) {
                    const Slots& s = kSlots[type];
                    const std::size_t at = static_cast<std::size_t>(s.First + s.Width * slot++ - 1);
                    line.replace(at, combination.size(), combination);
                    line.replace(at + static_cast<std::size_t>(s.Kumiban), 9, fmt::format("{:9d}", yen));
                }
            }
        }
        race_lines[key] = Text::FromBytes(line);

        bool race_hit = false;
        std::set<std::tuple<Text, int, std::vector<int>>> made;
        for (int t = 0; t < 4; ++t) {
            constexpr int kTypes[] = {0, 1, 3, 4, 5, 6, 7};
            const int type = kTypes[draw(0, 6)];
            const int units = draw(1, 30);
            BakenRecord ticket{.RaceKey = key, .BetType = static_cast<std::uint8_t>(type), .Units = units};
            std::vector<int> set;
            if (type <= 1) {
                set = {draw(1, 14)};
                ticket.Axis = {static_cast<std::uint8_t>(set[0]), kNoAxis, kNoAxis};
            } else {
                ticket.BetMethod = static_cast<std::uint8_t>(BetMethod::Box);
                ticket.Axis = {kNoAxis, kNoAxis, kNoAxis};
                for (int n = 1; n <= 14; ++n)
                    if (draw(0, 2) == 0) set.push_back(n);
                if (set.size() < 3) set = {a, 5, 9};
                for (int n : set) ticket.Selection[0][static_cast<std::size_t>(n - 1)] = 1;
            }
            // The same bet again would be merged into the first one.
            if (!made.insert({key, type, set}).second) continue;
            const auto combos = combinations(type, set);
            ticket.Points = static_cast<std::int32_t>(combos.size());
            points += ticket.Points;
            stake += std::int64_t{ticket.Points} * units * 100;
            for (const auto& combo : combos) {
                const auto& kind = paid[static_cast<std::size_t>(type)];
                const auto found = kind.find(kumi(combo));
                if (!run || found == kind.end()) continue;
                payout += std::int64_t{found->second} * units;
                ++hits;
                race_hit = true;
            }
            tickets.push_back(ticket);
        }
        hit_races += race_hit;
    }
    const TempFolder user;
    ASSERT_TRUE(FileBakenRecords(user.Root(), tickets, false));
    const auto sum = [&] {
        return SummariseBook(user.Root(), BookYears(user.Root()), {.Grouping = BookGrouping::Month},
                             [&](TextView key) { return race_lines.at(Text(key)); });
    };
    const BookSummary first = sum();
    ASSERT_EQ(first.Groups.size(), 1U);
    const BookGroup& month = first.Groups[0];
    EXPECT_GT(payout, 0);
    EXPECT_EQ(month.Races, 40);
    EXPECT_EQ(month.HitRaces, hit_races);
    EXPECT_EQ(month.Points, points);
    EXPECT_EQ(month.Hits, hits);
    EXPECT_EQ(month.Stake, stake);
    EXPECT_EQ(month.Payout, payout);
    int writes = 0;
    const FileWatch count([&](FileAccess access, const Path&) { writes += access == FileAccess::Write; });
    EXPECT_EQ(sum().Rows, first.Rows);
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace sorvan
