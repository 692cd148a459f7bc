// The master records of jockeys, trainers, breeders, owners and breeding horses, viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

// "KS"
class KishuLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 4171;
    static constexpr FieldSpan kCode{12, 5};
    static constexpr FieldSpan kName{42, 34};
    static constexpr FieldSpan kNameKana{110, 30};
    static constexpr FieldSpan kTozaiCode{231, 1};

    TextView Code() const { return line_.Field(kCode); }
    TextView Name() const { return line_.Field(kName); }
};

// "CH"
class ChoukyoushiLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 3860;
    static constexpr FieldSpan kCode{12, 5};
    static constexpr FieldSpan kName{42, 34};
    static constexpr FieldSpan kNameKana{76, 30};
    static constexpr FieldSpan kTozaiCode{195, 1};

    TextView Code() const { return line_.Field(kCode); }
    TextView Name() const { return line_.Field(kName); }
};

// "BR"
class BreederLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 535;
    static constexpr FieldSpan kCode{12, 6};
    static constexpr FieldSpan kName{88, 70};  // without the corporate form
    static constexpr FieldSpan kNameKana{158, 70};
    static constexpr FieldSpan kNameEng{228, 168};

    TextView Code() const { return line_.Field(kCode); }
    TextView Name() const { return line_.Field(kName); }
};

// "BN"
class BanusiLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 475;
    static constexpr FieldSpan kCode{12, 6};
    static constexpr FieldSpan kName{82, 64};  // without the corporate form
    static constexpr FieldSpan kNameKana{146, 50};
    static constexpr FieldSpan kNameEng{196, 100};

    TextView Code() const { return line_.Field(kCode); }
    TextView Name() const { return line_.Field(kName); }
    TextView Fukushoku() const { return line_.Field(296, 60); }
};

// "HN"
class HansyokuLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 243;
    static constexpr FieldSpan kHansyokuNum{12, 8};
    static constexpr FieldSpan kUmaKey{28, 10};
    static constexpr FieldSpan kBamei{39, 36};
    static constexpr FieldSpan kBameiKana{75, 40};
    static constexpr FieldSpan kSexCode{199, 1};
    static constexpr FieldSpan kSireNum{228, 8};
    static constexpr FieldSpan kDamNum{236, 8};

    TextView HansyokuNum() const { return line_.Field(kHansyokuNum); }
    TextView UmaKey() const { return line_.Field(kUmaKey); }
    TextView Bamei() const { return line_.Field(kBamei); }
};

}  // namespace sorvan
