// Whole sample seasons through the download: sound ones, and ones with damaged records or store files.
#include <sys/wait.h>

#include <functional>
#include <random>
#include <set>

#include "common/records/course_record_line.h"
#include "common/records/hanro_line.h"
#include "common/records/runner_line.h"
#include "common/records/tokubetu_line.h"
#include "common/text/dates.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/store/time_files.h"
#include "tests/sorvan/download/season_fixture.h"
#include "tests/support/build_folders.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::IsEmpty;

// The pieces of `text` that end in `end`, and what follows the last of them.
std::vector<std::string_view> Split(std::string_view text, std::string_view end) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t found = text.find(end, at);
        const std::size_t next = found == std::string_view::npos ? text.size() : found + end.size();
        pieces.push_back(text.substr(at, next - at));
        at = next;
    }
    return pieces;
}

std::string Joined(std::vector<std::string_view> pieces, bool sorted = false) {
    if (sorted) std::ranges::sort(pieces);
    std::string joined;
    for (const std::string_view piece : pieces) joined += piece;
    return joined;
}

std::string Sorted(std::string_view text, std::string_view end) {
    return Joined(Split(text, end), true);
}

// A line of entries of one width without ends.
std::string SortedEntries(std::string_view content, std::size_t width) {
    std::vector<std::string_view> entries;
    for (std::size_t at = 0; at < content.size(); at += width) entries.push_back(content.substr(at, width));
    return Joined(entries, true);
}

// Line 0 holds the codes of people, and the line after a code's holds that person's rides.
std::string SortedRides(std::string_view content) {
    const std::vector<std::string_view> lines = Split(content, "\r\n");
    const std::vector<std::string_view> codes = Split(lines.at(0), "*");
    std::vector<std::string> people;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        people.push_back(std::string(codes[index]) + (index + 1 < lines.size() ? Sorted(lines[index + 1], "*") : ""));
    }
    std::ranges::sort(people);
    return Joined({people.begin(), people.end()});
}

// Lines of cells, whose cells at one place describe one race; without the lines `left_out`.
std::string SortedRaces(std::string_view content, const std::set<std::size_t>& left_out) {
    std::vector<std::vector<std::string_view>> lines;
    for (const std::string_view line : Split(content, "\r\n")) lines.push_back(Split(line, "*"));
    for (auto line = left_out.rbegin(); line != left_out.rend(); ++line) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*line));
    }
    std::vector<std::string> races;
    for (std::size_t cell = 0; cell < lines.at(0).size(); ++cell) {
        std::string& race = races.emplace_back();
        for (const auto& cells : lines) race += cell < cells.size() ? cells[cell] : "";
    }
    std::ranges::sort(races);
    return Joined({races.begin(), races.end()});
}

std::string ComingRegistrations(std::string_view content, TextView today) {
    std::vector<std::string_view> lines = Split(content, "\r\n");
    std::erase_if(lines,
                  [today](std::string_view line) { return TokubetuLine(TextView::FromBytes(line)).Date() < today; });
    return Joined(lines);
}

// The watched horses' lines without the registrations that their latest runs' records drop: those for races up to three
// days after them.
std::string WithoutRegistrationsNearTheLatestRun(std::string_view content) {
    std::vector<std::string_view> lines = Split(content, "\r\n");
    std::string kept(lines.empty() ? "" : lines.front());  // the index
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index].substr(0, lines[index].find("\r\n"));
        const CheckLine horse(TextView::FromBytes(line));
        kept += line.substr(0, CheckLine::kLength);
        for (int registration = 0; registration < horse.RegistrationCount(); ++registration) {
            const CheckRegistration race = horse.Registration(registration);
            if (DaysBetween(ParseYmd(race.Key().Date()), ParseYmd(horse.Key().Date())) > 3) kept += race.Line().Bytes();
        }
        kept += "\r\n";
    }
    return kept;
}

// Whether `name` matches `mask`, in which "?" stands for any one character and "*" for any run of them.
bool Matches(std::string_view name, std::string_view mask) {
    if (mask.empty()) return name.empty();
    if (mask.front() == '*') return Matches(name, mask.substr(1)) || (!name.empty() && Matches(name.substr(1), mask));
    return !name.empty() && (mask.front() == '?' || mask.front() == name.front()) &&
           Matches(name.substr(1), mask.substr(1));
}

