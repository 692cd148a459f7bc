#include "sorvan/betting/logic/odds_comparison.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "sorvan/betting/logic/book_texts.h"
#include "tests/sorvan/betting/logic/made_odds.h"

namespace sorvan {
namespace {

using test::MadeOdds;
using test::MakeOddsLine;

constexpr TextView kRace = "2025112905040811";

// Horses 1-2 in frame 1, 3-4 in frame 2 and so on.
int Frame(int horse) {
    return horse >= 1 ? (horse + 1) / 2 : 0;
}

OddsLineOfKind Lines(std::function<int(int, int, int)> odds = {}, std::set<int> missing = {}) {
    return [=](int kind) -> Text {
        if (missing.contains(kind)) return {};
        return MakeOddsLine(kind, {.Odds = odds});
    };
}

TEST(MakeHikaku, SetsAQuinellaBesideItsExactaCompositeAndItsBracket) {
    // Quinella 1-5 at 12.3, exacta 1-5 at 10.0 and 5-1 at 20.0, frames 1-3 at 7.7.
    const auto odds = [](int a, int b, int c) {
        if (c != 0) return 999;
        if (a == 1 && b == 5) return 123;
        return a == 5 && b == 1 ? 200 : 77;
    };
    const OddsLineOfKind line = [&](int kind) -> Text {
        if (kind == 4) return MakeOddsLine(4, {.Odds = [](int a, int b, int) { return a == 1 && b == 5 ? 100 : 200; }});
        return MakeOddsLine(kind, {.Odds = odds});
    };
    const HikakuTable table = MakeHikaku(2, kRace, {"0105", " 1 5", "0501"}, Frame, line);
    ASSERT_TRUE(table.HasRecord);
    EXPECT_EQ(table.Titles, (std::array<Text, 3>{"馬連"_t, "馬単平均"_t, "枠連"_t}));
    EXPECT_EQ(table.Widths, (std::array<int, 3>{88, 56, 88}));
    EXPECT_EQ(table.MinRows, 3);
    // The same pair again, in either order, takes no second row.
    ASSERT_EQ(table.Rows.size(), 1U);
    EXPECT_EQ(table.Rows[0][0], "    12.3" + Text(kRace) + "  0105" + " 1- 5" + "    12.3");
    // 667 and 333 units pay 66,700 and 66,600: 6.6 for either order.
    EXPECT_EQ(table.Rows[0][1], "     6.6     6.6");
    EXPECT_EQ(table.Rows[0][2].View().From(9).Left(5), " 1- 3");
    EXPECT_EQ(HikakuValue(table.Rows[0][0]), 123);
    EXPECT_EQ(HikakuValue(table.Rows[0][1]), 66);
    EXPECT_EQ(HikakuValue(table.Rows[0][2]), 77);
}

// The exacta composite needs both orders with votes; the quinella still gives the pick its row.
TEST(MakeHikaku, TakesTheExactaCompositeOfTwoOrdersWithVotes) {
    const struct {
        int Ahead, Behind;  // 1-5 and 5-1, in tenths
        const char* Cell;
    } cases[] = {
        {50, 50, "     2.5     2.5"},
        {2500, 0, ""},
    };
    for (const auto& c : cases) {
        const OddsLineOfKind line = [&](int kind) -> Text {
            if (kind != 4) return MakeOddsLine(kind);
            return MakeOddsLine(4, {.Odds = [&](int a, int b, int) { return a == 1 && b == 5 ? c.Ahead : c.Behind; }});
        };
        const HikakuTable table = MakeHikaku(2, kRace, {"0105"}, Frame, line);
        ASSERT_EQ(table.Rows.size(), 1U) << c.Ahead;
        EXPECT_EQ(table.Rows[0][1], Text::FromUtf8(c.Cell)) << c.Ahead;
    }
}

TEST(MakeHikaku, KeepsPairsWhoseOddsAreEqualAndPassesEmptyLinesOver) {
    const HikakuTable table =
        MakeHikaku(2, kRace, {"0102", "", "0304", "  "}, Frame, Lines([](int, int, int) { return 150; }));
    ASSERT_EQ(table.Rows.size(), 2U);
    EXPECT_EQ(table.Rows[1][0].View().Field(25, 6), "  0304");
    // Horses of one frame: the frame with itself.
    EXPECT_EQ(table.Rows[0][2].View().From(9).Left(5), " 1- 1");
}

TEST(MakeHikaku, NeedsAQuinellaOrExactaValueForARow) {
    EXPECT_TRUE(MakeHikaku(2, kRace, {"0105"}, Frame, Lines({}, {2, 4})).Rows.empty());
    for (int kind : {1, 3}) {
        const HikakuTable table = MakeHikaku(kind, kRace, {"0105"}, Frame, Lines());
        EXPECT_TRUE(table.HasRecord);
        EXPECT_TRUE(table.Rows.empty()) << kind;
        EXPECT_EQ(table.Widths, (std::array<int, 3>{88, 56, 88})) << kind;
        EXPECT_EQ(table.MinRows, 3) << kind;
    }
    EXPECT_FALSE(MakeHikaku(6, kRace, {"010203"}, Frame, Lines({}, {6})).HasRecord);
}

TEST(MakeHikaku, SetsATrioBesideTheCompositeOfItsSixOrders) {
    const HikakuTable table = MakeHikaku(6, kRace, {"010512", "120501"}, Frame, Lines([](int a, int, int c) {
                                             return c == 0 ? 0 : a == 1 ? 50 : 500;
                                         }));
    ASSERT_EQ(table.Rows.size(), 1U);
    EXPECT_EQ(table.Titles[0], "３連複"_t);
    EXPECT_EQ(table.Titles[2], Text());
    EXPECT_TRUE(table.Rows[0][2].IsEmpty());
    EXPECT_EQ(table.Widths, (std::array<int, 3>{108, 60, 0}));
    EXPECT_EQ(table.MinRows, 7);
    EXPECT_EQ(table.Rows[0][0].View().From(31), " 1- 5-12     5.0");
    EXPECT_GT(HikakuValue(table.Rows[0][1]), 0);
}

TEST(MakeHikaku, LeavesTrifectaOrdersWithoutVotesOutOfTheComposite) {
    // Trio 1-2-3 at 30.0; five of its trifecta orders at 100.0 and 3-2-1 still without a vote.
    const HikakuTable table = MakeHikaku(6, kRace, {"010203"}, Frame, Lines([](int a, int b, int c) {
                                             if (c == 0) return 300;
                                             return a == 3 && b == 2 && c == 1 ? 0 : 1000;
                                         }));
    ASSERT_EQ(table.Rows.size(), 1U);
    // Five orders at 100 times each pay 20 times the whole stake; 0.1 was shown.
    EXPECT_EQ(HikakuValue(table.Rows[0][1]), 200);
}

// Trifecta orders can be priced up to 999999.9: a split of 1000 units over them pays beyond the nine digits of the
// split's payout field, and the composite must still be the odds of an even payout, not those of the field's cap.
TEST(MakeHikaku, TakesTheCompositeOfTheLongestTrifectaOddsWhole) {
    struct Case {
        const char* Name;
        std::function<int(int, int, int)> Orders;  // the odds of each order of 1-2-3, in tenths
        int Composite;
    };
    const Case cases[] = {
        {"two orders at the largest odds, four without votes", [](int a, int, int) { return a == 1 ? 9'999'999 : 0; },
         4'999'999},
        {"two orders, one twice the other",
         [](int a, int b, int) { return a != 1   ? 0
                                        : b == 2 ? 3'000'000
                                                 : 6'000'000; }, 1'999'500},
        {"six orders at 600000.0", [](int, int, int) { return 6'000'000; }, 1'000'000},
        {"six orders below the field's cap", [](int, int, int) { return 1000; }, 166},
        {"one order with votes, five without", [](int a, int b, int) { return a == 1 && b == 2 ? 5000 : 0; }, 0},
    };
    for (const Case& c : cases) {
        const OddsLineOfKind line = [&](int kind) {
            return kind == 6 ? MakeOddsLine(6, {.Odds = c.Orders}) : MakeOddsLine(kind);
        };
        const HikakuTable table = MakeHikaku(6, kRace, {"010203"}, Frame, line);
        ASSERT_EQ(table.Rows.size(), 1U) << c.Name;
        EXPECT_EQ(HikakuValue(table.Rows[0][1]), c.Composite) << c.Name;
    }
}

OrderSplit Row(TextView label, int odds) {
    return {.Label = label, .Odds = odds};
}

TEST(SplitFund, GivesEachRowAUnitThenEvensThePayouts) {
    const struct {
        std::vector<OrderSplit> Rows;
        int Fund;
        bool HighFirst;
        std::vector<int> Units;
        std::vector<std::int64_t> Payouts;
    } cases[] = {
        {{Row(" 1- 5   ", 100), Row(" 5- 1   ", 200)}, 10, false, {7, 3}, {7000, 6000}},
        {{Row(" 1- 5   ", 100), Row(" 5- 1   ", 200)}, 10, true, {7, 3}, {7000, 6000}},
        {{Row(" 1- 5   ", 150), Row(" 5- 1   ", 150)}, 11, false, {6, 5}, {9000, 7500}},
        // A row that comes to pay as much as the next stays before it: 1-5 takes units until it pays more than 5-1.
        {{Row(" 1- 5   ", 100), Row(" 5- 1   ", 300)}, 5, false, {4, 1}, {4000, 3000}},
        {{Row(" 1- 5   ", 100), Row(" 5- 1   ", 300)}, 8, false, {6, 2}, {6000, 6000}},
        {{Row(" 1- 5-12", 300), Row(" 5- 1-12", 100), Row("12- 1- 5", 250)}, 9, true, {2, 5, 2}, {6000, 5000, 5000}},
        // Payouts of nine digits and more stand whole, and still even out the stakes: at a cap the rows would tie,
        // and the first of them would take all the rest.
        {{Row(" 1- 5   ", 10000)}, 1000, false, {1000}, {100'000'000}},
        {{Row(" 1- 5   ", 50000)}, 5000, false, {5000}, {2'500'000'000}},
        {{Row(" 1- 5   ", 5000), Row(" 5- 1   ", 5000)}, 10000, false, {5000, 5000}, {250'000'000, 250'000'000}},
        // A row without odds never pays more, and takes what is left.
        {{Row(" 1- 5   ", 0), Row(" 5- 1   ", 200)}, 5, false, {4, 1}, {0, 2000}},
    };
    for (auto c : cases) {
        SplitFund(c.Rows, c.Fund, c.HighFirst);
        std::vector<int> units;
        std::vector<std::int64_t> payouts;
        for (const OrderSplit& row : c.Rows) {
            units.push_back(row.Units);
            payouts.push_back(row.Payout);
        }
        EXPECT_EQ(units, c.Units) << c.Fund;
        EXPECT_EQ(payouts, c.Payouts) << c.Fund;
    }
    std::vector<OrderSplit> six;
    for (int k = 0; k < 6; ++k) six.push_back(Row(Format(" {}- 2- 3", k + 1), 100 + 40 * k));
    SplitFund(six, 10, false);
    int spent = 0;
    for (const OrderSplit& row : six) {
        EXPECT_GE(row.Units, 1);
        spent += row.Units;
    }
    EXPECT_EQ(spent, 10);
    EXPECT_EQ(six[0].Units, 3);  // the lowest odds pay least, twice

    // A split again, of a smaller fund, starts afresh.
    std::vector<OrderSplit> again{Row(" 1- 5   ", 100), Row(" 5- 1   ", 200)};
    SplitFund(again, 10, false);
    SplitFund(again, 4, false);
    EXPECT_EQ(again[0].Units, 3);
    EXPECT_EQ(again[1].Units, 1);
    EXPECT_EQ(again[0].Payout, 3000);
    EXPECT_EQ(again[1].Payout, 2000);
    SplitFund(again, 1, false);
    EXPECT_EQ(again[1].Units, 0);
    EXPECT_EQ(again[1].Payout, 0);
}

// The split told the long way round, a unit at a time: the first pass in the order of the odds, then each unit to the
// top row of a stable sort by payout, the rows staying in the order of the last sort; at the end by label.
std::vector<int> UnitsOneByOne(std::vector<OrderSplit> rows, int fund, bool high_first) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return high_first ? rows[a].Odds > rows[b].Odds : rows[a].Odds < rows[b].Odds;
    });
    const auto payout = [&](std::size_t i) { return std::int64_t{rows[i].Odds} * rows[i].Units * 10; };
    for (OrderSplit& row : rows) row.Units = 0;
    for (std::size_t i = 0; i < order.size() && fund > 0; ++i, --fund) ++rows[order[i]].Units;
    for (; fund > 0; --fund) {
        std::ranges::stable_sort(order, {}, payout);
        ++rows[order.front()].Units;
    }
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows[i].Label; });
    std::vector<int> units;
    for (std::size_t i : order) units.push_back(rows[i].Units);
    return units;
}

