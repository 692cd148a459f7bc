#include "sorvan/betting/logic/odds_entries.h"

#include <gmock/gmock.h>

#include "tests/sorvan/betting/logic/made_odds.h"

namespace sorvan {
namespace {

using test::MakeOddsLine;

// Where an entry lies in its line, 1-based; 0 for none.
int PositionIn(TextView line, TextView entry) {
    return entry.IsEmpty() ? 0 : static_cast<int>(entry.Bytes().data() - line.Bytes().data()) + 1;
}

TEST(GetOdds, FindsTheEntriesWhereTheRecordsHaveThem) {
    const Text o1 = MakeOddsLine(1);
    const Text o2 = MakeOddsLine(2);
    const Text o6 = MakeOddsLine(6);
    EXPECT_EQ(PositionIn(o2, GetOdds(o2, 5, 12)), 41 + 13 * 68);
    EXPECT_EQ(PositionIn(o6, GetOdds(o6, 3, 1, 2)), 9289);
    EXPECT_EQ(PositionIn(o6, GetOdds(o6, 1, 2, 3)), 41);
    EXPECT_EQ(PositionIn(o1, GetOdds(o1, 8, 8)), 919);
    EXPECT_EQ(GetOdds(MakeOddsLine(5), 17, 18, 0), TextView());
}

TEST(GetOdds, EveryCombinationOfEveryKindFindsItsOwnEntry) {
    for (int kind = 1; kind <= 6; ++kind) {
        const Text line = MakeOddsLine(kind);
        const bool frames = kind == 1;
        const int top = frames ? 8 : 18;
        int found = 0;
        for (int a = 1; a <= top; ++a) {
            for (int b = 1; b <= top; ++b) {
                for (int c = kind >= 5 ? 1 : 0; c <= (kind >= 5 ? top : 0); ++c) {
                    const bool valid = frames                   ? a <= b
                                       : kind == 4 || kind == 6 ? a != b && a != c && b != c
                                                                : a < b && (c == 0 || b < c);
                    const TextView entry = GetOdds(line, a, b, c);
                    if (!valid) {
                        EXPECT_TRUE(entry.IsEmpty()) << kind << ' ' << a << b << c;
                        continue;
                    }
                    const Text numbers = frames   ? Format("{}{}", a, b)
                                         : c == 0 ? Format("{:02}{:02}", a, b)
                                                  : Format("{:02}{:02}{:02}", a, b, c);
                    ASSERT_TRUE(entry.StartsWith(numbers)) << kind << ' ' << numbers;
                    ++found;
                }
            }
        }
        const int entries[] = {36, 153, 153, 306, 816, 4896};
        EXPECT_EQ(found, entries[kind - 1]) << kind;
    }
}

TEST(GetOdds, GivesNothingForShortLinesBlankEntriesAndOtherKinds) {
    const Text o2 = MakeOddsLine(2, {.Runners = 10});
    EXPECT_TRUE(GetOdds(o2, 3, 12).IsEmpty());
    EXPECT_FALSE(GetOdds(o2, 3, 10).IsEmpty());
    EXPECT_TRUE(GetOdds(o2.View().Left(500), 17, 18).IsEmpty());
    EXPECT_TRUE(GetOdds("RA1", 1, 2).IsEmpty());
    EXPECT_TRUE(GetTanshoEntry(MakeOddsLine(1, {.Runners = 10}), 11).IsEmpty());
}

TEST(OddsEntries, ReadFlagsOddsAndScratches) {
    const Text o1 = MakeOddsLine(1, {.Scratched = {4}, .SaleFlag = 0});
    EXPECT_EQ(GetSaleFlag(BetType::Tansho, o1), 0);
    EXPECT_EQ(GetSaleFlag(BetType::Umaren, MakeOddsLine(2)), 7);
    EXPECT_EQ(GetSaleFlag(BetType::Sanrentan, Text()), 0);
    EXPECT_TRUE(HasNoOdds(GetTanshoEntry(o1, 4)));
    EXPECT_EQ(EntryOdds(BetType::Tansho, GetTanshoEntry(o1, 4)), 0);
    EXPECT_EQ(EntryOdds(BetType::Fukusho, GetFukushoEntry(o1, 2)), test::DefaultOdds(2, 0, 0));
    const Text o6 = MakeOddsLine(6);
    EXPECT_EQ(EntryKumiban(BetType::Sanrentan, GetOdds(o6, 7, 2, 9)), (Kumiban{7, 2, 9}));
    EXPECT_EQ(EntryKumiban(BetType::Wakuren, GetOdds(o1, 3, 3)), (Kumiban{3, 3, -1}));
}

// Each bet type has its own sale flag and pool total; the win, place and bracket quinella pools share "O1".
TEST(OddsEntries, EveryKindReadsItsOwnSaleFlagAndVotes) {
    const struct {
        BetType Type;
        int Kind, FlagAt, VotesAt;
    } cases[] = {
        {BetType::Tansho, 1, 40, 928},       {BetType::Fukusho, 1, 41, 939},     {BetType::Wakuren, 1, 42, 950},
        {BetType::Umaren, 2, 40, 2030},      {BetType::Wide, 3, 40, 2642},       {BetType::Umatan, 4, 40, 4019},
        {BetType::Sanrenpuku, 5, 40, 12281}, {BetType::Sanrentan, 6, 40, 83273},
    };
    for (const auto& c : cases) {
        Text line = MakeOddsLine(c.Kind);
        line.Overwrite(40, Text(c.Kind == 1 ? 3 : 1, '0'));
        line.Overwrite(c.FlagAt, "1");
        line.Overwrite(c.VotesAt, "12345678901");
        EXPECT_EQ(GetSaleFlag(c.Type, line), 1) << ToCode(c.Type);
        EXPECT_EQ(line.Field(EntryLayout(c.Type).Hyosu), "12345678901") << ToCode(c.Type);
    }
}

// The made records rank a combination (odds / 10) % 90 + 1.
TEST(OddsEntries, EveryKindReadsItsOwnOddsAndRank) {
    const struct {
        BetType Type;
        int Kind;
        Kumiban Numbers;
    } cases[] = {
        {BetType::Tansho, 1, {3, 0, 0}},     {BetType::Fukusho, 1, {3, 0, 0}},   {BetType::Wakuren, 1, {2, 3, 0}},
        {BetType::Umaren, 2, {2, 3, 0}},     {BetType::Wide, 3, {2, 3, 0}},      {BetType::Umatan, 4, {3, 2, 0}},
        {BetType::Sanrenpuku, 5, {2, 3, 4}}, {BetType::Sanrentan, 6, {4, 2, 3}},
    };
    for (const auto& c : cases) {
        const Text line = MakeOddsLine(c.Kind);
        const TextView entry = GetEntry(c.Type, line, c.Numbers);
        const int odds = test::DefaultOdds(c.Numbers[0], c.Numbers[1], c.Numbers[2]);
        EXPECT_EQ(EntryOdds(c.Type, entry), odds) << ToCode(c.Type);
        EXPECT_EQ(EntryNinki(c.Type, entry), odds / 10 % 90 + 1) << ToCode(c.Type);
    }
}

}  // namespace
}  // namespace sorvan
