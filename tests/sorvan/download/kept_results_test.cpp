// What a store kept from before a download shows against what a store opened afterwards shows from the same files.
#include <ranges>
#include <set>

#include "common/records/runner_line.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "tests/sorvan/download/season_fixture.h"
#include "tests/support/build_folders.h"

namespace sorvan {
namespace {

using testing::IsEmpty;

void AddLine(std::string& to, TextView line) {
    to += line.Bytes();
    to += '\n';
}

class KeptResults : public SeasonFixture {
protected:
    KeptResults() {
        Deliver(kSetupDay);
        EXPECT_EQ(Download({.WholeFeed = true}).Outcome, DownloadOutcome::Complete);
        state_.SetupDate = kSetupDay;
        for (const Text& record : RecordsOf("RACE")) {
            if (record.StartsWith("RA")) races_.insert(RaceLine(record).RaceKey());
            if (record.StartsWith("SE")) horses_.insert(RunnerLine(record).UmaKey());
        }
    }

    // What the windows ask of a store for the races and horses of the first delivery: the race with its runners, the
    // race line by the day file's places, each runner, the odds, and each horse with its career both ways.
    Snapshot Answers(const DataStore& store) const {
        Snapshot answers;
        const auto note = [&answers](const Text& query, const Lines& lines) {
            std::string& answer = answers[std::string(query.Bytes())];
            for (const Text& line : lines) AddLine(answer, line);
        };
        for (const Text& key : races_) {
            const Lines race = store.GetRaceData(key);
            note("race " + key, race);
            note("line " + key, {store.GetRaceLine(key)});
            note("odds " + key, {store.GetRecord("O1", key), store.GetRecord("HR", key)});
            for (const Text& runner : race | std::views::drop(1)) {
                if (runner.IsEmpty()) continue;
                const UmaRun run = store.GetRaceSE(key + RunnerLine(runner).UmaKey());
                note("runner " + key + RunnerLine(runner).UmaKey(), {run.Race, run.Runner});
            }
        }
        for (const Text& horse : horses_) {
            note("horse " + horse, {store.GetRecord("UM", horse)});
            for (const Walk direction : {Walk::Backward, Walk::Forward}) {
                const Text from(direction == Walk::Backward ? "20241231"_t : "20230101"_t);
                Lines career;
                for (const UmaRun& run : store.GetUmaRuns({horse, from, direction, 999, true})) {
                    career.push_back(run.Race);
                    career.push_back(run.Runner);
                }
                note("career " + horse, career);
                note("keys " + horse, store.GetUmaRaceKeys({horse, from, direction, 999, true}));
            }
        }
        return answers;
    }

    // The cards of the races that have runners, as the card shows them: the race, its runners, their past runs with
    // their figures, and the prediction.
    Snapshot Cards(const DataStore& store) const {
        Snapshot cards;
        for (const Text& key : races_) {
            RaceLoad load = LoadRace(store, state_, key, RaceSource::RaceDay);
            if (!load.Model) continue;
            RaceCardModel& model = *load.Model;
            CardLayout layout;
            layout.HasYosouItem = true;
            ApplyLayoutToRace(store, state_.Groupe, {}, layout, model);
            std::string& card = cards[std::string(key.Bytes())];
            AddLine(card, model.RaLine);
            for (const CardRunner& runner : model.Runners) {
                for (const Text* line : {&runner.SeLine, &runner.UmLine, &runner.KakoSeiseki, &runner.TanshoOdds})
                    AddLine(card, *line);
                AddLine(card, runner.Torikeshi ? "scratched"_t : ""_t);
                for (const PastRunValues& run : runner.Kako | std::views::take(runner.UmaHeader.KakoCount))
                    AddLine(card, Format("{} {} {}", run.TimeFigure, run.PaceGrade, run.PredictionFigure));
                AddLine(card, Format("{} {} {} {}", runner.YosouMark[0], runner.YosouMark[1], runner.YosouShare[0],
                                     runner.YosouShare[1]));
            }
            for (const Text& odds : model.OddsLines) AddLine(card, odds);
            AddLine(card, Format("{} {} {}", model.YosouPace, model.YosouTansho, model.YosouKaime));
        }
        return cards;
    }

