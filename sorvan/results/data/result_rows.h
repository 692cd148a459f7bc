// The texts of a result: its banner, and a row for each runner.
#pragma once

#include "sorvan/results/data/race_result.h"

namespace sorvan {

namespace result_column {
enum : int {
    kPlace,
    kWaku,
    kUmaban,
    kName,
    kSex,
    kJockey,
    kTime,
    kMargin,
    kAgari,
    kCorners,
    kNinki,
    kWeight,
    kFigure,
    kCount
};
// The name cell's first bytes: the horse's name, padded. A blinkered runner's "[B]" follows them.
inline constexpr int kNameBytes = 18;
}  // namespace result_column

// Stands for the margin of a winner who has set a record.
inline constexpr TextView kRecordMark = "R";

struct ResultRow {
    Text Runner;  // the line; empty when it is missing
    Lines Cells;
};

Lines GetResultHeadings(RaceLine race);
// In finishing order, and with the corner positions derived where the runners' lines lack them.
std::vector<ResultRow> MakeResultRows(const DataStore& store, RaceResult result);

// Without its padding.
Text GetShownBamei(TextView bamei);

struct RaceBanner {
    Text Conditions;  // the date, track, weather, going and class
    Text Course;
    Text Name;
};
RaceBanner MakeRaceBanner(RaceLine race);

}  // namespace sorvan
