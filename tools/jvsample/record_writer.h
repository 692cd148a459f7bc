// Writes one JV-Data record field by field.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"
#include "tools/jvsample/world.h"

namespace sorvan::sample {

// Records, each ending in CR LF.
using Records = std::string;

class RecordWriter {
public:
    RecordWriter(Records& out, TextView kind, char data_kind, Date made);

    // With leading zeros. A number that doesn't fit becomes nines.
    RecordWriter& Number(std::int64_t value, int width);
    RecordWriter& Code(auto value, int width) { return Number(static_cast<int>(value), width); }
    RecordWriter& Letter(char letter) { return Fill(letter, 1); }
    // Filled up with half-width or with full-width blanks.
    RecordWriter& Narrow(TextView text, int width);
    RecordWriter& Wide(TextView text, int width);
    RecordWriter& Fill(char byte, int count);
    RecordWriter& Zeros(int count) { return Fill('0', count); }
    RecordWriter& Blanks(int count) { return Fill(' ', count); }

    RecordWriter& Day(Date date) { return Number(date.Digits(), 8); }
    RecordWriter& TimeOfDay(int minutes) { return Number(ClockDigits(minutes), 4); }
    RecordWriter& Announced(Moment when) { return Number(when.Day.Digits() % 10000, 4).TimeOfDay(when.Time); }
    RecordWriter& RaceTime(int tenths) { return Number(tenths / 600, 1).Number(tenths % 600, 3); }
    RecordWriter& MeetingKey(const Meeting& meeting);
    RecordWriter& RaceKey(const RacePlan& race) { return MeetingKey(race).Number(race.Number, 2); }
    RecordWriter& KeyAndName(const Horse& horse) { return Narrow(horse.Key, 10).Wide(horse.Called.Full, 36); }
    RecordWriter& Counts(const Placings& placings, int width);

    // Throws std::logic_error unless the fields add up to `length`.
    void End(int length);

private:
    Records& out_;
    std::size_t start_;
};

}  // namespace sorvan::sample
