// Standard lap tables made from the results in a store, for the program folder's Time folder.
#pragma once

#include <map>

#include "sorvan/store/data_store.h"

namespace sorvan {

// By the table's course code ("01" to "10", "19"): its lines, the index line first.
using LapTables = std::map<Text, Lines>;

// Every finished flat race at a JRA course whose laps are all there counts for the key of its surface, distance,
// class and course shape. Each lap of an entry is the median of that lap over the key's races; of an even number,
// the lower of the two middle ones. Entries stand in the order of their keys. Hanshin's table of the course before
// its rebuilding, which has no races of recent seasons, takes the entries of the later table, and the other way
// round.
LapTables DeriveLapTables(const DataStore& store);

}  // namespace sorvan
