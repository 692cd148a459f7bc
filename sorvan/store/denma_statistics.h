// A horse's prize totals and placings as they stood before a race, worked out from its earlier runs.
#pragma once

#include <functional>
#include <span>

#include "common/racecard/denma_file.h"

namespace sorvan {

// Whether the trainer of that code belongs to one of JRA's two training centres.
using IsChuoTrainer = std::function<bool(TextView code)>;

// Replaces the statistics in `header`, for a race that is older than the horse's record.
void RecomputeStatistics(DenmaUmaRecord& header, const HorseLine& horse, TextView race_date,
                         std::span<const DenmaRun> runs, const IsChuoTrainer& is_chuo_trainer);

}  // namespace sorvan
