// The short name by which lists, captions and the schedule files show a race.
#pragma once

#include "platform/text.h"

namespace sorvan {

struct RaceNameParts {
    bool WithKai = false;    // "第50回" in front
    bool WithGrade = false;  // "(G2)" behind
};

// "第５回", "第49回" or "第 100回"; empty for a race that has no edition (0).
Text GetEditionPrefix(int edition);

// About 40 bytes at most. A race without a name is called by its type and class.
Text GetRaceNameShort(TextView race_line, RaceNameParts parts);

}  // namespace sorvan
