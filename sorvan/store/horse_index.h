// The column index of a birth year's horses, kept beside their records: a line for each column, and in each line a
// cell of fixed width for every horse, in the same order on all of them. It holds no records of its own.
#pragma once

#include <span>
#include <vector>

#include "common/records/horse_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan::horse_index {

enum Column : int {
    kKey,
    kName,
    kMark,
    kSex,
    kCoat,
    kPedigree,  // a line for each ancestor, in the order of Ancestor
    kTrainer = kPedigree + kAncestorCount,
    kBreeder,
    kOwner,
    kGone,
    kColumnCount
};

constexpr Column PedigreeColumn(Ancestor ancestor) {
    return static_cast<Column>(kPedigree + static_cast<int>(ancestor));
}

// The width of each column's values, without the "*" behind each of them.
const std::vector<int>& ColumnWidths();

// Where the lines of an index of that size stand when each ends in CR LF, as this program writes them.
std::optional<LinePlaces> PlacesOf(const FileStamp& stamp);

// The lines of those columns in `index`, as its whole file gives them; no lines for a missing file. Only those lines
// are read where the file is laid out as this program writes it. Throws FileError.
Lines ReadColumns(const DataStore& store, const CheckedPath& index, std::span<const Column> columns);

}  // namespace sorvan::horse_index
