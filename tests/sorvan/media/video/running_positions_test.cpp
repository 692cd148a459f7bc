// The runners' estimated positions on the strip above the video.

#include "sorvan/media/logic/running_positions.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using card_lines::Fields;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr TextView kRaceKey = "2008050405020311";

TEST(PassingOrder, GivesEachHorseItsPlaceAndTheGapsBetween) {
    EXPECT_THAT(*ParsePassingOrder(PadSpace(Pad::Right, 70, "1,2-3=4")),
                ElementsAre(FieldsAre(1, 0), FieldsAre(2, 5), FieldsAre(3, 38), FieldsAre(4, 135)));
    EXPECT_THAT(*ParsePassingOrder(PadSpace(Pad::Right, 70, "(*3,5)7")),
                ElementsAre(FieldsAre(3, 0), FieldsAre(5, 9), FieldsAre(7, 14)));
    EXPECT_THAT(*ParsePassingOrder(PadSpace(Pad::Right, 70, "1(2,3)")),
                ElementsAre(FieldsAre(1, 0), FieldsAre(2, 17), FieldsAre(3, 18)));
    EXPECT_FALSE(ParsePassingOrder(PadSpace(Pad::Right, 70, "1(2,3")).has_value());
    // A stray character is passed over, in a group and out of one, where it adds as a plain step does.
    EXPECT_THAT(*ParsePassingOrder(PadSpace(Pad::Right, 70, "1(2 3)")),
                ElementsAre(FieldsAre(1, 0), FieldsAre(2, 17), FieldsAre(3, 18)));
    EXPECT_THAT(*ParsePassingOrder(PadSpace(Pad::Right, 70, "1***2")), ElementsAre(FieldsAre(1, 0), FieldsAre(2, 9)));
}

TEST(PassingOrder, TakesAtMostTwentyEightHorses) {
    Text order = "(";
    for (int umaban = 1; umaban <= 30; ++umaban) order += IntToText(umaban) + ",";
    EXPECT_EQ(ParsePassingOrder(order + ")")->size(), 28u);
}

TEST(MarginUnits, CountsLengthsAsSixteen) {
    struct Case {
        Text Code;
        int Units;
    };
    const Case cases[] = {{"K  ", 2}, {"112", 24}, {"T  ", 176}, {"A  ", 1},  {"H  ", 1},
                          {"D  ", 0}, {"334", 60}, {" 12", 8},   {"Z  ", 160}};
    for (const Case& c : cases) EXPECT_EQ(MarginUnits(c.Code), c.Units) << c.Code;
}

TEST(LeaderDistance, WalksTheLapsAtEachLapsSpeed) {
    EXPECT_EQ(FirstLapMetres(1700), 100);
    EXPECT_EQ(FirstLapMetres(1150), 150);
    EXPECT_EQ(FirstLapMetres(2000), 200);
    PositionPlan plan;
    plan.Laps = {123, 110, 115};
    EXPECT_EQ(LeaderDistance(plan, 30, 0), 520);
    EXPECT_EQ(LeaderDistance(plan, 40, 0), 600) << "past the last lap";
    plan.Laps = {5, 110};
    EXPECT_EQ(LeaderDistance(plan, 0, 0), 0) << "a lap under a second doesn't divide by zero";
}

TEST(CornerDistance, ComesFromTheCourseAndItsTrack) {
    const auto race = [](TextView key, TextView track) {
        return card_lines::Race(
            key, {{RaceLine::kTrackCode, track}, {RaceLine::kKyori, "2000"}, {{982, 1}, "3"}, {{982 + 72, 1}, "4"}});
    };
    const CornerDistances tokyo = SetCornerDistance(race("2008050405020311", "11"));
    EXPECT_THAT(tokyo.D, ElementsAre(-1, -1, 1000, 1445));
    EXPECT_TRUE(tokyo.LeftTurn);
    EXPECT_THAT(SetCornerDistance(race("2008050409020311", "18")).D, ElementsAre(-1, -1, 920, 1506));
    EXPECT_THAT(SetCornerDistance(race("2008050409020311", "24")).D, ElementsAre(-1, -1, 1220, 1627));
    EXPECT_FALSE(SetCornerDistance(race("2008050409020311", "24")).LeftTurn);
    EXPECT_THAT(SetCornerDistance(race("2000050404020311", "11")).D, ElementsAre(-1, -1, -1, -1)) << "old Niigata";
    EXPECT_THAT(SetCornerDistance(race("2008050442020311", "11")).D, ElementsAre(-1, -1, -1, -1));
}

