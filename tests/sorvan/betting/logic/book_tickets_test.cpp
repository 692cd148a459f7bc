#include "sorvan/betting/logic/book_tickets.h"

#include <gmock/gmock.h>

#include <limits>

#include "sorvan/betting/logic/book_files.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using namespace ticket_column;

BakenRecord Ticket(int type, int method, Kumiban axis, std::vector<std::vector<int>> legs = {}, int multi = 0) {
    BakenRecord ticket{.RaceKey = "2025112905050711",
                       .BetType = static_cast<std::uint8_t>(type),
                       .BetMethod = static_cast<std::uint8_t>(method),
                       .Multi = static_cast<std::uint8_t>(multi),
                       .Points = 1,
                       .Units = 1};
    for (std::size_t leg = 0; leg < 3; ++leg) ticket.Axis[leg] = static_cast<std::uint8_t>(axis[leg]);
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        for (int n : legs[leg]) ticket.Selection[leg][static_cast<std::size_t>(n - 1)] = 1;
    return ticket;
}

TEST(TicketKumiText, WritesEachMethodAsTheListShowsIt) {
    const struct {
        BakenRecord Ticket;
        const char* Text;
    } cases[] = {
        {Ticket(0, 0, {3, -1, -1}), " 3"},
        {Ticket(5, 0, {5, 12, -1}), " 5-12"},
        {Ticket(7, 0, {1, 2, 3}, {}, 1), "(ﾏﾙﾁ) 1- 2- 3"},
        {Ticket(3, 1, kNoKumiban, {{1, 3, 5}}), "ﾎﾞｯｸｽ:1,3,5"},
        {Ticket(7, 2, kNoKumiban, {{1, 2}, {3}, {4, 5}}), "ﾌｫｰﾒｰｼｮﾝ:1着 1,2 2着 3 3着 4,5 "},
        {Ticket(3, 2, kNoKumiban, {{1}, {2, 4}}), "ﾌｫｰﾒｰｼｮﾝ:1頭目 1 2頭目 2,4 "},
        {Ticket(6, 3, {7, -1, -1}, {{2, 9}}), "ながし: 軸7 相手2,9"},
        {Ticket(7, 3, {-1, 4, -1}, {{1, 6}}), "ながし: 軸2着4 相手1,6"},
        {Ticket(7, 3, {-1, 4, -1}, {{1, 6}}, 1), "ながし(ﾏﾙﾁ): 軸4 相手1,6"},
        {Ticket(6, 4, {2, 8, -1}, {{1, 3}}), "ながし: 軸2,8 相手1,3"},
        {Ticket(7, 4, {2, -1, 8}, {{}, {1, 3}}), "ながし: 軸1着2,3着8 相手1,3"},
        {Ticket(7, 4, {-1, 2, 8}, {{5}}, 1), "ながし(ﾏﾙﾁ): 軸2,8 相手5"},
    };
    for (const auto& c : cases) EXPECT_EQ(TicketKumiText(c.Ticket), Text::FromUtf8(c.Text)) << c.Text;
}

TEST(TicketRow, ShowsMoneyWholeAndUnsettledTicketsAsSuch) {
    BakenRecord ticket = Ticket(3, 1, kNoKumiban, {{1, 3, 5}});
    ticket.Points = 3;
    ticket.Units = 4'000'000;  // 1,200,000,000 yen: wider than its column
    ticket.Odds = 123;
    Lines row = TicketRow(ticket);
    EXPECT_EQ(row[kRace].View().Left(20), "2025/11/29東京11R   "_t);
    EXPECT_EQ(row[kRace].View().Field(21, 16), "2025112905050711");
    EXPECT_EQ(row[kRace].Length(), 36 + kBakenKeyLength);
    EXPECT_EQ(row[kType], "3馬連"_t);
    EXPECT_EQ(row[kPoints], "   3");
    EXPECT_EQ(row[kStake], "1200000000");
    EXPECT_EQ(row[kOdds], "    12.3");
    EXPECT_EQ(row[kPayout], "");
    EXPECT_EQ(row[kBalance], "確定前"_t);
    ticket.Units = 1, ticket.Settled = 1, ticket.Payout = 300;
    row = TicketRow(ticket);
    EXPECT_EQ(row[kPayout], "      300");
    EXPECT_EQ(row[kBalance], "±      0"_t);
    ticket.Odds = 0;  // bet without odds
    EXPECT_EQ(TicketRow(ticket)[kOdds], "");
    // A damaged file's figures: held to the units that an int32 holds.
    ticket.Points = ticket.Units = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(TicketRow(ticket)[kStake], "214748364700");
    ticket.Units = -1;
    EXPECT_EQ(TicketRow(ticket)[kStake], "        0");
}

TEST(GetBakenKey, TellsTicketsApartByEveryField) {
    const BakenRecord ticket = Ticket(0, 0, {3, -1, -1});
    const Text key = GetBakenKey(ticket);
    EXPECT_EQ(key.Length(), kBakenKeyLength);
    EXPECT_EQ(key.View().Left(21), "202511290505071100003");
    BakenRecord other = ticket;
    other.Payout = 1;
    EXPECT_NE(GetBakenKey(other), key);
}

