// The user's own tables for lap displays: standard laps, and the track corrections of race days.
#pragma once

#include <optional>

#include "common/records/race_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// The band of age and class, 0 to 17, by which the lap tables are divided.
std::optional<int> GetLapClass(RaceLine race);
// The race's cell in the index line of a lap table, with its "*".
Text MakeLapKey(RaceLine race, int lap_class);

struct KijunLap {
    Text Laps;          // three digits each
    int Total = 0;      // in tenths
    int LastThree = 0;  // in tenths
    bool Found = false;
    Text Message;  // to be shown as information when not empty: the table is damaged
};

// Without `lap_class` the race's own is taken.
KijunLap GetKijunLap(const DataStore& store, RaceLine race, std::optional<int> lap_class = std::nullopt);
// The code of that table: the course's, or 19 for Hanshin since its rebuilding.
TextView KijunLapTableCode(RaceKeyView key);
// The table of a code, through the cache, with the name that it has. The name the program gives it is read first:
// only where that has no lines is another spelling looked for, which a look at the disk would cost each time.
FilesByKey::Found ReadKijunLapTable(const DataStore& store, TextView code);
// The same from that table, already read.
KijunLap GetKijunLap(const StoreFile& table, const Path& path, RaceLine race, std::optional<int> lap_class);
// A line of a lap table, or empty when the file ends within its laps. A last line that holds all the laps of its
// distance is whole even without its line end, as a copy from Windows or an editor may leave it.
TextView KijunLapLine(const StoreFile& table, int number);

// The lap tables of one action over many races, such as filling a list: each table is found once, as finding it
// under the spelling that it has may list its folder.
class KijunLapTables {
public:
    explicit KijunLapTables(const DataStore& store) : files_(store), store_(store) {}
    // As GetKijunLap above.
    KijunLap Get(RaceLine race);

private:
    FilesByKey files_;
    const DataStore& store_;
};

// `key` begins with the date and the course. Five characters for turf and five for dirt, or empty.
Text GetBabaHosei(const DataStore& store, TextView key);

}  // namespace sorvan
