// The replay's own wording of codes, and the texts it builds from the race line.
#pragma once

#include "platform/text.h"

namespace ravelo {

using sorvan::Text;
using sorvan::TextView;

// "札幌" to "小倉"; empty for any other code.
TextView GetJyouFullName(TextView code);
// "直", "内", "外" or empty.
TextView GetCourseSide(int track);
// These differ from the main program's: every other going is "不", every other weather empty.
TextView GetBabaName(int code);
TextView GetTenkoName(int code);

// Digits with their leading zeros as blanks.
Text Spaced(TextView digits);
// The surface, the side and the distance, as "芝内1600m " (with its blank).
Text CourseWords(TextView race_line);
// The race's description in the window title: date, course, race number, name, surface, distance, weather, going.
Text RaceDescription(TextView race_line);
// The race name of the race line, without trailing blanks.
Text RaceName(TextView race_line);
// A runner's name from its line.
Text HorseName(TextView runner_line);

}  // namespace ravelo
