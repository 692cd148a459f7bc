#include "sorvan/store/main_race.h"

#include <gmock/gmock.h>

#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using namespace card_lines;

TEST(MainRaceTest, AJumpRaceStandsForTheDayOnlyAsTheEleventh) {
    struct Case {
        TextView RaceNum;
        TextView Track;
        bool May;
    };
    const Case cases[] = {
        {"05", "11", true},  {"05", "50", true}, {"05", "51", false},
        {"05", "54", false}, {"11", "51", true}, {"12", "52", false},
    };
    for (const Case& c : cases) {
        const Text race = Race("20090405060304" + c.RaceNum, {{RaceLine::kTrackCode, c.Track}});
        EXPECT_EQ(MayStandForDay(RaceLine(race)), c.May) << c.RaceNum << " " << c.Track;
    }
}

}  // namespace
}  // namespace sorvan
