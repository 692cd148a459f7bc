// The download as its own program, stopped dead at one call after another that changes a file, as a kill or a machine
// that stops would leave it.
#include <fmt/format.h>

#include <cerrno>
#include <map>
#include <set>

#include "common/records/runner_line.h"
#include "sorvan/download/pending_work.h"
#include "sorvan/download/post_steps.h"
#include "sorvan/state/groupe.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/store/data_store.h"
#include "sorvan/store/store_paths.h"
#include "tests/sorvan/download/season_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/stopped_program.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::IsEmpty;
using testing::Not;

struct Import {
    const char* Name;
    TextView Before;  // the day of the set-up that the store holds before, or nothing for the set-up itself
    TextView Today;
    bool Watching = false;  // the user watches runners of the races whose results the download brings
};

constexpr TextView kFirstDay = "20240504";

// The download of `feed` into `program_folder`, as RunStopped runs it.
int RunImport(const Path& feed, const Path& program_folder, TextView today, bool setup, long stop_at,
              const Path& log = {}) {
    std::vector<std::string> words{"--feed", feed.string(), "--today", std::string(today.Bytes())};
    if (setup) words.emplace_back("--all");
    words.push_back(program_folder.string());
    return RunStopped(BuiltProgram("jvimport"), words, stop_at, log);
}

// The race-day download of `today` from `feed`, with the odds of every race that it reports that day.
int RunRaceDay(const Path& feed, const Path& program_folder, TextView today, long stop_at, const Path& log = {}) {
    std::vector<std::string> words{"--feed", feed.string(), "--today", std::string(today.Bytes()), "--race-day"};
    for (const Text& name : GetFileList(feed / "0B30", "*.jvd")) {
        if (name.StartsWith(today)) words.insert(words.end(), {"--race", std::string(name.Left(16).Bytes())});
    }
    words.push_back(program_folder.string());
    return RunStopped(BuiltProgram("jvimport"), words, stop_at, log);
}

// Puts the runners of the store's race days in a group that records their results and moves them to another after
// their next race, as the user would in the list of watched horses.
void WatchTheRunners(const Path& program_folder) {
    const Folders roots = Folders::ForProgram(program_folder);
    GroupeTable groupes = DefaultGroupes();
    for (GroupeRecord& groupe : groupes) {
        groupe.RecordResults = true;
        groupe.MoveAfterRace = true;
        groupe.MoveTarget = 2;
    }
    SaveFile(GroupeFile(roots), EncodeGroupes(groupes));
    const DataStore store(roots);
    Lines list;
    for (const Text& day : GetFileList(roots.DataRoot / "Race" / "2024", "RA????0?.dat")) {
        for (const Text& line : ReadLines(roots.DataRoot / "Race" / "2024" / ToPath(day))) {
            if (!line.StartsWith("SE")) continue;
            const Text horse = MakeCheckHorseLine(store, {.UmaKey = RunnerLine(line).UmaKey()});
            static_cast<void>(AddCheckLine(list, CheckLine(horse)));
        }
    }
    ASSERT_GT(list.size(), 10u);
    SaveLines(store.Paths().CheckList(), list);
}

// What the download keeps for the next one to take up: its lock and work files, the staging folder, the siblings of
// saves that it was stopped in, the months whose track variants are still to be worked out, and of a set-up the
// from-times that it saves before it fetches anything and its date, saved once all else is done.
bool IsWorkFile(const std::string& name, bool setup) {
    return name.starts_with("Tmp/") || name.starts_with("Data/Staging/") || name.ends_with(".saving") ||
           name == "Data/Download.lock" || name == "Data/Pt_date.dat" ||
           (setup && (name == "Data/ZebFdate.dat" || name == "Data/Setup.dat"));
}

