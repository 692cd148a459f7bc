// What must not change the prediction or the card's figures: the order races are loaded in, a store shared with other
// races, and the card a past run is shown on.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/yosou/card_prediction.h"
#include "sorvan/yosou/context.h"
#include "sorvan/yosou/prediction.h"
#include "tests/support/card_store.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"
#include "tools/jvimport/feed_import.h"

namespace sorvan::yosou {
namespace {

CardLayout PredictingLayout() {
    CardLayout layout;
    layout.HasYosouItem = true;
    layout.LayoutHeader.KakoCount = kRuns;
    return layout;
}

std::optional<RaceCardModel> Card(const DataStore& store, const AppState& state, TextView key) {
    RaceLoad load = LoadRace(store, state, key, RaceSource::RaceDay);
    if (!load.Model) return std::nullopt;
    CardLayout layout = PredictingLayout();
    ApplyLayoutToRace(store, state.Groupe, std::nullopt, layout, *load.Model);
    return std::move(*load.Model);
}

// What the card shows of each runner, tied to the horse: its header's totals and its past runs' figures.
std::string CardFigures(const RaceCardModel& card) {
    std::string out = ToUtf8(Format("max {}", card.MaxTimeFigure));
    for (const CardRunner& runner : card.Runners) {
        const RunnerLine line(runner.SeLine);
        const DenmaUmaRecord& header = runner.UmaHeader;
        out += ToUtf8(Format("\n{} {} {} runs", line.Umaban(), line.UmaKey(), header.KakoCount));
        for (const std::int32_t prize : header.Syoukin) out += ToUtf8(Format(" {}", prize));
        for (const Placings& row : header.Chakukaisu) {
            for (const auto count : row) out += ToUtf8(Format(" {}", count));
        }
        for (const PastRunValues& run : runner.Kako) {
            out += ToUtf8(Format(" {}:{}:{}:{}:{}", run.KankakuDays, run.TimeFigure, run.AgariBonus, run.PaceGrade,
                                 run.PredictionFigure));
        }
    }
    return out;
}

// What the prediction says of the race and of each runner, tied to the horse.
std::string Prediction(const RaceCardModel& card) {
    std::string out = ToUtf8(Format("pace {} win {} kaime {}\n", card.YosouPace, card.YosouTansho, card.YosouKaime));
    for (const UmarenPair& pair : card.YosouUmaren) out += ToUtf8(Format("{}-{} ", pair.First, pair.Second));
    for (const CardRunner& runner : card.Runners) {
        out += ToUtf8(Format("\n{} style {} marks {}/{} shares {}/{} ranks {}/{}", RunnerLine(runner.SeLine).UmaKey(),
                             runner.YosouStyle, runner.YosouMark[0], runner.YosouMark[1], runner.YosouShare[0],
                             runner.YosouShare[1], runner.YosouRank[0], runner.YosouRank[1]));
    }
    return out;
}

std::string Fingerprint(const RaceCardModel& card) {
    return CardFigures(card) + "\n" + Prediction(card);
}

// The central races of a day's file, those still to be run among them.
Lines DayRaceKeys(const DataStore& store, TextView date) {
    Lines keys;
    const Path folder = *store.Paths().RaceFolder(date);
    for (const Text& name : GetFileList(folder)) {
        for (const TextView line : store.File(folder / ToPath(name))->AllLines()) {
            const RaceLine race(line);
            if (race.Kind() == "RA" && race.RaceKey().StartsWith(date) && InRange(race.JyouCode().ToInt(), 1, 10)) {
                keys.push_back(race.RaceKey());
            }
        }
    }
    return keys;
}

class Invariance : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        program_ = new TempFolder;
        races_ = new std::vector<SampleRace>(FillSampleStore(program_->Root()));
    }
    static void TearDownTestSuite() {
        delete races_;
        delete program_;
    }

    static TempFolder* program_;
    static std::vector<SampleRace>* races_;
};

