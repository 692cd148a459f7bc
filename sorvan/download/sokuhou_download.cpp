#include "sorvan/download/sokuhou_download.h"

#include "sorvan/download/runner_index.h"
#include "sorvan/download/sokuhou_merge.h"
#include "sorvan/download/store_lock.h"
#include "sorvan/download/store_transaction.h"

namespace sorvan {
namespace {

enum class Keys { Dates, Races };

struct Step {
    TextView DataSpec;
    TextView Name;
    Keys KeyedBy;
    OddsAre Odds = OddsAre::Latest;
};

const std::array<Step, 6>& Steps() {
    static const std::array<Step, 6> steps{{
        {"0B12", "速報レース情報"_t, Keys::Dates},
        {"0B30", "速報オッズ"_t, Keys::Races},
        {"0B11", "速報馬体重"_t, Keys::Dates},
        {"0B14", "速報開催情報"_t, Keys::Dates},
        {"0B41", "時系列オッズ（単複枠）"_t, Keys::Races, OddsAre::Series},
        {"0B42", "時系列オッズ（馬連）"_t, Keys::Races, OddsAre::Series},
    }};
    return steps;
}

TextView CancelCaption() {
    return "データ読込を中止しました。"_t;
}

class RaceDayDownload {
public:
    RaceDayDownload(AppState& state, JVLinkConnection& connection, DownloadProgress& progress)
        : state_(state), connection_(connection), link_(connection.Link()), status_(progress) {}

    SokuhouResult Run(const RaceDayRequest& request);

private:
    // A key of a step; `Number` counts from 1.
    struct Place {
        const Step& In;
        TextView Key;
        int Number;
        int Count;
    };

    void FetchAll(const RaceDayRequest& request);
    void FetchStep(const Step& step, const Lines& keys);
    void FetchKey(const Place& place);
    void OpenAndRead(const Place& place);
    void Read(const Place& place);
    void ShowStep(const Step& step, TextView doing, TextView label = {});
    void Stop(Text caption);
    bool IsStopped() const { return in_maintenance_ || !stop_caption_.IsEmpty(); }
    DownloadOutcome Conclude();
    void ReportFailure(const FileError& error);

