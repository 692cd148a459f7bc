#include "sorvan/download/post_steps.h"

#include <map>

#include "common/text/text_helpers.h"
#include "sorvan/download/pending_work.h"
#include "sorvan/download/runner_index.h"
#include "sorvan/download/store_transaction.h"
#include "sorvan/download/watched_horses.h"
#include "sorvan/store/baba_hosei.h"
#include "sorvan/store/check_line_builder.h"

namespace sorvan {
namespace {

// A year's files of variants and paces, while months are added to their first lines.
class TrackTables {
public:
    TrackTables(const DataStore& store, TextView year)
        : store_(store),
          variant_file_(store.Paths().Variants(year).value()),
          pace_file_(store.Paths().Paces(year).value()),
          variants_read_(ReadFile(variant_file_).value_or("")),
          paces_read_(ReadFile(pace_file_).value_or("")),
          variants_(Load(variants_read_)),
          paces_(Load(paces_read_)),
          days_(store, year) {}

    void Add(TextView month_key) {
        TimeEntries entries = MakeBabaHosei(store_, month_key, {std::move(variants_[0]), std::move(paces_[0])}, days_);
        variants_[0] = std::move(entries.Variants);
        paces_[0] = std::move(entries.Paces);
    }
    // Months whose results came again give the entries that the files hold: those files are left as they are.
    void AddTo(std::vector<std::pair<Path, std::string>>& files) const {
        AddIfChanged(files, variant_file_, variants_read_, JoinLines(variants_));
        AddIfChanged(files, pace_file_, paces_read_, JoinLines(paces_));
    }

private:
    static Lines Load(std::string_view content) {
        const std::vector<TextView> read = SplitLines(content);
        Lines lines(read.begin(), read.end());
        if (lines.empty()) lines.emplace_back();
        return lines;
    }
    static void AddIfChanged(std::vector<std::pair<Path, std::string>>& files, const Path& file, std::string_view read,
                             std::string content) {
        if (content != read) files.emplace_back(file, std::move(content));
    }

    const DataStore& store_;
    Path variant_file_;
    Path pace_file_;
    std::string variants_read_;
    std::string paces_read_;
    Lines variants_;
    Lines paces_;
    RaceDayFiles days_;
};

void RunBabaHosei(const Folders& roots, const DataStore& store, DownloadStatus& status) {
    const PendingList pending = PendingTrackMonths(roots);
    const Lines months = ReadPendingCells(pending);
    if (months.empty()) return RemovePendingFile(pending.File);
    const WorkingCursor cursor(status.Panel());
    status->UncheckCancel();

    const int total = static_cast<int>(months.size());
    std::map<Text, TrackTables> tables;
    Text left_over;
    for (int done = 0; const Text& entry : months) {
        if (left_over.IsEmpty()) {
            status->SetCaption(" 馬場補正データ作成中... "_t + CountOf(++done, total));
            status.KeepAlive();
            status->SetBar(done, total);
        }
        const Text month_key = entry.From(2);
        const TextView year = RaceKeyView(month_key).Year();
        if (!left_over.IsEmpty() || status->IsCancelled()) {
            left_over += entry;
        } else if (IsPathPart(month_key) && year.ToInt() >= kFirstVariantYear) {
            tables.try_emplace(year, store, year).first->second.Add(month_key);
        }
    }
    // Synced before they take the old files' places, as the earlier months are never computed again.
    std::vector<std::pair<Path, std::string>> files;
    for (const auto& [year, year_tables] : tables) year_tables.AddTo(files);
    SaveFiles(files);

    if (!left_over.IsEmpty()) return SaveLines(pending.File, {left_over});
    RemovePendingFile(pending.File);
    status->SetCaption(" 馬場補正データ作成完了 "_t + CountOf(total, total));
}

void UpdateRunnerIndexes(const Folders& roots, WorkFiles work_files, DownloadStatus& status) {
    RemoveRunnerIndex(roots, status);
    BuildRunnerIndex(roots, work_files, status);
}

void UpdateFavourites(const Folders& roots, const DataStore& store, DownloadStatus& status) {
    const Lines hits = ReadPendingCells(PendingFavourites(roots));
    Lines list = hits.empty() ? Lines() : ReadLines(store.Paths().BranticFavourites());
    if (list.empty()) return;
    status->SetCaption("お気に入り馬データ更新中..."_t);

    bool changed = false;
    for (const Text& hit : hits) {
        status.KeepAlive();
        const int line = GetListIndex(list[0], hit) + 1;
        if (line < 1 || line >= std::ssize(list)) continue;
        Text favourite = MakeCheckLine(store, hit.Left(kUmaKeyLength));
        if (favourite.IsEmpty()) continue;
        list[static_cast<std::size_t>(line)] = std::move(favourite);
        changed = true;
    }
    if (changed) SaveLines(store.Paths().BranticFavourites(), list);
}

}  // namespace

void SettleInterruptedDownload(const Folders& roots) {
    DownloadProgress unseen;
    DownloadStatus status(unseen);
    FinishInterruptedCommit(roots);
    UpdateRunnerIndexes(roots, WorkFiles::Keep, status);
}

void RunPostSteps(const AppState& state, Reading reading, DownloadStatus& status, bool& watched_horses_changed) {
    const Folders& roots = state.Roots;
    const DataStore store(roots);
    const bool is_complete = reading == Reading::Complete;

    // A variant is never rewritten, so it must not be computed from part of a day.
    if (is_complete) RunBabaHosei(roots, store, status);
    // Also after a stop: a race card or a watched horse's line that is made without the new runs stays that way.
    UpdateRunnerIndexes(roots, is_complete ? WorkFiles::Delete : WorkFiles::Keep, status);

    WatchedHorses watched(store, state.Groupe);
    for (const Text& record : ReadLines(PendingWatchedRecords(roots))) watched.UpdateCheckHorse(record);
    // A run is recorded only once, so it waits for its payouts.
    if (watched.HasHits() && reading == Reading::AbortedBeforeRaces) return;

    if (roots.Kyouyou) {
        UpdateFavourites(roots, store, status);
        // The data specs that are still to come may change their lines again.
        if (is_complete) RemovePendingFile(PendingFavourites(roots).File);
    }

    if (watched.IsChanged()) {
        watched.UpdateCheckResults(status);
        watched.Save();
        watched_horses_changed = true;
    }
    RemovePendingFile(PendingWatchedRecords(roots));
}

}  // namespace sorvan
