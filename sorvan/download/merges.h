// The rules by which each kind of record enters the store.
#pragma once

#include "common/records/hanro_line.h"
#include "common/records/payout_line.h"
#include "common/records/runner_line.h"
#include "sorvan/download/cell_lists.h"
#include "sorvan/download/error_log.h"
#include "sorvan/download/held_files.h"
#include "sorvan/download/pending_work.h"

namespace sorvan {

// What holds for all merges of a download.
struct MergeSettings {
    Text Today;
    Text SetupDate;
    TextSet WatchedHorses;
    TextSet FavouriteHorses;
};

// What the merges tell the download's caller.
struct MergeFindings {
    Lines MakeDenmaKeys;       // races of today or later whose race cards arrived
    Lines DeregisteredHorses;  // their records, from a regular download only
};

struct MergeContext {
    const Folders& Roots;
    const MergeSettings& Settings;
    HeldFiles& Files;
    MergeFindings& Findings;
    bool IsSetup = false;     // the data spec was opened with the set-up option
    bool IsRaceSpec = false;  // it is "RACE"

    StorePaths Paths() const { return StorePaths(Roots); }
    CellList& Pending(PendingList (*list)(const Folders&)) const;
    void NoteWatchedRecord(TextView record) const;
    // Hands the record on to the later steps if its horse is a favourite or watched.
    void NoteHorse(TextView uma_key, TextView record) const;
};

enum class Merged { Skipped, Stored };

// The records have passed MergeRecord's checks. All throw BrokenIndex and FileError.
Merged UpdateUma(const MergeContext& context, TextView record);
Merged UpdateRace(const MergeContext& context, TextView record);
Merged UpdateHarai(const MergeContext& context, TextView record);
Merged UpdateUmaRace(const MergeContext& context, TextView record);
Merged UpdateHanro(const MergeContext& context, TextView record);
Merged UpdateMaster(const MergeContext& context, TextView record);
Merged UpdateCourseRecord(const MergeContext& context, TextView record);
Merged UpdateTokubetu(const MergeContext& context, TextView record);
Merged UpdateYearSchedule(const MergeContext& context, TextView record);
Merged UpdateOdds(const MergeContext& context, TextView record);

// Logs and refuses a record that is not one line, or whose keys are not whole and of ASCII letters and digits.
bool CheckRecord(TextView record, const std::vector<FieldSpan>& keys, ErrorLog& log);
// Takes any bytes. A record that can't be stored safely is logged and skipped.
Merged MergeRecord(const MergeContext& context, TextView record, ErrorLog& log);
// The progress label for a record that was stored.
Text DescribeMerge(TextView record);

// The data kinds of a race's records that the merges tell apart.
inline constexpr TextView kNominations = "1";  // the horses nominated, before the field is known
inline constexpr TextView kRaceCard = "2";
inline constexpr TextView kFinalResults = "7";
inline constexpr TextView kCancelled = "9";  // the race was called off

inline bool IsOlder(TextView record, TextView stored) {
    return RecordLine(record).MakeDate().ToInt() < RecordLine(stored).MakeDate().ToInt();
}

// A deletion, or the cancellation of a race.
inline bool IsWithdrawal(RecordLine record) {
    return record.IsDeletion() || record.DataKubun() == kCancelled;
}

}  // namespace sorvan
