// Whole sample seasons through the download: sound ones, and ones with damaged records or store files.
#include <random>
#include <set>

#include "common/records/course_record_line.h"
#include "common/records/hanro_line.h"
#include "common/records/runner_line.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/store/time_files.h"
#include "tests/sorvan/download/season_fixture.h"
#include "tests/support/build_folders.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::IsEmpty;

class Season : public SeasonFixture {
protected:
    Season() { Deliver(kSetupDay); }

    void SetUpStore() { ASSERT_EQ(Download({.WholeFeed = true}).Outcome, DownloadOutcome::Complete); }

    std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : random_() % limit; }

    std::string Damaged(std::string bytes) {
        constexpr std::string_view kAwkward("\r\n*./\\: 09AR\x81\xFF\0", 15);
        // Keys and index cells lie at the front.
        const std::size_t place = Below(Below(2) ? bytes.size() : std::min<std::size_t>(bytes.size(), 45));
        switch (Below(5)) {
            case 0: return bytes.substr(0, place);
            case 1: return bytes.append(Below(3000), kAwkward[Below(kAwkward.size())]);
            case 2: return bytes.erase(place, Below(30));
            case 3: return bytes.replace(place, 5, "/../.");
            default:
                for (std::size_t end = std::min(place + Below(20), bytes.size()), i = place; i < end; ++i) {
                    bytes[i] = Below(2) ? kAwkward[Below(kAwkward.size())] : static_cast<char>(random_());
                }
                return bytes;
        }
    }

    void WatchRunners() {
        for (GroupeRecord& groupe : state_.Groupe)
            groupe = {.RecordResults = true, .MoveAfterRace = true, .MoveTarget = 2};
        Lines list;
        for (const Text& record : RecordsOf("RACE")) {
            if (!record.StartsWith("SE2")) continue;
            const Text line = MakeCheckHorseLine(store_, {.UmaKey = RunnerLine(record).UmaKey()});
            static_cast<void>(AddCheckLine(list, CheckLine(line)));
        }
        SaveLines(store_.Paths().CheckList(), list);
    }

    DownloadResult DownloadWithinTheStore() {
        const FileWatch watch([this](FileAccess access, const Path& file) {
            const Path inside = file.lexically_normal().lexically_relative(state_.Roots.ProgramFolder);
            if (access == FileAccess::Read) return;
            EXPECT_THAT((std::array{"Data", "Tmp", "User"}), Contains(inside.begin()->string())) << file;
        });
        return Download({.WholeFeed = true});
    }

    const DataStore store_{state_.Roots};
    std::mt19937 random_{2024};
};

TEST_F(Season, EveryRecordComesBackByItsKey) {
    SetUpStore();
    const std::map<Text, FieldSpan> keys{{"RA", {12, 16}}, {"UM", {12, 10}}, {"SK", {12, 10}}, {"KS", {12, 5}},
                                         {"CH", {12, 5}},  {"BR", {12, 6}},  {"BN", {12, 6}},  {"HN", {12, 8}}};
    // The newest record of each kind and key.
    std::map<std::pair<Text, Text>, Text> newest;
    for (const char* spec : {"YSCH", "RCOV", "TCOV", "RACE", "SLOP", "TOKU", "DIFF"}) {
        for (const Text& record : RecordsOf(spec)) {
            const RunnerLine line(record);
            const Text kind = line.Kind();
            const auto is_listed = [&](const CheckedPath& file, TextView stored) {
                return std::ranges::count(store_.File(file)->AllLines(), stored) == 1;
            };
            if (kind == "HC") {
                ASSERT_TRUE(is_listed(store_.Paths().HanroDay(HanroLine(record).Date()), record)) << record;
            } else if (kind == "RC") {
                ASSERT_TRUE(is_listed(store_.Paths().CourseRecords(CourseRecordLine(record)), record)) << record;
            } else if (kind == "SE" || kind == "HR" || kind.StartsWith("O") || keys.contains(kind)) {
                const Text key = kind == "SE"          ? line.RaceKey() + line.UmaKey()
                                 : keys.contains(kind) ? record.Field(keys.at(kind))
                                                       : Text(line.RaceKey());
                Text& kept = newest[{kind, key}];
                if (line.MakeDate() >= RecordLine(kept).MakeDate()) kept = record;
            }
        }
    }

    std::set<Text> kinds;
    for (const auto& [kind_and_key, record] : newest) {
        const auto& [kind, key] = kind_and_key;
        kinds.insert(kind);
        if (kind == "HR") {
            ASSERT_EQ(store_.GetRecord("RA", key).From(1271), record.Field(103, 303) + record.Field(454, 264));
        } else if (record.StartsWith("SE0")) {
            EXPECT_NE(RunnerLine(store_.GetRecord(kind, key)).RaceKey(), RunnerLine(record).RaceKey());
        } else if (kind != "SK" || !newest.contains({"UM", key})) {
            const Text stored = store_.GetRecord(kind, key);
            ASSERT_EQ(kind == "RA" ? stored.Left(1270) : stored, record);
        }
        if (!record.StartsWith("SE7")) continue;
        const RunnerLine runner(record);
        ASSERT_THAT(store_.GetRaceData(runner.RaceKey()), Contains(record));
        for (const Walk direction : {Walk::Backward, Walk::Forward}) {
            const auto runs = store_.GetUmaRuns({runner.UmaKey(), runner.Date(), direction, 1});
            ASSERT_EQ(runs.at(0).Runner, record);
        }
    }
    EXPECT_EQ(kinds.size(), 16u);
    const PlacedFiles placed = CheckLinePlaces(Data("Race"));
    EXPECT_GT(placed.Fitting, 5);
    EXPECT_EQ(placed.Unplaced, 0);
}

