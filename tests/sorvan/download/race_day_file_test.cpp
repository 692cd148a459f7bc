// A race record delivered again for a race that the day file holds keeps the payouts behind its line.
#include "sorvan/download/race_day_file.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "sorvan/store/line_places.h"
#include "tests/sorvan/download/made_records.h"
#include "tests/support/temp_folder.h"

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

// A record shorter than its kind is padded with blanks to its whole length wherever something follows it in the line:
// the payouts stand at their places behind a race record, and a placeholder's at theirs behind the payout record's
// head. Without payouts, a race line is the record as it came.
TEST(RaceDayFile, AShortRecordIsPaddedToTheLengthOfItsKindBeforeThePayoutsBehindIt) {
    const Text key = RaceKeyOf(1);
    const Text race = Text("RA720240603") + key + "0001";                               // 31 bytes of 1270
    const Text payout = Text("HR220240603") + key + "14" + Text(73, ' ') + "01000150";  // 110 bytes of 717
    // Positions 103 to 405 of the payout record, then 454 to 717.
    const Text paid = Text("01000150") + Text(303 - 8 + 264, ' ');
    const Text stored_paid = Text("RA7") + Text(1267, 'x') + Text(567, '9');

    RaceDayFile day("");
    day.AddPlaceholder(PayoutLine(payout));
    const RaceDayFile::Row* const row = day.FindRace(RaceKeyView(key));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Line.View(), payout.Left(27) + paid) << "the placeholder";
    EXPECT_EQ(row->Cell, "R050114   *");

    const struct {
        const char* Name;
        Text Made;
        Text Expected;
    } cases[] = {
        {"payouts behind a race", RaceLineWithPayouts(race, PayoutLine(payout)), race + Text(1270 - 31, ' ') + paid},
        {"payouts for a placeholder", RaceLineWithPayouts(payout.Left(27) + Text(567, '9'), PayoutLine(payout)),
         payout.Left(27) + paid},
        {"a race keeping its payouts", RaceLineKeepingPayouts(RaceLine(race), stored_paid),
         race + Text(1270 - 31, ' ') + Text(567, '9')},
        {"a race without payouts", RaceLineKeepingPayouts(RaceLine(race), stored_paid.Left(1270)), race},
        // What followed it would be read as its payouts.
        {"a longer race without payouts", RaceLineKeepingPayouts(RaceLine(stored_paid.Left(1270) + "tail"), race),
         stored_paid.Left(1270)},
    };
    for (const auto& [name, made, expected] : cases) EXPECT_EQ(made, expected) << name;

    day.SetRace(*row, RaceLine(race));
    EXPECT_EQ(day.FindRace(RaceKeyView(key))->Line.View(), race + Text(1270 - 31, ' ') + paid) << "the race";
}

TEST(RaceDayFile, WritesBackTheLinesBeyondItsCells) {
    const Text changed = MadeRace("RA7", RaceKeyOf(1), {{900, "new"}});
    RaceDayFile day(std::string("001R050114   *\r\n") + std::string(MadeRace("RA7", RaceKeyOf(1)).Bytes()) +
                    "\r\nstray line\r\n");
    EXPECT_FALSE(day.CanAdd());
    day.SetRace(*day.FindRace(RaceKeyView(RaceKeyOf(1))), RaceLine(changed));
    EXPECT_EQ(day.Content(), std::string("001R050114   *\r\n") + std::string(changed.Bytes()) + "\r\nstray line\r\n");
}

// Runners whose race has no line yet stand in running order: the courses that share a file by their codes, then each
// course's races by number, and a race's runners by their numbers.
TEST(RaceDayFile, RunnersOfRacesNotYetInTheFileStandInRunningOrder) {
    struct Runner {
        TextView Day;
        int Race;
        int Umaban;
        TextView Horse;
    };
    const Runner runners[] = {{"2024060242", 1, 1, "2021100421"},
                              {"2024060230", 7, 2, "2021100302"},
                              {"2024060235", 1, 1, "2021100351"},
                              {"2024060230", 2, 1, "2021100321"},
                              {"2024060230", 7, 1, "2021100301"}};
    const char* const expected = "0002021100321*2021100301*2021100302*2021100351*2021100421*";
    for (const std::vector<int>& arrival : {std::vector{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 3, 1}}) {
        SCOPED_TRACE(testing::PrintToString(arrival));
        RaceDayFile day("");
        for (const int each : arrival) {
            const Runner& runner = runners[static_cast<std::size_t>(each)];
            day.AddRunner(
                RunnerLine(MadeRunner("SE1", RaceKeyOf(runner.Race, runner.Day), runner.Umaban, runner.Horse)));
        }
        EXPECT_EQ(day.Content().substr(0, day.Content().find('\r')), expected);
    }
}