// A set-up and updates meet the same records in other orders and on other days. Where that makes the stores differ by
// rule, this leaves the difference out, and says why.
Snapshot Comparable(Snapshot files) {
    const std::vector<std::pair<std::string_view, std::function<std::string(std::string_view)>>> rules{
        // Each jockey's and trainer's rides, and each birth year's runs, in the order in which they arrived.
        {"Data/Kishu/KS????.dat", SortedRides},
        {"Data/Kishu/CH????.dat", SortedRides},
        {"Data/Race/*/SE??????.idx", [](auto content) { return Sorted(content, "*"); }},
        // The races in the order of their first storing, with the cells of that storing but for a changed distance or
        // track: a race card's going is blank, and a race moved to the dirt keeps the course division of its turf.
        {"Data/Race/*/RA??????.idx",
         [](auto content) {
             return SortedRaces(content, {10, 12});
         }},
        // Every version of a course record, in the order of arrival.
        {"Data/Record/RC*", [](auto content) { return Sorted(content, "\r\n"); }},
        // The variants and paces of the days in the order in which they were worked out.
        {"Data/Time/T????.dat", [](auto content) { return SortedEntries(content, 11); }},
        {"Data/Time/P????.dat", [](auto content) { return Sorted(content, "*"); }},
        // Each download adds the runs of the horses that it met, horse by horse.
        {"User/Check/CR????.dat", [](auto content) { return Sorted(content, "\r\n"); }},
    };
    files.erase("Data/Setup.dat");  // the day of the set-up
    for (auto& [name, content] : files) {
        for (const auto& [mask, normal] : rules) {
            if (Matches(name, mask)) content = normal(content);
        }
    }
    return files;
}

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

    DownloadOutcome RaceDayDownload(TextView day) {
        JVLinkConnection connection(link_, state_.Deploy, panel_);
        EXPECT_TRUE(connection.JVLinkInit());
        return SokuhouDownload(state_, connection, panel_, {.Dates = {day}}).Outcome;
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

// A store set up on one day and then brought up to a later one, download by download, holds what a set-up on that
// day holds: no merge of new records into held files loses, keeps or misplaces anything that the other doesn't.
TEST_F(Season, UpdatesMakeTheStoreThatASetUpOnTheirLastDayMakes) {
    // The cards of the set-up's weekend come with it, and every Monday the results of a weekend whose cards came the
    // Monday before. The Mondays of 13 May and 10 June bring a race called off and a runner entered by mistake, their
    // Thursdays results issued again, and the race day 15 June flash results before the final ones.
    constexpr TextView kFirstDay = "20240511";
    constexpr std::array<TextView, 11> kUpdates{"20240513", "20240516", "20240520", "20240527", "20240603", "20240610",
                                                "20240613", "20240615", "20240617", "20240624", "20240701"};
    constexpr TextView kRaceDay = "20240615";
    const auto set_up = [this](TextView today, std::uint64_t seed, const Snapshot& user_files) {
        std::filesystem::remove_all(Feed());
        Restore(user_files);
        state_.SetupDate = {};  // as a program that was never set up has it
        Deliver(today, seed);
        ASSERT_EQ(Download({.IsSetup = true, .WholeFeed = true}).Outcome, DownloadOutcome::Complete);
    };
    for (const std::uint64_t seed : {1, 2}) {
        SCOPED_TRACE(seed);
        ASSERT_NO_FATAL_FAILURE(set_up(kFirstDay, seed, {}));
        WatchRunners();
        // A group that moves a horse after its next race does so once a download, however many races that brings: these
        // groups only record the results.
        for (GroupeRecord& groupe : state_.Groupe) groupe = {.RecordResults = true};
        Snapshot user_files = Program();
        std::erase_if(user_files, [](const auto& file) { return !file.first.starts_with("User/"); });
        for (const TextView day : kUpdates) {
            Deliver(day, seed);
            ASSERT_EQ(day == kRaceDay ? RaceDayDownload(day) : Download().Outcome, DownloadOutcome::Complete) << day;
        }
        Snapshot updated = Comparable(Program());
        // What the race-day download fetched, which it keeps for a fortnight.
        std::erase_if(updated, [](const auto& file) { return file.first.starts_with("Data/Cache/"); });
        // A registration for a race already run is not stored, and a stored one stays until the schedule drops it.
        std::string& registrations = updated.at("Data/Tokubetu/Tokubetu.dat");
        registrations = ComingRegistrations(registrations, kUpdates.back());

        // From a feed that holds only what the service still keeps on the last day.
        ASSERT_NO_FATAL_FAILURE(set_up(kUpdates.back(), seed, user_files));
        Snapshot one_go = Comparable(Program());
        // A set-up reads the registrations after the race cards, so those that come with a card stay beside it, where
        // the updates had dropped them with the card.
        std::string& list = one_go.at("User/Check/Check.dat");
        list = WithoutRegistrationsNearTheLatestRun(list);
        // The service keeps final odds for four weeks.
        std::erase_if(updated, [&](const auto& file) {
            const std::string_view name = file.first;
            const TextView race_day = TextView::FromBytes(name.substr(name.rfind('/') + 1, 8));
            return name.starts_with("Data/Odds/") && DaysBetween(ParseYmd(kUpdates.back()), ParseYmd(race_day)) > 28;
        });
        EXPECT_THAT(Differences(updated, one_go), IsEmpty());
        EXPECT_GT(updated.size(), 150u);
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

// A command line that names no download it can run is refused with its usage, before anything is stored.
TEST_F(Season, JvimportRefusesACommandLineThatItCantRun) {
    Deliver(kSetupDay);
    const std::string day(kSetupDay.Bytes());
    const std::string race = day + "05010101";
    const std::vector<std::vector<std::string>> refused{
        {"--today", day, "--all"},                           // no feed
        {"--feed", Feed().string(), "--all"},                // no day
        {"--feed", Feed().string(), "--today", "20240230"},  // no such day
        {"--feed", Feed().string(), "--today", day, "--all", "--race-day"},
        {"--feed", Feed().string(), "--today", day, "--race", race},  // races without the race-day download
        {"--feed", Feed().string(), "--today", day, "--race"},
        {"--feed", Feed().string(), "--today", day, "--odds"},
    };
    for (const std::vector<std::string>& words : refused) {
        const Path program_folder = folder_ / "refused";
        std::string command = fmt::format("'{}'", BuiltProgram("jvimport").string());
        for (const std::string& word : words) command += fmt::format(" '{}'", word);
        command += fmt::format(" '{}' 2>'{}'", program_folder.string(), (folder_ / "said").string());
        const int status = std::system(command.c_str());
        SCOPED_TRACE(command);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_TRUE(ReadFile(folder_ / "said").value_or("").starts_with("usage: jvimport"));
        EXPECT_FALSE(std::filesystem::exists(program_folder));
    }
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
