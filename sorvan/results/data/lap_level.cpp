#include "sorvan/results/data/lap_level.h"

#include <array>
#include <cmath>
#include <numeric>

#include "common/text/code_names.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/pace.h"

namespace sorvan {
namespace {

constexpr int kClasses = 18;
constexpr int kLowest = 2062;
constexpr int kHighest = 2591;
using ClassValues = std::array<int, kClasses>;  // 0 where a class has no entry

struct BaseRow {
    int Jyou;
    char Surface;  // 'T' turf, 'I' Kyoto's inner turf course, 'D' dirt
    int Kyori;
    ClassValues Values = {};
};

// The rows that were measured. Where one of them has no entry for a class, that class has none.
const BaseRow kMeasured[] = {
    {1, 'T', 1200, {2335, 2332, 2309, 2292, 0, 0, 2317, 0, 0, 0, 0, 2298, 2284, 2276, 2265, 0, 0, 0}},
    {3, 'D', 1150, {2386, 2382, 0, 0, 0, 2385, 2381, 0, 0, 0, 0, 2356, 2336, 0, 0, 0, 0, 0}},
    {4, 'T', 1000, {2178, 2165, 0, 0, 0, 2162, 2155, 2130, 0, 0, 0, 2129, 2113, 2099, 2090, 2062, 0, 0}},
    {5,
     'T',
     1600,
     {2373, 2371, 2353, 2346, 0, 2371, 2343, 2328, 2313, 2313, 2293, 2324, 2312, 2297, 2295, 2275, 2274, 2273}},
    {5, 'T', 2200, {0, 0, 0, 0, 0, 0, 2410, 2384, 2378, 0, 0, 2384, 2372, 2350, 2331, 0, 2325, 0}},
    {5, 'T', 2300, {0, 0, 0, 0, 0, 0, 2410, 2384, 2378, 0, 0, 2384, 2372, 2350, 2331, 0, 2325, 0}},
    {5, 'T', 3200, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2414, 0, 0}},
    {6, 'D', 1800, {2591, 2581, 2544, 0, 0, 2579, 2567, 2530, 2490, 2464, 0, 2523, 2498, 2470, 2466, 2454, 0, 2448}},
    {8, 'T', 1400, {0, 0, 0, 2312, 2308, 0, 0, 0, 2300, 0, 0, 2305, 2297, 2282, 0, 0, 2264, 0}},
    {8, 'I', 1400, {2334, 2325, 2315, 0, 0, 2343, 2325, 2305, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {8, 'T', 1600, {0, 0, 0, 0, 2329, 0, 0, 0, 2328, 0, 0, 2323, 2321, 2307, 2303, 2301, 0, 2270}},
    {8, 'I', 1600, {2351, 2351, 2329, 0, 0, 2366, 2344, 2328, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

struct RowKey {
    int Jyou;
    char Surface;
    int Kyori;
};

// Every course, surface and distance that the table knows, measured or not.
constexpr RowKey kRows[] = {
    {1, 'T', 1000},  {1, 'T', 1200},  {1, 'T', 1500},  {1, 'T', 1800},  {1, 'T', 2000},  {1, 'T', 2600},
    {1, 'D', 1000},  {1, 'D', 1700},  {1, 'D', 2400},  {2, 'T', 1000},  {2, 'T', 1200},  {2, 'T', 1800},
    {2, 'T', 2000},  {2, 'T', 2600},  {2, 'D', 1000},  {2, 'D', 1700},  {2, 'D', 2400},  {3, 'T', 1000},
    {3, 'T', 1200},  {3, 'T', 1700},  {3, 'T', 1800},  {3, 'T', 2000},  {3, 'T', 2600},  {3, 'D', 1000},
    {3, 'D', 1150},  {3, 'D', 1700},  {3, 'D', 2400},  {4, 'T', 1000},  {4, 'T', 1200},  {4, 'T', 1400},
    {4, 'T', 1600},  {4, 'T', 1800},  {4, 'T', 2000},  {4, 'T', 2200},  {4, 'T', 2400},  {4, 'D', 1200},
    {4, 'D', 1800},  {5, 'T', 1400},  {5, 'T', 1600},  {5, 'T', 1800},  {5, 'T', 2000},  {5, 'T', 2200},
    {5, 'T', 2300},  {5, 'T', 2400},  {5, 'T', 2500},  {5, 'T', 3200},  {5, 'T', 3400},  {5, 'D', 1200},
    {5, 'D', 1300},  {5, 'D', 1400},  {5, 'D', 1600},  {5, 'D', 2100},  {5, 'D', 2400},  {6, 'T', 1200},
    {6, 'T', 1600},  {6, 'T', 1800},  {6, 'T', 2000},  {6, 'T', 2200},  {6, 'T', 2500},  {6, 'T', 3600},
    {6, 'D', 1000},  {6, 'D', 1200},  {6, 'D', 1800},  {6, 'D', 2400},  {7, 'T', 1000},  {7, 'T', 1200},
    {7, 'T', 1700},  {7, 'T', 1800},  {7, 'T', 2000},  {7, 'T', 2500},  {7, 'D', 1000},  {7, 'D', 1600},
    {7, 'D', 1700},  {7, 'D', 2300},  {8, 'T', 1200},  {8, 'T', 1400},  {8, 'T', 1600},  {8, 'T', 1800},
    {8, 'T', 2000},  {8, 'T', 2200},  {8, 'T', 2400},  {8, 'T', 3000},  {8, 'T', 3200},  {8, 'I', 1400},
    {8, 'I', 1600},  {8, 'D', 1200},  {8, 'D', 1400},  {8, 'D', 1800},  {9, 'T', 1200},  {9, 'T', 1400},
    {9, 'T', 1600},  {9, 'T', 2000},  {9, 'T', 2200},  {9, 'T', 2500},  {9, 'T', 3000},  {9, 'D', 1200},
    {9, 'D', 1400},  {9, 'D', 1800},  {10, 'T', 1000}, {10, 'T', 1200}, {10, 'T', 1700}, {10, 'T', 1800},
    {10, 'T', 2000}, {10, 'T', 2600}, {10, 'D', 1000}, {10, 'D', 1700}, {10, 'D', 2400},
};
static_assert(std::size(kRows) == 107);

// The rows that were not measured are estimates, made by one rule from two measured rows that have every class or
// nearly: Tokyo's turf mile for turf, Nakayama's 1800 m for dirt, whose four missing classes take the turf mile's
// value times the two rows' ratio in their common class 11 (3歳以上500万). Such a profile is then stretched by the
// distance: 4 % for each 1000 m that a turf race is longer or shorter than 1600 m; 10 % for each 1000 m that a dirt
// race is shorter than 1800 m, and nothing for longer dirt races, since no dirt race is measured slower than
// Nakayama's. Each estimate is rounded and kept within the scale of the measured values. Every class that the profile
// has gets one; the two-year-olds' graded races (class 4), which neither row has, get none, as in the measured rows.
ClassValues Estimate(char surface, int kyori) {
    const ClassValues& turf_mile = kMeasured[3].Values;
    const ClassValues& dirt_1800 = kMeasured[7].Values;
    ClassValues values{};
    for (std::size_t lap_class = 0; lap_class < values.size(); ++lap_class) {
        double profile = turf_mile[lap_class];
        double stretch = 1 + 0.04 * (kyori - 1600) / 1000.0;
        if (surface == 'D') {
            profile = dirt_1800[lap_class] != 0
                          ? dirt_1800[lap_class]
                          : turf_mile[lap_class] * dirt_1800[11] / static_cast<double>(turf_mile[11]);
            stretch = 1 + 0.10 * (std::min(kyori, 1800) - 1800) / 1000.0;
        }
        if (profile == 0) continue;
        values[lap_class] = std::clamp(static_cast<int>(std::lround(profile * stretch)), kLowest, kHighest);
    }
    return values;
}

std::vector<BaseRow> MakeTable() {
    std::vector<BaseRow> table;
    for (const RowKey& key : kRows) {
        const auto measured = std::ranges::find_if(kMeasured, [&](const BaseRow& row) {
            return row.Jyou == key.Jyou && row.Surface == key.Surface && row.Kyori == key.Kyori;
        });
        table.push_back({key.Jyou, key.Surface, key.Kyori,
                         measured != std::end(kMeasured) ? measured->Values : Estimate(key.Surface, key.Kyori)});
    }
    return table;
}

constexpr int kFirstJumpTrack = 50;
constexpr int kNoLap = 999;

int LapOf(TextView race_line, int lap) {
    return LapAt(race_line, RaceLine::kLapTimes.Position + 3 * lap);
}

}  // namespace

int GetBaseLapLevel(int jyou_code, bool turf, bool inner, int kyori, int lap_class) {
    static const std::vector<BaseRow> table = MakeTable();
    if (lap_class < 0 || lap_class >= kClasses) return 0;
    // Only Kyoto's turf mile and 1400 m are told apart by the inner course.
    const bool split = jyou_code == 8 && turf && (kyori == 1400 || kyori == 1600);
    const char surface = !turf ? 'D' : split && inner ? 'I' : 'T';
    const auto row = std::ranges::find_if(table, [&](const BaseRow& base) {
        return base.Jyou == jyou_code && base.Surface == surface && base.Kyori == kyori;
    });
    return row != table.end() ? row->Values[static_cast<std::size_t>(lap_class)] : 0;
}

LapLevel GetLapLevel(RaceLine race) {
    return GetLapLevel(race, GetLapClass(race));
}

LapLevel GetLapLevel(RaceLine race, std::optional<int> lap_class) {
    const int jyou = race.JyouCode().ToInt(11);
    if (race.TrackCode() >= kFirstJumpTrack || jyou > 10 || race.Key().Year().ToInt() < 1995) return {};

    // The first lap may be a short one, and never counts.
    std::array<int, 4> fastest;
    fastest.fill(kNoLap);
    int sum = 0;
    int count = 0;
    // A whole field of laps is read by its bytes; a line cut short within it lap by lap.
    const TextView field = race.Line().Field(RaceLine::kLapTimes);
    const std::string_view digits = field.Bytes();
    const bool whole = field.Length() == RaceLine::kLapTimes.Length;
    for (int lap = RaceLine::kLapCount - 1; lap >= 1; --lap) {
        // A pointer is taken only into a whole field: a line cut short may have no bytes there, or none at all.
        const char* at = whole ? digits.data() + 3 * lap : nullptr;
        const int tenths = at && IsDigit(at[0]) && IsDigit(at[1]) && IsDigit(at[2])
                               ? (at[0] - '0') * 100 + (at[1] - '0') * 10 + (at[2] - '0')
                               : LapOf(race.Line(), lap);
        if (tenths == 0) continue;
        sum += tenths;
        ++count;
        const auto slot = std::ranges::find_if(fastest, [tenths](int held) { return held > tenths; });
        if (slot == fastest.end()) continue;
        std::shift_right(slot, fastest.end(), 1);
        *slot = tenths;
    }
    const int used = race.Kyori() <= 1000 ? 3 : 4;
    const auto used_end = fastest.begin() + used;
    if (std::find(fastest.begin(), used_end, kNoLap) != used_end) return {};
    const int fast_part = 10 * std::accumulate(fastest.begin(), used_end, 0) / used;
    const int level = static_cast<int>(10.0 * sum / count + fast_part);

    if (!lap_class) return {.Level = level};
    const bool turf = race.TrackCode() <= RaceLine::kLastTurfTrack;
    const bool inner = GetMawariName(race.TrackCode(), MawariParts::Course).Contains("内"_t);
    return {.Base = GetBaseLapLevel(jyou, turf, inner, race.Kyori(), *lap_class), .Level = level};
}

}  // namespace sorvan