// A runner's cell names only its horse: once the nominations of one of a horse's two races go, it is found in the
// other.
TEST(RaceDayFile, AHorseNominatedForTwoRacesIsFoundInEitherOnceTheOthersNominationsGo) {
    const Text horse = "2021100001";
    for (const int removed : {1, 2}) {
        SCOPED_TRACE(removed);
        RaceDayFile day("");
        for (const int race : {1, 2}) {
            day.AddRace(RaceLine(MadeRace("RA1", RaceKeyOf(race))));
            day.AddRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(race), 0, horse)));
        }
        day.RemoveNominations(RaceKeyOf(removed));
        const RaceDayFile::Row* const found = day.FindRunner(RunnerLine(MadeRunner("SE2", RaceKeyOf(1), 3, horse)));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(RunnerLine(found->Line).RaceNum(), 3 - removed);
    }
}

// Whichever races' nominations go, and in whatever order, a horse nominated for three races is found where a search of
// the index line that is written finds it, also in a file read by its line places, and once all go it can come back.
TEST(RaceDayFile, AHorseNominatedForSeveralRacesIsFoundWhereTheFileWrittenHasIt) {
    const Text horse = "2021100001";
    const Text asked = MadeRunner("SE2", RaceKeyOf(1), 3, horse);
    const auto race_of = [&](const RaceDayFile& day) {
        const RaceDayFile::Row* const found = day.FindRunner(RunnerLine(asked));
        return found ? RunnerLine(found->Line).RaceNum() : 0;
    };
    RaceDayFile made("");
    for (const int race : {1, 2, 3}) {
        made.AddRace(RaceLine(MadeRace("RA1", RaceKeyOf(race))));
        made.AddRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(race), 0, horse)));
        made.AddRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(race), 0, Format("202110010{}", race))));
    }
    const TempFolder folder;
    const Path file = folder / "RA060205.dat";
    SaveWithLinePlaces(file, made.Content(), SaveMode::Deferred);

    const struct {
        std::vector<int> Removed;
        int FoundIn;
    } cases[] = {{{1}, 2}, {{2}, 1}, {{3}, 1}, {{1, 2}, 3}, {{2, 1}, 3}, {{1, 3}, 2}, {{3, 1, 2}, 0}};
    for (const auto& each : cases) {
        for (const bool by_places : {false, true}) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(each.Removed) << (by_places ? " by places" : ""));
            std::unique_ptr<RaceDayFile> day;
            if (by_places) {
                day = std::make_unique<RaceDayFile>(FileLines::Open(file, GetFileStamp(file).value()));
                ASSERT_TRUE(day->IsReadByPlaces());
                ASSERT_EQ(race_of(*day), 1);  // a row that was looked at takes its cell's place once the file is read
            } else {
                day = std::make_unique<RaceDayFile>(made.Content());
            }
            for (const int race : each.Removed) day->RemoveNominations(RaceKeyOf(race));
            EXPECT_EQ(race_of(*day), each.FoundIn);
            EXPECT_EQ(race_of(RaceDayFile(day->Content())), each.FoundIn);
            if (each.FoundIn != 0) continue;
            day->AddRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(2), 0, horse)));
            EXPECT_EQ(race_of(*day), 2);
        }
    }
}

// A file that is only looked into finds a race whose cell stands beyond its lines, and knows that it has no line.
TEST(RaceDayFile, ACellBeyondTheLinesOfAFileReadByPlacesHasNoLine) {
    const TempFolder folder;
    const Path file = folder / "RA060205.dat";
    SaveWithLinePlaces(
        file,
        std::string("002R050114   *R050214   *\r\n") + std::string(MadeRace("RA7", RaceKeyOf(1)).Bytes()) + "\r\n",
        SaveMode::Deferred);
    const RaceDayFile day(FileLines::Open(file, GetFileStamp(file).value()));
    const RaceDayFile::Row* const first = day.FindRace(RaceKeyView(RaceKeyOf(1)));
    const RaceDayFile::Row* const second = day.FindRace(RaceKeyView(RaceKeyOf(2)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->HasLine);
    EXPECT_FALSE(second->HasLine);
}

// A file that another program changes while it is only looked into is neither written back nor read whole as it
// now stands: either would put lines of the other program's under the cells of this one's.
TEST(RaceDayFile, AFileReadByPlacesThatChangesMeanwhileIsNeitherWrittenBackNorReadWhole) {
    const TempFolder folder;
    const Path file = folder / "RA060205.dat";
    SaveWithLinePlaces(file,
                       std::string("001R050114   *\r\n") + std::string(MadeRace("RA7", RaceKeyOf(1)).Bytes()) + "\r\n",
                       SaveMode::Deferred);
    RaceDayFile day(FileLines::Open(file, GetFileStamp(file).value()));
    const RaceDayFile::Row* const race = day.FindRace(RaceKeyView(RaceKeyOf(1)));
    ASSERT_NE(race, nullptr);
    AppendToFile(file, "R050214   *\r\n");
    const auto fails = [&](const std::function<void()>& use, const char* name) {
        try {
            use();
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.File(), file) << name;
            EXPECT_THAT(error.what(), testing::HasSubstr("他のプログラムによって変更されました")) << name;
        }
    };
    fails([&] { day.Content(); }, "written back");
    fails([&] { day.SetRegisteredRunners(*race, "16"); }, "read whole");
}

