// The data specs of a download share their held files: what one of them changed is written for its commit, and what
// it only looked into is there for the next without being read again.
#include "sorvan/download/held_files.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "sorvan/download/cell_lists.h"
#include "sorvan/download/race_day_file.h"
#include "tests/sorvan/download/made_records.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr int kWidth = 4;

TEST(HeldFiles, ASaveWritesTheChangedFilesAndKeepsTheOthersForTheNextDataSpec) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path changed = roots.DataRoot / "changed.dat";
    const Path looked_into = roots.DataRoot / "looked_into.dat";
    SaveFile(changed, "AAA*\r\n");
    SaveFile(looked_into, "BBB*\r\n");

    StoreTransaction transaction(roots, 1 << 20);
    FilesInUse in_use;
    HeldFiles files(transaction, in_use, 1 << 20);
    const auto hold = [&](const Path& file) -> CellList& {
        return files.HoldByName<CellList>(FileRole::PendingWork, file, kWidth);
    };
    hold(changed).Add("CCC*");
    hold(looked_into);
    files.Save([] {});
    transaction.Seal();

    std::map<Path, int> reads;
    const FileWatch watch([&](FileAccess access, const Path& file) { reads[file] += access == FileAccess::Read; });
    hold(changed).Add("DDD*");
    hold(looked_into).Add("EEE*");
    EXPECT_EQ(reads[looked_into], 0);
    files.Save([] {});
    transaction.Seal();
    transaction.Commit();

    EXPECT_EQ(ReadFile(changed), "AAA*CCC*DDD*\r\n");
    EXPECT_EQ(ReadFile(looked_into), "BBB*EEE*\r\n");
}

// Such a file frees little and costs reads of the disk to hold again.
TEST(HeldFiles, ATrimLetsGoOfFilesReadByTheirPlacesLast) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path day = roots.DataRoot / "day.dat";
    const Path list = roots.DataRoot / "list.dat";
    SaveWithLinePlaces(day, "001R0101  00   *\r\nRA1\r\n", SaveMode::Deferred);
    std::string cells;
    for (int cell = 1000; cell < 2000; ++cell) cells += std::to_string(cell) + "*";
    SaveFile(list, cells + "\r\n");

    constexpr std::size_t kBound = 9000;
    StoreTransaction transaction(roots, 0);
    FilesInUse in_use;
    HeldFiles files(transaction, in_use, kBound);
    files.HoldByName<RaceDayFile>(FileRole::MainFile, day);
    files.HoldByName<CellList>(FileRole::PendingWork, list, kWidth + 1);
    files.Trim(kBound);

    int reads = 0;
    const FileWatch watch([&](FileAccess access, const Path&) { reads += access == FileAccess::Read; });
    files.HoldByName<RaceDayFile>(FileRole::MainFile, day);
    EXPECT_EQ(reads, 0);
    files.HoldByName<CellList>(FileRole::PendingWork, list, kWidth + 1);
    EXPECT_EQ(reads, 1);
}

// Its places on the disk are those of the stored file: one that the transaction has written, sealed or not, is read as
// written.
TEST(HeldFiles, AFileThatTheTransactionWroteIsHeldAsWrittenRatherThanByItsPlaces) {
    for (const bool is_sealed : {false, true}) {
        SCOPED_TRACE(is_sealed ? "sealed" : "not sealed");
        const TempFolder folder;
        const Folders roots = Folders::ForProgram(folder.Root());
        const Path day = roots.DataRoot / "day.dat";
        SaveWithLinePlaces(day, "001R050114   *\r\nRA1\r\n", SaveMode::Deferred);
        const std::string written = "001R050114   *\r\nRA2\r\n";
        StoreTransaction transaction(roots, 1 << 20);
        transaction.Write(day, written, WithPlaces::Yes);
        if (is_sealed) transaction.Seal();

        FilesInUse in_use;
        HeldFiles files(transaction, in_use, 1 << 20);
        EXPECT_EQ(files.HoldByName<RaceDayFile>(FileRole::MainFile, day).Content(), written);
    }
}

