// A short sample season in two deliveries, and ways to compare the stores that downloads make of it.
#pragma once

#include <cstdlib>
#include <map>

#include "sorvan/store/line_places.h"
#include "tests/sorvan/download/download_fixture.h"
#include "tools/jvsample/sample_season.h"

namespace sorvan {

// SORVAN_SOAK=N makes the seeded tests N times as long.
inline int SeededRounds(int usual) {
    const char* const soak = std::getenv("SORVAN_SOAK");
    return usual * (soak ? std::max(std::atoi(soak), 1) : 1);
}

using Snapshot = std::map<std::string, std::string>;

// Every file below `folder` but the error log and the line places, which name the stamps of their files.
inline Snapshot TakeSnapshot(const Path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with("Vek_log.txt") || name.ends_with(".pos")) continue;
        files[entry.path().lexically_relative(folder).generic_string()] = ReadFile(entry.path()).value();
    }
    return files;
}

struct PlacedFiles {
    int Fitting = 0;   // day files whose places fit them
    int Unplaced = 0;  // day files without places, or with those of another version
};

// Fails where places claim a day file as it is but give other lines.
inline PlacedFiles CheckLinePlaces(const Path& folder) {
    PlacedFiles counts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".dat" || !entry.path().filename().string().starts_with("RA")) continue;
        const std::optional<std::string> bytes = ReadFile(LinePlacesFile(entry.path()));
        const std::optional<LinePlaces> places = bytes ? DecodeLinePlaces(*bytes) : std::nullopt;
        if (!places || places->Of != GetFileStamp(entry.path())) {
            ++counts.Unplaced;
            continue;
        }
        EXPECT_EQ(places->Starts, FindLineStarts(ReadFile(entry.path()).value())) << entry.path();
        ++counts.Fitting;
    }
    return counts;
}

inline void RestoreSnapshot(const Snapshot& files, const Path& folder) {
    std::filesystem::remove_all(folder);
    for (const auto& [name, content] : files) SaveFile(folder / name, content, SaveMode::Deferred);
}

inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) {
    std::vector<Snapshot::value_type> different;
    std::ranges::set_symmetric_difference(a, b, std::back_inserter(different));
    std::vector<std::string> names;
    for (const auto& [name, content] : different) names.push_back(name);
    return names;
}

class SeasonFixture : public DownloadFixture {
protected:
    static constexpr TextView kSetupDay = "20240525";
    static constexpr TextView kUpdateDay = "20240608";

    SeasonFixture() { std::filesystem::remove_all(state_.Roots.ProgramFolder); }

    Path Feed() const { return folder_ / "feed"; }
    void Deliver(TextView today, std::uint64_t seed = 1) {
        WriteSampleSeason({.Seed = seed, .From = "20240504", .Today = today, .Small = true}, Feed());
        clock_.Set(today + "120000");
    }

    void Restore(const Snapshot& files) { RestoreSnapshot(files, state_.Roots.ProgramFolder); }
    Snapshot Program() const { return TakeSnapshot(state_.Roots.ProgramFolder); }

    Lines RecordsOf(const char* spec) const {
        Lines records;
        for (const Text& name : GetFileList(Feed() / spec)) {
            std::ranges::move(ReadLines(Feed() / spec / ToPath(name)), std::back_inserter(records));
        }
        return records;
    }
};

}  // namespace sorvan
