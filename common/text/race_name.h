// The short name by which lists, captions and the schedule files show a race.
#pragma once

#include "platform/text.h"

namespace sorvan {

struct RaceNameParts {
    bool WithKai = false;    // "第50回" in front
    bool WithGrade = false;  // "(G2)" behind
};

// About 40 bytes at most. A race without a name is called by its type and class.
Text GetRaceNameShort(TextView race_line, RaceNameParts parts);

}  // namespace sorvan
