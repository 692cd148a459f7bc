#include "tools/laptables/lap_derivation.h"

#include "common/records/race_line.h"
#include "sorvan/store/kijun_lap.h"

namespace sorvan {
namespace {

// All the laps that the distance has, or none.
std::vector<int> FullLaps(RaceLine race) {
    const int count = (race.Kyori() + 199) / 200;
    if (count < 1 || count > RaceLine::kLapCount) return {};
    std::vector<int> laps;
    for (int lap = 0; lap < count; ++lap) {
        const int tenths = race.LapTime(lap);
        if (tenths <= 0) return {};
        laps.push_back(tenths);
    }
    return laps;
}

int LowerMedian(std::vector<int> values) {
    std::ranges::sort(values);
    return values[(values.size() - 1) / 2];
}

}  // namespace

LapTables DeriveLapTables(const DataStore& store) {
    // By table, then key: the laps of each race.
    std::map<Text, std::map<Text, std::vector<std::vector<int>>>> found;
    const Path race_root = store.Roots().DataRoot / "Race";
    for (const Text& year : GetFileList(race_root)) {
        for (const Text& name : GetFileList(race_root / ToPath(year), "RA*.dat")) {
            const SharedFile day = store.File(race_root / ToPath(year) / ToPath(name));
            for (const TextView line : day->AllLines()) {
                if (!line.StartsWith("RA7")) continue;
                const RaceLine race(line);
                const std::optional<int> lap_class = GetLapClass(race);
                if (!race.Key().IsChuo() || race.TrackCode() >= 50 || !lap_class) continue;
                std::vector<int> laps = FullLaps(race);
                if (!laps.empty())
                    found[Text(KijunLapTableCode(race.Key()))][MakeLapKey(race, *lap_class)].push_back(std::move(laps));
            }
        }
    }

    LapTables tables;
    for (const auto& [table, keys] : found) {
        Lines& lines = tables[table];
        lines.emplace_back();
        for (const auto& [key, races] : keys) {
            Text line = key;
            for (std::size_t lap = 0; lap < races.front().size(); ++lap) {
                std::vector<int> values;
                for (const std::vector<int>& laps : races) values.push_back(laps[lap]);
                line += Format("{:03}", LowerMedian(std::move(values)));
            }
            lines.front() += key;
            lines.push_back(std::move(line));
        }
    }
    for (const auto& [table, twin] : {std::pair<Text, Text>{"09", "19"}, {"19", "09"}}) {
        if (!tables.contains(table) && tables.contains(twin)) tables[table] = tables[twin];
    }
    return tables;
}

}  // namespace sorvan
