// The user's tables of standard laps (Time/LapNN.dat): the rows of the editor's list, and saving and adding entries.
#pragma once

#include <optional>
#include <vector>

#include "sorvan/results/data/choice.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace lap_column {
inline constexpr int kJyou = 0;    // course code, edit marker, key, course name
inline constexpr int kKyori = 1;   // sort digit, surface, distance
inline constexpr int kJouken = 2;  // class code and name
// The bytes that each of the first three columns holds before what it shows.
inline constexpr int kJyouHidden = 12;  // course code, edit marker and key
inline constexpr int kKyoriHidden = 1;
inline constexpr int kJoukenHidden = 2;
inline constexpr int kRecord = 3;
inline constexpr int kKijun = 4;
inline constexpr int kZenhan = 5;
inline constexpr int kAgari = 6;
inline constexpr int kFirstLap = 7;
inline constexpr int kLapCount = 20;
inline constexpr int kCount = kFirstLap + kLapCount;
}  // namespace lap_column

inline constexpr int kLapMin = 50;
inline constexpr int kLapMax = 150;

// The class codes from 90 choose a group of classes rather than one, to which no entry of its own is added.
namespace class_group {
inline constexpr int kAll = 90;
inline constexpr int kTwoYearOlds = 91;    // classes 0 to 4
inline constexpr int kThreeYearOlds = 92;  // 5 to 10
inline constexpr int kOlder = 93;          // from 11
}  // namespace class_group

// The items of the three pickers: the first two bytes of the first two are their codes.
const Lines& LapJyouItems();
const Lines& LapShubetuItems();
const Lines& LapTrackItems();

enum class LapTrack { All, Turf, TurfInner, TurfOuter, TurfStraight, Dirt };

struct LapFilter {
    int JyouCode = 0;  // 0 for all
    int ClassCode = class_group::kAll;
    LapTrack Track = LapTrack::All;
    std::optional<int> Kyori;  // empty for all
};

// The files' codes: 01 to 10, and 19 for Hanshin since its rebuilding.
const std::vector<int>& LapJyouCodes();

// Ordered by course, then key. `today` is yyyymmdd, for the course records. The rows are written over those of
// `spare`, so that a list shown again reuses the storage of one shown before.
std::vector<Lines> ListKijunLaps(const DataStore& store, const LapFilter& filter, TextView today,
                                 std::vector<Lines> spare = {});

bool IsEdited(const Lines& row);
// Lap `lap` from 1, in tenths: the cell, the marker and the totals.
void StoreLap(Lines& row, int lap, int tenths);
// Recomputes the total, the first half and the last three laps from the lap cells.
void SetLapTotal(Lines& row);
// In tenths, up to the first blank cell.
std::vector<int> RowLaps(const Lines& row);

// Writes the edited rows into their files. The marker of a row goes only once its file is written. Returns the
// message of a failure, after which the rows that weren't written keep their markers.
Text SaveKijunLaps(const DataStore& store, std::vector<Lines>& rows);

// The key of a new entry, with its "*".
Text MakeNewLapCell(LapTrack track, int kyori, int class_code);
// Adds an entry of even laps to the course's file, which it never makes. Throws FileError when it can't write.
struct LapAddition {
    enum Outcome { Added, AlreadySet, NoFile, Damaged } Result;
    Text Message;
};
LapAddition AddKijunLap(const DataStore& store, int jyou_code, TextView cell);

}  // namespace sorvan