// Each file that a save lets go of gives its room back to the transaction at once: the writes of the files after it
// wait in memory beside its own, where room lent only once for the files as they were held would put one on the disk.
TEST(HeldFiles, ASaveLendsTheRoomOfEachFileLetGoToTheWritesAfterIt) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path first = roots.DataRoot / "first.dat";
    const Path second = roots.DataRoot / "second.dat";
    std::string cells;
    for (int cell = 1000; cell < 2000; ++cell) cells += std::to_string(cell) + "*";
    SaveFile(first, cells + "\r\n");
    SaveFile(second, cells + "\r\n");

    // Each weighs about 9600 with its entry and writes about 5000: the bound leaves room for one write beside both,
    // and for two beside one.
    constexpr std::size_t kBound = 26000;
    StoreTransaction transaction(roots, 0);
    FilesInUse in_use;
    HeldFiles files(transaction, in_use, kBound);
    files.HoldByName<CellList>(FileRole::PendingWork, first, kWidth + 1).Add("2000*");
    files.HoldByName<CellList>(FileRole::PendingWork, second, kWidth + 1).Add("2001*");

    int writes = 0;
    {
        const FileWatch watch([&](FileAccess access, const Path&) { writes += access == FileAccess::Write; });
        files.Save([] {});
    }
    EXPECT_EQ(writes, 0) << "a write was put on the disk";
    transaction.Seal();
    transaction.Commit();
    EXPECT_EQ(ReadFile(first), cells + "2000*\r\n");
    EXPECT_EQ(ReadFile(second), cells + "2001*\r\n");
}

// A race record only names its year's index, and the records that follow it of the same year name it again: a data
// error still lists the index of the record merged last, whatever was held or let go of in between.
TEST(HeldFiles, TheIndexInUseIsThatOfTheRecordMergedLast) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path a = roots.DataRoot / "a.idx";
    const Path b = roots.DataRoot / "b.idx";
    const Path work = roots.DataRoot / "work.dat";
    SaveFile(a, "AAA*\r\n");
    SaveFile(work, "WWW*\r\n");

    // A and B name an index, H holds A, W holds a work file of the same role, S saves and lets go of every file.
    const struct {
        std::string_view Steps;
        const Path& Last;
    } cases[] = {
        {"AWA", a}, {"WAWA", a}, {"ASA", a},   {"AWSA", a},   {"ABA", a}, {"AHSA", a},
        {"BHA", a}, {"AHWA", a}, {"AW", work}, {"ASW", work}, {"AB", b},
    };
    for (const auto& [steps, last] : cases) {
        StoreTransaction transaction(roots, 1 << 20);
        FilesInUse in_use;
        HeldFiles files(transaction, in_use, 1 << 20);
        for (const char step : steps) {
            switch (step) {
                case 'A': files.Name(FileRole::IndexFile, "a.idx", [&] { return a; }); break;
                case 'B': files.Name(FileRole::IndexFile, "b.idx", [&] { return b; }); break;
                case 'H': files.HoldByName<CellList>(FileRole::IndexFile, a, kWidth); break;
                case 'W':
                    files.HoldByName<CellList>(FileRole::IndexFile, work, kWidth);
                    EXPECT_EQ(files.PathOf(FileRole::IndexFile), work) << steps;
                    break;
                case 'S': files.Save([] {}); break;
                default: FAIL() << step;
            }
        }
        EXPECT_EQ(files.InUse().IndexFile, last) << steps;
    }
}

// A day file keeps the content that it was read from, which its lines view: a line changed for the first time is a
// copy beside it, and weighs, while later changes of that line take no more.
TEST(HeldFiles, ADayFileWeighsTheCopiesOfTheLinesThatChange) {
    const Text race = MadeRace("RA2", RaceKeyOf(1));
    std::vector<Text> runners;
    RaceDayFile made("");
    made.AddRace(RaceLine(race));
    for (int umaban = 1; umaban <= 12; ++umaban) {
        runners.push_back(MadeRunner("SE2", RaceKeyOf(1), umaban, Format("2020{:06}", umaban)));
        made.AddRunner(RunnerLine(runners.back()));
    }
    RaceDayFile day(made.Content());
    const std::size_t weight_as_read = day.Weight();

    std::size_t copied = 0;
    for (const Text& runner : runners) {
        const Text result = With(runner, {{1, "SE7"}});
        day.SetLine(*day.FindRunner(RunnerLine(result)), result);
        copied += result.Bytes().size();
    }
    const std::size_t weight_changed = day.Weight();
    EXPECT_GE(weight_changed, weight_as_read + copied);

    for (const Text& runner : runners) {
        const Text later = With(runner, {{1, "SE7"}, {4, "20240610"}});
        day.SetLine(*day.FindRunner(RunnerLine(later)), later);
    }
    EXPECT_EQ(day.Weight(), weight_changed);
    EXPECT_THAT(day.Content(), testing::HasSubstr(With(runners.back(), {{1, "SE7"}, {4, "20240610"}}).Bytes()));
}