    std::vector<std::string> Stale(const Snapshot& kept, const Snapshot& fresh) const {
        std::vector<std::string> queries = Differences(kept, fresh);
        queries.erase(std::unique(queries.begin(), queries.end()), queries.end());
        return queries;
    }

    std::set<Text> races_;
    std::set<Text> horses_;
    const DataStore kept_{state_.Roots};
};

// The update corrects results, adds new runs of the horses, turns entries into results and brings the race days'
// changes. Whether it ends or is stopped in the middle of the race data, after them, or while it works out the track
// variants, what the download stored is seen at once by a store that held the files before.
TEST_F(KeptResults, AStoreThatHeldItsFilesFollowsTheProgramsOwnDownloadEndedOrStopped) {
    Deliver(kUpdateDay);
    const Snapshot set_up = Program();
    for (const TextView stop :
         {""_t, "レース情報データ  12/  22"_t, "坂路調教情報データ 取得中"_t, "馬場補正データ作成中"_t}) {
        SCOPED_TRACE(ToUtf8(stop));
        Restore(set_up);
        const DataStore kept(state_.Roots);
        const Snapshot before = Answers(kept);
        ASSERT_FALSE(Cards(kept).empty());
        cancel_at_ = stop;
        ASSERT_EQ(Download().Outcome, stop.IsEmpty() ? DownloadOutcome::Complete : DownloadOutcome::Stopped);
        const Snapshot after = Answers(kept);
        EXPECT_FALSE(Differences(before, after).empty());
        EXPECT_THAT(Stale(after, Answers(DataStore(state_.Roots))), IsEmpty());
        // A card's past runs stay as first built, which the card file keeps on the disk for both stores alike.
        EXPECT_THAT(Stale(Cards(kept), Cards(DataStore(state_.Roots))), IsEmpty());
    }
}

// The race day's scratches, jockey changes, body weights and odds reach the cards that were loaded before them.
TEST_F(KeptResults, ACardLoadedBeforeTheRaceDayShowsItsChanges) {
    const Snapshot before = Cards(kept_);
    Lines days;
    for (const Text& key : races_) {
        if (RaceLine(kept_.GetRecord("RA", key)).DataKubun() == "2") days.push_back(Text(key.Left(8)));
    }
    days.erase(std::unique(days.begin(), days.end()), days.end());
    ASSERT_FALSE(days.empty());
    JVLinkConnection connection(link_, state_.Deploy, panel_);
    ASSERT_TRUE(connection.JVLinkInit());
    ASSERT_EQ(SokuhouDownload(state_, connection, panel_, {.Dates = days, .TimeSeries = false}).Outcome,
              DownloadOutcome::Complete);

    const Snapshot after = Cards(kept_);
    EXPECT_FALSE(Differences(before, after).empty());
    EXPECT_THAT(Stale(after, Cards(DataStore(state_.Roots))), IsEmpty());
}

// Another program's download is seen once the files are checked again, as the next download or opening does.
TEST_F(KeptResults, AStoreThatHeldItsFilesFollowsAnotherProgramsDownloadOnceChecked) {
    const Snapshot before = Answers(kept_);
    Deliver(kUpdateDay);
    ASSERT_EQ(std::system(fmt::format("'{}' --feed '{}' --today {} '{}' 2>/dev/null", BuiltProgram("jvimport").string(),
                                      Feed().string(), kUpdateDay, state_.Roots.ProgramFolder.string())
                              .c_str()),
              0);
    const Snapshot fresh = Answers(DataStore(state_.Roots));
    EXPECT_FALSE(Differences(before, fresh).empty());

    kept_.CheckFilesAgain();
    EXPECT_THAT(Stale(Answers(kept_), fresh), IsEmpty());
}

}  // namespace
}  // namespace sorvan
