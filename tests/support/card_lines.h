// Record lines of full length for race-card tests: zeros, but for the fields that a test names.
#pragma once

#include <initializer_list>

#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan::card_lines {

struct FieldValue {
    FieldSpan Span;
    Text Value;
};
using Fields = std::initializer_list<FieldValue>;

inline Text With(Text line, Fields fields) {
    for (const FieldValue& field : fields) PutField(line, field.Span, field.Value);
    return line;
}

inline Text ZeroLine(TextView head, int length) {
    return head + Text(length - head.Length(), '0');
}

// A finished maiden race of one runner over 1600 m of good, left-handed turf.
inline Text Race(TextView race_key, Fields fields = {}) {
    return With(
        With(ZeroLine("RA7" + race_key.Left(8) + race_key, RaceLine::kLength), {{RaceLine::kGradeCode, " "},
                                                                                {RaceLine::kSyubetuCode, "12"},
                                                                                {RaceLine::kJyokenCode, "703"},
                                                                                {RaceLine::kKyori, "1600"},
                                                                                {RaceLine::kTrackCode, "11"},
                                                                                {RaceLine::kTorokuTousu, "01"},
                                                                                {RaceLine::kSibaBabaCode, "1"}}),
        fields);
}

inline Text Runner(TextView race_key, TextView uma_key, Fields fields = {}) {
    const Text line = ZeroLine("SE7" + race_key.Left(8) + race_key + "101" + uma_key, RunnerLine::kLength);
    return With(line, fields);
}

// A record made before any race, so that its statistics are taken as they stand.
inline Text Horse(TextView uma_key, Fields fields = {}) {
    const Text line = ZeroLine("UM119990101" + uma_key, HorseLine::kLength);
    return With(With(line, {{HorseLine::kBirthDate, uma_key.Left(4) + "0401"}}), fields);
}

}  // namespace sorvan::card_lines
