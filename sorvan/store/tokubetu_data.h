// A special race's registrations dressed up as a race line and runner lines, so that it can have a race card.
#pragma once

#include "sorvan/store/data_store.h"

namespace sorvan {

struct TokubetuData {
    Lines RaceData;  // the race line, which begins "TK", and a runner line for each of the first 50 horses
    Text Message;    // why there are no lines; to be shown as information
};

// Keeps the lines in a file, so that the horses' last runs are looked up once. Throws FileError.
[[nodiscard]] TokubetuData MakeTokubetuData(const DataStore& store, TextView race_key);

}  // namespace sorvan
