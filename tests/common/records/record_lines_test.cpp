#include <gtest/gtest.h>

#include "common/records/master_lines.h"
#include "common/records/payout_line.h"
#include "common/records/tokubetu_line.h"

namespace sorvan {
namespace {

TEST(PayoutTail, ReadsTheSameFromARaceLineAndAPlaceholder) {
    // The last entry of each bet type, at its place in the payout record.
    const std::pair<int, Text> last_entries[] = {{129, "0100000011001"},      {194, "0200000012002"},
                                                 {233, "1200000013003"},      {278, "0104000000140004"},
                                                 {390, "0105000000150005"},   {534, "0601000000160006"},
                                                 {586, "010207000000170007"}, {699, "0802010000001800008"}};
    Text record = "HR2";
    for (const auto& [position, entry] : last_entries) record.Overwrite(position, entry);
    const PayoutLine payouts(record);

    for (const Text& stored : {payouts.Placeholder(), Text(RaceLine::kLength, '0') + payouts.Tail()}) {
        const PayoutTail tail = PayoutTail::Of(stored);
        for (int index = 0; index < kPayoutKindCount; ++index) {
            const auto kind = static_cast<PayoutKind>(index);
            const PayoutEntry entry = tail.Entry(kind, PayoutTail::EntryCount(kind) - 1);
            EXPECT_EQ(entry.Pay(), 110 + 10 * index);
            EXPECT_EQ(entry.Ninki(), index + 1);
            EXPECT_TRUE(entry.IsUsed());
            EXPECT_FALSE(tail.Entry(kind, 0).IsUsed());
        }
    }
    EXPECT_TRUE(PayoutTail::Of(Text(RaceLine::kLength, '0')).IsEmpty());
}

TEST(TokubetuLine, CountsOnlyTheEntriesThatAreThere) {
    Text line = "TK1";
    line.Overwrite(653, "300");
    EXPECT_EQ(TokubetuLine(line).EntryCount(), 0);
    line.Overwrite(726, "0022019100002");
    EXPECT_EQ(TokubetuLine(line).EntryCount(), 2);
    EXPECT_EQ(TokubetuLine(line).Entry(1).UmaKey(), "2019100002"_t);
    // Nor more than are registered, whatever follows them.
    line.Overwrite(653, "001");
    EXPECT_EQ(TokubetuLine(line).EntryCount(), 1);
}

TEST(PersonTally, ReadsPrizesOfTenDigits) {
    Text tally(PersonTally::kLength, '0');
    tally.Overwrite(5, "99999999990000000001");
    tally.Overwrite(25, "2147483648  12345678");
    const PersonTally read(tally);
    EXPECT_EQ(read.Honsyoukin(0), 9'999'999'999);
    EXPECT_EQ(read.Honsyoukin(1), 1);
    EXPECT_EQ(read.Fukasyoukin(0), 2'147'483'648);
    EXPECT_EQ(read.Fukasyoukin(1), 12'345'678);
}

}  // namespace
}  // namespace sorvan