// Seeded random splits of up to six orders, with odds that often tie and payouts that often meet.
TEST(SplitFund, AgreesWithTheSplitOneUnitAtATime) {
    std::mt19937 random(31415);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    constexpr int kOdds[] = {10, 15, 20, 30, 45, 60, 100, 150, 999, 1000, 45678};
    for (int round = 0; round < 3000; ++round) {
        std::vector<OrderSplit> rows;
        const int count = 1 + below(6);
        // The labels differ, as the orders do, and stand in any order.
        for (int k = 0; k < count; ++k)
            rows.push_back(Row(Format("{:2}- 2- 3", 1 + (k * 7 + round) % 18), kOdds[below(11)]));
        const int fund = 1 + below(round % 10 == 0 ? 32767 : 300);
        const bool high_first = below(2) == 1;
        const std::vector<int> expected = UnitsOneByOne(rows, fund, high_first);
        SplitFund(rows, fund, high_first);
        std::vector<int> units;
        for (const OrderSplit& row : rows) {
            units.push_back(row.Units);
            ASSERT_EQ(row.Payout, std::int64_t{row.Odds} * row.Units * 10) << round;
        }
        ASSERT_EQ(units, expected) << "round " << round << " fund " << fund << " high first " << high_first;
    }
}

TEST(MakeOrderSplits, ListsTheOrdersWithOddsAndReservesTheSelectedOnes) {
    const Text trio_cell = "     5.0" + Text(kRace) + "010512" + " 1- 5-12" + "     5.0";
    const Text trifecta = MakeOddsLine(6, {.Odds = [](int a, int b, int) { return a == 12 && b == 5 ? 0 : 300; }});
    OrderSplits table = MakeOrderSplits(trio_cell, true, trifecta);
    EXPECT_EQ(table.Type, BetType::Sanrentan);
    ASSERT_EQ(table.Rows.size(), 5U);  // 12-5-1 has no odds
    EXPECT_EQ(table.Rows[0].Label, " 1- 5-12");
    EXPECT_EQ(table.Rows[0].RaceKey, kRace);
    EXPECT_EQ(table.Rows[0].Odds, 300);

    const Text pair_cell = "    12.3" + Text(kRace) + "  0105" + " 1- 5" + "    12.3";
    table = MakeOrderSplits(pair_cell, false, MakeOddsLine(4));
    ASSERT_EQ(table.Rows.size(), 2U);
    EXPECT_EQ(table.Rows[1].Label, " 5- 1   ");
    // 10 + 397a + 31b tenths.
    EXPECT_EQ(table.Rows[0].Odds, 562);
    EXPECT_EQ(table.Rows[1].Odds, 2026);
    SplitFund(table.Rows, 10, false);
    table.Rows[0].Selected = false;
    const std::vector<TouhyouRecord> records = ReserveOrderSplits(table);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].BetType, ToCode(BetType::Umatan));
    EXPECT_EQ(records[0].Jiku(), (Kumiban{5, 1, -1}));
    EXPECT_EQ(records[0].Axis[2], kNoAxis);
    EXPECT_EQ(records[0].Units, table.Rows[1].Units);
    EXPECT_EQ(records[0].Odds, table.Rows[1].Odds);
    EXPECT_EQ(records[0].Status, 1);

    const Text two_digits = "    50.0" + Text(kRace) + "  0312" + " 3-12" + "    50.0";
    table = MakeOrderSplits(two_digits, false, MakeOddsLine(4));
    ASSERT_EQ(table.Rows.size(), 2U);
    EXPECT_EQ(table.Rows[0].Label, " 3-12   ");
    EXPECT_EQ(table.Rows[1].Label, "12- 3   ");
    EXPECT_EQ(table.Rows[1].Odds, 4867);
}

}  // namespace
}  // namespace sorvan
