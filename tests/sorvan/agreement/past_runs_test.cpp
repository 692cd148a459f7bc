// A past run as the race card, the result window and the horse window each show it, over the same store.
#include <gmock/gmock.h>

#include "common/racecard/item_formatter.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/results/data/result_rows.h"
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
    void AddRun(TextView key, Fields horse, Fields other = {}) {
        runs_.emplace_back(key);
        AddRace(PlainRace(key), {With(Finisher(key, 1, 1, {{R::kUmaKey, kUma}, {R::kBataijyu, "480"}}), horse),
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
        return {};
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

}  // namespace
}  // namespace sorvan
