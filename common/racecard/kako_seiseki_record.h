// A past run as a race-card file holds it: made from the run's record lines, and read back as a KakoLine's text.
#pragma once

#include <string>
#include <string_view>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan {

inline constexpr int kKakoSeisekiRecordSize = 128;
inline constexpr int kKakoSeisekiMiniRecordSize = 80;

// These append the record to `out`.
void MakeKakoSeisekiRecord(std::string& out, const RaceLine& race, const RunnerLine& runner);
void MakeKakoSeisekiMiniRecord(std::string& out, const RaceLine& race, const RunnerLine& runner);

// These append the record's line to `lines`. False when the record is cut short or a field doesn't fit its place.
bool ExpandKakoSeisekiRecord(Text& lines, std::string_view record);
bool ExpandKakoSeisekiMiniRecord(Text& lines, std::string_view record);

}  // namespace sorvan
