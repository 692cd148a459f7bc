// Races ("RA"), payouts ("HR") and runners ("SE"): the race day files and the indexes that follow them.
#include "common/text/dates.h"
#include "sorvan/download/merges.h"
#include "sorvan/download/nittei_file.h"
#include "sorvan/download/race_day_file.h"
#include "sorvan/download/runner_index.h"

namespace sorvan {
namespace {

using Row = RaceDayFile::Row;

constexpr int kLateResultDays = 7;
constexpr int kLateResultCellWidth = 9;
// The kinds of race record that the schedule takes its days from: nominations, race cards, final results and the
// results of local and overseas races ("A", "B").
constexpr TextView kScheduledKinds = "127AB";

// The lines of the year's race index.
constexpr std::array<FieldSpan, 16> kIndexColumns{
    RaceLine::kRaceKey,      RaceLine::kHondai,       RaceLine::kTokubetuNum, RaceLine::kGradeCode,
    RaceLine::kSyubetuCode,  RaceLine::kKigouCode,    RaceLine::kJyuryoCode,  RaceLine::kJyokenCode,
    RaceLine::kKyori,        RaceLine::kTrackCode,    RaceLine::kCourseKubun, RaceLine::kTorokuTousu,
    RaceLine::kSibaBabaCode, RaceLine::kKaijiNichiji, RaceLine::kRaceNum,     RaceLine::kRyakusyo3,
};
constexpr int kKyoriColumn = 8;
constexpr int kTrackColumn = 9;
constexpr int kGoingColumn = 12;  // of the race's own surface

std::vector<int> IndexWidths() {
    std::vector<int> widths;
    for (const FieldSpan column : kIndexColumns) widths.push_back(column.Length);
    return widths;
}

// All courses outside the JRA share their files.
TextView CourseOfFiles(RaceKeyView key) {
    return key.IsChuo() ? key.JyouCode() : TextView("00");
}

RaceDayFile& HoldDay(const MergeContext& context, RaceRecordLine record) {
    const RaceKeyView key = record.Key();
    return context.Files.Hold<RaceDayFile>(FileRole::MainFile, FileId{"RA", key.Date(), CourseOfFiles(key)},
                                           [&] { return context.Paths().RaceDay(record.RaceKey()); });
}

FileId RaceIndexId(RaceKeyView key) {
    return FileId{"RI", key.Year(), CourseOfFiles(key)};
}

CheckedPath RaceIndexPath(const MergeContext& context, RaceKeyView key) {
    return context.Paths().YearRaceIndex(key.DayJyouKey());
}

IndexedFile& HoldRaceIndex(const MergeContext& context, RaceKeyView key) {
    static const std::vector<int> widths = IndexWidths();
    return context.Files.Hold<IndexedFile>(
        FileRole::IndexFile, RaceIndexId(key), [&] { return RaceIndexPath(context, key); }, widths);
}

// An error names it among the files of every race record, whether the record changes it or not.
void NameRaceIndex(const MergeContext& context, RaceKeyView key) {
    context.Files.Name(FileRole::IndexFile, RaceIndexId(key), [&] { return RaceIndexPath(context, key); });
}

// `row` is null for a record that the day file doesn't hold yet.
void RequireLine(const MergeContext& context, RaceDayFile& day, const Row* row, TextView message, TextView key) {
    if (row ? RaceDayFile::HoldsOwnLine(*row) : day.CanAdd()) return;
    throw BrokenIndex(Format("{}{} {}", message, key, day.DescribeLine(row)),
                      {context.Files.PathOf(FileRole::MainFile)});
}

void WriteIndexCells(IndexedFile& index, int row, RaceLine race) {
    for (int column = 1; column < std::ssize(kIndexColumns); ++column) {
        const FieldSpan span =
            column == kGoingColumn ? race.BabaSpan() : kIndexColumns[static_cast<std::size_t>(column)];
        index.SetCell(row, column, race.Field(span));
    }
}

// An empty `race` leaves the cells blank.
void AddToIndex(const MergeContext& context, IndexedFile& index, TextView race_key, RaceLine race, TextView message) {
    if (!index.HasIndexLines()) throw BrokenIndex(message + race_key, {context.Files.PathOf(FileRole::IndexFile)});
    const std::optional<int> row = index.Find(race_key);
    WriteIndexCells(index, row ? *row : index.Add(race_key), race);
}

// Whatever the stored line says: the race-day download may have put the change there, and it leaves the index alone.
void FollowCourseChange(IndexedFile& index, int row, RaceLine race) {
    if (race.KyoriBefore() != 0) index.SetCell(row, kKyoriColumn, race.Field(RaceLine::kKyori));
    if (race.TrackCodeBefore() != 0) index.SetCell(row, kTrackColumn, race.Field(RaceLine::kTrackCode));
}

// Returns whether the race is news to the schedule: what stood for it was a placeholder or a list of nominations.
// The year's index is read only where it may change: a career sent again mostly brings races stored as they are.
bool ReplaceRace(const MergeContext& context, RaceDayFile& day, const Row& row, RaceLine race) {
    // An index cut short of its lines would take the race's cells into the lines of other columns.
    const auto whole_index = [&]() -> IndexedFile& {
        IndexedFile& index = HoldRaceIndex(context, race.Key());
        if (!index.HasIndexLines()) {
            throw BrokenIndex("レース詳細インデックス破損A:"_t + race.RaceKey(),
                              {context.Files.PathOf(FileRole::IndexFile)});
        }
        return index;
    };
    const RaceLine stored(row.Line);
    bool is_news = false;
    if (stored.Kind() == "HR") {
        IndexedFile& index = whole_index();
        const std::optional<int> index_row = index.Find(race.RaceKey());
        is_news = index_row.has_value();
        if (index_row) WriteIndexCells(index, *index_row, race);
    } else {
        is_news = stored.DataKubun() == kNominations;
        if (race.KyoriBefore() != 0 || race.TrackCodeBefore() != 0) {
            IndexedFile& index = whole_index();
            if (const std::optional<int> index_row = index.Find(race.RaceKey())) {
                FollowCourseChange(index, *index_row, race);
            }
        }
        day.SetRegisteredRunners(row, race.Field(RaceLine::kTorokuTousu));
    }
    day.SetRace(row, race);
    return is_news;
}

void NoteLateResult(const MergeContext& context, RaceLine race) {
    const MergeSettings& settings = context.Settings;
    const bool is_late = race.DataKubun() == kFinalResults && !settings.SetupDate.IsEmpty() && !context.Roots.Kyouyou &&
                         settings.SetupDate.ToInt() <= race.Date().ToInt() &&
                         DaysBetween(ParseYmd(settings.Today), ParseYmd(race.Date())) >= kLateResultDays;
    if (!is_late) return;
    const TextView year = race.Key().Year();
    auto& dates = context.Files.Hold<CellList>(
        FileRole::LateResultFile, FileId{"ND", year}, [&] { return context.Paths().LateResults(year); },
        kLateResultCellWidth);
    dates.Add(race.Date() + '*');
}

void NoteTrackMonth(const MergeContext& context, RaceLine race) {
    const RaceKeyView key = race.Key();
    if ((context.IsRaceSpec || context.Roots.Kyouyou) && race.DataKubun() == kFinalResults &&
        key.Year().ToInt() >= kFirstVariantYear && key.JyouCode().ToInt(11) <= 10) {
        context.Pending(PendingTrackMonths).Add("*" + key.YearMonth() + key.JyouCode());
    }
}

void UpdateNittei(const MergeContext& context, RaceLine race) {
    if (!kScheduledKinds.Contains(race.DataKubun())) return;
    const RaceKeyView key = race.Key();
    HeldFiles& files = context.Files;
    auto& nittei = files.Hold<NitteiFile>(
        FileRole::NitteiFile, FileId{"NI", key.Year(), key.IsChuo() ? TextView("a") : TextView("b")},
        [&] { return context.Paths().Nittei(key.Year(), key.IsChuo() ? Courses::Chuo : Courses::Others); });
    if (const std::optional<Text> missing_line = nittei.Offer(race)) {
        throw BrokenIndex(Format("日程データ破損:{} {}", race.RaceKey(), *missing_line),
                          {files.PathOf(FileRole::MainFile), files.PathOf(FileRole::NitteiFile)});
    }
}

void UpdateRideIndex(const MergeContext& context, FileRole role, RunnerLine runner, TextView run) {
    const bool is_jockey = role == FileRole::KishuRideFile;
    const TextView year = runner.Key().Year();
    auto& rides = context.Files.Hold<RideIndex>(role, FileId{is_jockey ? TextView("KR") : TextView("CR"), year}, [&] {
        return is_jockey ? context.Paths().KishuRides(year) : context.Paths().ChoukyoushiRides(year);
    });
    const TextView code = is_jockey ? runner.KisyuCode() : runner.ChokyosiCode();
    if (code.Length() < RunnerLine::kKisyuCode.Length) return;

    const std::optional<int> row = rides.Find(code);
    if (row ? !rides.HasRecord(*row) : !rides.CanAddRecord()) {
        throw BrokenIndex(
            Format("{}インデックス破損:{} {}", is_jockey ? "騎手"_t : "調教師"_t, code, rides.DescribeLine(row)),
            {context.Files.PathOf(role)});
    }
    rides.AddOnce(row ? *row : rides.AddRecord(code, ""), run);
}

// How far the race has come; results from elsewhere ("A", "B") count as the last word.
int Stage(RecordLine record) {
    return record.DataKubun().ToInt(10);
}

// A race card issued again doesn't take the place of the results that followed it; a deletion or a cancellation does.
bool FallsBehind(RaceLine race, RecordLine stored) {
    return !IsWithdrawal(race) && Stage(stored) > Stage(race);
}

BirthYearLines& HoldWorkFile(const MergeContext& context, RunnerLine runner) {
    const TextView year = runner.Key().Year();
    return context.Files.Hold<BirthYearLines>(
        FileRole::IndexFile, FileId{"SE", year}, [&] { return context.Paths().RunnerWork(year); }, kRunCellLayout);
}

void AddToWorkFile(const MergeContext& context, RunnerLine runner, TextView run) {
    if (IsWithdrawal(runner) || runner.DataKubun() == kNominations || runner.UmaKey() == kNoUmaKey) return;
    HoldWorkFile(context, runner).AddOnce(run);
}

// The runner indexes are built after the removals: a run still waiting in the work file would go back in.
void NoteRemoval(const MergeContext& context, RunnerLine runner, TextView run) {
    context.Pending(PendingRunnerRemovals).Add(RunnerRemovalEntry(runner));
    if (runner.UmaKey() != kNoUmaKey) HoldWorkFile(context, runner).Remove(run);
}

}  // namespace

Merged UpdateRace(const MergeContext& context, TextView record) {
    const RaceLine race(record);
    RaceDayFile& day = HoldDay(context, race);
    NameRaceIndex(context, race.Key());
    const Row* const row = day.FindRace(race.Key());
    if (!row && IsWithdrawal(race)) return Merged::Skipped;
    RequireLine(context, day, row, "レース詳細不明:"_t, race.RaceKey());

    bool is_news = true;
    if (row) {
        const bool is_placeholder = row->Line.StartsWith("HR");
        if (!is_placeholder && (IsOlder(record, row->Line) || FallsBehind(race, RecordLine(row->Line)))) {
            return Merged::Skipped;
        }
        is_news = ReplaceRace(context, day, *row, race);
    } else {
        day.AddRace(race);
        AddToIndex(context, HoldRaceIndex(context, race.Key()), race.RaceKey(), race, "レース詳細インデックス破損A:"_t);
        NoteLateResult(context, race);
    }

    NoteTrackMonth(context, race);
    if (is_news) UpdateNittei(context, race);
    if (race.DataKubun() == kRaceCard && race.Date().ToInt() >= context.Settings.Today.ToInt()) {
        Lines& keys = context.Findings.MakeDenmaKeys;
        if (std::find(keys.begin(), keys.end(), race.RaceKey()) == keys.end()) keys.emplace_back(race.RaceKey());
    }
    return Merged::Stored;
}

Merged UpdateHarai(const MergeContext& context, TextView record) {
    const PayoutLine payout(record);
    RaceDayFile& day = HoldDay(context, payout);
    const Row* const row = day.FindRace(payout.Key());
    if (!row && IsWithdrawal(payout)) return Merged::Skipped;
    RequireLine(context, day, row, "払戻情報不明:"_t, payout.RaceKey());

    if (row) {
        day.SetLine(*row, RaceLineWithPayouts(row->Line, payout));
    } else {
        day.AddPlaceholder(payout);
        AddToIndex(context, HoldRaceIndex(context, payout.Key()), payout.RaceKey(), RaceLine(""),
                   "レース詳細インデックス破損B:"_t);
    }
    return Merged::Stored;
}

Merged UpdateUmaRace(const MergeContext& context, TextView record) {
    const RunnerLine runner(record);
    // The run's cell goes to the jockey's and the trainer's rides and to the work file: it is made once.
    const Text run = RunCell(runner);
    RaceDayFile& day = HoldDay(context, runner);
    if (runner.DataKubun() == kCancelled) NoteRemoval(context, runner, run);
    if (runner.DataKubun() == kFinalResults) {
        UpdateRideIndex(context, FileRole::KishuRideFile, runner, run);
        UpdateRideIndex(context, FileRole::ChoukyoushiRideFile, runner, run);
    }

    const Row* const row = day.FindRunner(runner);
    if (!row && IsWithdrawal(runner)) return Merged::Skipped;
    RequireLine(context, day, row, "馬毎レース詳細不明:"_t, runner.UmaKey());
    if (row && IsOlder(record, row->Line)) return Merged::Skipped;
    // Sent again once the field has replaced the nominations, a nomination would bring back a horse left out.
    if (!row && runner.DataKubun() == kNominations && day.HasField(runner.RaceKey())) return Merged::Skipped;

    if (!row) {
        day.AddRunner(runner);
        AddToWorkFile(context, runner, run);
    } else if (runner.IsDeletion()) {
        // The cell names only the horse, which may have run in another race of the day.
        if (RunnerLine(row->Line).RaceNum() != runner.RaceNum()) return Merged::Skipped;
        day.Remove(*row);
        NoteRemoval(context, runner, run);
        return Merged::Stored;
    } else {
        const RunnerLine stored(row->Line);
        if (Stage(stored) > Stage(runner)) return Merged::Skipped;
        const bool is_field_known = stored.DataKubun() == kNominations && runner.DataKubun() != kNominations;
        // The horse's one cell may stand for another race of the day: its line then goes among the runners of this
        // one, unless the file's cells and lines are out of step, where a line added would stand under another's cell.
        if (stored.RaceKey() == runner.RaceKey() || !day.CanAdd()) {
            day.SetLine(*row, record);
        } else {
            day.Remove(*row);
            day.AddRunner(runner);
        }
        if (is_field_known) {
            day.RemoveNominations(runner.RaceKey());
            AddToWorkFile(context, runner, run);
        }
    }
    context.NoteHorse(runner.UmaKey(), record);
    return Merged::Stored;
}

}  // namespace sorvan
