// A sample season in a temporary folder, read back as lines.
#pragma once

#include <algorithm>
#include <map>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "tests/support/temp_folder.h"
#include "tools/jvsample/sample_season.h"

namespace sorvan {

inline const SeasonOptions kSmallSeason{.Seed = 1, .From = "20250906", .Today = "20251129", .Small = true};

struct WrittenRace {
    Text Line;
    Lines Runners;
};

class WrittenSeason {
public:
    explicit WrittenSeason(const SeasonOptions& options) { WriteSampleSeason(options, Root()); }

    const Path& Root() const { return folder_.Root(); }

    // The records of a data spec that begin with `start`, in the order of delivery.
    Lines Records(TextView spec, TextView start, TextView mask = "*") const {
        Lines records;
        for (const Text& name : GetFileList(Root() / ToPath(spec), mask)) {
            for (Text& line : ReadLines(Root() / ToPath(spec) / ToPath(name))) {
                if (line.StartsWith(start)) records.push_back(std::move(line));
            }
        }
        return records;
    }

    // The races of one data kind, by key.
    std::map<Text, WrittenRace> Races(TextView spec, TextView data_kind) const {
        std::map<Text, WrittenRace> races;
        for (const Text& line : Records(spec, "RA" + data_kind)) races[RaceLine(line).RaceKey()].Line = line;
        for (const Text& line : Records(spec, "SE" + data_kind)) {
            const RunnerLine runner(line);
            const auto race = races.find(runner.RaceKey());
            if (race == races.end()) continue;
            Lines& runners = race->second.Runners;
            runners.resize(std::max(runners.size(), static_cast<std::size_t>(runner.Umaban())));
            runners[static_cast<std::size_t>(runner.Umaban() - 1)] = line;
        }
        return races;
    }

private:
    TempFolder folder_;
};

}  // namespace sorvan
