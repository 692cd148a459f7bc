// The yearly files in which the runs of watched horses are recorded.
#pragma once

#include "sorvan/store/data_store.h"

namespace sorvan {

// The 94 characters of a run that a horse made while it was in `groupe`.
Text MakeCheckResultLine(const UmaRun& run, int groupe);

// A run that its year's file already holds for that group isn't added again. Throws FileError.
void AppendCheckResults(const StorePaths& paths, const Lines& result_lines);

}  // namespace sorvan
