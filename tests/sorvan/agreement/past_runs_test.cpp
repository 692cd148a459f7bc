// A past run as the race card, the result window and the horse window each show it, over the same store.
#include <gmock/gmock.h>

#include "common/racecard/item_formatter.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/results/data/result_rows.h"
#include "sorvan/state/groupe.h"
#include "sorvan/store/time_figure.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using R = RunnerLine;

constexpr TextView kUma = "2020100001";
constexpr TextView kToday = "2022120305050111";

class PastRuns : public testing::Test, protected CardStore {
protected:
    PastRuns() { AddHorse(Horse(kUma)); }

    // The horse is number 1 of a field of two.
    void AddRun(TextView key, Fields horse, Fields other = {}, Fields race = {}) {
        runs_.emplace_back(key);
        AddRace(PlainRace(key, race), {With(Finisher(key, 1, 1, {{R::kUmaKey, kUma}, {R::kBataijyu, "480"}}), horse),
                                       Finisher(key, 2, 2, other)});
    }

    RaceCardModel Card() {
        AddRace(Race(kToday, {{RaceLine::kDataKubun, "2"}}), {Runner(kToday, kUma, {{R::kUmaban, "01"}})});
        return LoadRace(Store, State, kToday, RaceSource::RaceDay).Model.value();
    }

    static Text CardText(const RaceCardModel& card, TextView code, int kako) {
        return ItemFormatter({.Code = Text(code)}).GetItemText(card, {0, kako});
    }

    Lines ResultCells(TextView key) const {
        const RaceResult result = LoadRaceResult(Store, Store.GetRecord("RA", key));
        for (const ResultRow& row : MakeResultRows(Store, result)) {
            if (RunnerLine(row.Runner).UmaKey() == kUma) return row.Cells;
        }
        ADD_FAILURE() << "no result of " << ToUtf8(key);
        return Lines(result_column::kCount);
    }

    Lines HorseCells(TextView key) const {
        const Text horse_line = Store.GetRecord("UM", kUma);
        Lines pairs;
        for (const UmaRun& run : Store.GetUmaRuns({.UmaKey = Text(kUma), .Date = "20229999"})) {
            pairs.insert(pairs.end(), {run.Race, run.Runner});
        }
        const UmaRuns runs{pairs};
        for (const Lines& row : MakeUmaRows(Store, HorseLine(horse_line), runs).ByPair) {
            if (row[uma_column::kDate].View().From(uma_column::kDateBytes + 1) == key) return row;
        }
        ADD_FAILURE() << "no record of " << ToUtf8(key);
        return Lines(uma_column::kCount);
    }

    std::vector<Text> runs_;
};

TEST_F(PastRuns, AFirstRunShowsNoChangeOfBodyWeight) {
    AddRun("2022060505020411", {{R::kZougenFugou, " "}, {R::kZougenSa, "   "}});
    AddRun("2022071005030411", {{R::kZougenFugou, " "}, {R::kZougenSa, "  0"}});
    AddRun("2022091105040411", {{R::kBataijyu, "486"}, {R::kZougenFugou, "+"}, {R::kZougenSa, "  6"}});
    const RaceCardModel card = Card();
    const struct {
        int Kako;
        std::string_view Card;
        std::string_view Result;
    } cases[] = {{2, "", "480"}, {1, "±0", "480(±0)"}, {0, "+ 6", "486(+ 6)"}};
    for (const auto& c : cases) {
        const TextView key = runs_[static_cast<std::size_t>(2 - c.Kako)];
        EXPECT_EQ(ToUtf8(CardText(card, "2D04", c.Kako)), c.Card) << key;
        EXPECT_EQ(ToUtf8(ResultCells(key)[result_column::kWeight]), c.Result) << key;
    }
}

