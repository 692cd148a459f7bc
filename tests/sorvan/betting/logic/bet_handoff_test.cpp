#include "sorvan/betting/logic/bet_handoff.h"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TouhyouRecord Panel(int type, int method, std::vector<std::vector<int>> legs, Kumiban axis, int units, int multi = 0) {
    TouhyouRecord record{.BetType = static_cast<std::uint8_t>(type),
                         .BetMethod = static_cast<std::uint8_t>(method),
                         .Multi = static_cast<std::uint8_t>(multi),
                         .Units = units};
    record.SetJiku(axis);
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        for (int n : legs[leg]) record.Selection[leg][n - 1] = 1;
    return record;
}

TEST(TouhyouConfirmation, WritesTheBetItsMethodAndItsAmount) {
    struct Case {
        TouhyouRecord Record;
        int Points;
        const char* Text;
    };
    const Case cases[] = {
        {Panel(3, 1, {{1, 3, 5}}, kNoKumiban, 10), 3, "馬連 ボックス 1,3,5\n合計 3000円"},
        {Panel(0, 0, {}, {7, -1, -1}, 10), 1, "単勝  7\n1000円"},
        {Panel(6, 0, {}, {1, 2, 13}, 1), 1, "３連複  1- 2-13\n100円"},
        {Panel(5, 2, {{1, 2}, {3}}, kNoKumiban, 2), 2, "馬単 フォーメーション\n1着 1,2\n2着 3\n\n合計 400円"},
        {Panel(7, 3, {{2, 5}}, {-1, 4, -1}, 1), 2, "３連単 ながし\n軸 2着 4\n相手 2,5\n合計 200円"},
        {Panel(7, 3, {{2, 5}}, {-1, 4, -1}, 1, 1), 12, "３連単 ながし(マルチ)\n軸 4\n相手 2,5\n合計 1200円"},
        {Panel(7, 4, {{}, {6, 8}}, {1, -1, 3}, 1), 2, "３連単 ながし\n軸 1着 1 3着 3\n相手6,8\n合計 200円"},
        {Panel(6, 4, {{6, 8}}, {1, 3, -1}, 1), 2, "３連複 ながし\n軸 1,3\n相手6,8\n合計 200円"},
        {Panel(4, 1, {{1, 2}}, kNoKumiban, 0), 1,
         "ワイド ボックス 1,2\n※IPAT投票ウインドウで資金配分を行い、金額を決定して下さい。"},
        // Wider than any field: shown whole.
        {Panel(6, 1, {{1, 2, 3}}, kNoKumiban, 30000), 816, "３連複 ボックス 1,2,3\n合計 2448000000円"},
    };
    for (const Case& c : cases) EXPECT_EQ(TouhyouConfirmation(c.Record, c.Points), Text::FromUtf8(c.Text));
}

TEST(MakeSingleBet, TakesTheNumbersAndTheOddsOfTheCell) {
    struct Case {
        struct {
            BetType Type;
            const char* Kumi;
            const char* Odds;
        } Cell;
        Kumiban Axis;
        int Odds;
        const char* Text;
    };
    const Case cases[] = {
        {{BetType::Umaren, " 3-12", "  45.6"}, {3, 12, -1}, 456, "馬連 3-12  45.6  1000円"},
        {{BetType::Wakuren, "3-3", "  12.0"}, {3, 3, -1}, 120, "枠連 3- 3  12.0  1000円"},
        {{BetType::Wakuren, " 3- 7", "  12.0"}, {3, 7, -1}, 120, "枠連 3- 7  12.0  1000円"},  // the bracket tab's cell
        {{BetType::Fukusho, " 7", "  1.5～  2.3"}, {7, -1, -1}, 15, "複勝 7  1.5～  2.3  1000円"},
        {{BetType::Sanrentan, " 1- 2-13", "1234.5"}, {1, 2, 13}, 12345, "３連単 1- 2-13  1234.5  1000円"},
        // The axis view's comparison mark is no part of the odds.
        {{BetType::Umatan, " 4- 1", "  23.4   1"}, {4, 1, -1}, 234, "馬単 4- 1  23.4  1000円"},
        {{BetType::Umaren, " 3- 4", "取消"}, {3, 4, -1}, 0, "馬連 3- 4  取消  1000円"},
    };
    for (const Case& c : cases) {
        const OddsCellBet cell{c.Cell.Type, Text::FromUtf8(c.Cell.Kumi), Text::FromUtf8(c.Cell.Odds)};
        const auto record = MakeSingleBet(cell, 10);
        ASSERT_TRUE(record) << c.Text;
        EXPECT_EQ(record->Jiku(), c.Axis) << c.Text;
        EXPECT_EQ(record->Odds, c.Odds) << c.Text;
        EXPECT_EQ(record->BetMethod, 0);
        EXPECT_EQ(record->Status, 1);
        EXPECT_EQ(SingleBetText(cell, 10), Text::FromUtf8(c.Text));
    }
    // No combination, or one that lacks a number of its legs, is no bet.
    for (const OddsCellBet& cell :
         {OddsCellBet{BetType::Umaren, "", "  1.2"}, OddsCellBet{BetType::Umaren, " 0- 3", "  1.2"},
          OddsCellBet{BetType::Sanrentan, " 1- 2-  ", "  1.2"}, OddsCellBet{BetType::Wakuren, "3- ", "  1.2"}}) {
        EXPECT_FALSE(MakeSingleBet(cell, 1)) << cell.Kumi;
    }
}