TempFolder* Invariance::program_ = nullptr;
std::vector<SampleRace>* Invariance::races_ = nullptr;

TEST_F(Invariance, ARaceIsPredictedAsAloneWhateverWasLoadedBeforeIt) {
    const AppState state(program_->Root());
    Lines keys = DayRaceKeys(DataStore(state.Roots), kSampleToday);
    ASSERT_GE(keys.size(), 24u);

    std::map<Text, std::string> alone;
    int predicted = 0;
    for (const Text& key : keys) {
        const DataStore store(state.Roots);
        const auto card = Card(store, state, key);
        if (!card) continue;
        alone[key] = Fingerprint(*card);
        predicted += card->YosouTansho != -1;
    }
    ASSERT_GE(predicted, 12);

    // One store for all of them, last race first, and each a second time.
    const DataStore shared(state.Roots);
    std::ranges::reverse(keys);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Text& key : keys) {
            SCOPED_TRACE(ToUtf8(key));
            const auto card = Card(shared, state, key);
            ASSERT_EQ(card.has_value(), alone.contains(key));
            if (card) {
                EXPECT_EQ(Fingerprint(*card), alone[key]);
            }
        }
    }
}

void ReverseLinesOfEveryFile(const Path& folder) {
    for (const Text& name : GetFileList(folder)) {
        const Path path = folder / ToPath(name);
        if (FolderExists(path)) {
            ReverseLinesOfEveryFile(path);
            continue;
        }
        Lines lines = ReadLines(path);
        std::ranges::reverse(lines);
        SaveLines(path, lines, SaveMode::Deferred);
    }
}

std::map<Text, std::string> EveryCard(const Path& program, const std::vector<SampleRace>& races) {
    const AppState state(program);
    const DataStore store(state.Roots);
    Lines keys = DayRaceKeys(store, kSampleToday);
    for (const SampleRace& race : races) keys.push_back(race.Key);
    std::map<Text, std::string> cards;
    for (const Text& key : keys) {
        if (const auto card = Card(store, state, key)) cards[key] = Fingerprint(*card);
    }
    return cards;
}

// The store keeps its indexes in the order the records came, but the day files, and so every card and prediction,
// don't depend on it.
TEST(FeedOrder, LeavesEveryCardAsItWas) {
    const TempFolder as_sent;
    const TempFolder reversed;
    const std::vector<SampleRace> races = FillSampleStore(as_sent.Root());
    const Path feed = SampleFeed(reversed.Root());
    WriteSampleSeason(SmallSeason(), feed);
    ReverseLinesOfEveryFile(feed);
    SyncSavedFiles();
    const ImportResult result =
        ImportFeed({.Feed = feed, .ProgramFolder = reversed.Root(), .Today = kSampleToday, .All = true});
    ASSERT_TRUE(result.Succeeded) << ToUtf8(TextView::FromBytes(JoinLines(result.Messages)));

    const std::map<Text, std::string> expected = EveryCard(as_sent.Root(), races);
    ASSERT_GT(expected.size(), 300u);
    const std::map<Text, std::string> got = EveryCard(reversed.Root(), races);
    for (const auto& [key, card] : expected) {
        SCOPED_TRACE(ToUtf8(key));
        ASSERT_TRUE(got.contains(key));
        EXPECT_EQ(got.at(key), card);
    }
}

// Two runners of one score, the runners that start among them, where the picks are left to the order they stand in.
bool HasTiedScores(const RaceCardModel& card) {
    const Yosou yosou = SetYosou(card.RaLine, card.Runners);
    for (const float YosouUma::*score : {&YosouUma::ScoreA, &YosouUma::ScoreB}) {
        std::set<float> seen;
        for (const YosouUma& uma : yosou.Runners) {
            if (!uma.Scratched && !seen.insert(uma.*score).second) return true;
        }
    }
    return false;
}

