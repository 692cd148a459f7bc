#include "sorvan/betting/logic/bet_handoff.h"

#include <gmock/gmock.h>

#include <QTest>

#include <functional>

#include "platform/ui/up_down.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/windows/icons.h"
#include "tests/sorvan/betting/screen/open_betting_race.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;

constexpr TextView kRace = kOpenBettingRace;

class BetHandOff : public testing::Test, public OpenBettingRace {
protected:
    void MarkBox() {
        ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
        for (int col : {0, 2, 4}) ClickCell(Find<StringGrid>("SG_Touhyou1"), {col, 0});
    }
    Path User() { return State().Roots.UserFolder; }
};

TEST_F(BetHandOff, TheBetPanelRecordsTheBoxInTheBookOnce) {
    State().Settings.IPATYoyaku = false;
    MarkBox();
    Click("GB_Touhyou");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("馬券帳に記録しました。\n\n馬連 ボックス 1,3,5\n合計 3000円"_t));
    Click("GB_Touhyou");
    Messages.TakeMessages();
    const auto tickets = ReadFile(BakenTicketFile(User(), kRace));
    ASSERT_TRUE(tickets);
    ASSERT_EQ(tickets->size(), 104U);
    EXPECT_EQ(DecodeBaken(*tickets)->Units, 20);
    EXPECT_FALSE(FileExists(InboxFile(User())));
}

TEST_F(BetHandOff, TheBetPanelsStakeStopsAtTheMostUnitsABetIsGiven) {
    auto& stake = Find<UpDown>("UD_Kingaku");
    EXPECT_EQ(stake.Max(), 32767);
    stake.SetPosition(40000);
    EXPECT_EQ(stake.Position(), 32767);
}

// While betting is open, "決定" reserves even a bet without a stake, to be shared out in the reservation window,
// and lights the toolbar's button; after post time the bet goes to the book, and then needs a stake.
TEST_F(BetHandOff, TheBetPanelReservesWhileBettingIsOpenAndFilesAfterPostTime) {
    State().Settings.IPATYoyaku = true;
    const auto lit = [this] {
        return Find<QToolButton>("SB_Touhyou").icon().cacheKey() == GetIcon("touhyou_on").cacheKey();
    };
    ASSERT_FALSE(lit());
    MarkBox();
    auto& stake = Find<UpDown>("UD_Kingaku");
    stake.SetPosition(0);
    Click("GB_Touhyou");
    EXPECT_THAT(
        Messages.TakeMessages(),
        ElementsAre(
            "投票予約を行いました。\n\n馬連 ボックス 1,3,5\n※IPAT投票ウインドウで資金配分を行い、金額を決定して下さい。"_t));
    const auto inbox = ReadFile(InboxFile(User()));
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->size(), 160U);
    const auto reserved = DecodeTouhyou(*inbox);
    EXPECT_EQ(reserved->Status, static_cast<std::uint8_t>(TouhyouStatus::Haibun));
    EXPECT_EQ(reserved->Points, 3);
    EXPECT_EQ(reserved->Units, 0);
    EXPECT_TRUE(lit());
    EXPECT_FALSE(FileExists(BakenTicketFile(User(), kRace)));

    Clock.Set("202511291600");
    Click("GB_Touhyou");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("購入金額を入力して下さい。"_t));
    stake.SetPosition(2);
    Click("GB_Touhyou");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("馬券帳に記録しました。\n\n馬連 ボックス 1,3,5\n合計 600円"_t));
    EXPECT_EQ(ReadFile(InboxFile(User()))->size(), 160U);
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kRace))->size(), 104U);
}

// With the list to be shown after a reservation: the panel's "決定" shows it after a bet filed in the book as after a
// reservation, a double click on an odds cell only after a reservation.
TEST_F(BetHandOff, TheListOfReservationsIsShownAfterThePanelsBetsAndADoubleClicksReservation) {
    State().Settings.ViewTouhyouYoyaku = true;
    MarkBox();
    const struct {
        bool Panel;
        bool Reserve;
        bool Shown;
    } cases[] = {{true, false, true}, {true, true, true}, {false, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("{} {}", c.Panel ? "panel" : "double click", c.Reserve ? "reserves" : "files"));
        State().Settings.IPATYoyaku = c.Reserve;
        if (c.Panel) {
            Click("GB_Touhyou");
        } else {
            DoubleClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
        }
        EXPECT_EQ(Messages.TakeMessages().size(), 1U);
        EXPECT_EQ(Main().Opener().OpenWindows(SubWindowKind::Touhyou).size(), c.Shown ? 1U : 0U);
        Main().CloseWindows(SubWindowKind::Touhyou);
    }
}