// Odds in every cell, but for the axis view's labels in the even columns of row 2 and an empty row 9.
TEST(OddsGridBet, ReadsTheCombinationAsTheGridIsLaidOut) {
    const auto cell = [](int col, int row) -> TextView {
        static const Text odds = "  45.6"_t;
        static const Text bracket = "3-7"_t;
        static const Text pair = " 4-12"_t;
        static const Text empty;
        if (row == 9) return empty;
        if (row != 2 || col % 2 == 1) return odds;
        return col == 0 ? bracket : pair;
    };
    const struct {
        OddsGridChoice Choice;
        int Col, Row;
        std::optional<BetType> Type;
        const char* Kumi;
    } cases[] = {
        {{BetType::Tansho}, 0, 3, {}, ""},
        {{BetType::Fukusho}, 2, 3, BetType::Fukusho, " 3"},
        {{BetType::Tansho}, 1, 12, BetType::Tansho, "12"},
        {{BetType::Tansho}, 2, 9, {}, ""},
        {{BetType::Tansho}, 3, 3, {}, ""},
        {{BetType::Wakuren}, 7, 3, BetType::Wakuren, " 3- 7"},
        {{BetType::Umaren}, 12, 3, BetType::Umaren, " 3-12"},
        {{BetType::Umatan}, 12, 3, BetType::Umatan, "12- 3"},
        {{BetType::Sanrenpuku, 7}, 12, 3, BetType::Sanrenpuku, " 3- 7-12"},
        {{BetType::Sanrentan, 7, 1}, 12, 3, BetType::Sanrentan, "12- 7- 3"},
        {{BetType::Sanrentan, 7, 2}, 12, 3, BetType::Sanrentan, "12- 3- 7"},
        {{BetType::Umaren}, 12, 9, {}, ""},
        // The axis view: the clicked column's kind, whichever tab shows it.
        {{BetType::Umaren, 4}, 1, 2, BetType::Wakuren, "3-7"},
        {{BetType::Umaren, 4}, 3, 2, BetType::Umaren, " 4-12"},
        {{BetType::Wakuren, 4}, 5, 2, BetType::Umatan, " 4-12"},
        {{BetType::Umatan, 4}, 7, 2, BetType::Umatan, " 4-12"},
        {{BetType::Umaren, 4}, 3, 9, {}, ""},
        {{BetType::Umatan, 4}, 9, 2, BetType::Wide, " 4-12"},
        {{BetType::Umaren, 4}, 2, 2, {}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<OddsCellBet> bet = OddsGridBet(c.Choice, c.Col, c.Row, cell);
        ASSERT_EQ(bet.has_value(), c.Type.has_value()) << c.Col << "," << c.Row;
        if (!bet) continue;
        EXPECT_EQ(bet->Type, *c.Type) << c.Kumi;
        EXPECT_EQ(bet->Kumi, Text::FromUtf8(c.Kumi));
        EXPECT_EQ(bet->Odds, "  45.6");
    }
    const std::optional<TouhyouRecord> frames = MakeSingleBet(*OddsGridBet({BetType::Umaren, 4}, 1, 2, cell), 10);
    EXPECT_EQ(frames->Jiku(), (Kumiban{3, 7, -1}));
    EXPECT_EQ(frames->Odds, 456);
}

TEST(AppendToInbox, CutsABrokenTailBackToWholeRecords) {
    const TempFolder user;
    const std::string one = EncodeTouhyou(Panel(0, 0, {}, {1, -1, -1}, 1));
    const std::string two = EncodeTouhyou(Panel(0, 0, {}, {2, -1, -1}, 1));
    AppendToInbox(user.Root(), one);
    SaveFile(InboxFile(user.Root()), one + two.substr(0, 70));
    AppendToInbox(user.Root(), two);
    EXPECT_EQ(*ReadFile(InboxFile(user.Root())), one + two);
}

}  // namespace
}  // namespace sorvan