    AppState& state_;
    JVLinkConnection& connection_;
    JVLink& link_;
    DownloadStatus status_;
    SokuhouFindings findings_;
    ErrorLog log_;
    SavedFlashFiles saved_;
    bool was_opened_ = false;
    bool in_maintenance_ = false;
    Text stop_caption_;
};

SokuhouResult RaceDayDownload::Run(const RaceDayRequest& request) {
    DownloadOutcome outcome = DownloadOutcome::Failed;
    try {
        FinishInterruptedCommit(state_.Roots);
        FetchAll(request);
        NoteCancelledRunners(state_.Roots, findings_.CancelledRunners);  // of a key whose reading was cut short
        RemoveRunnerIndex(state_.Roots, status_);
        log_.Save(state_.Roots);
        outcome = Conclude();
    } catch (const FileError& error) {
        ReportFailure(error);
    }
    state_.SokuhouRaceKeys = findings_.CancelledRaces;
    status_->DisableCancel();
    status_->UncheckCancel();
    status_.SetLabels("", "");
    return {outcome, findings_.Changed};
}

void RaceDayDownload::FetchAll(const RaceDayRequest& request) {
    const WorkingCursor cursor(status_.Panel());
    const bool wants_series = request.TimeSeries && state_.Settings.JikeiDownload;
    for (const Step& step : Steps()) {
        if (IsStopped() || (step.Odds == OddsAre::Series && !wants_series)) break;
        FetchStep(step, step.KeyedBy == Keys::Dates ? request.Dates : request.RaceKeys);
    }
}

void RaceDayDownload::ShowStep(const Step& step, TextView doing, TextView label) {
    status_->SetCaption(Format("{}データ {}", step.Name, doing));
    status_.SetLabels(label, "");
}

void RaceDayDownload::FetchStep(const Step& step, const Lines& keys) {
    ShowStep(step, "ダウンロード情報取得中..."_t, &step == &Steps().front() ? "接続中..."_t : TextView());
    const int count = static_cast<int>(keys.size());
    for (int number = 0; const Text& key : keys) {
        FetchKey({step, key, ++number, count});
        if (IsStopped()) break;
    }
}

void RaceDayDownload::FetchKey(const Place& place) {
    if (place.In.KeyedBy == Keys::Races) status_->SetBar(place.Number, place.Count);
    // Not by the clock: the open may take seconds, and the panel must say what it waits for.
    status_->ProcessMessages();
    connection_.SetParentWindow();
    try {
        OpenAndRead(place);
    } catch (...) {
        connection_.JVLinkClose();
        throw;
    }
    connection_.JVLinkClose();
}

void RaceDayDownload::OpenAndRead(const Place& place) {
    const int code = link_.JVRTOpen(place.In.DataSpec, place.Key);
    if (code == jv::kMaintenance) {
        in_maintenance_ = true;
    } else if (code == 0) {
        was_opened_ = true;
        if (place.Number == 1) ShowStep(place.In, "読込中..."_t);
        if (place.In.KeyedBy == Keys::Dates) status_->SetBar(0, 100);
        Read(place);
    } else if (code != jv::kNoData) {
        connection_.ShowJVError(JVPhase::Open, code);
        Stop(Format("ダウンロードエラー:{}", code));
    }
}

void RaceDayDownload::Read(const Place& place) {
    SokuhouMerge merge(state_.Roots, place.In.Odds, findings_, log_, saved_);
    for (int stored = 0;;) {
        status_.KeepAlive();
        if (status_->IsCancelled()) return Stop(CancelCaption());

        const JVReadResult read = link_.JVRead();
        if (read.Code == 0) break;
        if (read.Code == jv::kStillDownloading) return;
        if (read.Code > 0) {
            if (merge.Merge(WithoutLineEnd(read.Record)) == Merged::Skipped) continue;
            ++stored;
            status_.ShowStored(merge.Label(), read.Record.StartsWith("O") ? place.Number : stored, merge.File());
        } else if (read.Code == jv::kEndOfFile) {
            stored = 0;
            if (place.In.KeyedBy == Keys::Dates) status_->SetBar(100, 100);
        } else if (read.Code != jv::kReadAgain) {
            const Text file_name = read.FileName;
            connection_.ShowJVError(JVPhase::Read, read.Code);
            if (IsDamagedFile(read.Code)) link_.JVFiledelete(file_name);
            return Stop(Format("データ読込エラー:{}", read.Code));
        }
    }
    merge.Save();
    if (place.Number == place.Count) ShowStep(place.In, "読込完了"_t);
}

void RaceDayDownload::Stop(Text caption) {
    status_->SetCaption(caption);
    stop_caption_ = std::move(caption);
}

DownloadOutcome RaceDayDownload::Conclude() {
    const bool is_complete = !IsStopped() && !status_->IsCancelled();
    status_->SetBar(is_complete ? 100 : 0, 100);
    if (!stop_caption_.IsEmpty()) {
        status_->SetCaption(stop_caption_);  // the index pass may have shown its own since
    } else if (!was_opened_) {
        status_->SetCaption("ダウンロード可能な最新データはありません"_t);
    } else if (status_->IsCancelled()) {
        status_->SetCaption(CancelCaption());
    }
    if (is_complete) return was_opened_ ? DownloadOutcome::Complete : DownloadOutcome::NothingNew;
    if (!in_maintenance_) status_->ShowMessage("ダウンロードを中止しました。"_t);
    return DownloadOutcome::Stopped;
}

void RaceDayDownload::ReportFailure(const FileError& error) {
    status_->SetCaption("データエラー"_t);
    status_->SetBar(0, 100);
    status_->ShowMessage("OPENFILENAME:" + ToText(error.File()));
    try {
        log_.Save(state_.Roots);
    } catch (const FileError&) {
        // The user has been told that files fail.
    }
}

}  // namespace

SokuhouResult SokuhouDownload(AppState& state, JVLinkConnection& connection, DownloadProgress& progress,
                              const RaceDayRequest& request) {
    state.SokuhouRaceKeys.Clear();
    if (!CheckDiskFree(state.Roots, kDownloadMegabytes, progress)) return {DownloadOutcome::NoDiskSpace};
    const StoreLock lock(state.Roots);
    if (lock.IsHeldElsewhere()) {
        progress.ShowMessage(StoreInUseMessage());
        return {DownloadOutcome::StoreInUse};
    }
    return RaceDayDownload(state, connection, progress).Run(request);
}

}  // namespace sorvan