// Before the draw a runner's slot is only where its line stands: what the prediction says of each horse doesn't depend
// on it, nor do the picks, but where two runners tie: the order they stand in then picks one, as it does after the
// draw by their numbers.
TEST_F(Invariance, BeforeTheDrawAHorseIsPredictedAlikeWhereverItStands) {
    const AppState state(program_->Root());
    const DataStore store(state.Roots);
    const auto by_horse = [](const RaceCardModel& card) {
        const auto horse = [&](int number) {
            return number < 1 ? std::string("-") : ToUtf8(RunnerLine(card.Runner(number - 1).SeLine).UmaKey());
        };
        std::map<std::string, std::string> said;
        for (const CardRunner& runner : card.Runners) {
            said[ToUtf8(RunnerLine(runner.SeLine).UmaKey())] =
                ToUtf8(Format("style {} marks {}/{} shares {}/{} ranks {}/{}", runner.YosouStyle, runner.YosouMark[0],
                              runner.YosouMark[1], runner.YosouShare[0], runner.YosouShare[1], runner.YosouRank[0],
                              runner.YosouRank[1]));
        }
        said["pace"] = std::to_string(card.YosouPace);
        if (HasTiedScores(card)) return said;
        said["win"] = horse(card.YosouTansho);
        std::set<std::set<std::string>> pairs;
        for (const UmarenPair& pair : card.YosouUmaren) pairs.insert({horse(pair.First), horse(pair.Second)});
        for (const auto& pair : pairs) said["pair " + *pair.begin() + " " + *pair.rbegin()] = "";
        return said;
    };
    Lines keys = DayRaceKeys(store, kSampleToday);
    std::ranges::copy(DayRaceKeys(store, "20251130"), std::back_inserter(keys));
    int picked = 0;
    for (const Text& key : keys) {
        SCOPED_TRACE(ToUtf8(key));
        auto card = Card(store, state, key);
        if (!card) continue;
        for (CardRunner& runner : card->Runners) {
            runner.SeLine.Overwrite(RunnerLine::kWakuban.Position, "0");
            runner.SeLine.Overwrite(RunnerLine::kUmaban.Position, "00");
        }
        SetYosouKaime(*card);
        const auto expected = by_horse(*card);
        std::ranges::reverse(card->Runners);
        SetYosouKaime(*card);
        EXPECT_EQ(by_horse(*card), expected);
        picked += expected.contains("win") && card->YosouTansho != -1;
    }
    EXPECT_GE(picked, 10);
}

// Each runner's past runs are the horse's own, as its index gives them, newest first, each with its line in the race.
TEST_F(Invariance, ACardShowsEachHorsesOwnRuns) {
    const AppState state(program_->Root());
    const DataStore store(state.Roots);
    Lines keys = DayRaceKeys(store, kSampleToday);
    for (const SampleRace& race : *races_) keys.push_back(race.Key);
    int runs = 0;
    for (const Text& key : keys) {
        const auto card = Card(store, state, key);
        if (!card) continue;
        for (const CardRunner& runner : card->Runners) {
            const TextView uma_key = RunnerLine(runner.SeLine).UmaKey();
            SCOPED_TRACE(ToUtf8(key) + " " + ToUtf8(uma_key));
            Lines own;
            for (const Text& short_key :
                 store.GetUmaRaceKeys({.UmaKey = Text(uma_key), .Date = IntToText(key.Left(8).ToInt() - 1)})) {
                const Text run_key = RaceKeyOfShortKey(short_key);
                const UmaRun run = store.GetRaceSE(run_key + uma_key);
                if (!run.Race.IsEmpty() && !run.Runner.IsEmpty()) own.insert(own.begin(), run.Runner);
            }
            ASSERT_EQ(runner.UmaHeader.KakoCount, std::ssize(own));
            for (int index = 0; index < std::min<int>(std::ssize(own), kMaxPastRuns); ++index) {
                const KakoLine shown = runner.PastRun(index);
                const RunnerLine line(own[static_cast<std::size_t>(index)]);
                EXPECT_EQ(shown.RaceKey(), line.RaceKey());
                EXPECT_EQ(shown.Umaban(), line.Umaban());
                EXPECT_EQ(shown.KakuteiJyuni(), line.KakuteiJyuni());
                EXPECT_EQ(shown.Time(), line.Time());
                ++runs;
            }
        }
    }
    EXPECT_GT(runs, 3000);
}