// Three runners on a race whose leader reaches the fourth corner after 200 metres at ten seconds a lap.
PositionPlan ThreeRunners(std::array<int, 3> corner4_gaps, bool left_turn = false) {
    PositionPlan plan;
    plan.Count = 3;
    plan.Kyori = 2000;
    plan.Corners.D = {-1, -1, -1, 200};
    plan.Corners.LeftTurn = left_turn;
    plan.Laps.fill(100);
    for (auto& row : plan.Gap) row.fill(kNoGap);
    for (int i = 0; i < 3; ++i) {
        plan.Gap[4][static_cast<std::size_t>(i)] = corner4_gaps[static_cast<std::size_t>(i)];
        plan.Gap[5][static_cast<std::size_t>(i)] = corner4_gaps[static_cast<std::size_t>(i)];
        plan.Finish[static_cast<std::size_t>(i)] = 1200;
    }
    return plan;
}

std::vector<std::pair<int, int>> SlotsAndLanes(const StripMoment& moment) {
    std::vector<std::pair<int, int>> lanes;
    for (const StripMark& mark : moment.Marks) lanes.emplace_back(mark.Slot, mark.Lane);
    return lanes;
}

TEST(PositionsAt, StacksCloseRunnersInLanesBySlot) {
    StripState state;
    // 00:13 is race second 10: the leader is at the fourth corner, 200 metres out.
    const MomentInput at_corner{.Position = "00:13"};
    EXPECT_THAT(SlotsAndLanes(*PositionsAt(ThreeRunners({0, 5, 10}), state, at_corner)),
                ElementsAre(std::pair(0, 2), std::pair(1, 1), std::pair(2, 0)));
    state = {};
    EXPECT_THAT(SlotsAndLanes(*PositionsAt(ThreeRunners({10, 5, 0}), state, at_corner)),
                ElementsAre(std::pair(2, 1), std::pair(1, 1), std::pair(0, 2)));
    state = {};
    const StripMoment apart = *PositionsAt(ThreeRunners({0, 5, 20}), state, at_corner);
    EXPECT_THAT(SlotsAndLanes(apart), ElementsAre(std::pair(0, 2), std::pair(1, 1), std::pair(2, 2)));
    EXPECT_EQ(apart.Marks[2].X, 24) << "1.2 pixels a unit";

    // Within the second the lanes stay, and the runners go on by the tenths counted.
    const StripMoment later = *PositionsAt(ThreeRunners({0, 5, 20}), state, {.Position = "00:13", .IntervalMs = 500});
    EXPECT_EQ(state.SubSecond, 500);
    EXPECT_THAT(SlotsAndLanes(later), ElementsAre(std::pair(0, 2), std::pair(1, 1), std::pair(2, 2)));
    // Stacked at the second's start, they stay stacked till the next though they draw apart.
    state = {};
    PositionsAt(ThreeRunners({0, 5, 10}), state, at_corner);
    const StripMoment drawn_apart =
        *PositionsAt(ThreeRunners({0, 5, 20}), state, {.Position = "00:13", .IntervalMs = 500});
    EXPECT_THAT(SlotsAndLanes(drawn_apart), ElementsAre(std::pair(0, 2), std::pair(1, 1), std::pair(2, 0)));
}

// From the fourth corner, 200 metres out of 2000, to the post the third runner goes from 10 units behind to 110: the
// first half of the straight makes 35 per cent of the change, the second the rest.
TEST(PositionsAt, MovesTheRunnersThroughTheStraightSlowlyAtFirst) {
    PositionPlan plan = ThreeRunners({0, 5, 10});
    plan.Gap[5][2] = 110;
    const struct {
        TextView Position;
        int X;
    } moments[] = {
        {"00:13", 12},  // at the corner: 10 units
        {"00:43", 39},  // 600 metres on, a third of the way: 10 + 23.3
        {"00:58", 54},  // halfway: 10 + 35
        {"01:23", 97},  // 1400 metres on: 10 + 35 + 65 x 5 / 9
    };
    for (const auto& m : moments) {
        StripState state;
        const std::optional<StripMoment> moment = PositionsAt(plan, state, {.Position = m.Position});
        ASSERT_TRUE(moment);
        EXPECT_EQ(moment->Marks.back().Slot, 2) << m.Position;
        EXPECT_EQ(moment->Marks.back().X, m.X) << m.Position;
    }
}

