#include "sorvan/betting/logic/odds_tables.h"

#include <gmock/gmock.h>

#include "sorvan/betting/logic/odds_entries.h"
#include "tests/sorvan/betting/logic/made_odds.h"

namespace sorvan {
namespace {

using test::MadeOdds;
using test::MakeOddsLine;

struct MadeRace {
    std::array<Text, 6> Lines;
    RaceOdds Odds;

    explicit MadeRace(const MadeOdds& made = {}, int tousu = 18) {
        for (int kind = 1; kind <= 6; ++kind) Lines[static_cast<std::size_t>(kind - 1)] = MakeOddsLine(kind, made);
        Odds.Tousu = tousu;
        for (int horse = 1; horse <= kMaxUmaban; ++horse)
            Odds.Wakuban[static_cast<std::size_t>(horse)] = (horse + 1) / 2;
        View();
    }
    void View() {
        for (std::size_t k = 0; k < Lines.size(); ++k) Odds.Lines[k] = Lines[k];
    }
};

TEST(OddsTables, ListTheWinAndPlaceOddsOfEveryRunner) {
    MadeRace race({.Runners = 10, .Scratched = {4}}, 10);
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Fukusho});
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->Odds.RowCount, 11);
    EXPECT_EQ(tables->Odds.At(1, 0), "単勝"_t);
    EXPECT_EQ(tables->Odds.At(2, 0), "複勝"_t);
    EXPECT_EQ(tables->Odds.At(0, 3), "３"_t);
    // Horse 3's place odds of 120.1 to 120.6.
    EXPECT_EQ(tables->Odds.At(2, 3), "120.1～120.6"_t);
    EXPECT_EQ(tables->Odds.At(1, 4), " 取消"_t);
    EXPECT_TRUE(tables->Odds.At(2, 4).IsEmpty());
    EXPECT_EQ(tables->Ninki.size(), 9U);
    EXPECT_EQ(tables->NinkiHeader[2], "ｵｯｽﾞ"_t);
    EXPECT_TRUE(std::ranges::is_sorted(tables->Ninki, {}, [](const NinkiRow& row) { return row.Rank.View(); }));
    EXPECT_EQ(tables->Odds.Widths, (std::vector<int>{18, 40, 82}));
}

// Equal ranks keep the order of the horse numbers; a rank not yet given stands first; a scratched runner has none.
TEST(OddsTables, ListEqualRanksInTheOrderOfTheRecord) {
    MadeRace race({.Runners = 6, .Scratched = {6}}, 6);
    const TextView ranks[] = {"03", "01", "03", "00", "02"};
    for (int horse = 1; horse <= 5; ++horse) race.Lines[0].Overwrite(44 + 8 * (horse - 1) + 6, ranks[horse - 1]);
    race.View();
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Tansho});
    ASSERT_TRUE(tables);
    std::vector<Text> order;
    for (const NinkiRow& row : tables->Ninki) order.push_back(row.Rank + ":" + row.Kumi);
    EXPECT_EQ(order, (std::vector<Text>{"1  : 4", "1 1: 2", "1 2: 5", "1 3: 1", "1 3: 3"}));
}

