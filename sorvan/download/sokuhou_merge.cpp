#include "sorvan/download/sokuhou_merge.h"

#include <utility>

#include "common/records/flash_lines.h"
#include "sorvan/download/race_day_file.h"
#include "sorvan/download/record_list.h"
#include "sorvan/download/runner_index.h"
#include "sorvan/store/line_places.h"

namespace sorvan {
namespace {

constexpr FieldSpan kRaceKey = RaceRecordLine::kRaceKey;

// Flash data never replace a list of nominations, final results or a newer record.
bool MayReplace(RecordLine stored, RecordLine record) {
    const int stage = stored.DataKubun().ToInt();
    return stage >= 2 && stage <= 5 && record.DataKubun().ToInt(10) >= stage && !IsOlder(record.Line(), stored.Line());
}

const RaceDayFile::Row* FindStoredRace(const RaceDayFile& day, RaceKeyView key) {
    const RaceDayFile::Row* const row = day.FindRace(key);
    return row && row->Line.StartsWith("RA") ? row : nullptr;
}

}  // namespace

struct SokuhouMerge::Kind {
    Lines Names;
    Merged (SokuhouMerge::*Fold)(TextView);
    TextView Label;
    std::vector<FieldSpan> Keys{kRaceKey};
};

const SokuhouMerge::Kind* SokuhouMerge::FindKind(TextView name) {
    static const std::vector<Kind> kinds{
        {{"RA"}, &SokuhouMerge::MergeRace, "レース詳細データ更新中..."_t},
        {{"SE"}, &SokuhouMerge::MergeRunner, "レース情報データ更新中..."_t, {kRaceKey, RunnerLine::kUmaKey}},
        {{"HR"}, &SokuhouMerge::MergePayout, "払戻データ更新中..."_t},
        {{"O1", "O2", "O3", "O4", "O5", "O6"}, &SokuhouMerge::MergeOdds, "オッズデータ更新中..."_t},
        {{"WE"}, &SokuhouMerge::MergeWeather, "天候・馬場状態データ更新中..."_t, {WeatherLine::kKaisaiKey}},
        {{"WH"}, &SokuhouMerge::MergeWeights, "馬体重データ更新中..."_t},
        {{"AV"}, &SokuhouMerge::MergeChange, "取消・除外データ更新中..."_t, {kRaceKey, RunnerFlashLine::kUmaban}},
        {{"JC"}, &SokuhouMerge::MergeChange, "騎手変更データ更新中..."_t, {kRaceKey, RunnerFlashLine::kUmaban}},
        {{"TC"}, &SokuhouMerge::MergeChange, "発走時刻変更データ更新中..."_t},
        {{"CC"}, &SokuhouMerge::MergeChange, "コース変更データ更新中..."_t},
    };
    const auto found = std::ranges::find_if(
        kinds, [name](const Kind& kind) { return std::count(kind.Names.begin(), kind.Names.end(), name) > 0; });
    return found == kinds.end() ? nullptr : &*found;
}

Merged SokuhouMerge::Merge(TextView record) {
    kind_ = FindKind(RecordLine(record).Kind());
    if (!kind_ || !CheckRecord(record, kind_->Keys, log_)) return Merged::Skipped;
    return (this->*kind_->Fold)(record);
}

TextView SokuhouMerge::Label() const {
    return kind_->Label;
}

// The keys are checked, so there is a path; and a path always belongs to the same class of file.
template <class File, class... Arguments>
File& SokuhouMerge::Hold(const CheckedPath& path, Start start, const Arguments&... arguments) {
    if (!file_ || path.value() != path_) {
        Save();
        path_ = path.value();
        auto saved = saved_.extract(path_);
        file_ = start == Start::FromDisk && saved
                    ? std::move(saved.mapped())
                    : std::make_unique<File>(start == Start::Empty ? "" : ReadFile(path_).value_or(""), arguments...);
    }
    return static_cast<File&>(*file_);
}

void SokuhouMerge::Save() {
    // First, because a day whose races are all over or cancelled isn't fetched again by itself.
    NoteCancelledRunners(roots_, std::exchange(findings_.CancelledRunners, {}));
    std::unique_ptr<HeldFile> file = std::move(file_);
    if (!file) return;
    if (file->IsChanged()) {
        // No later download would bring back what a day file held; the others are fetched anew each time.
        const bool is_day_file = dynamic_cast<const RaceDayFile*>(file.get()) != nullptr;
        const SaveMode mode = is_day_file ? SaveMode::Synced : SaveMode::Deferred;
        if (file->HasLinePlaces()) {
            SaveWithLinePlaces(path_, file->Content(), mode);
        } else {
            SaveFile(path_, file->Content(), mode);
        }
        file->MarkSaved();
    }
    // The odds of a day come in a key for each race, all to the same files.
    if (dynamic_cast<const KeyedRecordList*>(file.get()) != nullptr) saved_[path_] = std::move(file);
}

Merged SokuhouMerge::MergeRace(TextView record) {
    const RaceLine race(record);
    if (!race.Key().IsChuo()) return Merged::Skipped;
    RaceDayFile& day = Hold<RaceDayFile>(paths_.RaceDay(race.RaceKey()));
    if (!day.IsEmpty() && race.DataKubun() == kCancelled) findings_.CancelledRaces += race.RaceKey();

    const RaceDayFile::Row* const row = FindStoredRace(day, race.Key());
    if (!row || !MayReplace(RecordLine(row->Line), race)) return Merged::Skipped;
    day.SetRace(*row, race);
    return Merged::Stored;
}

Merged SokuhouMerge::MergeRunner(TextView record) {
    const RunnerLine runner(record);
    if (!runner.Key().IsChuo()) return Merged::Skipped;
    RaceDayFile& day = Hold<RaceDayFile>(paths_.RaceDay(runner.RaceKey()));
    if (!day.IsEmpty() && runner.DataKubun() == kCancelled)
        findings_.CancelledRunners.push_back(RunnerRemovalEntry(runner));

    const RaceDayFile::Row* const row = day.FindRunner(runner);
    if (!row || !row->Line.StartsWith("SE") || !MayReplace(RecordLine(row->Line), runner)) return Merged::Skipped;
    day.SetLine(*row, record);
    return Merged::Stored;
}

Merged SokuhouMerge::MergePayout(TextView record) {
    const PayoutLine payout(record);
    if (!payout.Key().IsChuo()) return Merged::Skipped;
    RaceDayFile& day = Hold<RaceDayFile>(paths_.RaceDay(payout.RaceKey()));
    const RaceDayFile::Row* const row = FindStoredRace(day, payout.Key());
    if (!row) return Merged::Skipped;
    day.SetLine(*row, RaceLineWithPayouts(row->Line, payout));
    return Merged::Stored;
}

Merged SokuhouMerge::MergeOdds(TextView record) {
    const RaceRecordLine odds(record);
    if (odds.IsDeletion()) return Merged::Skipped;
    if (odds_ == OddsAre::Series) {
        Hold<RecordList>(paths_.Jikei(odds.RaceKey(), odds.Kind()), Start::Empty).Append(record);
    } else {
        PutFlash(record, {kRaceKey});
    }
    return Merged::Stored;
}

Merged SokuhouMerge::MergeWeather(TextView record) {
    const Merged merged = PutFlash(record, {KeyedRecordList::kWholeLine});
    if (merged == Merged::Stored && WeatherLine(record).HenkouCode() > 1) findings_.Changed = true;
    return merged;
}

Merged SokuhouMerge::MergeWeights(TextView record) {
    return PutFlash(record, {kRaceKey});
}

Merged SokuhouMerge::MergeChange(TextView record) {
    if (!RecordLine(record).IsDeletion()) findings_.Changed = true;
    return PutFlash(record, kind_->Keys);
}

Merged SokuhouMerge::PutFlash(TextView record, const std::vector<FieldSpan>& identity) {
    const RaceRecordLine flash(record);
    if (flash.IsDeletion()) return Merged::Skipped;
    auto& file = Hold<KeyedRecordList>(paths_.Sokuhou(flash.Date(), flash.Kind()), Start::FromDisk, identity);
    if (file.Find(record) == record) return Merged::Skipped;
    file.Put(record);
    return Merged::Stored;
}

}  // namespace sorvan