// The update looks into the day files that it doesn't change by their places, and reads whole only those it changes.
TEST_F(Season, AnUpdateReadingDayFilesByTheirPlacesMakesTheSameStore) {
    SetUpStore();
    WatchRunners();
    const Snapshot set_up = Program();  // without the places
    Deliver(kUpdateDay);
    const auto update = [this] {
        const FileTraffic before = GetFileTraffic();
        EXPECT_EQ(Download().Outcome, DownloadOutcome::Complete) << panel_.Messages.at(0);
        return GetFileTraffic().Read - before.Read;
    };
    const std::uint64_t by_places = update();
    const Snapshot expected = Program();
    EXPECT_EQ(CheckLinePlaces(Data("Race")).Unplaced, 0);

    Restore(set_up);
    EXPECT_GT(update(), by_places);
    EXPECT_THAT(Differences(Program(), expected), IsEmpty());
}

// Held files and waiting writes go to the disk in turn, and come back from it, as often as the bound asks.
TEST_F(Season, ASmallBoundOnMemoryMakesTheSameStore) {
    constexpr std::size_t kSmall = 256 << 10;
    SetUpStore();
    const Snapshot set_up = Program();
    std::filesystem::remove_all(state_.Roots.ProgramFolder);
    ASSERT_EQ(Download({.WholeFeed = true, .HeldBytes = kSmall}).Outcome, DownloadOutcome::Complete);
    EXPECT_THAT(Differences(Program(), set_up), IsEmpty());
    EXPECT_GT(std::ranges::count_if(std::filesystem::recursive_directory_iterator(Data("Race")),
                                    [](const auto& entry) { return entry.path().extension() == ".dat"; }),
              kSmall / (64 << 10));

    Deliver(kUpdateDay);
    ASSERT_EQ(Download({.HeldBytes = kSmall}).Outcome, DownloadOutcome::Complete);
    EXPECT_EQ(CheckLinePlaces(Data("Race")).Unplaced, 0);
    const Snapshot updated = Program();
    Restore(set_up);
    ASSERT_EQ(Download().Outcome, DownloadOutcome::Complete);
    EXPECT_THAT(Differences(Program(), updated), IsEmpty());
}

// What is fetched next follows the feed's stamps, so a machine's clock set back skips nothing and fetches nothing
// twice.
TEST_F(Season, AClockSetBackMakesTheSameUpdate) {
    SetUpStore();
    const Snapshot set_up = Program();
    Deliver(kUpdateDay);
    ASSERT_EQ(Download().Outcome, DownloadOutcome::Complete);
    const Snapshot updated = Program();
    for (const TextView back : {"20240526120000"_t, "20230101120000"_t}) {
        SCOPED_TRACE(back);
        Restore(set_up);
        clock_.Set(back);
        ASSERT_EQ(Download().Outcome, DownloadOutcome::Complete);
        EXPECT_THAT(Differences(Program(), updated), IsEmpty());
        EXPECT_EQ(Download().Outcome, DownloadOutcome::NothingNew);
    }
}