// The lines that a day file read by its places was asked for count in no weight, and a week's update asks for tens of
// thousands: a trim that weighs the files lets go of those of a file unused since the last weighing, and they are read
// again when next asked for. A line that has changed stays, as does the whole file once it has been read to be changed.
TEST(HeldFiles, ATrimThatWeighsLetsGoOfTheLinesAskedForOfADayFileUnusedSinceTheLast) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path path = roots.DataRoot / "RA060205.dat";
    RaceDayFile made("");
    for (const int race : {1, 2}) made.AddRace(RaceLine(MadeRace("RA2", RaceKeyOf(race))));
    SaveWithLinePlaces(path, made.Content(), SaveMode::Deferred);

    constexpr std::size_t kBound = 1 << 20;
    StoreTransaction transaction(roots, 0);
    FilesInUse in_use;
    HeldFiles files(transaction, in_use, kBound);
    const auto hold = [&] { return &files.HoldByName<RaceDayFile>(FileRole::MainFile, path); };
    const auto read_to_find = [&](int race) {
        const std::uint64_t before = GetFileTraffic().Read;
        const RaceDayFile::Row* const row = hold()->FindRace(RaceKeyView(RaceKeyOf(race)));
        EXPECT_EQ(row ? row->Line.View() : TextView(), MadeRace("RA2", RaceKeyOf(race)));
        return GetFileTraffic().Read > before;
    };

    const RaceDayFile* const day = hold();
    ASSERT_TRUE(day->IsReadByPlaces());
    EXPECT_TRUE(read_to_find(1));
    EXPECT_FALSE(read_to_find(1));
    files.Trim(kBound / 64);
    EXPECT_FALSE(read_to_find(1)) << "a trim that doesn't weigh keeps them";
    files.Trim(kBound);
    EXPECT_FALSE(read_to_find(1)) << "a file used since the last weighing keeps them";
    files.Trim(kBound);
    files.Trim(kBound);
    EXPECT_EQ(hold(), day) << "the file itself stays held";
    EXPECT_TRUE(read_to_find(1));

    const Text changed = MadeRace("RA7", RaceKeyOf(2));
    hold()->SetLine(*hold()->FindRace(RaceKeyView(RaceKeyOf(2))), changed);
    made.SetLine(*made.FindRace(RaceKeyView(RaceKeyOf(2))), changed);
    files.Trim(kBound);
    files.Trim(kBound);
    EXPECT_EQ(hold()->FindRace(RaceKeyView(RaceKeyOf(2)))->Line.View(), changed);
    EXPECT_EQ(hold()->Content(), made.Content());
}

// What a held file reads back of the waiting writes it shares with them: it weighs them while it keeps them, and
// putting them on the disk meanwhile would free nothing.
// What is borrowed is what the transaction's own memory can't hold.
TEST(StoreTransaction, AWriteThatIsReadBackWeighsWithItsReaderAndIsSpilledOnlyOnceLetGo) {
    for (const std::size_t memory : {0, 30}) {
        SCOPED_TRACE(memory);
        const TempFolder folder;
        const Folders roots = Folders::ForProgram(folder.Root());
        const Path file = roots.DataRoot / "file.dat";
        const std::string content(80, 'A');
        StoreTransaction transaction(roots, memory);
        transaction.Lend(100);
        transaction.Write(file, content);
        transaction.Seal();
        EXPECT_EQ(transaction.Borrowed(), content.size() - memory);

        int writes = 0;
        const FileWatch watch([&](FileAccess access, const Path&) { writes += access == FileAccess::Write; });
        {
            const SharedContent kept = transaction.Read(file);
            EXPECT_EQ(*kept, content);
            EXPECT_EQ(transaction.Borrowed(), 0);
            transaction.Lend(0);
            EXPECT_EQ(writes, 0);
        }
        EXPECT_EQ(transaction.Borrowed(), content.size() - memory);
        transaction.Lend(0);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(transaction.Borrowed(), 0);

        transaction.Commit();
        EXPECT_EQ(ReadFile(file), content);
    }
}

// A file let go of and held again keeps the same bytes once more: they still weigh only once.
TEST(StoreTransaction, AWriteReadBackAgainAfterItsReaderLetGoWeighsOnce) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path file = roots.DataRoot / "file.dat";
    StoreTransaction transaction(roots, 0);
    transaction.Lend(100);
    transaction.Write(file, std::string(80, 'A'));
    transaction.Seal();
    transaction.Read(file);
    transaction.Lend(100);
    const SharedContent kept = transaction.Read(file);
    EXPECT_EQ(transaction.Borrowed(), 0);
    transaction.Lend(50);
    EXPECT_EQ(transaction.Borrowed(), 0) << "nothing to spill while it is kept";
}