// A file that is only looked into finds each race as the file read whole has it, its cell, line and want of a line,
// whether searched along its index line or by the table of its cells, however its lines are damaged; and once read
// whole to be changed it writes what the file read whole writes.
TEST(RaceDayFile, AFileReadByPlacesFindsTheRowsOfTheFileReadWholeWhateverItsDamage) {
    const auto cell = [](int race) { return Format("R05{:02}1{}   *", race, race); };
    const auto line = [](int race) { return MadeRace("RA7", RaceKeyOf(race)); };
    const auto bytes = [](TextView text) { return std::string(text.Bytes()); };
    const std::string cells = bytes(cell(1) + cell(2) + cell(3));
    const std::string lines = bytes(line(1) + "\r\n" + line(2) + "\r\n" + line(3) + "\r\n");
    const struct {
        const char* Name;
        std::string Content;
    } cases[] = {
        {"whole", "003" + cells + "\r\n" + lines},
        {"last cell cut off", "003" + cells.substr(0, cells.size() - 4) + "\r\n" + lines},
        {"lines end before the last cell", "003" + cells + "\r\n" + bytes(line(1)) + "\r\n" + bytes(line(2))},
        {"an empty line", "003" + cells + "\r\n" + bytes(line(1)) + "\r\n\r\n" + bytes(line(3)) + "\r\n"},
        {"empty lines behind", "003" + cells + "\r\n" + lines + "\r\n\r\n"},
        {"counter cut short", "03" + cells + "\r\n" + lines},
        {"index line within the counter", "00\r\n" + lines},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const Path file = folder / "RA060205.dat";
        SaveWithLinePlaces(file, content, SaveMode::Deferred);
        RaceDayFile whole(content);
        std::shared_ptr<const FileLines> unread = FileLines::Open(file, GetFileStamp(file).value());
        ASSERT_NE(unread, nullptr);
        RaceDayFile day(std::move(unread));
        // After a few dozen searches along the line, the table of cells answers.
        for (int search = 0; search < 100; ++search) {
            const int race = search % 4 + 1;
            const RaceDayFile::Row* const expected = whole.FindRace(RaceKeyView(RaceKeyOf(race)));
            const RaceDayFile::Row* const found = day.FindRace(RaceKeyView(RaceKeyOf(race)));
            ASSERT_EQ(found != nullptr, expected != nullptr) << race;
            if (!found) continue;
            EXPECT_EQ(found->Cell, expected->Cell) << race;
            EXPECT_EQ(found->Line.View(), expected->Line.View()) << race;
            EXPECT_EQ(found->HasLine, expected->HasLine) << race;
        }
        if (const RaceDayFile::Row* const race = whole.FindRace(RaceKeyView(RaceKeyOf(2)))) {
            whole.SetRegisteredRunners(*race, "16");
            day.SetRegisteredRunners(*day.FindRace(RaceKeyView(RaceKeyOf(2))), "16");
            EXPECT_EQ(day.Content(), whole.Content());
        }
    }
}

// Rows looked at in a file read by its places, in any order and some of them twice, are found as the same rows, and
// stay the file's once it is read whole to be changed.
TEST(RaceDayFile, RowsLookedAtInAnyOrderStayTheFilesOnceItIsRead) {
    RaceDayFile made("");
    for (const int race : {1, 2, 3}) {
        made.AddRace(RaceLine(MadeRace("RA1", RaceKeyOf(race))));
        made.AddRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(race), 0, Format("202110010{}", race))));
    }
    const TempFolder folder;
    const Path file = folder / "RA060205.dat";
    SaveWithLinePlaces(file, made.Content(), SaveMode::Deferred);
    const Text changed = MadeRace("RA2", RaceKeyOf(1));
    made.SetLine(*made.FindRace(RaceKeyView(RaceKeyOf(1))), changed);

    RaceDayFile day(FileLines::Open(file, GetFileStamp(file).value()));
    ASSERT_TRUE(day.IsReadByPlaces());
    std::vector<const RaceDayFile::Row*> found;
    for (const int race : {3, 1, 2, 3}) found.push_back(day.FindRace(RaceKeyView(RaceKeyOf(race))));
    const RaceDayFile::Row* const runner = day.FindRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(2), 0, "2021100102")));
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(found[3], found[0]);

    day.SetLine(*found[1], changed);
    EXPECT_FALSE(day.IsReadByPlaces());
    for (const int race : {3, 1, 2}) {
        EXPECT_EQ(day.FindRace(RaceKeyView(RaceKeyOf(race))), found[static_cast<std::size_t>(race % 3)]) << race;
    }
    EXPECT_EQ(found[0]->Line.View(), MadeRace("RA1", RaceKeyOf(3)));
    EXPECT_EQ(day.FindRunner(RunnerLine(MadeRunner("SE1", RaceKeyOf(2), 0, "2021100102"))), runner);
    EXPECT_EQ(day.Content(), made.Content());
}

}  // namespace
}  // namespace sorvan
