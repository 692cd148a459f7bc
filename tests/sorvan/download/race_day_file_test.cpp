// A race record delivered again for a race that the day file holds keeps the payouts behind its line.
#include "sorvan/download/race_day_file.h"

#include <gmock/gmock.h>

#include "tests/sorvan/download/made_records.h"

namespace sorvan {
namespace {

TEST(RaceDayFile, ARaceRecordChangesItsLineOnlyWhereTheLineWithItsPayoutsDiffers) {
    const Text key = RaceKeyOf(1);
    const Text race = MadeRace("RA7", key, {{RaceLine::kLength, "9"}});
    const Text paid = RaceLineWithPayouts(race, PayoutLine(MadePayout(key, '3')));
    // The stored line's last byte of the race part is a blank, as a record one byte short is padded.
    Text blank_ended = race;
    blank_ended.Overwrite(RaceLine::kLength, " ");
    const Text short_race = race.Left(RaceLine::kLength - 1);
    const Text paid_blank_ended = RaceLineWithPayouts(blank_ended, PayoutLine(MadePayout(key, '3')));
    Text other_ending = race;
    other_ending.Overwrite(RaceLine::kLength, "x");

    const struct {
        const char* Name;
        Text Stored;
        Text Delivered;
    } cases[] = {
        {"the same race without payouts", race, race},
        {"the same race with payouts", paid, race},
        {"a longer record, whose tail is no part of the line", paid, race + "tail"},
        {"a record one byte short, without payouts", race, short_race},
        {"a record one byte short, padded as the line was", paid_blank_ended, short_race},
        {"a record one byte short, where the line has a byte of its own", paid, short_race},
        {"a last byte that differs, without payouts", race, other_ending},
        {"a last byte that differs, with payouts", paid, other_ending},
        {"payouts that are cut off", paid.Left(RaceLine::kLength + 100), race},
        {"a line that is longer than a race and its payouts", paid + "more", race},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        RaceDayFile day(std::string("001R050114   *\r\n") + std::string(each.Stored.Bytes()) + "\r\n");
        const RaceDayFile::Row* const row = day.FindRace(RaceKeyView(key));
        ASSERT_NE(row, nullptr);
        const Text expected = RaceLineKeepingPayouts(RaceLine(each.Delivered), each.Stored);

        day.SetRace(*row, RaceLine(each.Delivered));
        EXPECT_EQ(row->Line.View(), expected);
        EXPECT_EQ(day.IsChanged(), expected != each.Stored);
    }
}

}  // namespace
}  // namespace sorvan