TEST(PositionsAt, StartsThreeSecondsIntoTheVideoAndSevenIntoAPatrolVideo) {
    StripState state;
    const PositionPlan plan = ThreeRunners({0, 5, 10});
    EXPECT_FALSE(PositionsAt(plan, state, {.Position = "00:02"}));
    EXPECT_FALSE(PositionsAt(plan, state, {.Position = "00:06", .Patrol = true}));
    EXPECT_FALSE(PositionsAt(plan, state, {.Position = "0:03"}));
    EXPECT_EQ(PositionsAt(plan, state, {.Position = "00:03", .ShowTime = true})->TimeText, "  0.00         ");
    EXPECT_EQ(PositionsAt(plan, state, {.Position = "00:20", .Patrol = true, .ShowTime = true})->TimeText, "←"_t);
}

TEST(PositionsAt, TellsTheTimeAndTheLeadersDistance) {
    PositionPlan plan = ThreeRunners({0, 5, 10}, true);
    plan.Laps.fill(240);   // 24 seconds a lap: 8 metres a second
    plan.Finish[0] = 945;  // 1.34.5
    StripState state;
    const auto text = [&](TextView position) {
        return PositionsAt(plan, state, {.Position = position, .ShowTime = true})->TimeText;
    };
    EXPECT_EQ(text("01:08"), "→"_t + "1.05  ( 530m)");
    EXPECT_EQ(text("01:38"), "  1.34         ") << "the winner's time is up";
    plan.Kyori = 700;
    EXPECT_EQ(text("01:38"), "  1.34.5       ") << "the leader is home";
}

TEST(PositionsAt, TurnsTheStripBetweenTheFirstAndFourthCornersIfAsked) {
    PositionPlan plan = ThreeRunners({0, 5, 10}, true);
    plan.Corners.D = {100, 300, 500, 700};
    StripState state;
    EXPECT_TRUE(PositionsAt(plan, state, {.Position = "00:23"})->Mirrored) << "past the second corner";
    EXPECT_FALSE(PositionsAt(plan, state, {.Position = "00:24", .ChangeAtCorners = true})->Mirrored);
    EXPECT_TRUE(PositionsAt(plan, state, {.Position = "00:48", .ChangeAtCorners = true})->Mirrored)
        << "in the straight";
}

// A race of three runners at Tokyo, with laps, the fourth corner's order and their times and margins.
VideoRace ThreeRunnerRace(Fields race_fields = {}) {
    VideoRace race;
    race.RaceLine = card_lines::With(card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, "03"},
                                                                 {RaceLine::kKyori, "1600"},
                                                                 {RaceLine::kLapTimes, PadZero(Pad::Left, 75, 0)},
                                                                 {{891, 24}, "125110115118120116117120"},
                                                                 {{982, 1}, "4"},
                                                                 {{984, 70}, PadSpace(Pad::Right, 70, "1-2,3")}}),
                                     race_fields);
    const std::array<Text, 3> times = {"1353", "1355", "1360"};
    const std::array<Text, 3> margins = {"   ", "112", "Z  "};
    for (int i = 0; i < 3; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        race.Slots.push_back({.Line = card_lines::Runner(kRaceKey, "200500000" + IntToText(i + 1),
                                                         {{RunnerLine::kUmaban, PadZero(Pad::Left, 2, i + 1)},
                                                          {RunnerLine::kNyusenJyuni, PadZero(Pad::Left, 2, i + 1)},
                                                          {RunnerLine::kKakuteiJyuni, PadZero(Pad::Left, 2, i + 1)},
                                                          {RunnerLine::kTime, times[slot]},
                                                          {RunnerLine::kChakusaCode, margins[slot]},
                                                          {RunnerLine::kHaronTimeL3, "340"}})});
    }
    return race;
}

TEST(PreparePositions, EstimatesTheGapsFromTheRacesRecords) {
    const std::optional<PositionPlan> plan = PreparePositions(ThreeRunnerRace());
    ASSERT_TRUE(plan);
    EXPECT_THAT(std::vector(plan->Gap[5].begin(), plan->Gap[5].begin() + 3), ElementsAre(0, 24, 184))
        << "ten lengths count 160";
    EXPECT_EQ(plan->Gap[0][0], 0);
    EXPECT_EQ(plan->Finish[0], 953) << "1.35.3 in tenths";
    EXPECT_EQ(plan->Corners.Of(4), 1600 - 555);
    EXPECT_EQ(plan->Gap[1][0], kNoGap) << "the race has no first corner";
}