class BookDeletion : public testing::Test {
protected:
    void SetUp() override {
        std::string stream;
        const auto bet = [&](TextView key, int type, int first) {
            TouhyouRecord record{.RaceKey = key, .BetType = static_cast<std::uint8_t>(type), .Points = 1, .Units = 1};
            record.SetJiku({first, -1, -1});
            stream += EncodeTouhyou(record);
        };
        bet("2025112905050711", 0, 3);
        bet("2025112905050711", 0, 4);
        bet("2025113005050801", 1, 7);
        bet("2025110105050101", 0, 1);
        bet("2025120606050101", 0, 2);
        ASSERT_TRUE(UpdateBakenchou(User.Root(), stream, false));
    }
    Lines Index() { return ReadBookIndex(BakenIndexFile(User.Root(), "2025")).Months; }
    TempFolder User;
};

TEST_F(BookDeletion, ListsTheGroupsTicketsInFileOrder) {
    EXPECT_EQ(ListTickets(User.Root(), BookGrouping::Month, "202511").Rows.size(), 4U);
    EXPECT_EQ(ListTickets(User.Root(), BookGrouping::Day, "20251129").Rows.size(), 2U);
    const TicketList race = ListTickets(User.Root(), BookGrouping::Race, "2025113005050801");
    ASSERT_EQ(race.Rows.size(), 1U);
    EXPECT_EQ(race.Rows[0][kType], "1複勝"_t);
    EXPECT_TRUE(ListTickets(User.Root(), BookGrouping::Month, "202510").Failed);
}

TEST_F(BookDeletion, DropsOneTicketOrAWholeRaceWithItsCells) {
    const Text second = ListTickets(User.Root(), BookGrouping::Day, "20251129").Rows[1][kRace].View().From(37);
    EXPECT_EQ(DeleteTicket(User.Root(), second).Result, Deleted::Done);
    EXPECT_EQ(ReadFile(BakenTicketFile(User.Root(), "202511"))->size(), 3 * 104U);
    EXPECT_EQ(Index()[10], "29*05_11,0.30*05_01,1.01*05_01,0.");
    EXPECT_EQ(Index()[11], "06*06_01,0.");

    EXPECT_EQ(DeleteRace(User.Root(), "2025112905050711").Result, Deleted::Done);
    EXPECT_EQ(Index()[10], "30*05_01,1.01*05_01,0.");
    const TicketList left = ListTickets(User.Root(), BookGrouping::Month, "202511");
    ASSERT_EQ(left.Rows.size(), 2U);
    EXPECT_EQ(left.Rows[0][kRace].View().Field(21, 16), "2025113005050801");
}

TEST_F(BookDeletion, ABrokenIndexOrAMissingFileChangesNothing) {
    SaveLines(BakenIndexFile(User.Root(), "2025"), {"29*05_11,0."});
    const auto tickets = ReadFile(BakenTicketFile(User.Root(), "202511"));
    EXPECT_EQ(DeleteRace(User.Root(), "2025112905050711").Result, Deleted::Broken);
    EXPECT_EQ(ReadFile(BakenTicketFile(User.Root(), "202511")), tickets);
    EXPECT_EQ(Index(), Lines{"29*05_11,0."});

    const Deletion missing = DeleteRace(User.Root(), "2024112905050711");
    EXPECT_EQ(missing.Result, Deleted::Missing);
    EXPECT_EQ(missing.TicketFile, BakenTicketFile(User.Root(), "202411"));
}

// Two races of one day at one course: the race's list and its deletion leave the other race alone.
TEST(BookDeletionOfARace, KeepsTheOtherRacesOfItsDayAndCourse) {
    const TempFolder user;
    std::string stream;
    for (TextView key : {"2025112905050711"_t, "2025112905050701"_t}) {
        TouhyouRecord record{.RaceKey = key, .Points = 1, .Units = 1};
        record.SetJiku({3, -1, -1});
        stream += EncodeTouhyou(record);
    }
    ASSERT_TRUE(UpdateBakenchou(user.Root(), stream, false));
    EXPECT_EQ(ListTickets(user.Root(), BookGrouping::Race, "2025112905050711").Rows.size(), 1U);
    EXPECT_EQ(DeleteRace(user.Root(), "2025112905050711").Result, Deleted::Done);
    const TicketList left = ListTickets(user.Root(), BookGrouping::Month, "202511");
    ASSERT_EQ(left.Rows.size(), 1U);
    EXPECT_EQ(left.Rows[0][kRace].View().Field(21, 16), "2025112905050701");
}

TEST_F(BookDeletion, AFailedWriteLeavesBothFilesAsTheyWere) {
    const auto tickets = ReadFile(BakenTicketFile(User.Root(), "202511"));
    const Lines index = Index();
    {
        const FileWatch fail([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.extension() == ".lst") throw FileError(file, "full");
        });
        EXPECT_EQ(DeleteRace(User.Root(), "2025112905050711").Result, Deleted::NotSaved);
    }
    RecoverBook(User.Root());
    EXPECT_EQ(ReadFile(BakenTicketFile(User.Root(), "202511")), tickets);
    EXPECT_EQ(Index(), index);
}

}  // namespace
}  // namespace sorvan