// The files of the store that the download changes and that `kept` holds as they were before it, or else those that
// it holds otherwise than as they are after it: none, where the store is whole. The track variants of the months still
// to be worked out may lag behind the races, as the next download works them out, and so may the watched horses'
// lines and results while the records that concern them wait in their list.
std::vector<std::string> FilesOutOfStep(const Snapshot& kept, const Snapshot& before, const Snapshot& after,
                                        bool setup) {
    const bool variants_pending = kept.contains("Data/Pt_date.dat");
    const bool watched_pending = kept.contains("Tmp/Watched.dat");
    const auto passed_over = [&](const std::string& name) {
        return IsWorkFile(name, setup) || (variants_pending && name.starts_with("Data/Time/")) ||
               (watched_pending && name.starts_with("User/Check/"));
    };
    std::vector<std::string> old_files;
    std::vector<std::string> other_files;
    std::set<std::string> names;
    for (const Snapshot* files : {&kept, &before, &after}) {
        for (const auto& [name, content] : *files) names.insert(name);
    }
    const auto find = [](const Snapshot& files, const std::string& name) {
        const auto found = files.find(name);
        return found == files.end() ? std::optional<std::string>() : std::optional<std::string>(found->second);
    };
    for (const std::string& name : names) {
        if (passed_over(name)) continue;
        const std::optional<std::string> now = find(kept, name);
        if (now == find(after, name)) continue;
        (now == find(before, name) ? old_files : other_files).push_back(name);
    }
    for (std::string& name : other_files) name.insert(0, "otherwise: ");
    for (std::string& name : old_files) name.insert(0, "as before: ");
    const bool is_old = std::ranges::all_of(
        names, [&](const std::string& name) { return passed_over(name) || find(kept, name) == find(before, name); });
    if (!is_old) other_files.insert(other_files.end(), old_files.begin(), old_files.end());
    return other_files;
}

// The race-day download holds one file at a time and saves it whole before it takes up the next, so each file of the
// store is as before it or as after it on its own; and the odds of a day, which come in a key for each race, are saved
// after each key, so that each race's line of them is as before or as after.
std::vector<std::string> RaceDayFilesOutOfStep(const Snapshot& kept, const Snapshot& before, const Snapshot& after) {
    const auto versions = [](const Snapshot& files, const std::string& name) {
        std::map<std::string, std::string> lines;
        const auto found = files.find(name);
        if (found == files.end()) return lines;
        if (!name.starts_with("Data/Cache/Sokuhou/") || name.substr(name.size() - 3, 2) != ".O") {
            lines[""] = found->second;
            return lines;
        }
        for (const TextView line : SplitLines(found->second))
            lines[std::string(line.Bytes().substr(11, 16))] = line.Bytes();
        return lines;
    };
    std::set<std::string> names;
    for (const Snapshot* files : {&kept, &before, &after}) {
        for (const auto& [name, content] : *files) names.insert(name);
    }
    std::vector<std::string> out_of_step;
    for (const std::string& name : names) {
        if (IsWorkFile(name, false)) continue;
        const auto now = versions(kept, name);
        const auto old = versions(before, name);
        const auto made = versions(after, name);
        std::set<std::string> keys;
        for (const auto* lines : {&now, &old, &made}) {
            for (const auto& [key, line] : *lines) keys.insert(key);
        }
        const auto at = [](const std::map<std::string, std::string>& lines, const std::string& key) {
            const auto found = lines.find(key);
            return found == lines.end() ? std::optional<std::string>() : found->second;
        };
        const auto in_step = [&](const std::string& key) {
            return at(now, key) == at(old, key) || at(now, key) == at(made, key);
        };
        if (!std::ranges::all_of(keys, in_step)) out_of_step.push_back(name);
    }
    return out_of_step;
}

// The calls that a whole download makes, by number, and those between the staging's marker and its removal.
struct Calls {
    long Count = 0;
    long CommitFrom = 0;
    long CommitTo = 0;
    long WatchedFrom = 0;  // the saves of the watched horses' files and the removal of the records' list
    long WatchedTo = 0;
};