// Worked out by hand: the three runners and a fourth that was scratched, a minute into the video of the mile, 963
// metres run in the stretch before the fourth corner, whose first 200 metres take 60 per cent of the way.
TEST(PositionsAt, PlacesTheRunnersOfARaceWorkedOutByHandAndLeavesOutTheScratched) {
    VideoRace race = ThreeRunnerRace({{RaceLine::kTorokuTousu, "04"}, {RaceLine::kTrackCode, "11"}});
    race.Slots.push_back({.Line = card_lines::Runner(kRaceKey, "2005000004",
                                                     {{RunnerLine::kUmaban, "04"},
                                                      {RunnerLine::kIjyouCode, "1"},
                                                      {RunnerLine::kTime, "0000"},
                                                      {RunnerLine::kHaronTimeL3, "000"}}),
                          .NotStarted = true});
    const std::optional<PositionPlan> plan = PreparePositions(race);
    ASSERT_TRUE(plan);
    // At 600 metres out 0, 2 and 7 tenths behind, each pulled towards its finish gap; at the fourth corner "1-2,3" of
    // 0, 33 and 38 scaled to a mean of (3 x 31 + 69) / 4.
    EXPECT_THAT(std::vector(plan->Gap[0].begin(), plan->Gap[0].begin() + 4), ElementsAre(0, 20, 75, kNoGap));
    EXPECT_THAT(std::vector(plan->Gap[4].begin(), plan->Gap[4].begin() + 4), ElementsAre(0, 57, 66, kNoGap));
    EXPECT_THAT(std::vector(plan->Gap[5].begin(), plan->Gap[5].begin() + 4), ElementsAre(0, 24, 184, kNoGap));
    StripState state;
    const std::optional<StripMoment> moment = PositionsAt(*plan, state, {.Position = "01:00", .ShowTime = true});
    ASSERT_TRUE(moment);
    EXPECT_THAT(moment->Marks, ElementsAre(FieldsAre(0, 0, 2), FieldsAre(1, 64, 2), FieldsAre(2, 75, 2)));
    EXPECT_TRUE(moment->Mirrored) << "a left-handed course";
    EXPECT_EQ(moment->TimeText, "→"_t + "0.57  ( 960m)");
}

// The strip fits the widest gap before the post, at 1.2 pixels a unit, into its 300 pixels, but shrinks no further
// than it would for 500 pixels. A runner that stopped in the race doesn't count.
TEST(PreparePositions, ScalesTheStripToTheWidestGapBeforeThePost) {
    const struct {
        const char* Name;
        FieldSpan Field;  // of the third runner
        TextView Value;
        int Scale;
    } cases[] = {
        {"the third 75 units behind 600 metres out: 90 pixels", RunnerLine::kIjyouCode, "0", 333},
        {"the third stopped, the second 57 behind at the fourth corner: 68 pixels", RunnerLine::kIjyouCode, "4", 441},
        {"the third 465 behind 600 metres out: 558 pixels", RunnerLine::kHaronTimeL3, "300", 60},
    };
    for (const auto& c : cases) {
        VideoRace race = ThreeRunnerRace();
        PutField(race.Slots[2].Line, c.Field, c.Value);
        const std::optional<PositionPlan> plan = PreparePositions(race);
        ASSERT_TRUE(plan) << c.Name;
        EXPECT_EQ(plan->PositionScale, c.Scale) << c.Name;
    }
}

TEST(PreparePositions, LeavesOutWhatItCantShow) {
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{RaceLine::kRaceKey, "2008050442020311"}}))) << "local course";
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{RaceLine::kTrackCode, "51"}}))) << "jump race";
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{{891, 3}, "000"}}))) << "no laps";
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{{984, 70}, Text(70, ' ')}}))) << "no corner order";
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{{984, 70}, PadSpace(Pad::Right, 70, "1(2,3")}})))
        << "a group not closed";
    EXPECT_FALSE(PreparePositions(ThreeRunnerRace({{{984, 70}, PadSpace(Pad::Right, 70, "(1,2)")}})))
        << "two abreast alone, whose gaps average less than one: nothing to scale the corner by";
    VideoRace empty_slot = ThreeRunnerRace();
    empty_slot.Slots[1].Line.Clear();
    EXPECT_FALSE(PreparePositions(empty_slot));
}

TEST(PositionsPerSecond, TakesOnlyWhatTheSettingsOffer) {
    EXPECT_EQ(PositionsPerSecond(10), 10);
    EXPECT_EQ(PositionsPerSecond(0), 5);
    EXPECT_EQ(PositionsPerSecond(3), 5);
}

}  // namespace
}  // namespace sorvan
