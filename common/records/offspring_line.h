// The record of a foal ("SK") in the edition that the store keeps, viewed in place.
#pragma once

#include "common/records/horse_line.h"

namespace sorvan {

class OffspringLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 176;
    static constexpr FieldSpan kUmaKey{12, 10};
    static constexpr FieldSpan kSexCode{30, 1};
    static constexpr FieldSpan kKeiroCode{32, 2};
    static constexpr FieldSpan kBreederCode{39, 6};

    TextView UmaKey() const { return line_.Field(kUmaKey); }
    TextView BirthDate() const { return line_.Field(22, 8); }
    int SexCode() const { return line_.Number(kSexCode); }
    int KeiroCode() const { return line_.Number(kKeiroCode); }
    TextView BreederCode() const { return line_.Field(kBreederCode); }
    TextView HansyokuNum(Ancestor ancestor) const { return Repeated({65, 8}, static_cast<int>(ancestor)); }
};

}  // namespace sorvan
