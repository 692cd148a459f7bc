// The race card's side tabs over three years of races, each against reading once every store file that it needs.
#include <benchmark/benchmark.h>

#include <set>

#include "bench/window_harness.h"
#include "common/records/race_line.h"
#include "common/text/race_facts.h"
#include "platform/clock.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/racecard_panels/data/hanro_rows.h"
#include "sorvan/racecard_panels/data/jouken_rows.h"
#include "sorvan/racecard_panels/data/kako_kekka.h"
#include "sorvan/racecard_panels/data/sankou.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"

namespace sorvan {
namespace {

constexpr int kRounds = 15;

// A tab's work on a store whose cache is cold at first.
using TabWork = std::function<void(const DataStore&, const RaceCardModel&)>;

class Panels {
public:
    Panels() {
        FillSampleStore(program_.Home.Root(), FullSeason(3));
        program_.Start();
        program_.State().Settings.AutoDownload = false;
    }

    // The race card of the race, as the tabs get it.
    const RaceCardModel& Open(TextView race_key) {
        program_.ClickRace(race_key);
        return program_.Find<RaceCardScreen>("P_DenmaBack").Card().Model;
    }

    const Folders& Roots() { return program_.State().Roots; }
    const DataStore& Store() { return program_.Shared().Store; }

    // The day's races on the card, from the last.
    Lines TodaysRaces() {
        Lines keys;
        for (const SelectorItem& meeting : ListMeetings(Store(), kSampleToday, RaceSource::RaceDay).Items) {
            for (const SelectorItem& race : ListRaces(Store(), meeting.Key, RaceSource::RaceDay).Items) {
                keys.push_back(race.Key);
            }
        }
        std::ranges::reverse(keys);
        return keys;
    }

    Text FindFullField() {
        for (const Text& key : TodaysRaces()) {
            if (GetTousu(Store().GetRecord("RA", key)) == 18) return key;
        }
        throw std::runtime_error("The sample store has no race of 18 runners");
    }

    // One whose earlier runnings the store holds for each of the two years before.
    Text FindYearlyRace() {
        for (const Text& key : TodaysRaces()) {
            const Text line = Store().GetRecord("RA", key);
            const RaceLine race(line);
            const int year = race.Key().Year().ToInt();
            if (race.TokubetuNum() != 0 && !FindKakoRaceKeys(Store(), race, year - 1).empty() &&
                !FindKakoRaceKeys(Store(), race, year - 2).empty()) {
                return key;
            }
        }
        throw std::runtime_error("The sample store has no race that is run every year");
    }

    Comparison Measure(TextView race_key, const TabWork& work) {
        const RaceCardModel& model = Open(race_key);
        std::set<Path> needed;
        {
            const FileWatch watch([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Read) needed.insert(file);
            });
            const DataStore store(Roots());
            work(store, model);
        }
        if (needed.empty()) throw std::runtime_error("The tab read nothing");
        std::optional<DataStore> store;
        const Job subject{[&] { work(*store, model); }, [&] { store.emplace(Roots()); }};
        const Job yardstick{[&] {
            for (const Path& file : needed) benchmark::DoNotOptimize(ReadFile(file));
        }};
        return Compare(subject, yardstick, kRounds);
    }

private:
    RunningProgram program_;
};

void PastRunnings(const DataStore& store, const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    for (int year = race.Key().Year().ToInt() - 1; year >= kFirstKakoYear; --year) {
        for (const Text& key : FindKakoRaceKeys(store, race, year)) {
            benchmark::DoNotOptimize(MakeKakoKekkaBlock(store, store.GetRaceData(key), true));
        }
    }
}

void ReferenceRaces(const DataStore& store, const RaceCardModel& model) {
    const auto near = DefaultKinkyoriTable();
    SankouMemo memo;
    benchmark::DoNotOptimize(SetSankou(store, model, {}, true, near, memo));
    const SankouFilter clicks[] = {{.Switch = SankouKyori::All},
                                   {.Switch = SankouKyori::Near},
                                   {.Switch = SankouKyori::All, .Class = 1},
                                   {.Switch = SankouKyori::All, .Kako = 4},
                                   {.Switch = SankouKyori::All, .Chaku = 3}};
    for (const SankouFilter& filter : clicks) {
        benchmark::DoNotOptimize(SetSankou(store, model, filter, false, near, memo));
    }
}

void Conditions(const DataStore& store, const RaceCardModel& model) {
    const auto near = DefaultKinkyoriTable();
    JoukenMemo memo;
    for (int condition = 0; condition < std::ssize(GetJoukenItems()); ++condition) {
        benchmark::DoNotOptimize(MakeJoukenRows(store, model, condition, {.Kinkyori = near}, memo));
    }
}

void Training(const DataStore& store, const RaceCardModel& model) {
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        benchmark::DoNotOptimize(MakeHanroRows(store, MakeHanroHorse(model, slot), {}, Now().Year));
    }
}

Comparison MeasureKako() {
    Panels panels;
    return panels.Measure(panels.FindYearlyRace(), PastRunnings);
}

Comparison MeasureFullField(const TabWork& work) {
    Panels panels;
    return panels.Measure(panels.FindFullField(), work);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv,
                               {{"tab-kako", 3, MeasureKako},
                                {"tab-sankou", 3, [] { return MeasureFullField(ReferenceRaces); }},
                                {"tab-jouken", 3, [] { return MeasureFullField(Conditions); }},
                                {"tab-hanro", 3, [] { return MeasureFullField(Training); }}});
}