// A local track and a course abroad have no standard time: no figure anywhere.
TEST_F(PastRuns, ARunHasTheSameFigureOnTheCardInItsResultAndInTheRecord) {
    AddRun("2022011005010411", {{R::kTime, "1352"}});
    AddRun("2022020605020411", {{R::kTime, "1360"}, {R::kTimeDiff, "-000"}}, {{R::kKakuteiJyuni, "01"}});
    AddRun("2022030605030411", {{R::kTime, "1348"},
                                {R::kNyusenJyuni, "01"},
                                {R::kKakuteiJyuni, "02"},
                                {R::kIjyouCode, "7"},
                                {R::kTimeDiff, "-002"}});
    AddRun("2022040644010411", {{R::kTime, "1375"}}, {}, {{RaceLine::kDataKubun, "A"}});
    AddRun("20220501A6000011", {{R::kTime, "1340"}}, {}, {{RaceLine::kDataKubun, "B"}});
    RaceCardModel card = Card();
    CardLayout layout;
    ApplyLayoutToRace(Store, DefaultGroupes(), {}, layout, card);
    for (int kako = 0; kako < std::ssize(runs_); ++kako) {
        const TextView key = runs_[runs_.size() - 1 - static_cast<std::size_t>(kako)];
        const int figure = card.Runner(0).Kako[static_cast<std::size_t>(kako)].TimeFigure;
        const Text shown = figure == kNoFigure ? Text() : Format("{:3}", figure);
        EXPECT_EQ(figure == kNoFigure, !RaceKeyView(key).IsChuo()) << key;
        EXPECT_EQ(HorseCells(key)[uma_column::kFigure], shown) << key;
        if (RaceKeyView(key).IsChuo()) {
            EXPECT_EQ(ResultCells(key)[result_column::kFigure], shown) << key;
        }
    }
}

TEST_F(PastRuns, ARunWithoutABodyWeightShowsNone) {
    const TextView key = "20220501A6000011";
    AddRun(key, {{R::kBataijyu, "000"}, {R::kZougenFugou, " "}, {R::kZougenSa, "   "}}, {},
           {{RaceLine::kDataKubun, "B"}});
    const RaceCardModel card = Card();
    EXPECT_EQ(ToUtf8(CardText(card, "2D03", 0)), "");
    EXPECT_EQ(ToUtf8(ResultCells(key)[result_column::kWeight]), "");
    EXPECT_EQ(ToUtf8(HorseCells(key)[uma_column::kBataijyu]), " ");
}

TEST_F(PastRuns, ADemotedRunKeepsItsPlaceAndTimesEverywhere) {
    const TextView key = "2022030605030411";
    AddRun(key, {{R::kTime, "1348"},
                 {R::kHaronTimeL3, "345"},
                 {R::kNyusenJyuni, "01"},
                 {R::kKakuteiJyuni, "03"},
                 {R::kIjyouCode, "7"}});
    const RaceCardModel card = Card();
    const Lines horse = HorseCells(key);
    const Lines result = ResultCells(key);
    EXPECT_EQ(ToUtf8(CardText(card, "2E03", 0)), " 3");
    EXPECT_EQ(ToUtf8(horse[uma_column::kChakujun]), " 3");
    EXPECT_EQ(ToUtf8(result[result_column::kPlace]), "３");
    EXPECT_EQ(ToUtf8(CardText(card, "2E04", 0)), "1348");
    EXPECT_EQ(ToUtf8(horse[uma_column::kTime]), "1.34.8");
    EXPECT_EQ(ToUtf8(result[result_column::kTime]), "1.34.8");
    EXPECT_EQ(ToUtf8(CardText(card, "2E10", 0)), "34.5");
    EXPECT_EQ(ToUtf8(horse[uma_column::kAgari]), "34.5");
    // The result window leaves the last 600 m out for a run with any abnormality, a demotion too.
    EXPECT_EQ(ToUtf8(result[result_column::kAgari]), "");
}

}  // namespace
}  // namespace sorvan
