// From scores to odds, picks and what the race card shows.
#include "sorvan/yosou/picks.h"

#include <gmock/gmock.h>

#include "common/records/runner_line.h"
#include "sorvan/yosou/card_prediction.h"
#include "tests/sorvan/yosou/card_builder.h"

namespace sorvan::yosou {
namespace {

using testing::Each;
using testing::ElementsAre;
using Pairs = std::vector<UmarenPair>;

// In a class 1 race such a horse scores its figure less 10 (A) and less 5 (B).
TestHorse WithFigure(int figure) {
    return {.Runs = {{.Figure = figure}}};
}

RaceCardModel CardWithFigures(const std::vector<int>& figures, const TestRace& race = {}) {
    std::vector<TestHorse> horses;
    for (const int figure : figures) horses.push_back(WithFigure(figure));
    return MakeCard(race, horses);
}

template <class Value>
std::vector<Value> ColumnA(const RaceCardModel& card, std::array<Value, 2> CardRunner::*member) {
    std::vector<Value> values;
    for (const CardRunner& runner : card.Runners) values.push_back((runner.*member)[0]);
    return values;
}

Text MarksA(const RaceCardModel& card) {
    Text marks;
    for (const Text& mark : ColumnA(card, &CardRunner::YosouMark)) marks += mark;
    return marks;
}

Yosou Picked(const TestRace& race, std::vector<YosouUma> runners) {
    const RaceCardModel card = MakeCard(race, {{}});
    Yosou result{.Runners = std::move(runners)};
    SetSharesAndPicks(ContextOf(card), result);
    return result;
}

// The first runner is the best, by far.
std::vector<YosouUma> FieldLedBy(float score, std::size_t size) {
    std::vector<YosouUma> runners(size, {.JockeyTier = 5, .ScoreA = 10, .ScoreB = 20});
    runners[0].ScoreA = score;
    return runners;
}

TEST(CardPrediction, ShowsMarksRanksSharesAndPicks) {
    RaceCardModel card = CardWithFigures({50, 80, 60, 60, 40, 30, 90});
    card.Runner(6).Torikeshi = true;
    SetYosouKaime(card);

    EXPECT_TRUE(card.YosouReady);
    EXPECT_EQ(card.YosouPace, 8);
    EXPECT_EQ(card.Runner(0).YosouStyle, 3);
    EXPECT_EQ(MarksA(card), "△◎○○………"_t);
    EXPECT_THAT(ColumnA(card, &CardRunner::YosouRank), ElementsAre(4, 1, 2, 2, 5, 6, -1));
    EXPECT_THAT(ColumnA(card, &CardRunner::YosouShare), ElementsAre(154, 263, 190, 190, 118, 82, 10));
    EXPECT_EQ(card.YosouTansho, 2);
    EXPECT_EQ(card.YosouUmaren[5], (UmarenPair{1, 3}));
    EXPECT_EQ(card.YosouKaime, " 単勝 ２ 馬連 ２－３　２－４　１－２　２－５　３－４　１－３　"_t);

    card.Runner(0).SeLine.Overwrite(RunnerLine::kUmaban.Position, "00");
    SetYosouKaime(card);
    EXPECT_TRUE(card.YosouReady);
    EXPECT_EQ(card.YosouKaime, "") << "no panel before the draw";
}

TEST(CardPrediction, NineRunnersGetSixMarksAndADebutantNone) {
    RaceCardModel card = CardWithFigures({80, 75, 70, 65, 60, 55, 50, 45});
    card.Runners.push_back(MakeCard({}, {{.Career = {}}}).Runner(0));
    SetYosouKaime(card);
    EXPECT_EQ(MarksA(card), "◎○▲△△×………"_t);
    EXPECT_THAT(ColumnA(card, &CardRunner::YosouRank), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0));
    EXPECT_EQ(card.Runner(8).YosouStyle, 0);
    EXPECT_EQ(card.YosouPace, -1);
}

TEST(CardPrediction, EightRunnersGetFourMarks) {
    RaceCardModel card = CardWithFigures({80, 75, 70, 65, 60, 55, 50, 45, 40});
    card.Runner(8).Torikeshi = true;
    SetYosouKaime(card);
    EXPECT_EQ(MarksA(card), "◎○▲△……………"_t);
}

// A runner that has started but has no recent run with a finish and a figure is neither ranked nor marked; when no
// other runner scores above nothing, nobody is.
TEST(CardPrediction, RunnersWithoutDataGetNoRankOrMark) {
    std::vector<TestHorse> horses;
    for (const int figure : {80, 75, 70, 65, 60}) horses.push_back(WithFigure(figure));
    horses.resize(9);
    RaceCardModel card = MakeCard({}, horses);
    SetYosouKaime(card);
    EXPECT_EQ(MarksA(card), "◎○▲△△…………"_t);
    EXPECT_THAT(ColumnA(card, &CardRunner::YosouRank), ElementsAre(1, 2, 3, 4, 5, 0, 0, 0, 0));

    RaceCardModel alone = MakeCard({}, {WithFigure(80), {}, {}, {}, {}});
    SetYosouKaime(alone);
    EXPECT_EQ(MarksA(alone), "……………"_t);
    EXPECT_THAT(ColumnA(alone, &CardRunner::YosouRank), Each(0));
}

TEST(CardPrediction, ARefusedRaceLeavesNothingOfTheOneBefore) {
    struct Case {
        TestRace Race;
        std::size_t Runners;
    };
    const Case cases[] = {{{.Track = 54}, 6},
                          {{.Date = "19970417"}, 6},
                          {{.Cond = 701}, 6},
                          {{.Cond = 702}, 6},
                          {{}, 4},
                          {{}, 19},
                          {{}, 0}};
    for (const Case& test : cases) {
        RaceCardModel card = CardWithFigures({80, 70, 60, 50, 40, 30});
        SetYosouKaime(card);
        card.RaLine = MakeCard(test.Race, {}).RaLine;
        card.Runners.resize(test.Runners, CardRunner(card.Runner(0)));
        SetYosouKaime(card);

        EXPECT_FALSE(card.YosouReady);
        EXPECT_EQ(card.YosouPace, -1);
        EXPECT_EQ(card.YosouTansho, -1);
        EXPECT_THAT(card.YosouUmaren, Each(UmarenPair{}));
        EXPECT_EQ(card.YosouKaime, "");
        EXPECT_THAT(ColumnA(card, &CardRunner::YosouMark), Each(Text("…")));
        EXPECT_THAT(ColumnA(card, &CardRunner::YosouRank), Each(0));
        EXPECT_THAT(ColumnA(card, &CardRunner::YosouShare), Each(0));
        for (const CardRunner& runner : card.Runners) {
            EXPECT_EQ(runner.YosouStyle == -1, test.Race.Track == 54) << "a style in all but a jump race";
        }
    }
}

// A race too old to predict still shows where each runner was at the last corner of its newest run.
TEST(CardPrediction, AnUnpredictedRunnerTakesItsStyleFromItsLastCorner) {
    std::vector<TestHorse> horses;
    for (const int position : {1, 2, 6, 7, 10, 11, 0}) horses.push_back({.Runs = {{.Corners = {0, 0, 1, position}}}});
    RaceCardModel card = MakeCard({.Date = "19970417"}, horses);
    SetYosouKaime(card);
    std::vector<int> styles;
    for (const CardRunner& runner : card.Runners) styles.push_back(runner.YosouStyle);
    EXPECT_THAT(styles, ElementsAre(1, 2, 2, 3, 3, 4, 0));
}

TEST(CardPrediction, FieldsOfFiveAndEighteenAndRacesFrom1998ArePredicted) {
    const struct {
        TestRace Race;
        std::size_t Runners;
    } cases[] = {{{}, 5}, {{}, 18}, {{.Date = "19980104"}, 6}};
    for (const auto& test : cases) {
        std::vector<int> figures(test.Runners);
        for (std::size_t k = 0; k < figures.size(); ++k) figures[k] = 90 - static_cast<int>(k);
        RaceCardModel card = CardWithFigures(figures, test.Race);
        SetYosouKaime(card);
        EXPECT_TRUE(card.YosouReady) << test.Runners << " " << test.Race.Date;
    }

    RaceCardModel card = CardWithFigures({90, 89, 88, 87, 86});
    card.Runner(4).Torikeshi = true;
    SetYosouKaime(card);
    EXPECT_TRUE(card.YosouReady) << "a field of five counts its scratched runner";
}

TEST(CardPrediction, EmptyLinesGiveNoMarksAndNoPicks) {
    RaceCardModel card = MakeCard({}, {});
    card.Runners.resize(8);
    SetYosouKaime(card);
    EXPECT_EQ(MarksA(card), "……………………"_t);
    EXPECT_THAT(ColumnA(card, &CardRunner::YosouShare), Each(0));
    EXPECT_EQ(card.YosouKaime, "");
}

TEST(Picks, RefusedWhenExactlyAThirdAreUnknownsUnderTopJockeys) {
    for (const int unknowns : {3, 4, 5}) {
        std::vector<YosouUma> runners = FieldLedBy(80, 12);
        std::fill_n(runners.rbegin(), unknowns, YosouUma{.NoData = true, .JockeyTier = 2, .ScoreA = 99});
        const Yosou result = Picked({}, runners);
        EXPECT_EQ(result.Made, unknowns != 4);
        EXPECT_EQ(result.TanshoPick, unknowns != 4 ? 1 : -1);
        EXPECT_EQ(result.Runners[0].ScoreA, 80);
    }
    // Unknowns under a tier 3 jockey don't count.
    std::vector<YosouUma> runners = FieldLedBy(80, 12);
    std::fill_n(runners.rbegin(), 4, YosouUma{.NoData = true, .JockeyTier = 3, .ScoreA = 99});
    EXPECT_TRUE(Picked({}, runners).Made);
    // A refused race keeps the scores of the runners with data unless its best score A is below 10.
    for (const float best : {10.0f, 9.5f}) {
        std::vector<YosouUma> weak(12, {.JockeyTier = 5, .ScoreA = best, .ScoreB = 20});
        std::fill_n(weak.rbegin(), 4, YosouUma{.NoData = true, .JockeyTier = 2, .ScoreA = 99});
        const Yosou result = Picked({}, weak);
        EXPECT_FALSE(result.Made);
        EXPECT_EQ(result.Runners[0].ScoreA, best >= 10 ? best : 0) << best;
    }
}

// What is left of 100 percent when each starter has one goes by the positive scores; then every runner gets its one.
TEST(Picks, TheStartersSharesAddUpToAHundred) {
    const float scores[] = {40, 30, 20, 10, 0, -5, 0, 0, 0, 0, 0};
    std::vector<YosouUma> runners;
    for (const float score : scores) runners.push_back({.JockeyTier = 5, .ScoreA = score, .ScoreB = score});
    const auto shares = [](const Yosou& result, float YosouUma::*share) {
        std::vector<float> values;
        for (const YosouUma& uma : result.Runners) values.push_back(uma.*share);
        return values;
    };
    using testing::FloatNear;
    using testing::Pointwise;
    // 89 percent among 11 starters: 40 of the 100 points is 35.6, and one more.
    const Yosou all = Picked({}, runners);
    EXPECT_THAT(shares(all, &YosouUma::ShareA),
                Pointwise(FloatNear(1e-4f), {36.6f, 27.7f, 18.8f, 9.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(shares(all, &YosouUma::ShareB), shares(all, &YosouUma::ShareA));

    // 91 percent among 9 starters; the two scratched runners keep a share of one each beside the hundred.
    runners[9].Scratched = runners[10].Scratched = true;
    EXPECT_THAT(shares(Picked({}, runners), &YosouUma::ShareA),
                Pointwise(FloatNear(1e-4f), {37.4f, 28.3f, 19.2f, 10.1f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(Picks, TheWinPickDependsOnClassFieldAndScore) {
    struct Case {
        TestRace Race;
        float Score;
        std::size_t Runners;
        bool Picked;
        int Tier = 5;
    };
    const Case cases[] = {
        {{.Cond = 703}, 40, 16, true},
        {{.Cond = 703}, 39, 16, false},
        {{.Cond = 703}, 35, 16, true, 3},
        {{.Cond = 703}, 34, 16, false, 3},
        {{.Cond = 703}, 90, 17, false},
        {{.Cond = 5}, 60, 18, true},
        {{.Cond = 5}, 59, 8, false},
        {{.Cond = 10}, 90, 17, false},
        {{.Cond = 16}, 11, 18, true},
        {{.Cond = 100}, 90, 8, false},
        {{.Kind = 12}, 90, 17, false},
        {{.Date = "20240801", .Kind = 12}, 90, 17, true},
        {{.Date = "20240909", .Kind = 11, .Cond = 999, .Grade = "C"}, 69, 8, false},
        {{.Date = "20240909", .Kind = 11, .Cond = 999, .Grade = "C"}, 70, 8, true},
        {{.Date = "20240910", .Kind = 11, .Cond = 999, .Grade = "C"}, 69, 18, true},
    };
    for (const Case& test : cases) {
        std::vector<YosouUma> runners = FieldLedBy(test.Score, test.Runners);
        runners[0].JockeyTier = test.Tier;
        EXPECT_EQ(Picked(test.Race, runners).TanshoPick, test.Picked ? 1 : -1) << "case " << &test - cases;
    }
}

TEST(Picks, ALeadingJockeyWinsACloseCall) {
    std::vector<YosouUma> runners = FieldLedBy(70, 5);
    runners[0].JockeyTier = 8;
    runners[3] = {.JockeyTier = 3, .ScoreA = 66};
    const Yosou result = Picked({}, runners);
    EXPECT_EQ(result.TanshoPick, 4);
    EXPECT_EQ(result.Runners[3].ScoreA, 70);

    // Only a lead of less than 5 over a tier 0-3 jockey, of a jockey of tier 8 or 9.
    const struct {
        int FirstTier, SecondTier;
        float Second;
        int Pick;
    } cases[] = {{8, 3, 65, 1}, {7, 3, 66, 1}, {8, 4, 66, 1}, {9, 0, 66, 4}};
    for (const auto& c : cases) {
        std::vector<YosouUma> field = FieldLedBy(70, 5);
        field[0].JockeyTier = c.FirstTier;
        field[3] = {.JockeyTier = c.SecondTier, .ScoreA = c.Second};
        EXPECT_EQ(Picked({}, field).TanshoPick, c.Pick) << c.FirstTier << " " << c.SecondTier << " " << c.Second;
    }
}

TEST(Picks, PartnersFollowTheExchangeSortAndSkipOutsiders) {
    std::vector<YosouUma> runners = FieldLedBy(70, 5);
    runners[3].ScoreB = 50;
    runners[4].ScoreB = 60;
    runners[2].PseudoOdds = 300;
    EXPECT_EQ(Picked({.Cond = 16}, runners).UmarenPick, (Pairs{{1, 5}, {1, 4}, {1, 2}}));
    EXPECT_EQ(Picked({.Cond = 999, .Grade = "C"}, runners).UmarenPick, (Pairs{{1, 5}, {1, 4}}));

    // In a class 1 race of older horses a partner needs a score B of 30; then the savers of the order by score A.
    std::vector<YosouUma> class1 = FieldLedBy(70, 5);
    class1[3].ScoreB = 30;
    class1[4].ScoreB = 29;
    EXPECT_EQ(Picked({.Cond = 5}, class1).UmarenPick, (Pairs{{1, 4}, {2, 3}, {2, 4}, {3, 4}}));

    // Moving the best to the front carries the first of two equals behind the second.
    std::vector<YosouUma> tied = FieldLedBy(10, 5);
    tied[0].ScoreB = tied[1].ScoreB = 40;
    tied[2] = {.JockeyTier = 5, .ScoreA = 70, .ScoreB = 50};
    EXPECT_EQ(Picked({.Cond = 999, .Grade = "C"}, tied).UmarenPick, (Pairs{{2, 3}, {1, 3}}));
}

TEST(Picks, NeverNameAScratchedRunner) {
    std::vector<YosouUma> runners(5, {.JockeyTier = 5, .ScoreA = -3, .ScoreB = -3});
    runners[0] = runners[1] = {.Scratched = true, .JockeyTier = 5};
    Yosou result = Picked({.Cond = 16}, runners);
    EXPECT_EQ(result.TanshoPick, 3);
    EXPECT_EQ(result.UmarenPick, (Pairs{{3, 4}, {3, 5}}));

    runners[2].ScoreA = 70;
    EXPECT_EQ(Picked({.Cond = 5}, runners).UmarenPick, (Pairs{{4, 5}}));
    EXPECT_EQ(Picked({.Cond = 16}, std::vector(5, runners[0])).TanshoPick, -1);
}

TEST(Picks, SupportAndPseudoOdds) {
    const RaceCardModel card = MakeCard({}, {{.Tier = 3, .Runs = {{.Finish = 2, .Ninki = 6}}}});
    const Ctx c = ContextOf(card);
    const int second_last_time = 16 * 30;
    EXPECT_EQ(SupportOf(c, {.ScoreA = 90, .ScoreB = 50}), 4500 + second_last_time);
    EXPECT_EQ(SupportOf(c, {.ScoreA = 39, .ScoreB = 51}), 994 + second_last_time);
    EXPECT_EQ(SupportOf(c, {.ScoreA = 19, .ScoreB = 5}), 50 + second_last_time);
    EXPECT_EQ(SupportOf(c, {}), 36 - 6 - 2 + second_last_time);
    EXPECT_EQ(SupportOf(c, {.ScoreA = 85, .ScoreB = 41}), 3310 + second_last_time);  // 41 x 85 x 0.95
    EXPECT_EQ(SupportOf(c, {.ScoreA = 23, .ScoreB = 31}), 285 + second_last_time);   // 31 x 23 x 0.4

    // On dirt, a horse of one start, over 1000 m on turf: ten times the support, then fifth and third
    // favourite last time under a tier 5 rider, (18 - 5) x 10 and (18 - 3) x 10.
    const Ctx dirt = ContextOf(MakeCard(
        {.Track = kDirtTrack}, {{.Career = {0, 0, 0, 0, 1, 0}, .Runs = {{.Dist = 1000, .Finish = 5, .Ninki = 3}}}}));
    EXPECT_EQ(SupportOf(dirt, {.ScoreA = 19, .ScoreB = 5}), 500 + 130 + 150);
    EXPECT_EQ(SupportOf(dirt, {.ScoreA = 19, .ScoreB = 20}), 200 + 130 + 150);
    const Ctx on_dirt = ContextOf(MakeCard(
        {.Track = kDirtTrack},
        {{.Career = {0, 0, 0, 0, 1, 0}, .Runs = {{.Track = kDirtTrack, .Dist = 1000, .Finish = 5, .Ninki = 3}}}}));
    EXPECT_EQ(SupportOf(on_dirt, {.ScoreA = 19, .ScoreB = 5}), 50 + 130 + 150);

    const auto odds = [](std::vector<Support> supports) {
        std::vector<YosouUma> runners(2);
        SetPseudoOdds(supports, runners);
        return std::pair(runners[0].PseudoOdds, runners[1].PseudoOdds);
    };
    EXPECT_EQ(odds({80, 20}), std::pair(1.0f, 4.0f));
    EXPECT_EQ(odds({9999, 1}).second, 999.9f);
    EXPECT_EQ(odds({1, 0}), std::pair(999.9f, 999.9f));
    EXPECT_EQ(odds({0, 0}), std::pair(0.0f, 0.0f));
}

}  // namespace
}  // namespace sorvan::yosou
