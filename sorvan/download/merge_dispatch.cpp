// Checks a record and hands it to the merge of its kind.
#include "common/records/course_record_line.h"
#include "common/records/master_lines.h"
#include "common/records/offspring_line.h"
#include "common/records/year_schedule_line.h"
#include "sorvan/download/merges.h"
#include "sorvan/download/record_list.h"

namespace sorvan {
namespace {

constexpr int kAnyLength = 0;

struct RecordKind {
    TextView Kind;
    Merged (*Merge)(const MergeContext&, TextView);
    TextView Subject;             // of the progress label
    std::vector<FieldSpan> Keys;  // they name files and cells
    // A later edition of the service's data has longer records of some kinds, with their fields at other places.
    int LongestReadable = kAnyLength;
};

const RecordKind* FindKind(TextView kind) {
    constexpr FieldSpan race = RaceRecordLine::kRaceKey;
    static const std::vector<RecordKind> kinds{
        {"HC", UpdateHanro, "坂路調教データ"_t, {HanroLine::kDate, HanroLine::kTimeAndHorse}},
        {"SE", UpdateUmaRace, "レース情報データ"_t, {race, RunnerLine::kUmaKey}},
        {"RA", UpdateRace, "レース詳細データ"_t, {race}},
        {"HR", UpdateHarai, "払戻データ"_t, {race}},
        {"UM", UpdateUma, "競走馬データ"_t, {HorseLine::kUmaKey}, HorseLine::kLength},
        {"SK", UpdateUma, "産駒データ"_t, {OffspringLine::kUmaKey}, OffspringLine::kLength},
        {"KS", UpdateMaster, "騎手データ"_t, {KishuLine::kCode}},
        {"CH", UpdateMaster, "調教師データ"_t, {ChoukyoushiLine::kCode}},
        {"BR", UpdateMaster, "生産者データ"_t, {BreederLine::kCode}, BreederLine::kLength},
        {"BN", UpdateMaster, "馬主データ"_t, {BanusiLine::kCode}},
        {"HN", UpdateMaster, "繁殖馬データ"_t, {HansyokuLine::kHansyokuNum}, HansyokuLine::kLength},
        {"RC", UpdateCourseRecord, "レコードデータ"_t, {CourseRecordLine::kRaceKey}},
        {"TK", UpdateTokubetu, "特別登録馬データ"_t, {race}},
        {"YS", UpdateYearSchedule, "スケジュールデータ"_t, {YearScheduleLine::kKaisaiKey}},
        {"O1", UpdateOdds, "オッズデータ"_t, {race}},
        {"O2", UpdateOdds, "オッズデータ"_t, {race}},
        {"O3", UpdateOdds, "オッズデータ"_t, {race}},
        {"O4", UpdateOdds, "オッズデータ"_t, {race}},
        {"O5", UpdateOdds, "オッズデータ"_t, {race}},
        {"O6", UpdateOdds, "オッズデータ"_t, {race}},
    };
    // Every record asks: two bytes are compared as a number rather than as texts.
    const auto code = [](TextView two) {
        const std::string_view bytes = two.Bytes();
        return bytes.size() == 2 ? static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])
                                 : -1;
    };
    const int wanted = code(kind);
    const auto found = std::ranges::find_if(kinds, [&](const RecordKind& known) { return code(known.Kind) == wanted; });
    return found == kinds.end() ? nullptr : &*found;
}

}  // namespace

CellList& MergeContext::Pending(PendingList (*list_of)(const Folders&)) const {
    const PendingList list = list_of(Roots);
    return Files.HoldByName<CellList>(FileRole::PendingWork, list.File, list.CellWidth);
}

void MergeContext::NoteWatchedRecord(TextView record) const {
    Files.HoldByName<RecordList>(FileRole::PendingWork, PendingWatchedRecords(Roots)).Append(record);
}

void MergeContext::NoteHorse(TextView uma_key, TextView record) const {
    if (Settings.FavouriteHorses.contains(uma_key)) Pending(PendingFavourites).Add(uma_key + '*');
    if (Settings.WatchedHorses.contains(uma_key)) NoteWatchedRecord(record);
}

bool CheckRecord(TextView record, const std::vector<FieldSpan>& keys, ErrorLog& log) {
    const bool has_sound_keys = std::ranges::all_of(
        keys, [&](FieldSpan key) { return record.Field(key).Length() == key.Length && IsPathPart(record.Field(key)); });
    const bool is_one_line =
        record.Bytes().find('\r') == std::string_view::npos && record.Bytes().find('\n') == std::string_view::npos;
    if (has_sound_keys && is_one_line) return true;
    log.AddSkippedRecord("不正なレコード:"_t, record);
    return false;
}

Merged MergeRecord(const MergeContext& context, TextView record, ErrorLog& log) {
    const RecordKind* const kind = FindKind(RecordLine(record).Kind());
    if (!kind) return Merged::Skipped;
    if (!CheckRecord(record, kind->Keys, log)) return Merged::Skipped;
    if (kind->LongestReadable != kAnyLength && record.Length() > kind->LongestReadable) {
        log.AddSkippedRecord("未対応の形式のレコード:"_t, record);
        return Merged::Skipped;
    }
    return kind->Merge(context, record);
}

Text DescribeMerge(TextView record) {
    const RecordKind& kind = *FindKind(RecordLine(record).Kind());
    if (kind.Merge != UpdateUma) return kind.Subject + "更新中..."_t;
    return Format("{}({}年)更新中...", kind.Subject, UmaKeyView(HorseLine(record).UmaKey()).BirthYear());
}

}  // namespace sorvan
