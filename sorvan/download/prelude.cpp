#include "sorvan/download/prelude.h"

#include "common/text/dates.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr int kFirstYear = 1986;
constexpr int kFlashDays = 13;
constexpr std::size_t kMostMeetingDays = 300;

bool IsOld(TextView date) {
    return DaysBetween(ParseYmd(Today()), ParseYmd(date)) > kFlashDays;
}

void RemoveOldFlashFiles(const Folders& roots) {
    const Path folder = StorePaths(roots).SokuhouFolder();
    for (const Text& name : GetFileList(folder)) {
        if (IsOld(name)) RemoveFile(folder / ToPath(name));
    }
}

void RemoveOldTimeSeries(const Folders& roots) {
    for (int year = Now().Year; year >= kFirstYear; --year) {
        const Path year_folder = StorePaths(roots).JikeiFolder() / ToPath(IntToText(year));
        for (const Text& day : GetFileList(year_folder)) {
            if (day.Contains(".") || !IsOld(IntToText(year) + day)) continue;
            const Path day_folder = year_folder / ToPath(day);
            for (const Text& name : GetFileList(day_folder, "JJ*.O*")) RemoveFile(day_folder / ToPath(name));
            RemoveEmptyFolder(day_folder);
        }
    }
}

void InstallTable(const Folders& roots, TextView name, const Path& target) {
    const Path source = StorePaths(roots).InstalledTimeFolder() / ToPath(name);
    if (!FileExists(source) || FileExists(target)) return;
    try {
        CopyFileTo(source, target);
    } catch (const FileError&) {
        // The next download tries again.
    }
}

void RepairSchedule2007(const Folders& roots, FromTimes& from_times) {
    const Path file = StorePaths(roots).YearSchedule("2007").value();
    if (ReadLines(file).size() <= kMostMeetingDays) return;
    // On the disk first: should this download stop, the next one must still fetch what is deleted here.
    from_times[kScheduleSlot] = "20061201000000";
    StoreTransaction transaction(roots, 0);
    AdvanceFromTime(roots, transaction, kScheduleSlot, from_times[kScheduleSlot]);
    transaction.Seal();
    transaction.Commit();
    RemoveFile(file);
}

}  // namespace

void InstallDefaultTables(const Folders& roots) {
    const Path time_folder = StorePaths(roots).TimeFolder();
    MakeFolders(time_folder);
    for (int year = kFirstYear, this_year = Now().Year; year < this_year; ++year) {
        for (const char kind : {'P', 'T'}) {
            const Text name = Format("{}{}.dat", kind, year);
            InstallTable(roots, name, time_folder / ToPath(name));
        }
    }
    if (roots.UserFolder.empty()) return;
    MakeFolders(roots.UserFolder / "Time");
    // A user's table that a copy from Windows spelt in capitals is the table, and gets no default beside it.
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19}) {
        const Text code = Format("{:02}", number);
        InstallTable(roots, "Lap" + code + ".dat", *StorePaths(roots).KijunLaps(code));
    }
}

void RunPrelude(const Folders& roots, const Options& settings, FromTimes& from_times, DownloadStatus& status) {
    MakeFolders(StorePaths(roots).NitteiFolder());
    RemoveOldFlashFiles(roots);
    if (settings.JikeiDelete) {
        status->SetCaption("時系列オッズデータ 削除中..."_t);
        status->ProcessMessages();
        RemoveOldTimeSeries(roots);
    }
    InstallDefaultTables(roots);
    RepairSchedule2007(roots, from_times);
}

}  // namespace sorvan
