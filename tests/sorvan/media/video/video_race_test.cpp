// The race as the video window lists it.

#include "sorvan/media/logic/video_race.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

constexpr TextView kRaceKey = "2008050405020311";

Text Runner(int umaban, int final_position, TextView ijyou = "0") {
    return card_lines::Runner(kRaceKey, "20050000" + PadZero(Pad::Left, 2, umaban),
                              {{RunnerLine::kWakuban, IntToText((umaban + 1) / 2)},
                               {RunnerLine::kUmaban, PadZero(Pad::Left, 2, umaban)},
                               {RunnerLine::kBamei, PadSpace(Pad::Right, 36, "ウマ"_t)},
                               {RunnerLine::kIjyouCode, ijyou},
                               {RunnerLine::kNyusenJyuni, PadZero(Pad::Left, 2, final_position)},
                               {RunnerLine::kKakuteiJyuni, PadZero(Pad::Left, 2, final_position)}});
}

Lines RaceData(int slots, const Lines& runners) {
    Lines data{card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, PadZero(Pad::Left, 2, slots)},
                                           {RaceLine::kHondai, PadSpace(Pad::Right, 60, "京成杯"_t)},
                                           {RaceLine::kGradeCode, "C"}})};
    data.insert(data.end(), runners.begin(), runners.end());
    return data;
}

TEST(VideoRace, TakesTheMarkedRunnersAndListsThemInFinishingOrder) {
    const Lines data = RaceData(5, {Runner(1, 3), Runner(2, 0, "1"), "", Runner(4, 1), Runner(5, 0)});
    const Lines marked = MarkRunners(data, "2005000004*2005000005*");
    EXPECT_EQ(marked[3], "") << "an empty slot stays empty";
    EXPECT_EQ(marked[4].At(1), '1');
    EXPECT_EQ(marked[1].At(1), '0');

    const VideoRace race = TakeHandOver(marked);
    ASSERT_EQ(race.Slots.size(), 5u);
    EXPECT_EQ(race.Slots[0].Line, data[1]) << "without its mark";
    EXPECT_TRUE(race.Slots[1].NotStarted);
    EXPECT_TRUE(race.Slots[3].Marked);
    EXPECT_EQ(race.MarkedHorseIds(), "2005000004*2005000005*");

    // Placed runners first, then the others and the empty slot by horse number.
    EXPECT_THAT(ListOrder(race, false), ElementsAre(3, 0, 2, 1, 4));
    EXPECT_THAT(ListOrder(race, true), ElementsAre(3, 4, 0, 2, 1));
}

TEST(VideoRace, WritesTheListsColumns) {
    const VideoRace race = TakeHandOver(MarkRunners(RaceData(12, {Runner(12, 2), ""}), ""));
    ASSERT_EQ(race.Slots.size(), 12u);
    EXPECT_THAT(RowTexts(race, 0), ElementsAre("２02"_t, "６1200"_t, "ウマ"_t + Text(14, ' ')));
    EXPECT_EQ(SlotOfRow(RowTexts(race, 0)[1]), 0);
    EXPECT_EQ(SlotOfRow(RowTexts(race, 1)[1]), 1) << "an empty slot has its row too";
    EXPECT_EQ(RowTexts(race, 1)[0], "");
    EXPECT_EQ(VideoRaceHeading(race.RaceLine), "08/05/04東京11R 京成杯(G3)"_t);
}

TEST(VideoRace, HasACardOnlyAtTheCentralCourses) {
    for (const auto& [course, central] : {std::pair{"05", true}, {"10", true}, {"30", false}, {"A6", false}}) {
        const VideoRace race{.RaceLine = card_lines::Race(Format("20080504{}020311", course))};
        EXPECT_EQ(race.IsCentral(), central) << course;
    }
}

TEST(VideoRace, HoldsAtMostTwentyEightSlots) {
    Lines runners;
    for (int umaban = 1; umaban <= 30; ++umaban) runners.push_back(Runner(umaban, umaban));
    const VideoRace race = TakeHandOver(MarkRunners(RaceData(30, runners), ""));
    EXPECT_EQ(race.Slots.size(), 28u);
}

}  // namespace
}  // namespace sorvan
