// Keeps the watched horses' lines current, records their results and applies their groups' rules.
#pragma once

#include "common/records/runner_line.h"
#include "common/records/tokubetu_line.h"
#include "sorvan/download/download_status.h"
#include "sorvan/state/groupe.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// Giving it the same records a second time changes nothing more. All members throw FileError.
class WatchedHorses {
public:
    WatchedHorses(const DataStore& store, const GroupeTable& groupes);

    // Takes the records of horses, runners and special registrations that the store has accepted.
    void UpdateCheckHorse(TextView record);
    bool IsChanged() const { return is_changed_; }
    bool HasHits() const { return !hits_.empty(); }

    // Needs the runner indexes to be up to date.
    void UpdateCheckResults(DownloadStatus& status);
    void Save() const;

private:
    // A horse that has run since the last download.
    struct Hit {
        Text UmaKey;
        int FirstDate;  // of the runs to be recorded
        int Groupe;
    };

    Text* FindLine(TextView uma_key);
    const GroupeRecord* FindGroupe(int number) const;
    void AddRegistrations(TokubetuLine race);
    void UpdateProfile(TextView horse_record);
    void UpdateLatestRun(RunnerLine runner);
    void NoteHit(TextView line, RunnerLine runner);

    const DataStore& store_;
    const GroupeTable& groupes_;
    Lines list_;
    std::vector<Hit> hits_;
    bool is_changed_ = false;
};

}  // namespace sorvan
