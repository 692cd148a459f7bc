// The replay of a stored race: the checks that it can be animated, the corner positions rebuilt from the passing
// orders, and the lines of the replay file.
#pragma once

#include "platform/text.h"

namespace sorvan {

struct ReplayFile {
    Lines File;    // empty when the race is refused
    Text Refusal;  // why, for the user
};

// `race_data` is the race line followed by one entry per runner slot, empty where the store has none.
ReplayFile MakeReplayFile(const Lines& race_data);

// The runners' positions at the four corners, two digits each, from the race line's passing orders; "00" where
// a runner isn't found. Horse number k is entry k - 1.
Lines RebuildCorners(TextView race_line, int runner_count);

}  // namespace sorvan
