// The held files search a few times by going along their cells, and build a table once they are searched more often:
// both ways must find the same cells.
#include <gmock/gmock.h>

#include "sorvan/download/cell_lists.h"
#include "sorvan/download/race_day_file.h"
#include "sorvan/store/line_places.h"
#include "tests/sorvan/download/made_records.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

Text RideCell(int number) {
    return Format("0601050{}{:010}*", number % 10, number);
}

TEST(RideIndex, AnEntryIsAddedOnceHoweverOftenItsRowIsAsked) {
    for (const int entries : {3, 200}) {
        SCOPED_TRACE(entries);
        RideIndex rides(std::make_shared<const std::string>());
        const int row = rides.AddRecord("01001", RideCell(0) + RideCell(1));
        Text expected = RideCell(0) + RideCell(1);
        for (int number = 0; number < entries; ++number) {
            rides.AddOnce(row, RideCell(number));
            rides.AddOnce(row, RideCell(number / 2));
            if (number > 1) expected += RideCell(number);
        }
        EXPECT_EQ(rides.Record(row), expected);
    }
}

TEST(RideIndex, EntriesBehindACutOffOneAreAddedOnce) {
    RideIndex rides(std::make_shared<const std::string>());
    const int row = rides.AddRecord("01001", RideCell(0).Left(5));
    for (int time = 0; time < 2; ++time) rides.AddOnce(row, RideCell(1));
    EXPECT_EQ(rides.Record(row), RideCell(0).Left(5) + RideCell(1));
}

Text HorseOf(int number) {
    return Format("2020{:06}", number);
}

// Ten races of fifteen runners, and a horse that is in the first two races.
class UnreadDayFile : public testing::Test {
protected:
    static constexpr int kRaces = 10;
    static constexpr int kRunners = 15;
    static constexpr int kTwiceEntered = 7;

    UnreadDayFile() {
        RaceDayFile day("");
        for (int race = 1; race <= kRaces; ++race) {
            day.AddRace(RaceLine(MadeRace("RA7", RaceKeyOf(race))));
            for (int umaban = 1; umaban <= kRunners; ++umaban) {
                const int horse = umaban == 1 && race <= 2 ? kTwiceEntered : race * 100 + umaban;
                day.AddRunner(RunnerLine(MadeRunner("SE7", RaceKeyOf(race), umaban, HorseOf(horse))));
            }
        }
        SaveWithLinePlaces(file_, day.Content(), SaveMode::Deferred);
    }

    std::unique_ptr<RaceDayFile> Open() const {
        return std::make_unique<RaceDayFile>(FileLines::Open(file_, GetFileStamp(file_).value()));
    }

    const TempFolder folder_;
    const Path file_ = folder_ / "RA060205.dat";
};

TEST_F(UnreadDayFile, EveryRunnerAndRaceIsFoundBeforeAndAfterTheCellsAreTabled) {
    const std::unique_ptr<RaceDayFile> opened = Open();
    const RaceDayFile& day = *opened;
    for (int pass = 0; pass < 2; ++pass) {
        for (int race = 1; race <= kRaces; ++race) {
            SCOPED_TRACE(Format("pass {} race {}", pass, race));
            const RaceDayFile::Row* found = day.FindRace(RaceKeyView(RaceKeyOf(race)));
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(RaceLine(found->Line).RaceKey(), RaceKeyOf(race));
            for (int umaban = 2; umaban <= kRunners; ++umaban) {
                const Text runner = MadeRunner("SE7", RaceKeyOf(race), umaban, HorseOf(race * 100 + umaban));
                found = day.FindRunner(RunnerLine(runner));
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->Line, runner);
            }
            // The first of a horse's two cells, and none for a horse of another day.
            const RaceDayFile::Row* twice =
                day.FindRunner(RunnerLine(MadeRunner("SE7", RaceKeyOf(2), 1, HorseOf(kTwiceEntered))));
            ASSERT_NE(twice, nullptr);
            EXPECT_EQ(RunnerLine(twice->Line).RaceNum(), 1);
            EXPECT_EQ(day.FindRunner(RunnerLine(MadeRunner("SE7", RaceKeyOf(race), 1, HorseOf(99)))), nullptr);
            EXPECT_EQ(day.FindRace(RaceKeyView(RaceKeyOf(kRaces + 1))), nullptr);
        }
    }
}

}  // namespace
}  // namespace sorvan
