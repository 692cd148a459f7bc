// The entries of the yearly files of track variants and of paces. Each file is one line of entries.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/records/race_line.h"
#include "common/records/record_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// Its letter begins a variant entry.
enum class Surface : char { Turf = 'T', Dirt = 'D' };

constexpr Surface GetSurface(int track_code) {
    return track_code <= RaceLine::kLastTurfTrack ? Surface::Turf : Surface::Dirt;
}

// The variant of a day at or above the standard; slower tracks have less.
inline constexpr int kStandardVariant = 1000;
inline constexpr int kPaceSlots = 12;

// How a race was run, viewed in place. An empty one has no grade.
class PaceEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 7;
    static constexpr int kNoGrade = -1;
    static constexpr int kSlowestGrade = 8;
    // What stands in place of a best time when there is none.
    static constexpr TextView kNoTime = "   ";

    // From 0, the fastest first half, to 8.
    int Grade() const { return line_.NumberOr(1, 1, kNoGrade); }
    // The best last three furlongs, in tenths; kNoTime where there is none.
    TextView Best() const { return line_.Field(2, 3); }
    TextView SecondBest() const { return line_.Field(5, 3); }
};

// `key` begins with the date and the course. Empty when the day has no entry for the surface.
std::optional<int> GetDayVariant(const DataStore& store, TextView key, Surface surface);
// What a PaceEntry views; empty when the race's day has no entry.
Text GetPace(const DataStore& store, TextView race_key);

// The paces of many races, each year's file found once.
class PaceReader {
public:
    explicit PaceReader(const DataStore& store) : files_(store), store_(store) {}

    // As GetPace; the view lasts as long as the reader.
    TextView Get(TextView race_key);

private:
    FilesByKey files_;
    const DataStore& store_;
};

// The first lines of a year's two files. An entry, once there, is never changed.
struct TimeEntries {
    Text Variants;
    Text Paces;

    void AddVariant(RaceKeyView day, Surface surface, int variant);
    // `slots` are the pace entries of races 1 to 12.
    void AddPaces(RaceKeyView day, TextView slots);
    bool operator==(const TimeEntries&) const = default;
};

}  // namespace sorvan