Calls ReadCalls(const Path& log, const Path& program_folder) {
    const Folders roots = Folders::ForProgram(program_folder);
    const std::string marker = (roots.DataRoot / "Staging" / "Committed").string();
    const std::string watched_list = PendingWatchedRecords(roots).string();
    Calls calls;
    for (const Text& line : ReadLines(log)) {
        const std::string_view text = line.Bytes();
        calls.Count = std::atol(text.data());
        if (calls.CommitFrom == 0 && text.ends_with(" open " + marker + ".saving")) calls.CommitFrom = calls.Count;
        if (text.ends_with(" remove " + marker)) calls.CommitTo = calls.Count;
        // Whichever comes first: a list removed before the files that it feeds are saved loses what they lack.
        if (text.find("/User/Check/") != std::string_view::npos || text.ends_with(" remove " + watched_list)) {
            if (calls.WatchedFrom == 0) calls.WatchedFrom = calls.Count;
            calls.WatchedTo = calls.Count;
        }
    }
    return calls;
}

class StoppedImport : public testing::TestWithParam<Import> {
protected:
    // The store before the download in "base", with the feed of the download, what the store holds before and after
    // it, and the calls that the download makes.
    void Prepare() {
        const Import& import = GetParam();
        if (!setup_) {
            WriteSampleSeason({.From = kFirstDay, .Today = import.Before, .Small = true}, feed_);
            ASSERT_EQ(RunImport(feed_, base_, import.Before, true, 0), 0);
            if (import.Watching) {
                ASSERT_NO_FATAL_FAILURE(WatchTheRunners(base_));
            }
        }
        WriteSampleSeason({.From = kFirstDay, .Today = import.Today, .Small = true}, feed_);
        before_ = TakeSnapshot(base_);
        const Path whole = folder_ / "whole";
        std::filesystem::copy(base_, whole, std::filesystem::copy_options::recursive);
        ASSERT_EQ(RunImport(feed_, whole, import.Today, setup_, 0, folder_ / "calls"), 0);
        after_ = TakeSnapshot(whole);
        calls_ = ReadCalls(folder_ / "calls", whole);
        ASSERT_GT(calls_.CommitFrom, 0);
        ASSERT_GT(calls_.CommitTo, calls_.CommitFrom);
        ASSERT_EQ(calls_.WatchedFrom > 0, import.Watching);
    }

    // A sample spread over the whole download; unless `spread_only`, every call of its commit too, save where the
    // same update with watched horses is tried at every call of their step instead.
    std::set<long> Points(bool spread_only = false) const {
        std::set<long> points;
        const long spread = SeededRounds(12);
        for (long point = 1; point <= spread; ++point) points.insert(std::max(point * calls_.Count / (spread + 1), 1L));
        if (spread_only) return points;
        if (!GetParam().Watching) {
            for (long point = calls_.CommitFrom; point <= calls_.CommitTo; ++point) points.insert(point);
        }
        for (long point = calls_.WatchedFrom; point > 0 && point <= calls_.WatchedTo; ++point) points.insert(point);
        return points;
    }

    // A copy of the store before the download.
    Path FreshStore() const {
        const Path store = folder_ / "stopped";
        std::filesystem::remove_all(store);
        std::filesystem::copy(base_, store, std::filesystem::copy_options::recursive);
        return store;
    }

    // Settled as the program settles it when it starts again, the store holds each file as before or as after; the
    // next download makes it as one that nothing cut short would have, and finds nothing damaged: the error log,
    // which the snapshots pass over, names what it found so, behind what the download cut short wrote there.
    void ExpectMended(const Path& store) const {
        const Folders roots = Folders::ForProgram(store);
        const std::optional<std::string> log = ReadFile(StorePaths(roots).ErrorLog());
        SettleInterruptedDownload(roots);
        EXPECT_THAT(FilesOutOfStep(TakeSnapshot(store), before_, after_, setup_), IsEmpty());
        ASSERT_EQ(RunImport(feed_, store, GetParam().Today, setup_, 0), 0);
        EXPECT_THAT(Differences(TakeSnapshot(store), after_), IsEmpty());
        EXPECT_EQ(ReadFile(StorePaths(roots).ErrorLog()), log);
    }