// The data spec being read replaces the versions of the specs before it, which are dropped at its seal: short of
// memory, it puts its own versions on the disk first, where they wait for the commit.
TEST(StoreTransaction, AVersionThatTheDataSpecBeingReadReplacesGoesToTheDiskLast) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path replaced = roots.DataRoot / "replaced.dat";
    const Path added = roots.DataRoot / "added.dat";
    StoreTransaction transaction(roots, 0);
    transaction.Lend(200);
    transaction.Write(replaced, std::string(80, 'A'));
    transaction.Seal();

    std::map<FileAccess, int> accesses;
    const FileWatch watch([&](FileAccess access, const Path&) { ++accesses[access]; });
    transaction.Write(added, std::string(80, 'B'));
    transaction.Write(replaced, std::string(80, 'C'));
    EXPECT_EQ(accesses[FileAccess::Write], 1) << "one of them is spilled";
    transaction.Seal();
    EXPECT_EQ(accesses[FileAccess::Remove], 0) << "no spilled version is dropped";
    EXPECT_EQ(*transaction.Read(replaced), std::string(80, 'C'));

    transaction.Commit();
    EXPECT_EQ(ReadFile(replaced), std::string(80, 'C'));
    EXPECT_EQ(ReadFile(added), std::string(80, 'B'));
}

// Short of memory, the versions go to the disk in their order: the writes of the data spec being read first, then
// those sealed, then those that it has replaced; and only as many as the next write needs. Each step writes a file
// ("a80": 80 bytes to a), seals ("|") or commits ("C"); each write has a content of its own.
TEST(StoreTransaction, VersionsGoToTheDiskInTheirOrderOnlyAsFarAsMemoryRunsShort) {
    const struct {
        const char* Name;
        std::size_t Memory;
        std::size_t Lent;
        std::string_view Steps;
        std::string_view OnTheDisk;  // the files whose versions are read back from it
        int Removed;                 // of the spilled versions
        std::size_t Borrowed;
    } cases[] = {
        {"a write that just fits", 0, 80, "a80 |", "", 0, 80},
        {"own memory before what is lent", 30, 50, "a80 |", "", 0, 50},
        {"a file written again weighs once", 0, 100, "a80 a80 |", "", 0, 80},
        {"a spilled version written again", 0, 0, "a10 a10 |", "a", 1, 0},
        {"a write larger than all the room goes alone", 0, 100, "a80 b150 |", "b", 0, 80},
        {"the data spec's own writes before those sealed", 0, 160, "a80 | b80 c80 |", "b", 0, 160},
        {"a sealed version before one that is replaced", 0, 200, "a80 b80 | a80 c80 |", "ab", 0, 80},
        {"after a commit, nothing committed weighs", 0, 100, "c80 | C b80 | c80 |", "b", 0, 80},
        {"a commit drops the writes not sealed", 0, 100, "a80 | b80 C", "", 0, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        const TempFolder folder;
        const Folders roots = Folders::ForProgram(folder.Root());
        // One without an extension, as a folder may be.
        const auto file = [&](char name) {
            return roots.DataRoot / (name == 'c' ? "c" : std::string(1, name) + ".dat");
        };
        StoreTransaction transaction(roots, each.Memory);
        transaction.Lend(each.Lent);
        std::map<char, std::string> written;
        std::map<char, std::string> sealed;
        std::map<char, std::string> committed;
        char version = 'A';
        int removed = 0;
        bool is_committing = false;
        {
            const FileWatch watch(
                [&](FileAccess access, const Path&) { removed += access == FileAccess::Remove && !is_committing; });
            std::istringstream steps{std::string(each.Steps)};
            for (std::string step; steps >> step;) {
                if (step == "|") {
                    transaction.Seal();
                    for (auto& [name, content] : written) sealed[name] = std::move(content);
                    written.clear();
                } else if (step == "C") {
                    is_committing = true;
                    transaction.Commit();
                    is_committing = false;
                    for (auto& [name, content] : sealed) committed[name] = std::move(content);
                    sealed.clear();
                    written.clear();
                } else {
                    const std::string content(std::stoul(step.substr(1)), version++);
                    transaction.Write(file(step[0]), content);
                    written[step[0]] = content;
                }
            }
        }
        EXPECT_EQ(removed, each.Removed);
        EXPECT_EQ(transaction.Borrowed(), each.Borrowed);

        std::string on_the_disk;
        for (const char name : {'a', 'b', 'c'}) {
            int reads = 0;
            const FileWatch read_watch([&](FileAccess access, const Path&) { reads += access == FileAccess::Read; });
            transaction.Read(file(name));
            if (transaction.Changes(file(name)) && reads > 0) on_the_disk += name;
        }
        EXPECT_EQ(on_the_disk, each.OnTheDisk);

        transaction.Commit();
        for (auto& [name, content] : sealed) committed[name] = std::move(content);
        for (const char name : {'a', 'b', 'c'}) {
            SCOPED_TRACE(name);
            const std::optional<std::string> expected =
                committed.contains(name) ? std::optional(committed[name]) : std::nullopt;
            EXPECT_EQ(ReadFile(file(name)), expected);
            EXPECT_EQ(*transaction.Read(file(name)), expected.value_or(""));
        }
    }
}

// Files are told apart by their folders as well as by the letters of their paths.
TEST(StoreTransaction, FilesWhosePathsRunTogetherAlikeAreEachCommitted) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    StoreTransaction transaction(roots, 1 << 20);
    transaction.Write(roots.DataRoot / "ab" / "c.dat", "first");
    transaction.Write(roots.DataRoot / "a" / "bc.dat", "second");
    transaction.Seal();
    transaction.Commit();
    EXPECT_EQ(ReadFile(roots.DataRoot / "ab" / "c.dat"), "first");
    EXPECT_EQ(ReadFile(roots.DataRoot / "a" / "bc.dat"), "second");
}

