#include "sorvan/betting/logic/fund_split.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

using ::testing::ElementsAre;

struct Split {
    long long Odds, Units, Payout;
    bool operator==(const Split&) const = default;
};

std::vector<Split> Read(const Lines& list) {
    std::vector<Split> splits;
    for (const Text& line : list) {
        splits.push_back(
            {line.View().Field(1, 9).ToInt(), line.View().Field(10, 9).ToInt(), line.View().Field(19, 9).ToInt()});
    }
    return splits;
}

TEST(CalcHaibun, EvensOutThePayouts) {
    Lines list{"       30 anything", "20"};
    CalcHaibun(list);
    EXPECT_EQ(list, (Lines{"000000020000000600000012000", "000000030000000400000012000"}));

    Lines one{"55"};
    CalcHaibun(one);
    EXPECT_THAT(Read(one), ElementsAre(Split{55, 1000, 55000}));

    Lines none;
    CalcHaibun(none);
    EXPECT_TRUE(none.empty());

    // Odds of 0 pay nothing, so every unit left goes there.
    Lines with_zero{"40", "0"};
    CalcHaibun(with_zero);
    EXPECT_THAT(Read(with_zero), ElementsAre(Split{0, 999, 0}, Split{40, 1, 40}));
}

// In either order, with odds shorter than their field or whatever follows it: the line left without a unit keeps
// only its odds.
TEST(CalcHaibun, GivesOneUnitEachToTheLowestOddsOfAThousandAndOneLines) {
    const struct {
        bool Rising;
        bool Padded;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        Lines list;
        for (int i = 1; i <= 1001; ++i) {
            const int odds = c.Rising ? i : 1002 - i;
            list.push_back(c.Padded ? Format("{:>9} a bet", odds) : IntToText(odds));
        }
        CalcHaibun(list);
        ASSERT_EQ(list.size(), 1001U);
        EXPECT_EQ(list.front(), "000000001000000001000000001") << c.Rising << c.Padded;
        EXPECT_EQ(list[999], "000001000000000001000001000") << c.Rising << c.Padded;
        EXPECT_EQ(list.back(), "     1001" + Text(9, ' ') + "        0") << c.Rising << c.Padded;
    }
}

TEST(CalcHaibun, CapsPayoutsRatherThanLettingThemWrap) {
    // 5,000,000 tenths times 1000 units would wrap round in 32 bits to a payout that looks plausible.
    Lines list{"5000000", "9999999"};
    CalcHaibun(list);
    for (const Split& split : Read(list)) EXPECT_LE(split.Payout, 999'999'999) << split.Odds;
    // The units are levelled by the whole payouts, two to one as the odds stand, not handed to the lower odds once
    // both fields stand at the cap.
    EXPECT_THAT(Read(list), ElementsAre(Split{9999999, 334, 999'999'999}, Split{5000000, 666, 999'999'999}));
    EXPECT_EQ(SplitPayout(list[0]), 3'339'999'666);
}

}  // namespace
}  // namespace sorvan
