// The aggregation pages of the horse window: the runs before a chosen race, counted by category.
#pragma once

#include "sorvan/profiles/data/shukei_keys.h"
#include "sorvan/profiles/data/uma_info.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace shukei_column {
enum : int {
    kKey,  // the sort prefix, then the label
    kFirst,
    kChakugai = 6,
    kTotal,
    kWinRate,
    kRentaiRate,
    kFukuRate,
    kTanKaisyu,
    kFukuKaisyu,
    kMeanNinki,
    kMeanChakujun,
    kBestTime,
    kCount
};
inline constexpr int kKeyBytes = 30;
inline constexpr int kPrefixBytes = 3;
}  // namespace shukei_column

// The tab's caption, which also heads the first column.
TextView GetUmaPageCaption(UmaPage page);

// Sorted by key; no rows when no run counts. The runs are those from `first_pair` down.
std::vector<Lines> MakeShukeiRows(const DataStore& store, UmaPage page, TextView uma_key, UmaRuns runs, int first_pair);

}  // namespace sorvan
