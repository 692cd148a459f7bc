// Runs the program's download on a folder of records, without a window.
#pragma once

#include "platform/files.h"

namespace sorvan {

struct ImportOptions {
    Path Feed;
    Path ProgramFolder;
    Text Today;            // yyyymmdd; the clock stands at noon
    bool All = false;      // with slope training, and a first set-up takes the whole feed instead of a year
    bool RaceDay = false;  // the race-day download of Today instead, with the odds of RaceKeys
    Lines RaceKeys;
};

struct ImportResult {
    bool Succeeded = false;
    Lines Messages;  // the boxes that a user would have seen
};

ImportResult ImportFeed(const ImportOptions& options);

}  // namespace sorvan