    TempFolder folder_{TempFolder::Medium::Memory};
    const bool setup_ = GetParam().Before.IsEmpty();
    const Path feed_ = folder_ / "feed";
    const Path base_ = [this] {
        MakeFolders(folder_ / "base");
        return folder_ / "base";
    }();
    Snapshot before_;
    Snapshot after_;
    Calls calls_;
};

// Killed at any call, the store holds each file as before the download or as after it; and the next download makes
// it as one that was never stopped would have, file for file.
TEST_P(StoppedImport, AStoreStoppedAnywhereIsOldOrNewAndTheNextDownloadMendsIt) {
    if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const long point : Points()) {
        SCOPED_TRACE(fmt::format("stopped at call {} of {}", point, calls_.Count));
        const Path stopped = FreshStore();
        ASSERT_EQ(RunImport(feed_, stopped, GetParam().Today, setup_, point), kStoppedCode);
        const Folders roots = Folders::ForProgram(stopped);
        EXPECT_FALSE(FileExists(StorePaths(roots).ErrorLog()));
        ExpectMended(stopped);
    }
}

// The same for a download one of whose calls fails, or every call from it on, as on a full disk, a failing one or a
// folder made read-only: it says so unless it has made the store as after, and leaves it whole for the next.
TEST_P(StoppedImport, ADownloadThatFailsAnywhereSaysSoAndTheNextDownloadMendsIt) {
    if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int errors[] = {ENOSPC, EIO, EROFS, EACCES};
    // A lasting fault from a point spread over the download takes in the rest of it, its commit too.
    for (const bool lasting : {false, true}) {
        for (const long point : Points(lasting)) {
            const int error = errors[(point + lasting) % std::size(errors)];
            SCOPED_TRACE(
                fmt::format("failed at call {} of {} with {}{}", point, calls_.Count, error, lasting ? " and on" : ""));
            const Path failed = FreshStore();
            std::vector<std::string> words{"--feed", feed_.string(), "--today", std::string(GetParam().Today.Bytes())};
            if (setup_) words.emplace_back("--all");
            words.push_back(failed.string());
            const int code = RunFailing(BuiltProgram("jvimport"), words, point, error, folder_ / "errors", lasting);
            if (code == 0) {
                Snapshot kept = TakeSnapshot(failed);
                std::erase_if(kept, [this](const auto& file) { return IsWorkFile(file.first, setup_); });
                Snapshot whole = after_;
                std::erase_if(whole, [this](const auto& file) { return IsWorkFile(file.first, setup_); });
                EXPECT_THAT(Differences(kept, whole), IsEmpty()) << "a failed download said to have succeeded";
            } else {
                EXPECT_EQ(code, 1);
                EXPECT_FALSE(ReadFile(folder_ / "errors").value_or("").empty()) << "failed without a word";
            }
            ExpectMended(failed);
        }
    }
}

// The race-day news of `day` calls off the race `key` of it: its card and its runners come again as called off.
void CallOff(const Path& feed, TextView day, std::string_view key) {
    const Path news = feed / "0B12" / ToPath(day + ".jvd");
    std::string records = ReadFile(news).value();
    for (std::size_t start = 0; start < records.size(); start = records.find('\n', start) + 1) {
        const std::string_view record = std::string_view(records).substr(start);
        if (record.substr(11, 16) == key && (record.starts_with("RA2") || record.starts_with("SE2")))
            records.replace(start + 2, 9, "9" + std::string(day.Bytes()));
        if (records.find('\n', start) == std::string::npos) break;
    }
    SaveFile(news, records, SaveMode::Deferred);
}

class StoppedRaceDay : public testing::TestWithParam<bool> {};

