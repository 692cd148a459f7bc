#include "sorvan/download/runner_index.h"

#include <map>

#include "sorvan/download/pending_work.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr int kYearLength = 4;
constexpr FieldSpan kYearInWorkFileName{3, kYearLength};
// A set-up's work line holds thousands of runs: their count is shown at the 96th, the 196th and each hundredth after.
constexpr int kRunsPerCount = 100;
constexpr int kFirstCountedRun = 96;

CheckedPath IndexOf(const Folders& roots, TextView year, TextView run_cell) {
    return StorePaths(roots).RunnerIndex(year, run_cell.Field(kRunCellLayout.BirthYear));
}

Text CellOfEntry(TextView removal_entry) {
    return removal_entry.From(kYearLength + 1) + '*';
}

using Indexes = std::map<Path, CellList>;

// Synced before they take the old files' places: nothing could bring back the earlier runs after a power cut.
void SaveChanged(const Indexes& indexes) {
    std::vector<std::pair<Path, std::string>> changed;
    for (const auto& [file, index] : indexes) {
        if (index.IsChanged()) changed.emplace_back(file, index.Content());
    }
    SaveFiles(changed);
}

void AddRuns(CellList& index, TextView work_line, DownloadStatus& status) {
    const std::vector<TextView> cells = SplitCells(work_line, kRunCellLayout.EntryWidth);
    int number = 0;
    for (const TextView cell : cells) {
        index.Add(cell);
        if (++number % kRunsPerCount != kFirstCountedRun) continue;
        status->SetLabel2(CountOf(number, std::ssize(cells), 5));
        status.KeepAlive();
    }
}

}  // namespace

Text RunCell(RunnerLine runner) {
    const RaceKeyView key = runner.Key();
    Text cell;
    cell.Reserve(kRunCellLayout.EntryWidth);
    for (const TextView part : {key.MonthDay(), key.JyouCode(), key.RaceNum(), runner.UmaKey()}) cell += part;
    cell += '*';
    return cell;
}

Text RunnerRemovalEntry(RunnerLine runner) {
    return runner.Key().Year() + RunCell(runner).Left(kRunCellLayout.EntryWidth - 1);
}

void NoteCancelledRunners(const Folders& roots, const Lines& removal_entries) {
    if (removal_entries.empty()) return;
    std::map<Path, BirthYearLines> work_files;
    for (const Text& entry : removal_entries) {
        const Path file = StorePaths(roots).RunnerWork(entry.Left(kYearLength)).value();
        Loaded(work_files, file, kRunCellLayout).Remove(CellOfEntry(entry));
    }
    for (const auto& [file, runs] : work_files) {
        if (runs.IsChanged()) SaveFile(file, runs.Content());
    }
    AddPendingCells(PendingRunnerRemovals(roots), removal_entries);
}

void RemoveRunnerIndex(const Folders& roots, DownloadStatus& status) {
    const PendingList pending = PendingRunnerRemovals(roots);
    const Lines removal_entries = ReadPendingCells(pending);
    if (removal_entries.empty()) return RemovePendingFile(pending.File);
    const WorkingCursor cursor(status.Panel());
    status->DisableCancel();

    std::map<Path, Lines> cells_by_file;
    for (const Text& entry : removal_entries) {
        Text cell = CellOfEntry(entry);
        if (const auto file = IndexOf(roots, entry.Left(kYearLength), cell))
            cells_by_file[*file].push_back(std::move(cell));
    }

    const int total = static_cast<int>(removal_entries.size());
    int done = 0;
    for (const auto& [file, cells] : cells_by_file) {
        CellList index(ReadFile(file).value_or(""), kRunCellLayout.EntryWidth);
        for (const Text& cell : cells) {
            status->SetCaption(" インデックス更新中... "_t + CountOf(++done, total));
            status->SetBar(done, total);
            status.KeepAlive();
            index.Remove(cell);
        }
        // One by one, so that the runners taken out of an index stay out although another index fails.
        if (index.IsChanged()) SaveFile(file, index.Content());
    }
    RemovePendingFile(pending.File);
    status->SetCaption(" インデックス更新完了"_t + CountOf(total, total));
}

void BuildRunnerIndex(const Folders& roots, WorkFiles work_files, DownloadStatus& status) {
    const Path folder = StorePaths(roots).RunnerWorkFolder();
    const Lines names = GetFileList(folder, "SE????.tmp");
    if (names.empty()) return;
    const WorkingCursor cursor(status.Panel());
    status->DisableCancel();

    const int total = static_cast<int>(names.size());
    int done = 0;
    Indexes indexes;
    for (const Text& name : names) {
        status->SetCaption(" インデックス作成中... "_t + CountOf(++done, total));
        status->SetBar(done, total);
        status.KeepAlive();
        for (const Text& line : ReadLines(folder / ToPath(name))) {
            if (const auto file = IndexOf(roots, name.Field(kYearInWorkFileName), line)) {
                AddRuns(Loaded(indexes, *file, kRunCellLayout.EntryWidth), line, status);
            }
        }
    }
    SaveChanged(indexes);
    if (work_files == WorkFiles::Delete) {
        for (const Text& name : names) RemovePendingFile(folder / ToPath(name));
    }
    status->SetCaption(" インデックス作成完了"_t + CountOf(total, total));
}

}  // namespace sorvan
