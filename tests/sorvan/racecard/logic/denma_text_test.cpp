#include "sorvan/racecard/logic/denma_text.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using card_lines::Race;
using card_lines::Runner;
using testing::ElementsAre;

constexpr TextView kKey = "2024060905030601";  // a Sunday at Tokyo

Text RaceLineOf(card_lines::Fields fields = {}) {
    return card_lines::With(Race(kKey, {{RaceLine::kYoubiCode, "2"},
                                        {RaceLine::kHassoTime, "0950"},
                                        {{33, 60}, "テスト特別"_t + Text(50, ' ')},
                                        {RaceLine::kRyakusyo10, "テスト特別"_t + Text(10, ' ')}}),
                            fields);
}

// Up to eight runners one a frame; a full field of 18 two a frame, three in the last two.
int FrameOf(int number, int runners) {
    if (runners <= 8) return number;
    return number <= 12 ? (number + 1) / 2 : (number - 13) / 3 + 7;
}

// Runners numbered from 1, three unless told; the second is scratched.
RaceCardModel Card(card_lines::Fields race_fields = {}, int runners = 3) {
    RaceCardModel model{.RaLine = RaceLineOf(race_fields)};
    for (int number = 1; number <= runners; ++number) {
        CardRunner runner{.SeLine = Runner(kKey, Format("20210000{:02}", number),
                                           {{RunnerLine::kWakuban, IntToText(FrameOf(number, runners))},
                                            {RunnerLine::kUmaban, Format("{:02}", number)},
                                            {RunnerLine::kBamei, "テストホース"_t + Text(24, ' ')},
                                            {RunnerLine::kFutan, "575"},
                                            {RunnerLine::kKisyuRyakusyo, "騎手一"_t + "  "},
                                            {RunnerLine::kMinaraiCode, number == 3 ? "1" : "0"}})};
        runner.Torikeshi = number == 2;
        model.Runners.push_back(runner);
    }
    model.YosouTansho = 1;
    model.YosouUmaren[0] = {1, 3};
    model.YosouUmaren[1] = {3, 12};
    return model;
}

TEST(PicksText, LinesUpTheRaceNumberThePicksAndTheName) {
    const RaceCardModel model = Card();
    Lines lines;
    EXPECT_TRUE(MakeDenmaText(model, DenmaTextKind::Picks, lines));
    ASSERT_EQ(lines.size(), 1U);
    const Text expected = " 1R   1  1- 3  3-12 " + Text(24, ' ') + " | " + "テスト特別"_t + Text(18, ' ') + " ";
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[0].Find(" | "), 45);
}

TEST(PicksText, HeadsEachCourseAndLeavesOutRacesWithoutPicks) {
    RaceCardModel model = Card();
    Lines lines{"before"};
    EXPECT_TRUE(MakeDenmaText(model, DenmaTextKind::PicksWithHeading, lines));
    EXPECT_THAT(lines, ElementsAre(Text("before"), Text(), Text(76, '-'),
                                   "東京 2024年  3回  6日目  6月  9日(日) [9999] Quillet Ver1.08"_t, Text(76, '-'),
                                   testing::_));

    model.YosouTansho = -1;
    model.YosouUmaren = {};
    Lines none;
    EXPECT_FALSE(MakeDenmaText(model, DenmaTextKind::PicksWithHeading, none));
    EXPECT_TRUE(none.empty());

    // Before the draw the picks name slots, not horses.
    RaceCardModel undrawn = Card();
    undrawn.Runner(0).SeLine.Overwrite(RunnerLine::kUmaban.Position, "00");
    EXPECT_FALSE(MakeDenmaText(undrawn, DenmaTextKind::Picks, none));
}

TEST(PicksText, EndsWithTheRuleOfTheHeading) {
    Lines lines;
    ASSERT_TRUE(MakeDenmaText(Card(), DenmaTextKind::PicksWithHeading, lines));
    EndPicksText(lines);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines.back(), lines.front());
    EXPECT_EQ(lines.back(), Text(76, '-'));
}

