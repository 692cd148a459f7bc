// Folds race-day records into the race day files, the flash files and the time-series odds files.
#pragma once

#include <memory>

#include "sorvan/download/merges.h"

namespace sorvan {

struct SokuhouFindings {
    bool Changed = false;    // change information arrived
    Text CancelledRaces;     // their keys, one after the other
    Lines CancelledRunners;  // as RunnerRemovalEntry gives them
};

enum class OddsAre { Latest, Series };

// For the records of one key. It holds one file, which it saves when a record turns to another; what is unsaved at its
// end is dropped. The members throw FileError.
class SokuhouMerge {
public:
    SokuhouMerge(const Folders& roots, OddsAre odds, SokuhouFindings& findings, ErrorLog& log)
        : paths_(roots), odds_(odds), findings_(findings), log_(log) {}

    // Takes any bytes.
    Merged Merge(TextView record);
    void Save();

    // Of the record that was stored last.
    Text Label() const { return subject_ + "データ更新中..."_t; }
    const Path& File() const { return path_; }

private:
    struct Kind;
    enum class Start { FromDisk, Empty };

    static const Kind* FindKind(TextView name);
    template <class File>
    File& Hold(const CheckedPath& path, Start start = Start::FromDisk);

    Merged MergeRace(TextView record);
    Merged MergeRunner(TextView record);
    Merged MergePayout(TextView record);
    Merged MergeOdds(TextView record);
    Merged MergeWeather(TextView record);
    Merged MergeWeights(TextView record);
    Merged MergeRaceChange(TextView record);
    Merged MergeRunnerChange(TextView record);
    // Replaces the first line that agrees with the record in these fields, or appends.
    Merged PutFlash(TextView record, std::initializer_list<FieldSpan> identity);

    StorePaths paths_;
    OddsAre odds_;
    SokuhouFindings& findings_;
    ErrorLog& log_;
    TextView subject_;
    Path path_;
    std::unique_ptr<HeldFile> file_;
};

}  // namespace sorvan
