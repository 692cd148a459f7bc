// What all JV-Data records begin with. The views of this folder read a line in place and don't own it.
// Repeated fields are counted from 0. The digits of a number as they stand: race.Field(RaceLine::kKyori).
#pragma once

#include "common/records/keys.h"
#include "platform/text.h"

namespace sorvan {

// A record, or one repeated block of a record.
class FieldView {
public:
    explicit FieldView(TextView line) : line_(line) {}

    TextView Line() const { return line_; }
    TextView Field(FieldSpan span) const { return line_.Field(span); }

protected:
    // The block number `index` of those that follow each other from `first` on.
    TextView Repeated(FieldSpan first, int index) const {
        return line_.Field(first.Position + first.Length * index, first.Length);
    }

    TextView line_;
};

class RecordLine : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kDataKubun{3, 1};
    static constexpr FieldSpan kMakeDate{4, 8};

    TextView Kind() const { return line_.Field(1, 2); }  // "RA", "SE", ...
    TextView DataKubun() const { return line_.Field(kDataKubun); }
    TextView MakeDate() const { return line_.Field(kMakeDate); }

    bool IsDeletion() const { return DataKubun() == "0"; }
};

// A record that belongs to one race.
class RaceRecordLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr FieldSpan kRaceKey{12, 16};
    static constexpr FieldSpan kKaijiNichiji{22, 4};
    static constexpr FieldSpan kYear{12, 4};
    static constexpr FieldSpan kMonthDay{16, 4};
    static constexpr FieldSpan kJyouCode{20, 2};
    static constexpr FieldSpan kKaiji{22, 2};
    static constexpr FieldSpan kNichiji{24, 2};
    static constexpr FieldSpan kRaceNum{26, 2};

    TextView RaceKey() const { return line_.Field(kRaceKey); }
    RaceKeyView Key() const { return RaceKeyView(RaceKey()); }
    TextView Date() const { return Key().Date(); }
    TextView JyouCode() const { return Key().JyouCode(); }
    int RaceNum() const { return Key().RaceNum().ToInt(); }
};

// Writes `value` over a field of a line, cut to the field's length.
inline void PutField(Text& line, FieldSpan span, TextView value) {
    line.Overwrite(span.Position, value.Left(span.Length));
}

// The abnormality codes of a horse that was scratched or excluded.
constexpr bool IsTorikeshiCode(int ijyou_code) {
    return ijyou_code >= 1 && ijyou_code <= 3;
}

// Tenths of a second from the digits "msst"; 0 from blanks.
inline int TimeToTenths(TextView msst) {
    return msst.Number(1, 1) * 600 + msst.Number(2, 3);
}

}  // namespace sorvan
