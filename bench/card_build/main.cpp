// Builds the cards of a day's 36 races from an empty cache, against reading once each store file that they need.
#include <set>
#include <stdexcept>

#include "bench/harness.h"
#include "sorvan/store/denma_builder.h"
#include "tests/support/temp_folder.h"
#include "tools/jvimport/feed_import.h"
#include "tools/jvsample/sample_season.h"

namespace sorvan {
namespace {

// A Saturday with three meetings, after nearly two years of racing.
constexpr TextView kSeasonStart = "20240106";
constexpr TextView kRaceDay = "20251101";
constexpr int kRaceCount = 36;

void InstallSeason(const Path& program_folder) {
    const TempFolder feed;
    WriteSampleSeason({.From = kSeasonStart, .Today = kRaceDay}, feed.Root());
    const ImportResult result =
        ImportFeed({.Feed = feed.Root(), .ProgramFolder = program_folder, .Today = kRaceDay, .All = true});
    if (!result.Succeeded) throw std::runtime_error("The sample season could not be imported.");
}

Lines RaceKeysOfDay(const Folders& folders) {
    const DataStore store(folders);
    Lines keys;
    for (int course = 1; course <= 10; ++course) {
        const SharedFile day = store.File(store.Paths().RaceDay(Format("{}{:02}", kRaceDay, course)));
        for (const TextView line : day->AllLines()) {
            if (RaceLine(line).Kind() == "RA") keys.push_back(RaceLine(line).RaceKey());
        }
    }
    if (keys.size() != kRaceCount) throw std::runtime_error("The sample day doesn't have three meetings.");
    return keys;
}

void BuildCards(const Folders& folders, const Lines& race_keys) {
    const DataStore store(folders);
    for (const Text& key : race_keys) {
        const DenmaBuild build = MakeDenmaData(store, store.GetRaceData(key), {});
        if (!build.Succeeded()) throw std::runtime_error(ToUtf8(build.Message));
    }
}

std::set<Path> FindStoreFiles(const Folders& folders, const Lines& race_keys) {
    const Path card_folder = StorePaths(folders).Denma(race_keys.front())->parent_path();
    std::set<Path> files;
    const FileWatch watch([&](FileAccess access, const Path& file) {
        if (access == FileAccess::Read && file.parent_path() != card_folder) files.insert(file);
    });
    BuildCards(folders, race_keys);
    return files;
}

Comparison MeasureCardBuild() {
    const TempFolder program;
    InstallSeason(program.Root());
    const Folders folders = Folders::ForProgram(program.Root());
    const Lines race_keys = RaceKeysOfDay(folders);
    const std::set<Path> store_files = FindStoreFiles(folders, race_keys);

    const auto remove_cards = [&] {
        for (const Text& key : race_keys) RemoveFile(*StorePaths(folders).Denma(key));
    };
    const auto read_files = [&] {
        for (const Path& file : store_files) ReadFile(file);
    };
    return Compare({.Run = [&] { BuildCards(folders, race_keys); }, .Prepare = remove_cards}, {.Run = read_files}, 9);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunBenchmarks(argc, argv, {{"card-build", 8, sorvan::MeasureCardBuild}});
}
