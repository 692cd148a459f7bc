// What the race card's selectors offer: meeting days, their races, and layouts. All throw FileError.
#pragma once

#include <vector>

#include "sorvan/racecard/data/race_loader.h"

namespace sorvan {

inline constexpr int kMeetingCaptionLength = 16;
inline constexpr int kRaceCaptionLength = 22;

struct SelectorItem {
    Text Caption;
    Text Key;                   // a race key; for a meeting, without the race number
    bool ResultsFinal = false;  // of a race
};

struct SelectorList {
    std::vector<SelectorItem> Items;
    Text Message;  // why there are none; to be shown as information
};

// The JRA meetings of the race's year within two days of it; or every meeting that has registrations.
SelectorList ListMeetings(const DataStore& store, TextView race_key, RaceSource source);
SelectorList ListRaces(const DataStore& store, TextView kaisai_key, RaceSource source);

// The names in the layout list whose files exist. The list as delivered is first put in place if there is none.
Lines ListLayouts(const Folders& roots);
// Also a file whose name a copy from Windows spelt in another case.
Path LayoutFile(const Folders& roots, TextView name);

}  // namespace sorvan