TEST(OddsTables, FillTheMatrixAndListEveryCombination) {
    MadeRace race({.Runners = 16}, 16);
    const auto quinella = MakeOddsTables(race.Odds, {.Type = BetType::Umaren});
    ASSERT_TRUE(quinella);
    EXPECT_EQ(quinella->Ninki.size(), 120U);
    EXPECT_EQ(quinella->NinkiHeader[2], "120通り"_t);
    EXPECT_EQ(quinella->Odds.At(3, 12), quinella->Odds.At(12, 3));
    EXPECT_TRUE(quinella->Odds.At(5, 5).IsEmpty());

    // With the axis in third place, 1-2-3 stands where first 1 and second 2 meet, in every scope.
    MadeRace full;
    const Text odds = OddsText(BetType::Sanrentan, GetOdds(full.Lines[5], 1, 2, 3));
    for (NinkiScope scope : {NinkiScope::All, NinkiScope::Jiku, NinkiScope::JikuChaku}) {
        const auto trifecta =
            MakeOddsTables(full.Odds, {.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 2, .Scope = scope});
        ASSERT_TRUE(trifecta);
        EXPECT_EQ(trifecta->Odds.At(1, 2), odds);
        const std::size_t rows[] = {4896, 3 * 17 * 16, 17 * 16};
        EXPECT_EQ(trifecta->Ninki.size(), rows[static_cast<int>(scope)]);
    }
    for (NinkiScope scope : {NinkiScope::All, NinkiScope::Jiku}) {
        const auto trio = MakeOddsTables(full.Odds, {.Type = BetType::Sanrenpuku, .Jiku = 5, .Scope = scope});
        ASSERT_TRUE(trio);
        EXPECT_EQ(trio->Ninki.size(), scope == NinkiScope::All ? 816U : 136U);
        EXPECT_EQ(trio->Odds.At(2, 9), OddsText(BetType::Sanrenpuku, GetOdds(full.Lines[4], 2, 5, 9)));
        EXPECT_EQ(trio->Odds.At(9, 2), trio->Odds.At(2, 9));
    }
    const auto brackets = MakeOddsTables(MadeRace({.Runners = 6}, 6).Odds, {.Type = BetType::Wakuren});
    ASSERT_TRUE(brackets);
    EXPECT_EQ(brackets->Odds.ColCount, 7);
    EXPECT_FALSE(brackets->Odds.At(6, 6).IsEmpty());
    const auto eight_frames = MakeOddsTables(race.Odds, {.Type = BetType::Wakuren});
    ASSERT_TRUE(eight_frames);
    EXPECT_EQ(eight_frames->Odds.ColCount, 9);
    EXPECT_EQ(eight_frames->Odds.At(8, 8), OddsText(BetType::Wakuren, GetOdds(race.Lines[0], 8, 8)));
}

// Every matrix has the numbers along its top and down its side, frozen with the side. Each combination stands where
// its numbers meet: an exacta's first in the column, a trio's other two about the axis, a trifecta's other two in their
// order about the axis's place.
TEST(OddsTables, PutEachCombinationWhereItsNumbersMeet) {
    MadeRace race;
    const struct {
        OddsChoice Choice;
        int Col, Row;
        TextView Odds;  // of the default odds, 10 + 397a + 31b + 7c tenths
    } cases[] = {
        {{.Type = BetType::Umaren}, 17, 18, "731.7"},
        {{.Type = BetType::Umaren}, 18, 17, "731.7"},
        {{.Type = BetType::Wakuren}, 1, 1, "43.8"},
        {{.Type = BetType::Wakuren}, 2, 1, "46.9"},
        {{.Type = BetType::Umatan}, 1, 2, "46.9"},
        {{.Type = BetType::Umatan}, 2, 1, "83.5"},
        {{.Type = BetType::Umatan}, 18, 17, "768.3"},
        {{.Type = BetType::Umatan}, 17, 18, "731.7"},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5}, 3, 4, "136.0"},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5}, 9, 7, "227.5"},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5, .Scope = NinkiScope::Jiku}, 4, 3, "136.0"},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5, .Scope = NinkiScope::Jiku}, 7, 9, "227.5"},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5}, 5, 9, ""},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5}, 9, 9, ""},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5, .Scope = NinkiScope::Jiku}, 5, 9, ""},
        {{.Type = BetType::Sanrenpuku, .Jiku = 5, .Scope = NinkiScope::Jiku}, 9, 9, ""},
        {{.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 0}, 1, 2, "124.6"},
        {{.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 1}, 1, 2, "51.4"},
        {{.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 1, .Scope = NinkiScope::Jiku}, 2, 1, "90.4"},
        {{.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 0, .Scope = NinkiScope::JikuChaku}, 2, 1, "127.0"},
    };
    for (const auto& c : cases) {
        const OddsChoice& choice = c.Choice;
        SCOPED_TRACE(testing::Message() << "type " << ToCode(choice.Type) << ", axis " << choice.Jiku << " in place "
                                        << choice.JikuType << ", scope " << static_cast<int>(choice.Scope));
        const auto tables = MakeOddsTables(race.Odds, choice);
        ASSERT_TRUE(tables);
        EXPECT_EQ(tables->Odds.At(c.Col, c.Row).View().Trim(), c.Odds) << c.Col << "," << c.Row;
        EXPECT_EQ(tables->Odds.FixedCols, 1);
        // Eight frames, or 18 horses.
        const int last = tables->Odds.ColCount - 1;
        for (const auto& [k, number] : {std::pair{1, Text("１"_t)}, std::pair{last, Text(last == 8 ? "８"_t : "18")}}) {
            EXPECT_EQ(tables->Odds.At(k, 0), number) << k;
            EXPECT_EQ(tables->Odds.At(0, k), number) << k;
        }
    }
}

