// Takes the favourite horses of the sibling program Brantic into the watched horses of group 1.
#pragma once

#include "sorvan/store/data_store.h"

namespace sorvan {

struct FavouritesImport {
    bool Found = false;  // Brantic has a list of favourites
    int Converted = 0;
    bool LimitReached = false;  // the watched horses are as many as can be
    bool BadData = false;       // the watched-horse file's lines don't fit its index: it was left alone
};

// Reads "Data/User/List.dat" in Brantic's folder; the store is Brantic's, whose records the new lines are made of.
// Throws FileError when the watched horses can't be saved.
FavouritesImport ImportBranticFavourites(const DataStore& store, const Path& brantic_folder);

}  // namespace sorvan
