// The prediction over every race of the sample season, from the store to the race-card model.
#include <gmock/gmock.h>

#include <set>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/yosou/branches.h"
#include "tests/sorvan/yosou/card_builder.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan::yosou {
namespace {

Lines CentralRaceKeys(const DataStore& store) {
    Lines keys;
    const Path folder = *store.Paths().RaceFolder(kSampleToday);
    for (const Text& name : GetFileList(folder)) {
        const SharedFile day = store.File(folder / ToPath(name));
        for (const TextView line : day->AllLines()) {
            const RaceLine race(line);
            if (race.Kind() == "RA" && InRange(race.JyouCode().ToInt(), 1, 10)) keys.push_back(race.RaceKey());
        }
    }
    return keys;
}

void ExpectSoundShares(const RaceCardModel& card) {
    for (const std::size_t column : {0, 1}) {
        int total = 0;
        for (const CardRunner& runner : card.Runners) {
            EXPECT_TRUE(InRange(runner.YosouShare[column], 0, 1000));
            if (!runner.Torikeshi) total += runner.YosouShare[column];
        }
        // Each share is cut to a tenth of a percent. There are none where nobody has a score.
        EXPECT_TRUE(total == 0 || InRange(total, 1000 - card.RunnerCount(), 1000)) << total;
    }
}

void ExpectPicksThatStart(const RaceCardModel& card) {
    const auto starts = [&](int umaban) {
        return InRange(umaban, 1, card.RunnerCount()) && !card.Runner(umaban - 1).Torikeshi;
    };
    EXPECT_TRUE(starts(card.YosouTansho));
    for (const UmarenPair& pair : card.YosouUmaren) {
        if (pair.First == -1) continue;
        EXPECT_TRUE(pair.First < pair.Second && starts(pair.First) && starts(pair.Second));
    }
}

TEST(SampleSeason, EveryRaceIsPredictedSoundlyOrRefused) {
    const TempFolder program;
    FillSampleStore(program.Root());
    const AppState state(program.Root());
    const DataStore store(state.Roots);
    CardLayout layout;
    layout.HasYosouItem = true;
    layout.LayoutHeader.KakoCount = kRuns;

    std::set<const Branch*> branches_with_picks;
    int winners = 0;
    double winners_by_chance = 0;
    for (const Text& key : CentralRaceKeys(store)) {
        SCOPED_TRACE(ToUtf8(key));
        RaceLoad load = LoadRace(store, state, key, RaceSource::RaceDay);
        if (!load.Model) continue;  // cancelled
        RaceCardModel& card = *load.Model;
        ApplyLayoutToRace(store, state.Groupe, std::nullopt, layout, card);
        if (!card.YosouReady) continue;

        ExpectSoundShares(card);
        if (card.YosouTansho == -1) continue;
        ExpectPicksThatStart(card);
        branches_with_picks.insert(BranchFor(ContextOf(card)));
        winners += RunnerLine(card.Runner(card.YosouTansho - 1).SeLine).KakuteiJyuni() == 1;
        winners_by_chance += 1.0 / card.RunnerCount();
    }
    EXPECT_EQ(branches_with_picks.size(), AllBranches().size());
    EXPECT_GT(winners, 1.5 * winners_by_chance);
}

}  // namespace
}  // namespace sorvan::yosou