// A caller that kept the popularity list from the same odds is spared its reading: the matrix is the one made with it.
TEST(OddsTables, MakeTheSameMatrixWithoutTheList) {
    MadeRace race({.Scratched = {6}}, 18);
    const OddsChoice choices[] = {
        {.Type = BetType::Umaren},
        {.Type = BetType::Umatan},
        {.Type = BetType::Sanrenpuku, .Jiku = 5},
        {.Type = BetType::Sanrenpuku, .Jiku = 18, .Scope = NinkiScope::Jiku},
        {.Type = BetType::Sanrentan, .Jiku = 1, .JikuType = 0},
        {.Type = BetType::Sanrentan, .Jiku = 3, .JikuType = 2},
        {.Type = BetType::Sanrentan, .Jiku = 6, .JikuType = 1},
        {.Type = BetType::Sanrentan, .Jiku = 9, .JikuType = 1, .Scope = NinkiScope::JikuChaku},
    };
    for (OddsChoice choice : choices) {
        SCOPED_TRACE(testing::Message() << "type " << ToCode(choice.Type) << ", axis " << choice.Jiku << " in place "
                                        << choice.JikuType << ", scope " << static_cast<int>(choice.Scope));
        const auto listed = MakeOddsTables(race.Odds, choice);
        choice.WithNinki = false;
        const auto bare = MakeOddsTables(race.Odds, choice);
        ASSERT_TRUE(listed && bare);
        EXPECT_FALSE(listed->Ninki.empty());
        EXPECT_TRUE(bare->Ninki.empty());
        EXPECT_EQ(bare->Odds.Cells, listed->Odds.Cells);
        EXPECT_EQ(bare->Odds.Widths, listed->Odds.Widths);
    }
}

// Odds read before runners 17 and 18 came onto the card: their cells show no odds, and the lists hold what was sold.
TEST(OddsTables, ShowRunnersThatTheOddsDoNotYetHold) {
    MadeRace race({.Runners = 16}, 18);
    const auto quinella = MakeOddsTables(race.Odds, {.Type = BetType::Umaren});
    ASSERT_TRUE(quinella);
    EXPECT_EQ(quinella->Odds.ColCount, 19);
    EXPECT_EQ(quinella->Odds.At(17, 1), "-");
    EXPECT_EQ(quinella->NinkiHeader[2], "120通り"_t);
    const auto trifecta = MakeOddsTables(race.Odds, {.Type = BetType::Sanrentan, .Jiku = 18});
    ASSERT_TRUE(trifecta);
    EXPECT_EQ(trifecta->Ninki.size(), 16U * 15 * 14);
    EXPECT_EQ(trifecta->Odds.At(1, 2), "-");
    const auto axis = MakeOddsTables(race.Odds, {.Type = BetType::Umatan, .Jiku = 17});
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->Odds.At(5, 1), "-");
    EXPECT_TRUE(axis->Odds.At(4, 1).IsEmpty());
}

TEST(OddsTables, RefuseATypeWithoutRecordOrSale) {
    MadeRace race;
    race.Lines[5] = Text();
    race.View();
    EXPECT_FALSE(MakeOddsTables(race.Odds, {.Type = BetType::Sanrentan, .Jiku = 1}));
    MadeRace unsold({.SaleFlag = 0});
    EXPECT_FALSE(MakeOddsTables(unsold.Odds, {.Type = BetType::Umaren}));
}