// A race of horses that never met the season's, added after the last race of a day that has been run: the cards of
// that day and of the runners who ran on it stay as they were. They are built in a folder of their own first, since a
// card once built is kept in its day's card file.
TEST(UnrelatedRace, LeavesEveryCardAsItWas) {
    using namespace card_lines;
    const TempFolder plain;
    const std::vector<SampleRace> races = FillSampleStore(plain.Root());
    const std::map<Text, std::string> before = EveryCard(plain.Root(), races);
    const TempFolder program;
    FillSampleStore(program.Root());
    const auto day_race = std::ranges::find_if(races, [](const SampleRace& race) {
        return race.Key.StartsWith("20251122") && RaceKeyView(race.Key).JyouCode() == "05";
    });
    ASSERT_NE(day_race, races.end());

    const Text key = day_race->Key.Left(14) + "13";
    const Lines horses = {"2023199001", "2023199002"};
    {
        const AppState state(program.Root());
        const DataStore store(state.Roots);
        const Path day = *store.Paths().RaceDay(key);
        Lines lines = ReadLines(day);
        ASSERT_EQ(lines.front().Left(3), "012");
        lines.front() = "013" + lines.front().View().From(4) + "R0513" + Format("{:02}", horses.size()) + "   *";
        lines.push_back(With(Race(key), {{RaceLine::kTorokuTousu, Format("{:02}", horses.size())}}));
        for (int number = 1; const Text& uma_key : horses) {
            lines.front() += uma_key + "*";
            lines.push_back(Runner(key, uma_key, {{RunnerLine::kUmaban, Format("{:02}", number++)}}));
            CardStore::AddIndexed(*store.Paths().RunnerIndex(key, uma_key),
                                  RaceKeyView(key).MonthDay() + "0513" + uma_key + "*", {});
            CardStore::AddIndexed(*store.Paths().Horse(uma_key), uma_key + "*", {Horse(uma_key)});
        }
        SaveLines(day, lines, SaveMode::Synced);
    }

    const std::map<Text, std::string> after = EveryCard(program.Root(), races);
    EXPECT_EQ(after, before);
    // The store reads the added race from the same file as that day's others.
    const AppState state(program.Root());
    EXPECT_EQ(DataStore(state.Roots).GetRaceData(key).size(), horses.size() + 1);
}

// Weeks of racing told later bring the horses new runs and the store new days, but nothing that an earlier card
// shows: its totals are those of the runs before it. The card is built afresh in a store that got the later weeks at
// once, so that it can't be the one kept from before. The prediction is left out, since it reads the horse's record
// as it stands, and a later win moves it.
TEST(LaterDays, LeaveAnEarlierRaceAsItWas) {
    const TempFolder program;
    const std::vector<SampleRace> races = FillSampleStore(program.Root());
    std::map<Text, std::string> before;
    {
        const AppState state(program.Root());
        const DataStore store(state.Roots);
        for (const SampleRace& race : races) {
            if (race.Key.Left(8) >= "20251101") break;
            if (const auto card = Card(store, state, race.Key)) before[race.Key] = CardFigures(*card);
        }
    }
    ASSERT_GT(before.size(), 50u);

    const TempFolder later_program;
    SeasonOptions later = SmallSeason();
    later.Today = "20251214";
    FillSampleStore(later_program.Root(), later);
    const AppState state(later_program.Root());
    const DataStore store(state.Roots);
    for (const auto& [key, fingerprint] : before) {
        SCOPED_TRACE(ToUtf8(key));
        const auto card = Card(store, state, key);
        ASSERT_TRUE(card.has_value());
        EXPECT_EQ(CardFigures(*card), fingerprint);
    }
}

