// The player's position as the window reads it.

#include "platform/player/video_player.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

// The race-video window takes only five characters for a place in the race; past an hour it is none.
TEST(VideoPlayer, WritesThePositionInMinutesAndSecondsAndFromAnHourOnWithTheHours) {
    const std::pair<qint64, std::string> cases[] = {
        {0, "00:00"},         {-5, "00:00"},          {3'999, "00:03"},       {65'000, "01:05"},
        {3'599'999, "59:59"}, {3'600'000, "1:00:00"}, {6'003'000, "1:40:03"}, {36'061'000, "10:01:01"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(PositionText(ms), text) << ms;
}

}  // namespace
}  // namespace sorvan
