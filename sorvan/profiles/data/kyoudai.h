// The horses out of the same dam, found through the column indexes of the horse files.
#pragma once

#include "common/records/horse_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace kyoudai_column {
enum : int { kBamei, kSexAge, kSire, kDam, kTrainer, kSeiseki, kClass, kGeneki, kUpdated, kCount, kUmaKey = kCount };
}  // namespace kyoudai_column

// The headings of the nine columns.
Lines GetKyoudaiHeadings();

// Newest first, without the horse itself. Each row has the horse's id behind its nine cells.
std::vector<Lines> FindKyoudai(const DataStore& store, HorseLine horse, TextView today);

}  // namespace sorvan