// A transaction let go of before its commit takes its spilled versions with it and leaves the stored file as it was.
TEST(StoreTransaction, ATransactionLetGoUncommittedLeavesNoStagingFolder) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path file = roots.DataRoot / "file.dat";
    SaveFile(file, "old");
    {
        StoreTransaction transaction(roots, 0);
        transaction.Write(file, "new");
        transaction.Seal();
        ASSERT_TRUE(FolderExists(roots.DataRoot / "Staging")) << "the version is spilled";
    }
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_FALSE(FolderExists(roots.DataRoot / "Staging"));
}

// A staged folder that still holds a file once its files are moved, as one put there meanwhile, fails the commit by its
// name and keeps the marker: the next transaction moves the rest into place, and nothing staged is lost.
TEST(StoreTransaction, AStagedFolderThatCanNotBeEmptiedFailsTheCommitAndTheNextTransactionEndsIt) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    const Path staged = roots.DataRoot / "Staging" / "Store";
    {
        StoreTransaction transaction(roots, 1 << 20);
        transaction.Write(roots.DataRoot / "file.dat", "new");
        transaction.Seal();
        const FileWatch watch([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Remove && file == staged / "file.dat") std::ofstream(staged / "other.dat") << "x";
        });
        try {
            transaction.Commit();
            ADD_FAILURE() << "committed";
        } catch (const FileError& error) {
            EXPECT_EQ(error.File(), staged);
            EXPECT_THAT(error.what(), testing::HasSubstr("フォルダを空にできません"));
        }
    }
    EXPECT_TRUE(FileExists(roots.DataRoot / "Staging" / "Committed"));

    const StoreTransaction next(roots, 0);
    EXPECT_EQ(ReadFile(roots.DataRoot / "file.dat"), "new");
    EXPECT_EQ(ReadFile(roots.DataRoot / "other.dat"), "x");
    EXPECT_FALSE(FolderExists(roots.DataRoot / "Staging"));
}

// A file beyond the roots has no place in the staging folder: the commit refuses it by its name and puts nothing of
// the transaction into place, not even the files that lie within the roots, nor any that it is given after.
TEST(StoreTransaction, AWriteOutsideTheRootsFailsTheCommitAndWritesNothing) {
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root() / "Program");
    const Path inside = roots.DataRoot / "inside.dat";
    const Path outside = folder.Root() / "Other" / "outside.dat";
    SaveFile(inside, "old");
    {
        StoreTransaction transaction(roots, 1 << 20);
        transaction.Write(inside, "new");
        transaction.Write(outside, "new");
        transaction.Seal();
        try {
            transaction.Commit();
            ADD_FAILURE() << "committed";
        } catch (const FileError& error) {
            EXPECT_EQ(error.File(), outside);
        }
        transaction.Write(inside, "newer");
        transaction.Seal();
        transaction.Commit();
    }
    EXPECT_EQ(ReadFile(inside), "old");
    EXPECT_FALSE(FileExists(outside));
    EXPECT_FALSE(FolderExists(roots.DataRoot / "Staging"));
}

}  // namespace
}  // namespace sorvan
