// The sample race of the display check: read from the pair of sample files, and shaped for the open layout.
#pragma once

#include <optional>
#include <string_view>

#include "common/racecard/card_geometry.h"
#include "common/racecard/race_card_model.h"

namespace sorvanedit {

inline constexpr std::string_view kSampleLinesFile = "SEsample.dat";
inline constexpr std::string_view kSampleCardFile = "DEsample.dat";
// The display check shows the full past runs only.
inline constexpr int kSamplePastRuns = 10;

// The race from the text lines (its race line, two course records, the runner lines, a horse line for each) and the
// race-card file of that race. Nothing when they don't agree or are cut short.
std::optional<sorvan::RaceCardModel> ReadSampleRace(const sorvan::Lines& lines, std::string_view card_file);

// The rests between each runner's races and its jockey change, as the display check works them out.
void SetSampleIntervals(sorvan::CardRunner& runner, sorvan::TextView race_date);

// The runners in the layout's order; the prediction's items show texts of their own.
void ApplySampleLayout(sorvan::RaceCardModel& model, const sorvan::CardLayout& layout);

// The layout as the display check shows it: no more than the full past runs.
sorvan::CardLayout PrepareSampleLayout(const sorvan::CdeLayout& layout);

}  // namespace sorvanedit
