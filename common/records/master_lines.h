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

// A year's results of a jockey or trainer, or those of the whole career.
class PersonTally : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 1052;
    static constexpr int kCourseCount = 10;

    int Year() const { return line_.Number(1, 4); }  // 0 for the career
    // In hundreds of yen: on the flat (0) and over jumps (1). Ten digits can pass what an int holds.
    long long Honsyoukin(int index) const { return Hundreds(Repeated({5, 10}, index)); }
    long long Fukasyoukin(int index) const { return Hundreds(Repeated({25, 10}, index)); }
    // Counts of the six places, six digits each.
    TextView FlatPlaces() const { return line_.Field(45, 36); }
    TextView JumpPlaces() const { return line_.Field(81, 36); }
    // Of the ten JRA courses in the order of their codes, each on turf and then on dirt.
    TextView CoursePlaces(int course, bool dirt) const { return Repeated({117, 36}, 2 * course + (dirt ? 1 : 0)); }

    static int PlaceCount(TextView places, int index) { return places.Number(1 + 6 * index, 6); }

private:
    // Blanks count as zeros; 0 for a field that holds anything but digits.
    static long long Hundreds(TextView field) {
        long long value = 0;
        for (const char c : field.Bytes()) {
            if (c == ' ') continue;
            if (!IsDigit(c)) return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    }
};

// What jockey and trainer records share.
class PersonLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr FieldSpan kCode{12, 5};
    static constexpr FieldSpan kDelKubun{17, 1};
    static constexpr FieldSpan kLicenceDate{18, 8};
    static constexpr FieldSpan kDelDate{26, 8};
    static constexpr FieldSpan kBirthDate{34, 8};
    static constexpr FieldSpan kName{42, 34};
    static constexpr int kTallyCount = 3;  // this year, last year, the career

    TextView Code() const { return line_.Field(kCode); }
    int DelKubun() const { return line_.Number(kDelKubun); }
    TextView LicenceDate() const { return line_.Field(kLicenceDate); }
    TextView DelDate() const { return line_.Field(kDelDate); }
    TextView BirthDate() const { return line_.Field(kBirthDate); }
    TextView Name() const { return line_.Field(kName); }

    bool IsKishu() const { return Kind() == "KS"; }
    TextView NameKana() const { return line_.Field(IsKishu() ? 110 : 76, 30); }
    TextView Ryakusyo() const { return line_.Field(IsKishu() ? 140 : 106, 8); }
    int TozaiCode() const { return line_.Number(IsKishu() ? 231 : 195, 1); }
    TextView Syoutai() const { return line_.Field(IsKishu() ? 232 : 196, 20); }
    // Jockeys only.
    int MinaraiCode() const { return IsKishu() ? line_.Number(230, 1) : 0; }
    TextView ShozokuChokyosiCode() const { return IsKishu() ? line_.Field(252, 5) : TextView(); }
    TextView ShozokuChokyosiRyakusyo() const { return IsKishu() ? line_.Field(257, 8) : TextView(); }

    PersonTally Tally(int index) const {
        return PersonTally(Repeated({IsKishu() ? 1016 : 705, PersonTally::kLength}, index));
    }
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
