#include "sorvan/betting/logic/fund_distribution.h"

#include <gmock/gmock.h>

#include "sorvan/betting/logic/reservation_list.h"
#include "tests/sorvan/betting/logic/made_odds.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace haibun_column;

// Rows whose combination names their odds, which are given in tenths.
std::vector<HaibunRow> RowsOfOdds(std::initializer_list<int> odds) {
    std::vector<HaibunRow> rows;
    for (int tenths : odds) {
        HaibunRow row(kCount);
        row[kKumi] = IntToText(tenths);
        row[kOdds] = OddsCellText(tenths);
        SetHaibunStake(row, 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Odds and stake in units of each row, in the order the rows are left in.
std::vector<std::pair<int, long long>> Stakes(const std::vector<HaibunRow>& rows) {
    std::vector<std::pair<int, long long>> stakes;
    for (const HaibunRow& row : rows) stakes.emplace_back(HaibunOdds(row), StakeOf(row) / 100);
    return stakes;
}

using Stake = std::pair<int, long long>;

TEST(Distribute, SpreadsTheFundByEachMethod) {
    struct Case {
        HaibunMethod Method;
        std::vector<int> Odds;
        long long Fund;
        bool HighFirst;
        std::vector<Stake> Expected;
    };
    const Case cases[] = {
        {HaibunMethod::Kintou, {50, 20, 80}, 10, false, {{20, 4}, {50, 3}, {80, 3}}},
        {HaibunMethod::Kintou, {50, 20, 80}, 10, true, {{80, 4}, {50, 3}, {20, 3}}},
        // Fewer units than rows: one each in list order until they run out.
        {HaibunMethod::Kintou, {50, 20, 80}, 2, false, {{20, 1}, {50, 1}, {80, 0}}},
        {HaibunMethod::Kintou, {50, 20, 80}, 1, false, {{20, 1}, {50, 0}, {80, 0}}},
        {HaibunMethod::Haraimodosi, {20, 50}, 7, false, {{20, 5}, {50, 2}}},
        {HaibunMethod::Motogaesi, {30, 80, 120}, 10, false, {{30, 4}, {80, 2}, {120, 1}}},
        {HaibunMethod::MotoKintou, {30, 80, 120}, 10, false, {{30, 5}, {80, 3}, {120, 2}}},
        // Too small a fund leaves the row that it can't cover, and every row after it, without a stake.
        {HaibunMethod::Motogaesi, {30, 15, 80}, 5, false, {{15, 4}, {30, 0}, {80, 0}}},
        // The fund's last unit still returns it on a row of odds high enough.
        {HaibunMethod::Motogaesi, {30, 800}, 3, false, {{30, 2}, {800, 1}}},
        // A payout that only equals the fund does not return it.
        {HaibunMethod::Motogaesi, {20, 50}, 10, false, {{20, 6}, {50, 3}}},
        // One that passes it by ten yen does.
        {HaibunMethod::Motogaesi, {101, 30}, 10, false, {{30, 4}, {101, 1}}},
        // A fund smaller than the rows gives its units to the first rows of the list.
        {HaibunMethod::Haraimodosi, {20, 50, 80}, 2, false, {{20, 1}, {50, 1}, {80, 0}}},
        {HaibunMethod::Haraimodosi, {0, 30, 50}, 2, false, {{0, 1}, {30, 1}, {50, 0}}},
        // The unit left once each row has one goes to the least payout.
        {HaibunMethod::Haraimodosi, {20, 50, 80}, 4, false, {{20, 2}, {50, 1}, {80, 1}}},
        // Odds of 0 end the method at their row; payout levelling gives it all that is left.
        {HaibunMethod::Motogaesi, {0, 30}, 10, false, {{0, 0}, {30, 0}}},
        {HaibunMethod::Haraimodosi, {0, 30}, 5, false, {{0, 4}, {30, 1}}},
        // Payouts pass a hundred million yen from 2,000 units on, and are levelled still.
        {HaibunMethod::Haraimodosi, {5000, 5000}, 10000, false, {{5000, 5000}, {5000, 5000}}},
        {HaibunMethod::Haraimodosi, {5000, 2500}, 9000, false, {{2500, 6000}, {5000, 3000}}},
    };
    for (const Case& c : cases) {
        std::vector<HaibunRow> rows;
        for (int odds : c.Odds) rows.push_back(RowsOfOdds({odds}).front());
        Distribute(rows, c.Method, c.Fund, c.HighFirst);
        std::vector<Stake> result = Stakes(rows);
        std::ranges::sort(result);
        std::vector<Stake> expected = c.Expected;
        std::ranges::sort(expected);
        EXPECT_EQ(result, expected) << static_cast<int>(c.Method) << " over " << c.Odds.size() << " rows";
    }
}

TEST(HaibunMethodOf, TellsTheMethodByItsButtonsCaption) {
    EXPECT_EQ(HaibunMethodOf("均等"_t), HaibunMethod::Kintou);
    EXPECT_EQ(HaibunMethodOf("払戻し"_t), HaibunMethod::Haraimodosi);
    EXPECT_EQ(HaibunMethodOf("元返し"_t), HaibunMethod::Motogaesi);
    EXPECT_EQ(HaibunMethodOf("＋均等"_t), HaibunMethod::MotoKintou);
    EXPECT_EQ(HaibunMethodOf("決定"_t), std::nullopt);
}

TEST(Distribute, KeepsStakesSetByHandAndStartsAfreshWhenAllHaveOne) {
    std::vector<HaibunRow> rows = RowsOfOdds({20, 50, 80});
    SetHaibunStake(rows[1], 6);
    Distribute(rows, HaibunMethod::Kintou, 10, false);
    EXPECT_THAT(Stakes(rows), ElementsAre(Stake{20, 2}, Stake{50, 6}, Stake{80, 2}));
    EXPECT_EQ(Zankin(rows, 10), 0);
    EXPECT_EQ(ZankinText(Zankin(rows, 12)), "残金      200円"_t);

    Distribute(rows, HaibunMethod::Kintou, 4, false);
    EXPECT_THAT(Stakes(rows), ElementsAre(Stake{20, 2}, Stake{50, 1}, Stake{80, 1}));
    // A stake of a hundred units set by hand counts as a hundred.
    std::vector<HaibunRow> large = RowsOfOdds({20, 50, 80});
    SetHaibunStake(large[1], 100);
    Distribute(large, HaibunMethod::Kintou, 150, false);
    EXPECT_THAT(Stakes(large), ElementsAre(Stake{20, 25}, Stake{50, 100}, Stake{80, 25}));

    // The payout is the stake at the odds, right-aligned in 8, and whole beyond.
    EXPECT_EQ(rows[0][kPayout], "     400");
    SetHaibunStake(rows[0], 9'999'999);
    EXPECT_EQ(rows[0][kPayout], "1999999800");
}

// The unit goes to the free row that pays least, the higher one in the grid on a tie, and the grid is left as it was
// last sorted by payout: before the last unit, which moves nothing. A fund that only gives each free row its first
// unit sorts by no payout, and leaves the grid by the odds.
TEST(Distribute, LevelsThePayoutsInTheOrderOfTheGrid) {
    const struct {
        long long Fund;
        Lines Order;
        std::vector<Stake> Stakes;
    } cases[] = {
        {9, {"A", "B", "C", "D"}, {{20, 3}, {50, 1}, {20, 3}, {40, 2}}},
        {5, {"A", "C", "D", "B"}, {{20, 1}, {20, 1}, {40, 2}, {50, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<HaibunRow> rows = RowsOfOdds({20, 50, 20, 40});
        const Lines labels{"A", "B", "C", "D"};
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i][kKumi] = labels[i];
        SetHaibunStake(rows[3], 2);  // set by hand: it keeps its 800 yen and stands in the grid by them
        Distribute(rows, HaibunMethod::Haraimodosi, c.Fund, false);
        Lines order;
        for (const HaibunRow& row : rows) order.push_back(row[kKumi]);
        EXPECT_EQ(order, c.Order) << c.Fund;
        EXPECT_EQ(Stakes(rows), c.Stakes) << c.Fund;
    }
}

// Rows of equal odds keep their order in the grid whichever way the odds are taken, so that the first of them gets
// the unit that an even split leaves over.
TEST(Distribute, KeepsTheOrderOfEqualOddsInBothDirections) {
    for (const bool high_first : {true, false}) {
        std::vector<HaibunRow> rows = RowsOfOdds({50, 20, 50});
        const Lines labels{"A", "B", "C"};
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i][kKumi] = labels[i];
        Distribute(rows, HaibunMethod::Kintou, 4, high_first);
        Lines order;
        for (const HaibunRow& row : rows) order.push_back(row[kKumi]);
        EXPECT_EQ(order, high_first ? (Lines{"A", "C", "B"}) : (Lines{"B", "A", "C"})) << high_first;
        EXPECT_EQ(StakeOf(rows[0]), 200) << high_first;
    }
}

TEST(HaibunRows, GivesEachCombinationWithOddsARow) {
    TouhyouRecord record;
    record.RaceKey = "2025112905040811";
    record.BetType = ToCode(BetType::Umaren);
    record.BetMethod = ToCode(BetMethod::Box);
    record.Selection[0][2] = record.Selection[0][6] = 1;
    record.Axis = {kNoAxis, kNoAxis, kNoAxis};
    record.Points = 1;
    const Text line = test::MakeOddsLine(2, {.Odds = [](int a, int b, int) { return a * 10 + b; }});
    // A box of two horses is one combination, whose numbers aren't in Axis.
    const std::vector<HaibunRow> box = HaibunRows(record, 320, line, {});
    ASSERT_EQ(box.size(), 1U);
    EXPECT_EQ(box[0][kDate], "2025/11/29(土)東京0000000320"_t);
    EXPECT_EQ(box[0][kKumi], " 3- 7");
    EXPECT_EQ(HaibunOdds(box[0]), 37);
    EXPECT_EQ(box[0][kStake], "      0");

    // A bracket quinella formation pairs a frame with itself where two of its runners start, as the panel's bet
    // did: frame 1 holds horses 1 and 2, frame 2 horses 3 and 4, of which the store has 4 as scratched.
    record.BetType = ToCode(BetType::Wakuren);
    record.BetMethod = ToCode(BetMethod::Formation);
    record.Selection = {};
    for (int leg : {0, 1})
        for (int frame : {1, 2})
            record.Selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(frame - 1)] = 1;
    Lines runners;
    for (int horse = 1; horse <= 4; ++horse) {
        runners.push_back(card_lines::Runner(
            record.RaceKey, Format("20210{:05}", horse),
            {{RunnerLine::kWakuban, IntToText((horse + 1) / 2)}, {RunnerLine::kIjyouCode, horse == 4 ? "1" : "0"}}));
    }
    const TouhyouRace race = MakeTouhyouRace(card_lines::Race(record.RaceKey), runners, {});
    const auto kumi = [](const std::vector<HaibunRow>& rows) {
        Lines texts;
        for (const HaibunRow& row : rows) texts.push_back(row[kKumi]);
        return texts;
    };
    EXPECT_EQ(kumi(HaibunRows(record, 0, test::MakeOddsLine(1), race)), (Lines{" 1- 1", " 1- 2"}));
    EXPECT_EQ(kumi(HaibunRows(record, 0, test::MakeOddsLine(1), {})), (Lines{" 1- 2"}));
    EXPECT_TRUE(HaibunRows(record, 0, "", race).empty());
}

// A reservation of one combination made before a runner in it was scratched: the odds record now marks the
// combination as unavailable, so it takes no share of the fund, as it doesn't in a box or formation.
TEST(HaibunRows, GivesNoRowToASingleCombinationWithAScratchedRunner) {
    struct Case {
        BetType Type;
        Kumiban Numbers;
        int Kind;
    };
    const Case cases[] = {
        {BetType::Tansho, {5, kNoAxis, kNoAxis}, 1},
        {BetType::Fukusho, {5, kNoAxis, kNoAxis}, 1},
        {BetType::Umaren, {3, 5, kNoAxis}, 2},
        {BetType::Sanrenpuku, {1, 3, 5}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        TouhyouRecord record;
        record.RaceKey = "2025112905040811";
        record.BetType = ToCode(c.Type);
        record.BetMethod = ToCode(BetMethod::Single);
        for (std::size_t leg = 0; leg < c.Numbers.size(); ++leg) {
            record.Axis[leg] = static_cast<std::uint8_t>(c.Numbers[leg]);
        }
        record.Points = 1;
        EXPECT_EQ(HaibunRows(record, 0, test::MakeOddsLine(c.Kind), {}).size(), 1U);
        EXPECT_TRUE(HaibunRows(record, 0, test::MakeOddsLine(c.Kind, {.Scratched = {5}}), {}).empty());
    }
}

TEST(SingleReservation, TakesTheRowsCombinationAndTheHorsesNames) {
    TouhyouRecord source;
    source.RaceKey = "2025112905040811";
    source.BetType = ToCode(BetType::Sanrentan);
    source.BetMethod = ToCode(BetMethod::Formation);
    source.Multi = 1;
    source.Points = 12;
    source.Ninki = 4;
    source.Status = static_cast<std::uint8_t>(TouhyouStatus::Haibun);
    source.Selection[0][0] = 1;
    HaibunRow row(kCount);
    row[kKumi] = " 1-12- 3";
    row[kOdds] = OddsCellText(4567);
    SetHaibunStake(row, 3);

    Lines runners(12, Text(40, ' ') + "ホース　ネーム"_t);
    runners[11] = Text(40, ' ') + "ｼﾞｭｳﾆ"_t;
    const TouhyouRace race = MakeTouhyouRace(Text(1270, ' '), runners, {});
    const TouhyouRecord made = SingleReservation(source, row, race);
    EXPECT_EQ(made.Jiku(), (Kumiban{1, 12, 3}));
    EXPECT_EQ(made.BetMethod, 0);
    EXPECT_EQ(made.Multi, 0);
    EXPECT_EQ(made.Points, 1);
    EXPECT_EQ(made.Units, 3);
    EXPECT_EQ(made.Odds, 4567);
    EXPECT_EQ(made.Ninki, 0);
    EXPECT_EQ(made.Status, static_cast<std::uint8_t>(TouhyouStatus::Yoyaku));
    EXPECT_EQ(made.Selection, LegSelection{});
    EXPECT_EQ(made.HorseName.View().Left(18), "ホース  ネーム"_t + Text(4, ' '));
    EXPECT_EQ(made.HorseName.View().Field(19, 18), "ｼﾞｭｳﾆ"_t + Text(13, ' '));

    row[kKumi] = "18- 2- 9";
    EXPECT_EQ(SingleReservation(source, row, race).Jiku(), (Kumiban{18, 2, 9}));
    row[kKumi] = " 2- 9-18";
    EXPECT_EQ(SingleReservation(source, row, race).Jiku(), (Kumiban{2, 9, 18}));

    // Without the race's runners the names stay blank, and a number beyond 18 is none.
    row[kKumi] = " 1-42- 3";
    const TouhyouRecord blind = SingleReservation(source, row, TouhyouRace{});
    EXPECT_EQ(blind.HorseName, Text(54, ' '));
    EXPECT_EQ(blind.AxisNumber(1), -1);
}

}  // namespace
}  // namespace sorvan