TEST(OddsTables, MarkTheBetterBuyInTheAxisView) {
    // Exacta both ways pays more than quinella, and the bracket pays less than quinella.
    MadeOdds made{.Odds = [](int a, int b, int c) { return c == 0 && b != 0 ? (a < b ? 200 : 300) : 100; }};
    MadeRace race(made, 8);
    race.Lines[1] = MakeOddsLine(2, {.Odds = [](int, int, int) { return 100; }});
    race.Lines[0] = MakeOddsLine(1, {.Odds = [](int, int, int) { return 500; }});
    race.View();
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    ASSERT_TRUE(tables);
    ASSERT_TRUE(tables->AxisView);
    EXPECT_EQ(tables->Odds.RowCount, 8);
    EXPECT_EQ(tables->Odds.At(2, 1), " 1- 2");
    EXPECT_EQ(tables->Odds.At(3, 1).View().At(kMarkPosition), '0');
    EXPECT_EQ(tables->Odds.At(5, 1).View().At(kMarkPosition), '1');
    EXPECT_EQ(tables->Odds.At(7, 1).View().At(kMarkPosition), '1');
    EXPECT_EQ(tables->Odds.At(1, 1).View().At(kMarkPosition), '1');  // the bracket pays more
    EXPECT_EQ(CombinedOdds(200, 300), 120);
    EXPECT_EQ(tables->Odds.At(8, 1), " 1- 2");
    EXPECT_EQ(tables->Odds.At(9, 1), "  20.0～  20.5"_t);
    EXPECT_EQ(tables->Odds.FixedCols, 0);
    EXPECT_EQ(tables->Odds.Widths, (std::vector<int>{28, 44, 42, 50, 42, 50, 42, 50, 42, 92}));

    // The last horse's bracket.
    MadeRace full;
    full.Odds.Wakuban[18] = 8;
    const auto last = MakeOddsTables(full.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Odds.At(0, 17), "1-8");

    race.Lines[3] = MakeOddsLine(4, {.SaleFlag = 0});
    race.View();
    const auto unsold = MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    EXPECT_EQ(unsold->Odds.Widths, (std::vector<int>{28, 44, 42, 50, 0, 0, 0, 0, 42, 92}));
    EXPECT_TRUE(unsold->Odds.At(5, 1).IsEmpty());
    race.Lines[0] = MakeOddsLine(1, {.SaleFlag = 0});
    race.Lines[2] = MakeOddsLine(3, {.SaleFlag = 0});
    race.View();
    EXPECT_EQ(MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1})->Odds.Widths,
              (std::vector<int>{0, 0, 42, 50, 0, 0, 0, 0, 0, 0}));
    race.Lines[1] = MakeOddsLine(2, {.SaleFlag = 0});
    race.Lines[2] = MakeOddsLine(3);
    race.View();
    EXPECT_EQ(MakeOddsTables(race.Odds, {.Type = BetType::Wide, .Jiku = 1})->Odds.Widths,
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 42, 92}));
}

// Axis 1, partner 2, both in frame 1: the bracket's 50.3 is above the quinella's 50.1, by the tenth alone; the
// exactas of 1.5 and 1.8 combine to less than either, under the quinella.
TEST(OddsTables, MarkTheBetterBuyByTheTenth) {
    MadeRace race({}, 4);
    race.Lines[0] = MakeOddsLine(1, {.Odds = [](int, int b, int) { return b == 1 ? 503 : 100; }});
    race.Lines[1] = MakeOddsLine(2, {.Odds = [](int, int b, int) { return b == 2 ? 501 : 100; }});
    race.Lines[3] = MakeOddsLine(4, {.Odds = [](int a, int b, int) { return a == 1 && b == 2 ? 15 : 18; }});
    race.View();
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    ASSERT_TRUE(tables);
    // Each odds with its own mark behind it.
    EXPECT_EQ(tables->Odds.At(1, 1), "  50.3   1");
    EXPECT_EQ(tables->Odds.At(3, 1), "   50.1  1");
    EXPECT_EQ(tables->Odds.At(5, 1), "    1.5  0");
    EXPECT_EQ(tables->Odds.At(7, 1), "    1.8  0");
}

