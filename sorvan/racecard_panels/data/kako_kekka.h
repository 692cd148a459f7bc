// The earlier runnings of a race: found by its special-race number or its name, five rows each.
#pragma once

#include "common/records/race_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace kako_column {
enum : int {
    kDate,   // 12 bytes; then the previous race's key of the row's runner
    kInfo,   // 7 bytes, then the running's key
    kBamei,  // 26 bytes, then the horse id
    kSexAge,
    kKisyu,  // 10 bytes, then the jockey's code
    kTime,
    kNinki,
    kZensou,
    kKankaku,
    kTansho,
    kWide,
    kUmatan,
    kCount
};
inline constexpr int kDateBytes = 12;
inline constexpr int kInfoBytes = 7;
inline constexpr int kBameiBytes = 26;
inline constexpr int kFutanBytes = 4;  // of the jockey's cell: "57.5" or "57  ", then the jockey's name
inline constexpr int kJockeyBytes = 6;
inline constexpr int kKisyuBytes = kFutanBytes + kJockeyBytes;
}  // namespace kako_column

inline constexpr int kKakoBlockRows = 5;
inline constexpr int kFirstKakoYear = 1986;

// The keys of the race's runnings in that year, in the order in which they are shown.
Lines FindKakoRaceKeys(const DataStore& store, RaceLine race, int year);

// The five rows of a running: its first three, and the two best-backed runners that finished behind them. Empty when
// the store lacks any of its lines. `with_zensou` adds each runner's previous race.
std::vector<Lines> MakeKakoKekkaBlock(const DataStore& store, const Lines& race_data, bool with_zensou);

// A jockey's short name as the jockey's cell holds it, and as the card's jockeys are compared with it.
Text GetKakoJockeyName(TextView ryakusyo);

// From a runner's previous race to the running: "連闘", "中３週", "３ヶ月半" ...
Text GetKakoInterval(TextView later_date, TextView earlier_date);

}  // namespace sorvan
