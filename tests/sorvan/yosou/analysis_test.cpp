// What is derived from the lines before any scoring.
#include <gmock/gmock.h>

#include "sorvan/yosou/facts.h"
#include "sorvan/yosou/jockey_tiers.h"
#include "sorvan/yosou/positions.h"
#include "tests/sorvan/yosou/card_builder.h"

namespace sorvan::yosou {
namespace {

using enum RunningStyle;
using testing::FieldsAre;

// The unused code 50 goes with the jumps.
TEST(Analysis, TrackCodesFallToTheirSurfaces) {
    const std::pair<int, Surface> cases[] = {{10, Surface::Turf}, {22, Surface::Turf}, {23, Surface::Dirt},
                                             {49, Surface::Dirt}, {50, Surface::Jump}, {51, Surface::Jump}};
    for (const auto& [track, surface] : cases) EXPECT_EQ(SurfaceOf(track), surface) << track;
}

TEST(Analysis, RaceValues) {
    const auto values = [](const TestRace& race) {
        const RaceCardModel card = MakeCard(race, {{}});
        const Ctx c = ContextOf(card);
        return std::tuple(c.GradeLevel, c.ParFigure, c.NearDistMin, c.NearDistMax, c.RaceCourseClass);
    };
    EXPECT_THAT(values({.Cond = 999, .Grade = "A", .Dist = 2400}), FieldsAre(6, 82, 1600, 4000, 5));
    EXPECT_THAT(values({.Course = "04", .Kind = 11, .Cond = 999, .Dist = 1300}), FieldsAre(4, 61, 1800, 4000, 3));
    EXPECT_THAT(
        values({.Date = "20240915", .Course = "09", .Kind = 12, .Cond = 703, .Track = kDirtTrack, .Dist = 1300}),
        FieldsAre(0, 54, 1000, 1700, 4));
    EXPECT_THAT(values({.Date = "20240915", .Course = "09", .Cond = 999, .Grade = "C", .Track = kDirtTrack}),
                FieldsAre(5, 75, 1200, 2000, 6));
    EXPECT_THAT(values({.Date = "20240916", .Course = "10", .Cond = 703}), FieldsAre(0, 0, 1200, 2000, 2));
}

// Summer runs from 1 May to 15 September; the first half of September lowers the ungraded races of the main courses.
TEST(Analysis, CourseClassesBySeason) {
    struct Case {
        Text Course, MonthDay, Grade;
        int Class;
    };
    const Case cases[] = {
        {"01", "0601", " ", 4}, {"02", "1201", "A", 4}, {"03", "0430", " ", 1}, {"03", "0501", " ", 3},
        {"04", "0915", " ", 3}, {"04", "0916", " ", 1}, {"05", "0831", " ", 5}, {"05", "0901", " ", 3},
        {"06", "0915", "D", 3}, {"06", "0915", "C", 5}, {"05", "0916", " ", 5}, {"07", "0430", " ", 2},
        {"07", "0501", " ", 4}, {"10", "0915", "A", 4}, {"10", "0916", " ", 2}, {"08", "0901", " ", 4},
        {"09", "0915", "B", 6}, {"09", "0916", " ", 6}, {"08", "0831", " ", 6}, {"11", "0601", " ", 0},
        {"30", "0601", " ", 0},
    };
    for (const Case& c : cases) {
        const Text key = "2024" + c.MonthDay + c.Course + "030411";
        EXPECT_EQ(CourseClassOf(RaceKeyView(key), c.Grade), c.Class) << c.Course << " " << c.MonthDay << c.Grade;
    }
}

TEST(Analysis, IntervalsCountOnlyRunsThatStarted) {
    const auto intervals = [](std::vector<TestRun> runs) {
        const RaceCardModel card = MakeCard({}, {{.Runs = std::move(runs)}});
        const Ctx c = ContextOf(card);
        return std::tuple(c.DaysSinceRun, c.RunChain);
    };
    EXPECT_THAT(intervals({}), FieldsAre(0, 1));
    EXPECT_THAT(intervals(std::vector<TestRun>(5)), FieldsAre(28, 6));
    EXPECT_THAT(intervals({{.Ijyou = 1, .Finish = 0}, {}}), FieldsAre(56, 1));
    EXPECT_THAT(intervals({{.Date = "20240410"}}), FieldsAre(60, 1));
    EXPECT_THAT(intervals({{.Date = "20240411"}, {.Date = "20240113"}, {.Date = "20231015"}}), FieldsAre(59, 3));
    EXPECT_THAT(intervals({{.Date = "20240609"}, {.Date = "20240602"}}), FieldsAre(7, 3));
}

TEST(Analysis, PlacingsThisWayRoundFollowTheTrack) {
    // Row k of the placings by course holds k + 1 wins.
    const auto row_read = [](int track) {
        RaceCardModel card = MakeCard({.Track = track}, {{}});
        for (int row = 0; row < 7; ++row) {
            card.Runner(0).UmLine.Overwrite(1111 + 18 * row, Format("{:03}", row + 1));
        }
        const Ctx c = ContextOf(card);
        EXPECT_EQ(c.Top3ThisWayRound, c.StartsThisWayRound) << track;
        return c.StartsThisWayRound - 1;
    };
    constexpr int kNone = -1;
    constexpr std::pair<int, int> kRows[] = {{10, 4}, {11, 2}, {16, 2}, {17, 1}, {22, 1},     {23, 5},    {24, 4},
                                             {25, 5}, {26, 4}, {27, 5}, {28, 4}, {29, kNone}, {54, kNone}};
    for (const auto& [track, row] : kRows) EXPECT_EQ(row_read(track), row) << track;
}

TEST(Analysis, JockeyTiers) {
    EXPECT_EQ(JockeyTierOf("00422", Circuit::Main), 2);  // also listed in tier 3
    EXPECT_EQ(JockeyTierOf("00674", Circuit::Main), 8);
    EXPECT_EQ(JockeyTierOf("00674", Circuit::Other), 6);
    EXPECT_EQ(JockeyTierOf("05182", Circuit::Other), 9);
    EXPECT_EQ(JockeyTierOf("12345", Circuit::Main), 7);
    EXPECT_EQ(JockeyTierOf("", Circuit::Main), 7);
}

TEST(Analysis, RunningStyle) {
    const auto style = [](std::vector<TestRun> runs, const TestRace& race = {}) {
        const RaceCardModel card = MakeCard(race, {{.Runs = std::move(runs)}});
        const Positions positions = AnalysePositions(ContextOf(card), card.Runner(0));
        return std::tuple(positions.Style, positions.EarlyPoints, positions.LateStyle, positions.LatePoints);
    };
    const auto at = [](int early, int late) { return TestRun{.Corners = {0, early, early, late}}; };
    const TestRun on_dirt{.Track = kDirtTrack, .Corners = {0, 0, 1, 1}};
    const TestRun tailed_off{.Finish = 16, .Corners = {0, 0, 16, 16}};

    EXPECT_THAT(style({at(0, 0)}), FieldsAre(None, 100, None, 100));
    EXPECT_THAT(style({at(1, 7)}), FieldsAre(Front, 6, MidField, 53));
    // The run on today's surface says more; with four runs the second best counts for a third.
    EXPECT_THAT(style({on_dirt, at(4, 12)}), FieldsAre(Stalker, 25, Rear, 75));
    EXPECT_THAT(style({on_dirt, at(4, 12), at(10, 6), on_dirt}), FieldsAre(Stalker, 37, MidField, 62));
    // Never in front in five runs; back from a layoff; dropping to a sprint.
    EXPECT_THAT(style(std::vector(5, at(2, 2))), FieldsAre(Stalker, 30, Stalker, 30));
    EXPECT_THAT(style({{.Date = "20240101", .Corners = {0, 0, 2, 2}}}), FieldsAre(Stalker, 21, Stalker, 21));
    EXPECT_THAT(style(std::vector(5, at(1, 2)), {.Dist = 1200}), FieldsAre(Stalker, 24, MidField, 58));
    // A newest run without positions doesn't make a front-runner of a horse that trails.
    EXPECT_THAT(style({at(0, 0), tailed_off}), FieldsAre(Rear, 100, Rear, 100));
    // In a graded race for young horses a run at maiden level says less.
    const TestRun maiden_run{.Cond = 703, .Corners = {0, 1, 1, 1}};
    EXPECT_THAT(style({maiden_run, at(12, 12)}, {.Kind = 12}), FieldsAre(Front, 6, Front, 6));
    EXPECT_THAT(style({maiden_run, at(12, 12)}, {.Kind = 12, .Grade = "C"}), FieldsAre(Rear, 75, Rear, 75));
    EXPECT_THAT(style({maiden_run, at(12, 12)}, {.Grade = "C"}), FieldsAre(Front, 6, Front, 6)) << "older horses";
}

TEST(Analysis, Pace) {
    struct Case {
        std::size_t Runners, Leaders, Stalkers;
        int Distance, Pace;
    };
    constexpr Case kCases[] = {{12, 3, 5, 1600, 0}, {12, 3, 5, 1400, 1}, {12, 2, 5, 1600, 1}, {16, 3, 0, 1600, 2},
                               {10, 3, 5, 1600, 3}, {12, 0, 6, 1600, 4}, {12, 1, 3, 1600, 5}, {12, 0, 4, 1600, 6},
                               {12, 1, 2, 1600, 7}, {12, 0, 3, 1600, 8}};
    for (const Case& test : kCases) {
        std::vector<RunningStyle> styles(test.Leaders, Front);
        styles.resize(test.Leaders + test.Stalkers, Stalker);
        styles.resize(test.Runners, Rear);
        EXPECT_EQ(PaceClassOf(styles, test.Distance), test.Pace);
        styles.back() = None;
        EXPECT_EQ(PaceClassOf(styles, test.Distance), -1);
    }
}

}  // namespace
}  // namespace sorvan::yosou
