// A course record or the record of a G1 race ("RC"), viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

class RecordHolder : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kFutan{89, 3};

    TextView UmaKey() const { return line_.Field(1, 10); }
    TextView Bamei() const { return line_.Field(11, 36); }
    int UmaKigouCode() const { return line_.Number(47, 2); }
    int SexCode() const { return line_.Number(49, 1); }
    TextView ChokyosiCode() const { return line_.Field(50, 5); }
    TextView ChokyosiName() const { return line_.Field(55, 34); }
    int Futan() const { return line_.Number(kFutan); }
    TextView KisyuCode() const { return line_.Field(92, 5); }
    TextView KisyuName() const { return line_.Field(97, 34); }
};

class CourseRecordLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 499;
    static constexpr FieldSpan kRaceKey{13, 16};
    static constexpr FieldSpan kTokubetuNum{29, 4};
    static constexpr FieldSpan kSyubetuCode{94, 2};
    static constexpr FieldSpan kKyori{96, 4};
    static constexpr FieldSpan kTrackCode{100, 2};
    static constexpr FieldSpan kTime{103, 4};

    bool IsCourseRecord() const { return line_.At(12) == '1'; }
    bool IsG1Record() const { return line_.At(12) == '2'; }
    TextView RaceKey() const { return line_.Field(kRaceKey); }
    RaceKeyView Key() const { return RaceKeyView(RaceKey()); }
    int TokubetuNum() const { return line_.Number(kTokubetuNum); }
    TextView Hondai() const { return line_.Field(33, 60); }
    TextView GradeCode() const { return line_.Field(93, 1); }
    int SyubetuCode() const { return line_.Number(kSyubetuCode); }
    int Kyori() const { return line_.Number(kKyori); }
    int TrackCode() const { return line_.Number(kTrackCode); }
    int RecordKubun() const { return line_.Number(102, 1); }
    TextView Time() const { return line_.Field(kTime); }  // msst
    int TenkoCode() const { return line_.Number(107, 1); }
    int SibaBabaCode() const { return line_.Number(108, 1); }
    int DirtBabaCode() const { return line_.Number(109, 1); }
    // Up to three after a dead heat.
    RecordHolder Holder(int index = 0) const { return RecordHolder(Repeated({110, 130}, index)); }
};

}  // namespace sorvan
