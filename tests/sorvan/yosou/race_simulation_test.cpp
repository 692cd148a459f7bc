// The race as the prediction sees it, handed to the replay program.
#include "sorvan/yosou/race_simulation.h"

#include <gmock/gmock.h>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "ravelo/model/race.h"
#include "tests/sorvan/yosou/card_builder.h"

namespace sorvan::yosou {
namespace {

using testing::ElementsAre;

RaceCardModel Card(const std::vector<TestHorse>& horses) {
    RaceCardModel card = MakeCard({}, horses);
    for (CardRunner& runner : card.Runners) runner.TanshoOdds = "0042";
    PutField(card.RaLine, RaceLine::kTorokuTousu, PadZero(Pad::Left, 2, std::ssize(horses)));
    return card;
}

RaceCardModel Card(int runners) {
    std::vector<TestHorse> horses;
    for (int i = 0; i < runners; ++i) horses.push_back({.Runs = {{.Figure = 40 + 5 * i}, {.Figure = 50}}});
    return Card(horses);
}

TEST(RaceSimulation, WritesAFileThatTheReplayProgramPlays) {
    RaceCardModel card = Card(8);
    card.Runner(7).Torikeshi = true;
    PutField(card.Runner(0).SeLine, RunnerLine::kBamei, "ＡＢＣＤＥＦＧＨＩＪＫ"_t);
    PutField(card.Runner(0).SeLine, RunnerLine::kSexCode, "2");
    Text refusal;
    const Lines file = MakeSimulationFile(card, refusal);
    ASSERT_TRUE(refusal.IsEmpty());
    ASSERT_EQ(file.size(), 10u);
    EXPECT_TRUE(file[0].StartsWith("Quillet"));
    EXPECT_EQ(file[1].Length(), 144);
    EXPECT_EQ(file[1].Left(16), RaceLine(card.RaLine).RaceKey());
    EXPECT_EQ(file[1].Field(64, 2), "08");
    EXPECT_EQ(file[1].Field(66, 77), "11" + Text(75, ' ')) << "good going, fine weather and no laps";
    EXPECT_EQ(file[1].At(144), '1');
    for (std::size_t i = 2; i < file.size(); ++i) EXPECT_EQ(file[i].Length(), 72) << file[i];
    EXPECT_EQ(file[9].At(36), '1');
    EXPECT_EQ(file[2].Field(4, 18), "ＡＢＣＤＥＦＧＨＩ"_t) << "nine characters of the name";
    EXPECT_EQ(file[2].Field(22, 1), "2") << "the sex";
    EXPECT_EQ(file[2].Field(51, 2), "04") << "the age";
    EXPECT_EQ(file[2].Field(69, 4), "0042");

    // The runner with the best chance to win finishes no further back than its own margin allows.
    int best = 0;
    for (std::size_t i = 2; i < file.size(); ++i) {
        if (file[i].Number(45, 2) == 0) ++best;
    }
    EXPECT_GE(best, 1);
    // The ranges around each runner's margin behind it, the scratched runner's last.
    std::vector<Text> margins;
    for (std::size_t i = 2; i < file.size(); ++i) margins.push_back(file[i].Field(45, 4));
    EXPECT_THAT(margins, ElementsAre("3054"_t, "2044"_t, "2549"_t, "1337"_t, "0426"_t, "0019"_t, "0008"_t, "5293"_t));

    ravelo::Random random(5);
    const ravelo::Race race = ravelo::SetUpRace(JoinLines(file), {}, random);
    EXPECT_FALSE(race.Faulty);
    EXPECT_TRUE(race.Simulation);
    EXPECT_TRUE(race.Title.StartsWith("[ シミュレーション ]："_t)) << race.Title;
    EXPECT_TRUE(race.U(7).Out);
}

// Runners far apart on score B fall back one and a half steps a point, and no further than the furthest behind.
TEST(RaceSimulation, AWideFieldFallsBackByItsScoresUpToTheFurthestBehind) {
    std::vector<TestHorse> horses;
    for (int i = 0; i < 18; ++i) horses.push_back({.Runs = {{.Figure = 40 + 7 * i}, {.Figure = 50}}});
    Text refusal;
    const Lines file = MakeSimulationFile(Card(horses), refusal);
    ASSERT_EQ(file.size(), 20u);
    std::vector<Text> margins;
    for (std::size_t i = 2; i < file.size(); ++i) margins.push_back(file[i].Field(45, 4));
    EXPECT_THAT(margins,
                ElementsAre("9299"_t, "9299"_t, "9299"_t, "9099"_t, "9099"_t, "8699"_t, "8099"_t, "8099"_t, "6690"_t,
                            "5680"_t, "4270"_t, "3260"_t, "2250"_t, "1240"_t, "0230"_t, "0020"_t, "0010"_t, "0000"_t));
}

// In a field of 16, the early position is taken at the first of the first three corners with one, and a run older
// than the newest three is passed over, though its positions still give the horse its style. A horse that races at
// the back keeps its ranges as they are.
TEST(RaceSimulation, ARunnersPositionsSpanItsNewestThreeRuns) {
    std::vector<TestHorse> horses(5, {.Runs = {{}}});
    horses[0].Runs = {{.Corners = {0, 0, 12, 13}},
                      {.Corners = {0, 13, 2, 14}},
                      {.Corners = {14, 2, 3, 15}},
                      {.Corners = {1, 1, 1, 1}}};
    const TestRun unplaced{.Corners = {0, 0, 0, 0}};
    horses[1].Runs = {unplaced, unplaced};
    horses[2].Runs = {unplaced, unplaced, unplaced, {.Corners = {1, 1, 1, 1}}, {.Corners = {1, 1, 1, 1}}};
    horses[3].Runs = {unplaced, unplaced, unplaced, {.Corners = {16, 16, 16, 16}}, {.Corners = {16, 16, 16, 16}}};
    Text refusal;
    const Lines file = MakeSimulationFile(Card(horses), refusal);
    ASSERT_EQ(file.size(), 7u);
    EXPECT_EQ(file[2].Field(37, 8), "75878193") << "early 75 to 87 and late 81 to 93 percent";
    // With no positions in the newest three runs, a range is what the style leaves of an empty one: ten wide from
    // where the style puts its least, or ten below its most when that least is 90 or more. Without a style the
    // horse is taken to be at the front.
    EXPECT_EQ(file[3].Field(37, 8), "00000000");
    EXPECT_EQ(file[4].Field(37, 8), "10201020") << "a leader earlier on";
    EXPECT_EQ(file[5].Field(37, 8), "40504050") << "a horse at the back earlier on";
}

TEST(RaceSimulation, RefusesFieldsOfFewerThanThreeOrMoreThanEighteen) {
    for (const int runners : {2, 19}) {
        Text refusal;
        EXPECT_TRUE(MakeSimulationFile(Card(runners), refusal).empty());
        EXPECT_EQ(refusal,
                  "出走頭数が19頭以上、または３頭未満のレースは、レースシミュレーションを行うことができません。"_t);
    }
    Text refusal;
    EXPECT_FALSE(MakeSimulationFile(Card(3), refusal).empty());
}

}  // namespace
}  // namespace sorvan::yosou