// Axis 1, partners 2 to 4. Partner 2: bracket, quinella and both exactas even, so no marks. Partner 3: quinella
// 6.6 under bracket 50.0; the exactas 10.0 and 20.0 combine to 133300 x 0.0005 = 66.65, rounded 6.7, above the
// quinella. Partner 4: the same exactas, under a quinella of 12.0.
TEST(OddsTables, MarkTheBetterBuyOfEachPartner) {
    MadeRace race({}, 8);
    race.Lines[0] = MakeOddsLine(1, {.Odds = [](int a, int b, int) { return b == 0 ? 50 : a == b ? 100 : 500; }});
    race.Lines[1] = MakeOddsLine(2, {.Odds = [](int, int b, int) { return b == 2 ? 100 : b == 3 ? 66 : 120; }});
    race.Lines[3] = MakeOddsLine(4, {.Odds = [](int a, int b, int) {
                                     return a == 2 || b == 2 ? 200 : a == 1 ? 100 : 200;
                                 }});
    race.View();
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    ASSERT_TRUE(tables);
    const auto mark = [&](int col, int row) {
        const TextView cell = tables->Odds.At(col, row);
        return cell.Length() == kMarkPosition ? cell.At(kMarkPosition) : ' ';
    };
    const struct {
        int Row;
        char Bracket, Quinella, First, Second;
    } rows[] = {{1, ' ', ' ', ' ', ' '}, {2, '1', '0', '1', '1'}, {3, '1', '1', '0', '0'}};
    for (const auto& r : rows) {
        EXPECT_EQ(mark(1, r.Row), r.Bracket) << r.Row;
        EXPECT_EQ(mark(3, r.Row), r.Quinella) << r.Row;
        EXPECT_EQ(mark(5, r.Row), r.First) << r.Row;
        EXPECT_EQ(mark(7, r.Row), r.Second) << r.Row;
    }
    // The axis first, then the partner first.
    EXPECT_EQ(tables->Odds.At(4, 3), " 1- 4");
    EXPECT_EQ(tables->Odds.At(6, 3), " 4- 1");
    EXPECT_EQ(CombinedOdds(100, 200), 67);
    EXPECT_EQ(CombinedOdds(5000, 0), 0);
}

// Both orders of an exacta combine as the odds comparison combines them: 1000 units split for even payouts, whose
// average is the figure. 15.0 and 450.0 split 967 and 33 units, paying 145050 and 148500: 14.7. The largest odds
// pay 499999500 each, within the split's field.
TEST(OddsTables, CombinedOddsAreTheAveragePayoutOfTheEvenSplit) {
    const struct {
        int First, Second, Combined;
    } cases[] = {
        {200, 300, 120}, {100, 200, 67},  {1500, 2500, 938},        {150, 4500, 147}, {300, 9000, 294},
        {50, 20000, 55}, {20, 99999, 60}, {999999, 999999, 500000}, {0, 300, 0},      {300, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombinedOdds(c.First, c.Second), c.Combined) << c.First << " and " << c.Second;
    }

    // Against a quinella of 14.6 those exactas are the better buy.
    MadeRace race({}, 4);
    race.Lines[1] = MakeOddsLine(2, {.Odds = [](int, int, int) { return 146; }});
    race.Lines[3] = MakeOddsLine(4, {.Odds = [](int a, int, int) { return a == 1 ? 150 : 4500; }});
    race.View();
    const auto tables = MakeOddsTables(race.Odds, {.Type = BetType::Umaren, .Jiku = 1});
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->Odds.At(3, 1).View().At(kMarkPosition), '0');
    EXPECT_EQ(tables->Odds.At(5, 1).View().At(kMarkPosition), '1');
    EXPECT_EQ(tables->Odds.At(7, 1).View().At(kMarkPosition), '1');
}

TEST(OddsTables, CaptionTellsTheTimeOrThatTheOddsAreFinal) {
    const Text running = MakeOddsLine(1);
    EXPECT_EQ(GetOddsCaption(BetType::Tansho, running), " 11/29 10:30現在    12345678票"_t);
    const Text final_odds = MakeOddsLine(2, {.DataKubun = '5'});
    EXPECT_EQ(GetOddsCaption(BetType::Umaren, final_odds), " 確定    12345678票"_t);
}

}  // namespace
}  // namespace sorvan
