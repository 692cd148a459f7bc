// The record of one gallop on the uphill training course ("HC"), viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

class HanroLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 58;
    static constexpr FieldSpan kDate{13, 8};
    static constexpr FieldSpan kTimeAndHorse{21, 14};     // identifies the gallop within its day
    static constexpr FieldSpan kDayTimeAndHorse{19, 16};  // and within its month

    TextView Date() const { return line_.Field(kDate); }
    TextView Time() const { return line_.Field(21, 4); }  // hhmm
    TextView UmaKey() const { return line_.Field(25, 10); }
};

}  // namespace sorvan
