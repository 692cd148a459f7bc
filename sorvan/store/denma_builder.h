// Puts a race into the race-card file of its day. A race stays as it was built until the whole file is deleted.
#pragma once

#include <functional>

#include "common/records/race_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// Called before each runner that is built, counting from 1; not at all for a race that is in the file already.
using DenmaProgress = std::function<void(int runner, int count)>;

struct DenmaBuildOptions {
    Text SetupDate;                // yyyymmdd, or empty: races from before its week are refused
    bool FetchHorseLines = false;  // also when the race needn't be built
    DenmaProgress Progress;
};

struct DenmaBuild {
    Text Message;      // why the race isn't in the file; to be shown as information
    Lines HorseLines;  // one for each runner, when they were looked up; empty for a horse without a record

    bool Succeeded() const { return Message.IsEmpty(); }
};

CheckedPath DenmaFileOf(const DataStore& store, const RaceLine& race);

// `race_data` is a race line and its runner lines, from GetRaceData or MakeTokubetuData. Throws FileError.
[[nodiscard]] DenmaBuild MakeDenmaData(const DataStore& store, const Lines& race_data,
                                       const DenmaBuildOptions& options);

// " 出馬表データ作成中( 3/16)..."
Text DenmaProgressCaption(int number, int count);

}  // namespace sorvan
