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
    int TresenKubun() const { return line_.Number(12, 1); }  // 0 美浦, 1 栗東

    // In tenths of a second: the time from 800, 600, 400 m to the line, and each furlong's lap from the far end.
    int HaronTime4() const { return line_.Number(35, 4); }
    int LapTime4() const { return line_.Number(39, 3); }  // 800 to 600 m
    int HaronTime3() const { return line_.Number(42, 4); }
    int LapTime3() const { return line_.Number(46, 3); }
    int HaronTime2() const { return line_.Number(49, 4); }
    int LapTime2() const { return line_.Number(53, 3); }
    int LapTime1() const { return line_.Number(56, 3); }  // the last furlong
};

}  // namespace sorvan