TEST(CardText, ShowsTheRaceThePicksAndEachRunnerWithItsRatings) {
    RaceCardModel model = Card({{RaceLine::kJyokenCode, "005"}});
    CardRunner& first = model.Runner(0);
    first.YosouStyle = 2;
    first.YosouMark = {"◎"_t, "○"_t};
    first.YosouShare = {123, 45};
    first.YosouRank = {1, 2};
    model.Runner(2).YosouShare = {0, 1000};
    model.Runner(2).YosouMark = {""_t, "◎"_t};
    model.Runner(2).YosouRank = {0, 1};

    Lines lines{"earlier"};
    EXPECT_TRUE(MakeDenmaText(model, DenmaTextKind::Card, lines));
    const Text name = "テストホース"_t + Text(6, ' ');
    EXPECT_THAT(lines, ElementsAre(Text("earlier"), Text(), "2024年６月９日 09:50発走 ３歳1勝クラス"_t,
                                   "東京１Ｒ テスト特別 芝左1600m"_t, "単勝 １　馬連 １－３　３－12"_t, Text(79, '-'),
                                   "１ １ "_t + name + " 騎手一  　57.5 先 ◎[12.3%( 1)] ○[ 4.5%( 2)]"_t,
                                   "２ ２ "_t + name + " 騎手一  　57.5 ？ …[ 取消(－)] …[ 取消(－)]"_t,
                                   "３ ３ "_t + name + " 騎手一  ☆57.5 ？ ◎[100.0%( 1)]"_t, Text(79, '-')));
}

// A share in tenths of a percent, padded to three places and never cut: a longshot's reads without its leading zero.
TEST(CardText, WritesEachShareInTenths) {
    const struct {
        int Share;
        TextView Rating;
    } cases[] = {{5, " ◎[  .5%( 1)]"_t}, {45, " ◎[ 4.5%( 1)]"_t}, {123, " ◎[12.3%( 1)]"_t}, {1000, " ◎[100.0%( 1)]"_t}};
    for (const auto& [share, rating] : cases) {
        RaceCardModel model = Card();
        CardRunner& first = model.Runner(0);
        first.YosouMark = {"◎"_t, "◎"_t};
        first.YosouShare = {share, 0};
        first.YosouRank = {1, 1};
        Lines lines;
        MakeDenmaText(model, DenmaTextKind::Card, lines);
        ASSERT_GE(lines.size(), 5U);
        EXPECT_TRUE(lines[4].EndsWith(" ？"_t + rating)) << share << ": " << ToUtf8(lines[4]);
    }
}

// A full field: every runner once, in horse-number order, its columns where the single-digit numbers put them.
TEST(CardText, ListsAFullFieldInColumns) {
    const RaceCardModel model = Card({}, 18);
    Lines lines;
    MakeDenmaText(model, DenmaTextKind::Card, lines);
    ASSERT_EQ(lines.size(), 4U + 18U + 1U);
    for (int number = 1; number <= 18; ++number) {
        const Text& line = lines[static_cast<std::size_t>(3 + number)];
        EXPECT_EQ(line.Field(4, 2), number < 10 ? ZenkakuNumber(number) : IntToText(number)) << ToUtf8(line);
        EXPECT_EQ(line.Field(7, 12), "テストホース"_t);
        EXPECT_EQ(line.Field(26, 6), "騎手一"_t);
        EXPECT_EQ(line.Contains("取消"_t), number == 2) << number;
    }
}

TEST(CardText, GivesAJumpRaceNoStyleAndCutsLongNames) {
    RaceCardModel model = Card({{RaceLine::kTrackCode, "51"}});
    model.Runner(0).SeLine.Overwrite(RunnerLine::kBamei.Position, "アイウエオカキクケコサ"_t);
    model.YosouTansho = -1;
    model.YosouUmaren = {};
    Lines lines;
    MakeDenmaText(model, DenmaTextKind::Card, lines);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[2], Text(79, '-'));  // no picks line
    EXPECT_EQ(lines[3], "１ １ アイウエオカキクケ 騎手一  　57.5"_t);
}

// Nominations come before the draw, the weights and often the post time: those zeros are not a frame, a number, a
// weight or 00:00.
TEST(CardText, LeavesBlankWhatIsNotSetYet) {
    RaceCardModel model = Card({{RaceLine::kHassoTime, "0000"}});
    model.YosouTansho = -1;
    model.YosouUmaren = {};
    model.Runner(0).SeLine.Overwrite(RunnerLine::kWakuban.Position, "0");
    model.Runner(0).SeLine.Overwrite(RunnerLine::kUmaban.Position, "00");
    model.Runner(0).SeLine.Overwrite(RunnerLine::kFutan.Position, "000");
    Lines lines;
    MakeDenmaText(model, DenmaTextKind::Card, lines);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_TRUE(lines[0].StartsWith("2024年６月９日 "_t)) << lines[0];
    EXPECT_FALSE(lines[0].Contains("発走"_t)) << lines[0];
    EXPECT_EQ(lines[3], "　 　 テストホース"_t + Text(6, ' ') + " 騎手一  　     ？"_t);
    EXPECT_EQ(lines[4].Left(6), "２ ２ "_t);
}

}  // namespace
}  // namespace sorvan
