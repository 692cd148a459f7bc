// lookup: warm GetRecord calls over random races, runners and horses of a year, against reading each one's file.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/harness.h"
#include "common/records/runner_line.h"
#include "sorvan/store/data_store.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr std::size_t kRunners = 3000;

struct Lookup {
    TextView Kind;
    Text Key;
    Path File;
};

Lines AllRunners(const DataStore& store) {
    Lines runners;
    const Path races = store.Paths().RaceFolder(kSampleToday)->parent_path();
    for (const Text& year : GetFileList(races)) {
        for (const Text& day : GetFileList(races / ToPath(year), "RA*.dat")) {
            std::ranges::copy_if(ReadLines(races / ToPath(year) / ToPath(day)), std::back_inserter(runners),
                                 [](TextView line) { return line.StartsWith("SE"); });
        }
    }
    return runners;
}

// Only lookups that find their record: a miss would be quicker.
std::vector<Lookup> RandomLookups(const DataStore& store) {
    std::mt19937 random(1);
    Lines runners;
    std::ranges::sample(AllRunners(store), std::back_inserter(runners), kRunners, random);
    std::vector<Lookup> lookups;
    for (const Text& line : runners) {
        const RunnerLine runner(line);
        const Path day = *store.Paths().RaceDay(runner.RaceKey());
        lookups.push_back({"RA", runner.RaceKey(), day});
        lookups.push_back({"SE", runner.RaceKey() + runner.UmaKey(), day});
        lookups.push_back({"UM", runner.UmaKey(), *store.Paths().Horse(runner.UmaKey())});
    }
    std::erase_if(lookups, [&](const Lookup& lookup) { return store.GetRecord(lookup.Kind, lookup.Key).IsEmpty(); });
    if (lookups.size() < 2 * kRunners) throw std::runtime_error("the sample store lacks its records");
    std::ranges::shuffle(lookups, random);
    return lookups;
}

Comparison MeasureLookup() {
    const TempFolder program;
    FillSampleStore(program.Root(), FullSeason());
    const Folders folders = Folders::ForProgram(program.Root());
    const DataStore store(folders);
    const std::vector<Lookup> lookups = RandomLookups(store);

    const auto look_up = [&] {
        for (const Lookup& lookup : lookups) benchmark::DoNotOptimize(store.GetRecord(lookup.Kind, lookup.Key));
    };
    const auto read_files = [&] {
        for (const Lookup& lookup : lookups) benchmark::DoNotOptimize(ReadFile(lookup.File));
    };
    return Compare({look_up}, {read_files}, 9);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunBenchmarks(argc, argv, {{"lookup", 0.1, sorvan::MeasureLookup}});
}
