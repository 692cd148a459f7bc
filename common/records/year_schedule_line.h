// The record of one planned meeting day ("YS"), viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

class YearScheduleLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 380;
    static constexpr FieldSpan kKaisaiKey{12, 14};

    TextView KaisaiKey() const { return line_.Field(kKaisaiKey); }
    RaceKeyView Key() const { return RaceKeyView(KaisaiKey()); }
};

}  // namespace sorvan
