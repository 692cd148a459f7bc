// Course records, special registrations, planned meeting days and final odds: plain lists that ignore deletions.
#include "common/records/course_record_line.h"
#include "common/records/tokubetu_line.h"
#include "common/records/year_schedule_line.h"
#include "sorvan/download/merges.h"
#include "sorvan/download/record_list.h"

namespace sorvan {
namespace {

bool HasWatchedHorse(TokubetuLine race, const TextSet& watched) {
    for (int index = 0; index < race.EntryCount(); ++index) {
        if (watched.contains(race.Entry(index).UmaKey())) return true;
    }
    return false;
}

}  // namespace

Merged UpdateCourseRecord(const MergeContext& context, TextView record) {
    const CourseRecordLine line(record);
    if (line.IsDeletion()) return Merged::Skipped;
    auto& records = context.Files.HoldByName<KeyedRecordList>(FileRole::MainFile, context.Paths().CourseRecords(line),
                                                              KeyedRecordList::kWholeLine);
    if (records.Find(record)) return Merged::Skipped;
    records.Put(record);
    return Merged::Stored;
}

Merged UpdateTokubetu(const MergeContext& context, TextView record) {
    const TokubetuLine race(TextView::FromBytes(record.Bytes().substr(0, record.Bytes().find_last_not_of(' ') + 1)));
    const int today = context.Settings.Today.ToInt();
    if (race.IsDeletion() || race.Date().ToInt() < today) return Merged::Skipped;

    auto& races = context.Files.HoldByName<KeyedRecordList>(FileRole::MainFile, context.Paths().Tokubetu(),
                                                            TokubetuLine::kRaceKey);
    const std::optional<TextView> stored = races.Find(race.Line());
    if (stored && !IsOlder(*stored, record)) return Merged::Skipped;
    races.Put(race.Line());

    if (race.Date().ToInt() > today && HasWatchedHorse(race, context.Settings.WatchedHorses)) {
        context.NoteWatchedRecord(race.Line());
    }
    return Merged::Stored;
}

Merged UpdateYearSchedule(const MergeContext& context, TextView record) {
    const YearScheduleLine day(record);
    if (day.IsDeletion()) return Merged::Skipped;
    auto& schedule =
        context.Files.HoldByName<RecordList>(FileRole::MainFile, context.Paths().YearSchedule(day.KaisaiKey()));

    // The file is in date order, so only the lines of the same date need to be looked at.
    const Lines& lines = schedule.Records();
    const auto date_of = [](TextView line) { return YearScheduleLine(line).Key().Date().ToInt(); };
    const int date = date_of(record);
    auto index = static_cast<std::size_t>(std::ranges::lower_bound(lines, date, {}, date_of) - lines.begin());
    for (; index < lines.size() && date_of(lines[index]) <= date; ++index) {
        if (YearScheduleLine(lines[index]).KaisaiKey() == day.KaisaiKey()) {
            schedule.Replace(index, record);
            return Merged::Stored;
        }
    }
    schedule.Insert(index, record);
    return Merged::Stored;
}

Merged UpdateOdds(const MergeContext& context, TextView record) {
    const RaceRecordLine odds(record);
    if (odds.IsDeletion()) return Merged::Skipped;
    auto& races = context.Files.HoldByName<KeyedRecordList>(
        FileRole::MainFile, context.Paths().Odds(odds.RaceKey(), odds.Kind()), RaceRecordLine::kRaceKey);
    races.Put(record);
    return Merged::Stored;
}

}  // namespace sorvan
