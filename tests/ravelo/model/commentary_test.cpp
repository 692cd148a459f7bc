// Filling the commentary's templates: names, positions, margins, lanes and the race name.

#include "ravelo/model/commentary.h"

#include <gmock/gmock.h>

#include "ravelo/model/texts.h"

namespace ravelo {
namespace {

using namespace sorvan;

Race DemoRace(bool numbered) {
    Random random(3);
    return SetUpRace(std::nullopt, {.RunnersTable = false, .NumberedNames = numbered}, random);
}

TEST(CommentaryTest, FillsEachPlaceholder) {
    Race race = DemoRace(false);
    const Text name = HorseName(race.U(4).Line);
    struct Case {
        int Line;
        int Rank;
        float TalkGap;
        int State;
        const char* Expected;  // with "NAME" for the runner's name
    } const cases[] = {
        {0, 0, 0, kBend, "先頭は、NAME/w"},
        {15, 3, 3.2f, kBend, "２馬身ほど離れて、NAME/w"},
        {15, 3, 0.8f, kBend, "半馬身ほど離れて、NAME/w"},
        {17, 0, 0, kBend, "先頭に、NAME/w"},
        {17, 4, 0, kBend, "５番手に、NAME/w"},
        {18, 5, 0, kBend, "NAMEが、/n７番手から８番手といった辺り/w"},
        {55, 2, 0, kStraight, "NAMEが、３番手から２番手！/n一気に先頭に立つ勢い！/w"},
        {19, 15, 0, kBend, "後方から３番手に、NAME/w"},
    };
    for (const Case& c : cases) {
        race.State = c.State;
        race.Comment.CommentRank = c.Rank;
        race.Comment.TalkGap = c.TalkGap;
        Text expected = Text::FromUtf8(c.Expected);
        const int at = expected.Find("NAME");
        expected.Erase(at, 4);
        expected.Insert(at, name);
        EXPECT_EQ(FillCommentLine(race, c.Line, 4), expected) << c.Line;
    }
}

TEST(CommentaryTest, CountsFromTheBackAmongTheRunnersThatRun) {
    Race race = DemoRace(false);
    race.State = kBend;
    race.Comment.CommentRank = 13;
    // Two of the eighteen are scratched: the fourteenth of the sixteen that run is third from the back.
    race.U(16).Out = race.U(17).Out = true;
    EXPECT_EQ(FillCommentLine(race, 19, 4), "後方から３番手に、"_t + HorseName(race.U(4).Line) + "/w");
}

TEST(CommentaryTest, NumbersNamesAndShortensTheRaceName) {
    Race race = DemoRace(true);
    const Text line = FillCommentLine(race, 0, 4);
    EXPECT_TRUE(line.StartsWith("先頭は、５番"_t)) << line;
    const Text won = FillCommentLine(race, 91, 0);
    EXPECT_TRUE(won.Contains("/n"_t + RaceName(race.RaceLine).Left(race.RaceLine.Field(17, 40).Find("(G") - 1))) << won;
    EXPECT_FALSE(won.Contains("(G"));
}

TEST(CommentaryTest, PutsTheLaneWordAndItsConnective) {
    Race race = DemoRace(false);
    race.Comment.LaneWord = 4;
    race.Comment.LastLaneWord = -1;
    EXPECT_TRUE(FillCommentLine(race, 10, 2).StartsWith("外から、"_t));
    // The same lane again opens with a connective.
    EXPECT_TRUE(FillCommentLine(race, 10, 3).StartsWith("さらに、外から、"_t));
    race.Comment.RelativeLane = true;
    EXPECT_TRUE(FillCommentLine(race, 9, 3).StartsWith("その外に、"_t));
}

}  // namespace
}  // namespace ravelo