// The race-day download of a Saturday at one o'clock, over a store set up on the Thursday, as planned or with a race
// called off: killed at any call, the store holds each file as before it or as after it, and the next race-day
// download makes it as one never stopped. Every call of each save of a day file or a runner index is stopped at.
TEST_P(StoppedRaceDay, AStoreStoppedAnywhereIsOldOrNewAndTheNextDownloadMendsIt) {
    if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
    constexpr TextView kThursday = "20240613";
    constexpr TextView kSaturday = "20240615";
    const TempFolder folder{TempFolder::Medium::Memory};
    const Path feed = folder / "feed";
    const Path base = folder / "base";
    MakeFolders(base);
    WriteSampleSeason({.From = kFirstDay, .Today = kThursday, .Small = true}, feed);
    ASSERT_EQ(RunImport(feed, base, kThursday, true, 0), 0);
    WriteSampleSeason({.From = kFirstDay, .Today = kSaturday, .Small = true}, feed);
    // The seventh race at the first course, not run by one o'clock, whose runners' indexes then lose it.
    if (GetParam()) CallOff(feed, kSaturday, "2024061505030707");
    const Snapshot before = TakeSnapshot(base);

    const Path whole = folder / "whole";
    std::filesystem::copy(base, whole, std::filesystem::copy_options::recursive);
    ASSERT_EQ(RunRaceDay(feed, whole, kSaturday, 0, folder / "calls"), 0);
    const Snapshot after = TakeSnapshot(whole);
    const std::vector<std::string> changed = Differences(before, after);
    ASSERT_EQ(std::ranges::any_of(changed, [](const std::string& name) { return name.ends_with(".idx"); }), GetParam());
    const long count = CountCalls(folder / "calls");

    std::set<long> points;
    const long spread = SeededRounds(12);
    for (long point = 1; point <= spread; ++point) points.insert(std::max(point * count / (spread + 1), 1L));
    // Every call of each save of a day file or an index, from its sibling's opening to the sync after its rename.
    bool in_save = false;
    int saves = 0;
    for (const Text& line : ReadLines(folder / "calls")) {
        const std::string_view call = line.Bytes();
        const long number = std::atol(call.data());
        if (call.find(" open ") != std::string_view::npos && call.find("/Data/Race/") != std::string_view::npos) {
            in_save = true;
            ++saves;
        }
        if (in_save) points.insert(number);
        if (call.find(" rename ") != std::string_view::npos) in_save = false;
        if (call.find(" rename ") != std::string_view::npos && call.find("/Data/Race/") != std::string_view::npos)
            points.insert(number + 1);
    }
    // A day file for each course of the day at least.
    ASSERT_GE(saves, 2);
    for (const long point : points) {
        SCOPED_TRACE(fmt::format("stopped at call {} of {}", point, count));
        const Path stopped = folder / "stopped";
        std::filesystem::remove_all(stopped);
        std::filesystem::copy(base, stopped, std::filesystem::copy_options::recursive);
        ASSERT_EQ(RunRaceDay(feed, stopped, kSaturday, point), kStoppedCode);
        const Folders roots = Folders::ForProgram(stopped);
        SettleInterruptedDownload(roots);
        EXPECT_THAT(RaceDayFilesOutOfStep(TakeSnapshot(stopped), before, after), IsEmpty());
        // Line places left by a save cut short are of the day file as it was, which their stamp tells apart.
        CheckLinePlaces(roots.DataRoot);
        ASSERT_EQ(RunRaceDay(feed, stopped, kSaturday, 0), 0);
        // A save cut short leaves its sibling until that file is saved again, as a day file whose races have all
        // been fetched is not: the next download reads no sibling.
        Snapshot mended = TakeSnapshot(stopped);
        std::erase_if(mended, [](const auto& file) { return file.first.ends_with(".saving"); });
        EXPECT_THAT(Differences(mended, after), IsEmpty());
        EXPECT_FALSE(FileExists(StorePaths(roots).ErrorLog()));
    }
}

INSTANTIATE_TEST_SUITE_P(RaceDays, StoppedRaceDay, testing::Bool(),
                         [](const auto& info) { return info.param ? "ARaceCalledOff" : "AsPlanned"; });

INSTANTIATE_TEST_SUITE_P(Imports, StoppedImport,
                         testing::Values(Import{"SetUp", "", "20240511"},
                                         Import{"WeeklyUpdate", "20240511", "20240518"},
                                         Import{"WeeklyUpdateOfWatchedHorses", "20240511", "20240518", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace sorvan