// A store that stays open while a download adds weeks of racing reads what one opened afterwards reads. That one
// opens a copy of the folder taken right after the download, so that neither reads back a card the other built.
TEST(LaterDays, ReadTheSameThroughAStoreKeptOpen) {
    const TempFolder program;
    const std::vector<SampleRace> races = FillSampleStore(program.Root());
    const AppState kept_state(program.Root());
    const DataStore kept(kept_state.Roots);
    for (const SampleRace& race : races) Card(kept, kept_state, race.Key);
    for (const Text& key : DayRaceKeys(kept, kSampleToday)) Card(kept, kept_state, key);

    SeasonOptions later = SmallSeason();
    later.Today = "20251214";
    const std::vector<SampleRace> later_races = FillSampleStore(program.Root(), later);
    const TempFolder copy;
    std::filesystem::copy(program.Root(), copy.Root(), std::filesystem::copy_options::recursive);
    const AppState state(copy.Root());
    const DataStore fresh(state.Roots);
    ASSERT_NE(fresh.Paths().RaceDay(later_races.back().Key), kept.Paths().RaceDay(later_races.back().Key));
    Lines keys = DayRaceKeys(fresh, later.Today);
    for (const SampleRace& race : later_races) keys.push_back(race.Key);
    int loaded = 0;
    for (const Text& key : keys) {
        SCOPED_TRACE(ToUtf8(key));
        const auto got = Card(kept, kept_state, key);
        const auto expected = Card(fresh, state, key);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (!expected) continue;
        EXPECT_EQ(Fingerprint(*got), Fingerprint(*expected));
        ++loaded;
    }
    EXPECT_GT(loaded, 400);
}

// A past run's speed figure, bonus and pace grade are its own: every card that shows it shows the same. The figure a
// jump run gets on a flat race's card is another, and so is the prediction's, which weighs the bonus by today's
// course; only the runs a card gives figures to count.
TEST_F(Invariance, APastRunShowsTheSameFiguresOnEveryCard) {
    const AppState state(program_->Root());
    const DataStore store(state.Roots);
    struct Seen {
        std::string Figures;
        Text Card;
    };
    std::map<Text, Seen> seen;
    int repeats = 0;
    for (const SampleRace& race : *races_) {
        const auto card = Card(store, state, race.Key);
        if (!card) continue;
        const bool jump_card = RaceLine(card->RaLine).IsJump();
        for (const CardRunner& runner : card->Runners) {
            for (int index = 0; index < kRuns; ++index) {
                const KakoLine run = runner.PastRun(index);
                if (!run.Exists()) break;
                // A card never shows a run from its own day or later.
                EXPECT_LT(run.RaceKey().Left(8), race.Key.Left(8)) << ToUtf8(race.Key);
                if (RaceLine::IsJumpTrack(run.TrackCode()) && !jump_card) continue;
                const PastRunValues& values = runner.Kako[static_cast<std::size_t>(index)];
                const std::string figures =
                    ToUtf8(Format("{}:{}:{}", values.TimeFigure, values.AgariBonus, values.PaceGrade));
                const Text id = Text(run.RaceKey()) + RunnerLine(runner.SeLine).UmaKey();
                const auto [at, first] = seen.try_emplace(id, Seen{figures, race.Key});
                if (first) continue;
                ++repeats;
                EXPECT_EQ(figures, at->second.Figures)
                    << ToUtf8(id) << " on " << ToUtf8(race.Key) << " and " << ToUtf8(at->second.Card);
            }
        }
    }
    EXPECT_GT(repeats, 100);
}

}  // namespace
}  // namespace sorvan::yosou