TEST_F(BetHandOff, ADoubleClickOnAnOddsCellFilesThatCombination) {
    State().Settings.IPATYoyaku = false;
    auto& odds = Find<StringGrid>("SG_Odds");
    DoubleClickCell(odds, {5, 3});
    const Text shown = odds.Cell(5, 3).View().Trim();
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("馬券帳に記録しました。\n\n馬連 3- 5  "_t + shown + "  1000円"_t));
    const auto ticket = DecodeBaken(*ReadFile(BakenTicketFile(User(), kRace)));
    EXPECT_EQ(ticket->BetType, ToCode(BetType::Umaren));
    EXPECT_EQ(ticket->AxisNumber(0), 3);
    EXPECT_EQ(ticket->AxisNumber(1), 5);

    ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Tansho), 0});
    DoubleClickCell(odds, {0, 4});
    EXPECT_TRUE(Messages.TakeMessages().empty());
    DoubleClickCell(odds, {2, 4});
    ASSERT_EQ(Messages.TakeMessages().size(), 1U);
    const std::string tickets = *ReadFile(BakenTicketFile(User(), kRace));
    ASSERT_EQ(tickets.size(), 208U);
    EXPECT_EQ(DecodeBaken(tickets.substr(104))->BetType, ToCode(BetType::Fukusho));
    EXPECT_EQ(DecodeBaken(tickets.substr(104))->AxisNumber(0), 4);
}

TEST_F(BetHandOff, ThePopularityListReservesItsChosenRows) {
    MarkBox();
    Click("GB_TouhyouOdds");
    auto& ninki = Find<StringGrid>("SG_OddsNinki");
    ClickCell(ninki, {1, 2});  // leaves the row out
    Click("GB_NinkiTouhyou");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("2点の投票予約を行いました。"_t));
    const auto inbox = ReadFile(InboxFile(User()));
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->size(), 320U);
    const auto first = DecodeTouhyou(inbox->substr(0, 160));
    EXPECT_EQ(first->RaceKey, kRace);
    EXPECT_EQ(first->Units, 10);
    EXPECT_EQ(first->Status, 1);

    Find<StringGrid>("SG_OddsNinki").SetCell(0, 1, "0" + ninki.Cell(0, 1).View().From(2));
    Find<StringGrid>("SG_OddsNinki").SetCell(0, 3, "0" + ninki.Cell(0, 3).View().From(2));
    Click("GB_NinkiTouhyou");
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("買い目を１点以上選択して下さい。"_t));
}

// A double click on a row of the popularity list files the combination of that row; one on the header sorts the list
// and bets on nothing.
TEST_F(BetHandOff, ADoubleClickOnAPopularityRowFilesItsCombinationAndOneOnTheHeaderNothing) {
    State().Settings.IPATYoyaku = false;
    MarkBox();
    Click("GB_TouhyouOdds");
    auto& ninki = Find<StringGrid>("SG_OddsNinki");
    ASSERT_EQ(ninki.RowCount(), 4);
    const Text kumi = ninki.Cell(1, 2);
    DoubleClickCell(ninki, {2, 2});
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("馬券帳に記録しました。\n\n馬連"_t + kumi + "  " +
                                                     ninki.Cell(2, 2).View().Trim() + "  1000円"_t));
    const auto ticket = DecodeBaken(ReadFile(BakenTicketFile(User(), kRace)).value_or(""));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->AxisNumber(0), kumi.View().Field(1, 2).Trim().ToInt());
    EXPECT_EQ(ticket->AxisNumber(1), kumi.View().Field(4, 2).Trim().ToInt());

    for (const int col : {0, 1, 2}) DoubleClickCell(ninki, {col, 0});
    EXPECT_TRUE(Messages.TakeMessages().empty());
    EXPECT_EQ(ReadFile(BakenTicketFile(User(), kRace))->size(), 104U);
}

// A stake edit that the user has emptied holds no stake: neither the panel's "決定" nor a double click on an odds cell
// may bet the number it showed before.
TEST_F(BetHandOff, AnEmptiedStakeIsNoStake) {
    State().Settings.IPATYoyaku = false;
    auto& edit = Find<NumericEdit>("SE_Kingaku");
    const auto empty_stake = [&edit] {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        ASSERT_TRUE(edit.text().isEmpty());
    };
    const struct {
        const char* Case;
        std::function<void()> Bet;
    } cases[] = {
        {"決定",
         [this] {
             MarkBox();
             Click("GB_Touhyou");
         }},
        {"double click",
         [this] {
             DoubleClickCell(Find<StringGrid>("SG_Odds"), {5, 3});
         }},
    };
    for (const auto& [name, bet] : cases) {
        empty_stake();
        bet();
        EXPECT_THAT(Messages.TakeMessages(), ElementsAre("購入金額を入力して下さい。"_t)) << name;
        EXPECT_FALSE(FileExists(BakenTicketFile(User(), kRace))) << name;
    }
    // While betting is open it is reserved without a stake, to be shared out later.
    State().Settings.IPATYoyaku = true;
    empty_stake();
    MarkBox();
    Click("GB_Touhyou");
    EXPECT_THAT(
        Messages.TakeMessages(),
        ElementsAre(
            "投票予約を行いました。\n\n馬連 ボックス 1,3,5\n※IPAT投票ウインドウで資金配分を行い、金額を決定して下さい。"_t));
    const auto reserved = DecodeTouhyou(ReadFile(InboxFile(User())).value_or(""));
    ASSERT_TRUE(reserved);
    EXPECT_EQ(reserved->Units, 0);
}

}  // namespace
}  // namespace sorvan
