// Folds race-day records into the race day files, the flash files and the time-series odds files.
#pragma once

#include <map>
#include <memory>

#include "sorvan/download/merges.h"

namespace sorvan {

struct SokuhouFindings {
    bool Changed = false;    // change information arrived
    Text CancelledRaces;     // their keys, one after the other
    Lines CancelledRunners;  // as RunnerRemovalEntry gives them, until a save has noted them
};

enum class OddsAre { Latest, Series };

// The flash files that the merges of one download have saved or left unchanged, each as the disk holds it: the merge
// of a later key takes its file from here rather than reading the day's file again.
using SavedFlashFiles = std::map<Path, std::unique_ptr<HeldFile>>;

// For the records of one key. It holds one file, which it saves when a record turns to another; what is unsaved at its
// end is dropped. The members throw FileError.
class SokuhouMerge {
public:
    SokuhouMerge(const Folders& roots, OddsAre odds, SokuhouFindings& findings, ErrorLog& log, SavedFlashFiles& saved)
        : roots_(roots), paths_(roots), odds_(odds), findings_(findings), log_(log), saved_(saved) {}

    // Takes any bytes.
    Merged Merge(TextView record);
    void Save();

    // After a record was stored: what is being updated, and where.
    TextView Label() const;
    const Path& File() const { return path_; }

private:
    struct Kind;
    enum class Start { FromDisk, Empty };

    static const Kind* FindKind(TextView name);
    template <class File, class... Arguments>
    File& Hold(const CheckedPath& path, Start start = Start::FromDisk, const Arguments&... arguments);

    Merged MergeRace(TextView record);
    Merged MergeRunner(TextView record);
    Merged MergePayout(TextView record);
    Merged MergeOdds(TextView record);
    Merged MergeWeather(TextView record);
    Merged MergeWeights(TextView record);
    Merged MergeChange(TextView record);
    // Replaces the first line that agrees with the record in these fields, or appends.
    Merged PutFlash(TextView record, const std::vector<FieldSpan>& identity);

    const Folders& roots_;
    StorePaths paths_;
    OddsAre odds_;
    SokuhouFindings& findings_;
    ErrorLog& log_;
    SavedFlashFiles& saved_;
    const Kind* kind_ = nullptr;  // of the record in hand
    Path path_;
    std::unique_ptr<HeldFile> file_;
};

}  // namespace sorvan
