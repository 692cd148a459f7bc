// Over a whole season: each run has the same speed figure on every card that shows it, in its race's result and in
// the horse's record.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "common/records/horse_line.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/results/data/result_rows.h"
#include "sorvan/store/time_figure.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr int kCardRuns = 5;

// By race key and horse id.
std::map<Text, Text> ResultFigures(const DataStore& store, const std::vector<SampleRace>& races) {
    std::map<Text, Text> figures;
    for (const SampleRace& race : races) {
        const RaceResult result = LoadRaceResult(store, store.GetRecord("RA", race.Key));
        for (const ResultRow& row : MakeResultRows(store, result)) {
            figures[race.Key + RunnerLine(row.Runner).UmaKey()] = row.Cells[result_column::kFigure];
        }
    }
    return figures;
}

std::map<Text, Text> RecordFigures(const DataStore& store, TextView uma_key) {
    Lines pairs;
    for (const UmaRun& run : store.GetUmaRuns({.UmaKey = Text(uma_key), .Date = "20259999"})) {
        pairs.insert(pairs.end(), {run.Race, run.Runner});
    }
    std::map<Text, Text> figures;
    const UmaRows rows = MakeUmaRows(store, HorseLine(store.GetRecord("UM", uma_key)), UmaRuns{pairs});
    for (const Lines& row : rows.ByPair) {
        figures[Text(row[uma_column::kDate].View().From(uma_column::kDateBytes + 1)) + uma_key] =
            row[uma_column::kFigure];
    }
    return figures;
}

TEST(SeasonFigures, ARunShowsOneFigureOnTheCardsInItsResultAndInTheRecord) {
    const TempFolder program;
    const std::vector<SampleRace> races = FillSampleStore(program.Root());
    const AppState state(program.Root());
    const DataStore store(state.Roots);
    const std::map<Text, Text> results = ResultFigures(store, races);
    std::map<Text, std::map<Text, Text>> records;  // by horse

    int compared = 0;
    for (const SampleRace& race : races) {
        RaceLoad load = LoadRace(store, state, race.Key, RaceSource::RaceDay);
        if (!load.Model) continue;
        RaceCardModel& card = *load.Model;
        CardLayout layout;
        layout.LayoutHeader.KakoCount = kCardRuns;
        ApplyLayoutToRace(store, state.Groupe, std::nullopt, layout, card);
        const bool jump_card = RaceLine(card.RaLine).IsJump();
        for (const CardRunner& runner : card.Runners) {
            const TextView uma_key = RunnerLine(runner.SeLine).UmaKey();
            auto& record = records.try_emplace(Text(uma_key), RecordFigures(store, uma_key)).first->second;
            for (int index = 0; index < kCardRuns; ++index) {
                const KakoLine run = runner.PastRun(index);
                // A jump run counts as a flat one on a flat race's card.
                if (!run.Exists() || (RaceLine::IsJumpTrack(run.TrackCode()) && !jump_card)) continue;
                const int figure = runner.Kako[static_cast<std::size_t>(index)].TimeFigure;
                const Text id = Text(run.RaceKey()) + uma_key;
                SCOPED_TRACE(ToUtf8(id) + " on " + ToUtf8(race.Key));
                ASSERT_TRUE(record.contains(id));
                // A figure that takes in a finishing bonus is shown as "+" and the figure, capped at 99.
                const bool bonus = record.at(id).StartsWith("+");
                const Text shown = figure == kNoFigure ? Text()
                                   : bonus             ? Format("+{:2}", std::min(figure, 99))
                                                       : Format("{:3}", figure);
                EXPECT_EQ(record.at(id), shown);
                // A local track has no standard time, and the season's results are those of the central races.
                if (!RaceKeyView(run.RaceKey()).IsChuo()) {
                    EXPECT_EQ(figure, kNoFigure);
                    continue;
                }
                ASSERT_TRUE(results.contains(id));
                EXPECT_EQ(results.at(id), shown);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 3000);
}

}  // namespace
}  // namespace sorvan
