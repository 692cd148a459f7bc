// Small records for the tests of the downloads. Positions are spelled out, so that they check the record views too.
#pragma once

#include <initializer_list>

#include "platform/text.h"

namespace sorvan {

struct FieldValue {
    int Position;
    Text Value;
};
using FieldValues = std::initializer_list<FieldValue>;

inline Text With(Text record, FieldValues fields) {
    for (const FieldValue& field : fields) record.Overwrite(field.Position, field.Value);
    return record;
}

// `head` is the kind with the data kind, as "RA7". The record was made on 2024-06-03.
inline Text MadeRecord(TextView head, int length, TextView key, FieldValues fields = {}) {
    return With(With(Text(length, ' '), {{1, head + "20240603" + key}}), fields);
}

inline Text MadeOn(TextView date, Text record) {
    return With(std::move(record), {{4, date}});
}

// A race at Tokyo on 2024-06-02, or wherever `day` says.
inline Text RaceKeyOf(int race_number, TextView day = "2024060205") {
    return Format("{}0302{:02}", day, race_number);
}

inline Text MadeRace(TextView head, TextView key, FieldValues fields = {}) {
    const Text race = MadeRecord(head, 1270, key,
                                 {{29, "0000若葉賞"},
                                  {605, "若葉賞0000 "},
                                  {617, "13"},
                                  {635, "005"},
                                  {698, "160000001100A "},
                                  {874, "1540000016"},
                                  {889, "12"}});
    return With(race, fields);
}

inline Text MadeRunner(TextView head, TextView key, int umaban, TextView horse, FieldValues fields = {}) {
    return With(
        MadeRecord(head, 553, key, {{28, Format("1{:02}{}テスト", umaban, horse)}, {86, "01001"}, {297, "01102"}}),
        fields);
}

inline Text MadePayout(TextView key, char filler) {
    return MadeRecord("HR2", 717, key, {{28, "14"}, {103, Text(615, filler)}});
}

}  // namespace sorvan
