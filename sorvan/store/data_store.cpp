#include "sorvan/store/data_store.h"

#include <algorithm>

#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "platform/clock.h"
#include "sorvan/store/note_files.h"

namespace sorvan {
namespace {

// A day file's index line begins with the count of its races. A race's cell begins with "R", course and race number.
constexpr CellLayout kRaceCells{.Width = 11, .Key = {1, 5}, .Prefix = 3};
constexpr CellLayout kRunnerCells{.Width = 11, .Key = {1, kUmaKeyLength}, .Prefix = 3};

// A runner index has a cell for each run: month, day, course and race number, then the horse.
constexpr CellLayout kRunCells{.Width = 19, .Key = {9, kUmaKeyLength}};
constexpr FieldSpan kRunMonthDay{1, 4};
constexpr FieldSpan kRunRace{1, 8};

constexpr CellLayout kNoteCells{.Width = kNoteKeyLength, .Key = {1, kNoteKeyLength}};

struct MasterKind {
    TextView Kind;
    CheckedName (StorePaths::*File)(TextView) const;
    int KeyLength;
    int IndexLines;
};

constexpr int kMasterKeyPosition = 12;
constexpr MasterKind kMasterKinds[] = {
    {"UM", &StorePaths::HorseName, kUmaKeyLength, 1},
    {"SK", &StorePaths::HorseName, kUmaKeyLength, 1},
    {"KS", &StorePaths::KishuName, 5, 4},
    {"CH", &StorePaths::ChoukyoushiName, 5, 4},
    {"BR", &StorePaths::BreederName, 6, 3},
    {"BN", &StorePaths::BanusiName, 6, 3},
    {"HN", &StorePaths::HansyokuName, 8, 7},
};

// Each of these checks the line that a cell leads to, so that an index out of step never gives another's record.

std::optional<int> FindRaceCell(const StoreFile& day, RaceKeyView key) {
    return day.FindCell(kRaceCells, "R" + key.JyouCode() + key.RaceNum());
}

bool IsRaceLineOf(RaceRecordLine line, RaceKeyView key) {
    const bool is_race = line.Kind() == "RA" || line.Kind() == "HR";
    return is_race && line.JyouCode() == key.JyouCode() && line.Key().RaceNum() == key.RaceNum();
}

bool IsRunnerLineOf(RunnerLine line, TextView uma_key) {
    return line.UmaKey() == uma_key;
}

std::optional<int> FindRaceLineNumber(const StoreFile& day, RaceKeyView key) {
    const std::optional<int> cell = FindRaceCell(day, key);
    if (!cell || !IsRaceLineOf(RaceRecordLine(day.WholeLine(*cell + 1)), key)) return std::nullopt;
    return *cell + 1;
}

TextView FindRace(const StoreFile& day, TextView race_key) {
    const std::optional<int> number = FindRaceLineNumber(day, RaceKeyView(race_key));
    return number ? day.Line(*number) : TextView();
}

TextView FindRunner(const StoreFile& day, TextView uma_key) {
    const std::optional<int> cell = day.FindCell(kRunnerCells, uma_key);
    const RunnerLine runner(cell ? day.WholeLine(*cell + 1) : TextView());
    return IsRunnerLineOf(runner, uma_key) ? runner.Line() : TextView();
}

// The lines of the race and the horse; nothing when the file has changed since its first line was read.
std::optional<Lines> ReadRunLines(const FileLines& day, RaceKeyView key, TextView uma_key) {
    const std::optional<int> race = FindRaceCell(day.Head(), key);
    const std::optional<int> runner = day.Head().FindCell(kRunnerCells, uma_key);
    const int numbers[] = {race ? *race + 1 : -1, runner ? *runner + 1 : -1};
    return day.WholeLines(numbers);
}

// The race's line or placeholder, or empty; nothing when the file has changed since its first line was read.
std::optional<Text> ReadRaceLine(const FileLines& day, RaceKeyView key) {
    const std::optional<int> cell = FindRaceCell(day.Head(), key);
    if (!cell) return Text();
    std::optional<Text> race = day.WholeLine(*cell + 1);
    if (!race) return std::nullopt;
    return IsRaceLineOf(RaceRecordLine(*race), key) ? std::move(*race) : Text();
}

// The race's line, then a line for each runner that it registers, empty where the day file lacks it; no lines for a
// race that the file lacks, and nothing when the file has changed since its first line was read.
std::optional<Lines> ReadRaceLines(const FileLines& day, RaceKeyView key) {
    const std::optional<int> cell = FindRaceCell(day.Head(), key);
    if (!cell) return Lines();
    const int number = *cell + 1;
    std::optional<Text> race = day.WholeLine(number);
    if (!race) return std::nullopt;
    const RaceRecordLine line(*race);
    if (!IsRaceLineOf(line, key) || line.Kind() != "RA") return Lines();
    std::vector<int> numbers;
    for (int runner = 1, count = GetTousu(line.Line()); runner <= count; ++runner) numbers.push_back(number + runner);
    std::optional<Lines> runners = day.WholeLines(numbers);
    if (!runners) return std::nullopt;
    Lines lines{*race};
    for (Text& runner : *runners) {
        lines.emplace_back(RaceRecordLine(runner).RaceKey() == line.RaceKey() ? std::move(runner) : Text());
    }
    return lines;
}

// What `read` gives of a day file by its line places, or of the file read whole where they no longer hold.
template <typename Read, typename Key>
auto ReadByPlacesOrWhole(FileCache& cache, const Path& day_file, Read read, const Key& key) {
    auto got = read(*cache.GetLines(day_file), key);
    if (!got) got = read(FileLines(cache.Get(day_file)), key);
    return std::move(*got);
}

// The race's line and the horse's, each empty where the day file lacks it; nothing when the file has no lines.
std::optional<UmaRun> FindRun(FileCache& cache, const Path& day_file, RaceKeyView key, TextView uma_key) {
    const SharedLines day = cache.GetLines(day_file);
    if (day->LineCount() == 0) return std::nullopt;
    std::optional<Lines> lines = ReadRunLines(*day, key, uma_key);
    if (!lines) {
        const FileLines whole(cache.Get(day_file));
        if (whole.LineCount() == 0) return std::nullopt;
        lines = ReadRunLines(whole, key, uma_key);
    }
    UmaRun run;
    if (IsRaceLineOf(RaceRecordLine(lines->at(0)), key)) run.Race = std::move(lines->at(0));
    if (IsRunnerLineOf(RunnerLine(lines->at(1)), uma_key)) run.Runner = std::move(lines->at(1));
    return run;
}

TextView FindMaster(const StoreFile& file, const MasterKind& master, TextView key) {
    const std::optional<int> cell = file.FindCell(CellLayout::OfKeys(master.KeyLength), key);
    const TextView line = cell ? file.WholeLine(*cell + master.IndexLines) : TextView();
    return line.StartsWith(master.Kind) && line.Field(kMasterKeyPosition, master.KeyLength) == key ? line : TextView();
}

TextView FindNote(const StoreFile& file, TextView key) {
    const std::optional<int> cell = file.FindCell(kNoteCells, key);
    const TextView line = cell ? file.Line(*cell + 1) : TextView();
    return line.StartsWith(key) ? line.From(kNoteKeyLength + 1) : TextView();
}

TextView FindOdds(const StoreFile& file, TextView race_key) {
    for (int number = 0; number < file.LineCount(); ++number) {
        if (RaceRecordLine(file.Line(number)).RaceKey() == race_key) return file.WholeLine(number);
    }
    return {};
}

TextView UmaKeyOf(TextView runner_key) {
    return runner_key.Field(kRaceKeyLength + 1, kUmaKeyLength);
}

CourseRecordKey ParseCourseRecordKey(TextView key) {
    return {.JyouCode = key.Left(2),
            .TrackCode = key.Number(3, 2),
            .Kyori = key.Number(5, 4),
            .IsG1 = key.At(9) == '2',
            .TwoYearOlds = key.At(10) == '1',
            .Date = key.Field(11, 8),
            .Arab = key.At(19) == '2'};
}

constexpr int kFirstDirtTrack = RaceLine::kLastTurfTrack + 1;
// The track code that stands for turf among a file's records in force; dirt's is its first.
constexpr int kTurfRecordTrack = 11;

bool IsSameSurface(int track_code, int other) {
    return (track_code < kFirstDirtTrack) == (other < kFirstDirtTrack) &&
           RaceLine::IsJumpTrack(track_code) == RaceLine::IsJumpTrack(other);
}

// Of the key's kind of record, set before `date` (the key's, read once for all the lines of a file) and in its group
// of ages: all that the key asks but the surface and distance.
bool AnswersOnAnyCourse(CourseRecordLine record, const CourseRecordKey& key, int date, int record_date) {
    if (!(key.IsG1 ? record.IsG1Record() : record.IsCourseRecord()) || record_date >= date) return false;
    const int syubetu = record.SyubetuCode();
    return (syubetu / 10 == 2) == key.Arab && (syubetu == kTwoYearOldRace) == key.TwoYearOlds;
}

// What is quickest to read is looked at first.
bool Answers(CourseRecordLine record, const CourseRecordKey& key, int date) {
    return (key.IsG1 ? record.IsG1Record() : record.IsCourseRecord()) &&
           IsSameSurface(record.TrackCode(), key.TrackCode) && record.Kyori() == key.Kyori &&
           AnswersOnAnyCourse(record, key, date, record.Key().Date().ToInt());
}

// A later record wins even when it is slower: the course may have been rebuilt.
bool Supersedes(int record_kubun, int date, int time, int best_date, int best_time) {
    return (record_kubun == 1 && time < best_time) || date > best_date;
}

bool Supersedes(CourseRecordLine record, CourseRecordLine best) {
    return Supersedes(record.RecordKubun(), record.Key().Date().ToInt(), record.Time().ToInt(),
                      best.Key().Date().ToInt(), best.Time().ToInt());
}

// Data kinds above 3 have the results of all runners; letters stand for races outside the JRA.
bool IsWanted(RecordLine race, const UmaRaceQuery& query) {
    return race.DataKubun() != "9" && (query.AllRaces || race.DataKubun().ToInt(10) > 3);
}

}  // namespace

CourseRecordKey CourseRecordKey::Of(RaceLine race) {
    return {.JyouCode = race.JyouCode(),
            .TrackCode = race.TrackCode(),
            .Kyori = race.Kyori(),
            .TwoYearOlds = race.SyubetuCode() == kTwoYearOldRace,
            .Date = race.Date()};
}

Text DataStore::GetRecord(TextView kind, TextView key) const {
    if (kind == "SE") return FindRunner(*FileNamed(paths_.RaceDayName(key)), UmaKeyOf(key));
    if (kind == "RA") return FindRace(*FileNamed(paths_.RaceDayName(key)), key);
    if (kind == "RC") return GetCourseRecord(ParseCourseRecordKey(key));
    if (kind == "CM") return FindNote(*File(paths_.Comments(key)), key);
    if (kind == "MM") return FindNote(*File(paths_.Memos(key)), key);
    if (kind.StartsWith("O")) return Text(GetOddsRecord(kind, key).Line);
    for (const MasterKind& master : kMasterKinds) {
        if (kind == master.Kind) return FindMaster(*FileNamed((paths_.*master.File)(key)), master, key);
    }
    return {};
}

DataStore::HeldRecord DataStore::GetOddsRecord(TextView kind, TextView race_key) const {
    HeldRecord final_odds{.File = File(paths_.Odds(race_key, kind))};
    final_odds.Line = FindOdds(*final_odds.File, race_key);
    if (!final_odds.Line.IsEmpty()) return final_odds;
    HeldRecord sokuhou{.File = File(paths_.Sokuhou(race_key, kind))};
    sokuhou.Line = FindOdds(*sokuhou.File, race_key);
    return sokuhou;
}

Text DataStore::GetCourseRecord(const CourseRecordKey& key) const {
    return FindCourseRecord(*File(CourseRecordFileOf(key)), key);
}

CheckedPath DataStore::CourseRecordFileOf(const CourseRecordKey& key) const {
    return paths_.CourseRecords(key.JyouCode,
                                key.TwoYearOlds ? CourseRecordFile::TwoYearOlds : CourseRecordFile::OtherAges);
}

std::vector<CourseRecordOf> FindCourseRecords(const StoreFile& file, const CourseRecordKey& key) {
    // Each record held keeps its date and time, which every later line of its surface and distance is set against.
    struct Held {
        CourseRecordOf Of;
        int Date;
        int Time;
    };
    std::vector<Held> best;
    const int date = key.Date.ToInt();
    for (int number = 0; number < file.LineCount(); ++number) {
        const CourseRecordLine record(file.WholeLine(number));
        const int track = record.TrackCode();
        if (RaceLine::IsJumpTrack(track)) continue;
        // Each line's surface, distance, date and time are read once.
        const int record_date = record.Key().Date().ToInt();
        if (!AnswersOnAnyCourse(record, key, date, record_date)) continue;
        const int surface = track < kFirstDirtTrack ? kTurfRecordTrack : kFirstDirtTrack;
        const int kyori = record.Kyori();
        const int time = record.Time().ToInt();
        const auto held = std::ranges::find_if(best, [&](const Held& of) { return of.Of.Is(surface, kyori); });
        if (held == best.end()) {
            best.push_back({{surface, kyori, record.Line()}, record_date, time});
        } else if (Supersedes(record.RecordKubun(), record_date, time, held->Date, held->Time)) {
            *held = {{surface, kyori, record.Line()}, record_date, time};
        }
    }
    std::vector<CourseRecordOf> records;
    records.reserve(best.size());
    for (const Held& held : best) records.push_back(held.Of);
    return records;
}

Text FindCourseRecord(const StoreFile& file, const CourseRecordKey& key) {
    TextView best;
    const int date = key.Date.ToInt();
    for (int number = 0; number < file.LineCount(); ++number) {
        const CourseRecordLine record(file.WholeLine(number));
        if (Answers(record, key, date) && (best.IsEmpty() || Supersedes(record, CourseRecordLine(best))))
            best = record.Line();
    }
    return best;
}

Lines DataStore::ListRaceDayKeys(TextView key) const {
    const CheckedPath folder = paths_.RaceFolder(key);
    if (!folder) return {};
    const TextView year = RaceKeyView(key).Year();
    Lines day_keys;
    // The name holds month, day and course.
    for (const Text& name : GetFileList(*folder, "RA??????.dat")) day_keys.push_back(year + name.Field(3, 6));
    return day_keys;
}

Lines DataStore::GetRaceData(TextView race_key) const {
    const CheckedPath path = paths_.RaceDay(race_key);
    if (!path) return {};
    return ReadByPlacesOrWhole(cache_, *path, ReadRaceLines, RaceKeyView(race_key));
}

Text DataStore::GetRaceLine(TextView race_key) const {
    const CheckedPath path = paths_.RaceDay(race_key);
    if (!path) return {};
    return ReadByPlacesOrWhole(cache_, *path, ReadRaceLine, RaceKeyView(race_key));
}

UmaRun DataStore::GetRaceSE(TextView runner_key) const {
    const SharedFile day = FileNamed(paths_.RaceDayName(runner_key));
    const TextView race = FindRace(*day, runner_key);
    if (race.IsEmpty()) return {};
    return {race, FindRunner(*day, UmaKeyOf(runner_key))};
}

Lines DataStore::GetUmaRaceKeys(const UmaRaceQuery& query) const {
    constexpr int kEarliestYear = 1900;
    const RaceKeyView date(query.Date);
    const int first_year = date.Year().ToInt();
    const bool is_backward = query.Direction == Walk::Backward;
    const int last_year = is_backward ? UmaKeyView(query.UmaKey).BirthYear().ToInt() + 2 : Now().Year;
    if (first_year < kEarliestYear || last_year < kEarliestYear) return {};

    const int step = is_backward ? -1 : 1;
    Lines keys;
    for (int year = first_year; (last_year - year) * step >= 0; year += step) {
        const Text year_text = IntToText(year);
        const SharedFile index = File(paths_.RunnerIndex(year_text, query.UmaKey));
        if (index->LineCount() == 0) continue;
        for (const int cell : index->FindCells(kRunCells, query.UmaKey)) {
            const TextView run = index->Cell(kRunCells, cell);
            const int ahead = (run.Number(kRunMonthDay) - date.MonthDay().ToInt()) * step;
            if (year != first_year || ahead >= 0) keys.push_back(year_text + run.Field(kRunRace));
        }
        if (std::ssize(keys) >= query.Limit) break;
    }
    std::ranges::sort(keys, [](TextView a, TextView b) { return a < b; });
    return keys;
}

// The keys stop at the end of the year that brings enough of them. When some of their races have no results yet, or
// were cancelled, the years beyond are walked for the rest, as in January, when a horse's race card of the week is
// out before it has run in the new year.
std::vector<UmaRun> DataStore::GetUmaRuns(const UmaRaceQuery& query) const {
    const bool is_backward = query.Direction == Walk::Backward;
    std::vector<UmaRun> runs;
    int found = 0;
    UmaRaceQuery walk = query;
    for (;;) {
        Lines keys = GetUmaRaceKeys(walk);
        if (keys.empty()) break;
        if (is_backward) std::ranges::reverse(keys);
        for (const Text& key : keys) {
            const CheckedPath path = paths_.RaceDay(key);
            const Text race_key = RaceKeyOfShortKey(key);
            std::optional<UmaRun> run =
                path ? FindRun(cache_, *path, RaceKeyView(race_key), query.UmaKey) : std::nullopt;
            if (!run) continue;
            if (run->Race.IsEmpty()) {
                runs.push_back({key, {}});
            } else if (!run->Runner.IsEmpty() && IsWanted(RecordLine(run->Race), query)) {
                runs.push_back(std::move(*run));
                if (++found == query.Limit) break;
            }
        }
        // Fewer keys than asked for: every year has been walked.
        if (query.Limit <= 0 || found >= query.Limit || std::ssize(keys) < walk.Limit) break;
        // The last key comes from the last year walked.
        const int last_year = keys.back().Left(4).ToInt();
        walk.Date = is_backward ? IntToText(last_year - 1) + "9999" : IntToText(last_year + 1) + "0000";
        walk.Limit = query.Limit - found;
    }
    std::ranges::reverse(runs);
    return runs;
}

Text RaceKeyOfShortKey(TextView short_race_key) {
    return RaceKeyView(short_race_key).DayJyouKey() + "    " + short_race_key.Right(2);
}

}  // namespace sorvan