TEST_F(Season, EndsWithVariantsAndPacesThatARepeatLeavesAlone) {
    SetUpStore();
    int days_with_variant = 0;
    for (const Text& record : RecordsOf("RACE")) {
        const RaceLine race(record);
        if (!record.StartsWith("RA7") || race.TrackCode() >= 50) continue;
        EXPECT_NE(GetPace(store_, race.RaceKey()).Trim(), "") << race.RaceKey();
        days_with_variant += GetDayVariant(store_, race.RaceKey(), GetSurface(race.TrackCode())).has_value();
    }
    EXPECT_GT(days_with_variant, 0);

    const Snapshot tables = TakeSnapshot(Data("Time"));
    RemoveFile(Data("ZebFdate.dat"));
    std::set<Path> written;
    {
        const FileWatch watch([&](FileAccess access, const Path& file) {
            if (access != FileAccess::Read) written.insert(file.parent_path().filename());
        });
        SetUpStore();
    }
    EXPECT_THAT(Differences(TakeSnapshot(Data("Time")), tables), IsEmpty());
    // The same results give the same tables, which are not written again.
    EXPECT_FALSE(written.contains("Time"));
}

TEST_F(Season, JvimportRunsTheSameDownloadAndReportsFailure) {
    ASSERT_TRUE(Download({.IsSetup = true, .WholeFeed = true}).Succeeded());
    const auto import_into = [this](const Path& program_folder) {
        return std::system(fmt::format("'{}' --feed '{}' --today {} --all '{}' 2>/dev/null",
                                       BuiltProgram("jvimport").string(), Feed().string(), kSetupDay,
                                       program_folder.string())
                               .c_str());
    };
    EXPECT_EQ(import_into(folder_ / "other"), 0);
    EXPECT_THAT(Differences(TakeSnapshot(folder_ / "other"), Program()), IsEmpty());

    SaveFile(folder_ / "blocked" / "Data" / "Race", "not a folder");
    EXPECT_NE(import_into(folder_ / "blocked"), 0);
}

TEST_F(Season, DamagedRecordsNeverBreakTheStore) {
    SetUpStore();
    WatchRunners();
    Deliver(kUpdateDay);
    std::map<Text, Lines> by_kind;
    for (const char* spec : {"YSCH", "RCOV", "RACE", "SLOP", "TOKU"}) {
        for (const Text& record : RecordsOf(spec)) by_kind[record.Left(2)].push_back(record);
    }
    by_kind.erase("H1");

    for (int round = 0; round < SeededRounds(3); ++round) {
        Lines records;
        for (int count = 0; count < 60; ++count) {
            for (const auto& [kind, sound] : by_kind) {
                records.push_back(Text::TakeBytes(Damaged(std::string(sound[Below(sound.size())].Bytes()))));
            }
        }
        Publish("RACE", records);
        ASSERT_EQ(DownloadWithinTheStore().Outcome, DownloadOutcome::Complete) << panel_.Messages.at(0);
    }
}

TEST_F(Season, DamagedStoreFilesNeverCrashADownload) {
    SetUpStore();
    WatchRunners();
    // A stop leaves pending work, which can be damaged too.
    Deliver(kUpdateDay);
    RemoveFile(Data("ZebFdate.dat"));
    link_.WillReturn(JVCall::Open, -411, 5);
    Download({.WholeFeed = true});
    RemoveFile(Data("ZebFdate.dat"));
    const Snapshot sound = Program();

    for (int round = 0; round < SeededRounds(8); ++round) {
        Snapshot damaged = sound;
        for (auto& [name, content] : damaged) {
            const bool is_pending = !name.starts_with("Data/") || name.ends_with("Pt_date.dat");
            if (Below(is_pending ? 2 : round % 2 ? 8 : 60) == 0) content = Damaged(content);
        }
        Restore(damaged);
        EXPECT_NE(DownloadWithinTheStore().Outcome, DownloadOutcome::Failed) << panel_.Messages.at(0);
    }
}

}  // namespace
}  // namespace sorvan
