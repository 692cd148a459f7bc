#include "sorvan/download/data_download.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/process.h"
#include "sorvan/download/post_steps.h"
#include "sorvan/download/prelude.h"
#include "sorvan/download/spec_reader.h"
#include "sorvan/download/store_lock.h"
#include "sorvan/download/version_check.h"
#include "sorvan/store/check_list.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr int kFavouriteCellWidth = kUmaKeyLength + 1;  // the horse id and "*"

TextSet HorsesOfIndexLine(const Path& file, int cell_width) {
    TextSet horses;
    for (const Text& cell : ReadFirstLineCells(file, cell_width)) horses.emplace(cell.Left(kUmaKeyLength));
    return horses;
}

class Download {
public:
    Download(AppState& state, JVLinkConnection& connection, DownloadProgress& progress, const DownloadRequest& request)
        : state_(state),
          roots_(state.Roots),
          request_(request),
          status_(progress),
          specs_(DataSpecsOf(roots_, state.Settings.HanroDownload)),
          run_{roots_, connection, status_, state.Settings.OddsDownload} {}

    DownloadResult Run();

private:
    FromTimes PrepareFromTimes(bool is_first);
    FromTimes BeginFirstSetup();
    void DataUpdate(FromTimes from_times);
    Reading FetchAndCommit(const FromTimes& from_times);
    Reading FetchSpecs(StoreTransaction& transaction, const FromTimes& from_times);
    void Commit(StoreTransaction& transaction) {
        transaction.Commit([this] { status_.KeepAlive(); });
    }
    void ReportStop();
    void CompleteSetup();
    void Complete();
    void ReportDataError(const std::exception& error);
    void SettleAfterError();
    void End();

    AppState& state_;
    const Folders& roots_;
    const StorePaths paths_{roots_};
    const DownloadRequest& request_;
    DownloadStatus status_;
    std::vector<DataSpec> specs_;
    DownloadRun run_;
    DownloadResult result_;
    bool resumes_setup_ = false;
};

DownloadResult Download::Run() {
    const StoreLock lock(roots_);
    if (lock.IsHeldElsewhere()) {
        status_->ShowMessage(StoreInUseMessage());
        return {.Outcome = DownloadOutcome::StoreInUse};
    }
    const bool is_first = !FileExists(paths_.FromTimes());
    if (!CheckDiskFree(roots_, kDownloadMegabytes, status_.Panel()) ||
        (is_first && !CheckDiskFree(roots_, kFirstSetupMegabytes, status_.Panel()))) {
        return {.Outcome = DownloadOutcome::NoDiskSpace};
    }
    const bool was_busy = std::exchange(state_.Busy, true);
    try {
        DataUpdate(PrepareFromTimes(is_first));
    } catch (const std::exception& error) {
        ReportDataError(error);
        SettleAfterError();
    }
    End();
    state_.Busy = was_busy;
    return std::move(result_);
}

FromTimes Download::PrepareFromTimes(bool is_first) {
    FinishInterruptedCommit(roots_);
    resumes_setup_ = FileExists(PendingSetup(roots_));
    if (request_.IsSetup) SaveFile(PendingSetup(roots_), "");
    if (is_first) return BeginFirstSetup();

    FromTimes times = LoadFromTimes(roots_);
    if (roots_.Kyouyou && ResetStaleFromTimes(times, specs_, Today())) {
        status_->ShowMessage("前回データ取得より１年以上経過していますので、再セットアップを行います。"_t);
    }
    return times;
}

FromTimes Download::BeginFirstSetup() {
    FromTimes times = FirstFromTimes(Now(), state_.KakoDataMonths);
    if (request_.WholeFeed) times.fill(kNeverFetched);
    SaveFromTimes(roots_, times);
    status_->ShowMessage(
        "JRA-VAN Data Lab.のサービスキーを入力して下さい。\n"
        "（既に他ソフトでData Lab.をご利用で、サービスキーが入力済みの場合は、「OK」をクリックして下さい。"_t);
    run_.Connection.Link().JVSetUIProperties();
    return times;
}

void Download::DataUpdate(FromTimes from_times) {
    run_.Settings = {.Today = Today(),
                     .SetupDate = state_.SetupDate,
                     .WatchedHorses = HorsesOfIndexLine(paths_.CheckList(), kCheckCellWidth)};
    if (roots_.Kyouyou)
        run_.Settings.FavouriteHorses = HorsesOfIndexLine(paths_.BranticFavourites(), kFavouriteCellWidth);
    RunPrelude(roots_, state_.Settings, from_times, status_);

    const Reading reading = FetchAndCommit(from_times);
    run_.Files = {};
    RunPostSteps(state_, reading, status_, result_.WatchedHorsesChanged);
    if (reading != Reading::Complete || status_->IsCancelled()) {
        ReportStop();
    } else {
        Complete();
    }
}

// However the reading ends, the data specs that were read to their end are kept.
Reading Download::FetchAndCommit(const FromTimes& from_times) {
    const WorkingCursor cursor(status_.Panel());
    StoreTransaction transaction(roots_, request_.HeldBytes / 4);
    try {
        const Reading reading = FetchSpecs(transaction, from_times);
        Commit(transaction);
        return reading;
    } catch (const FileError&) {
        Commit(transaction);
        throw;
    }
}

Reading Download::FetchSpecs(StoreTransaction& transaction, const FromTimes& from_times) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_commit = Clock::now();
    Reading if_aborted = Reading::AbortedBeforeRaces;
    HeldFiles files(transaction, run_.Files, request_.HeldBytes);
    for (const DataSpec& spec : specs_) {
        if (FetchSpec(run_, files, transaction, spec, from_times[spec.Slot]) == SpecEnd::Aborted) return if_aborted;
        if (spec.Name == "RACE") if_aborted = Reading::AbortedAfterRaces;
        if (Clock::now() - last_commit < request_.CommitInterval) continue;
        Commit(transaction);
        last_commit = Clock::now();
    }
    return Reading::Complete;
}

void Download::ReportStop() {
    result_.Outcome = DownloadOutcome::Stopped;
    result_.Cancelled = status_->IsCancelled();
    // The steps after the reading have since shown their own captions and bars.
    status_->SetCaption(run_.StopCaption.IsEmpty() ? "ダウンロードを中止しました"_t : run_.StopCaption.View());
    status_->SetBar(0, 100);
    status_->ShowMessage("ダウンロードを中止しました。"_t);
}

void Download::CompleteSetup() {
    result_.SetupDone = true;
    if (roots_.Kyouyou) return;
    SaveLines(paths_.SetupDate(), {run_.Settings.Today});
    state_.SetupDate = run_.Settings.Today;
}

void Download::Complete() {
    // An interrupted set-up may have left nothing to fetch, but it is complete only now.
    if (resumes_setup_ || (request_.IsSetup && run_.DataOpened)) CompleteSetup();
    RemovePendingFile(PendingSetup(roots_));
    result_.Outcome = run_.DataOpened ? DownloadOutcome::Complete : DownloadOutcome::NothingNew;
    result_.MakeDenmaKeys = std::move(run_.Findings.MakeDenmaKeys);
    result_.DeregisteredHorses = std::move(run_.Findings.DeregisteredHorses);

    status_->SetBar(100, 100);
    if (!run_.DataOpened) return status_->SetCaption("ダウンロードするデータはありません"_t);
    // Before the message, which would otherwise stand over the caption of the last step.
    status_->SetCaption("ダウンロードが完了しました"_t);
    if (result_.MakeDenmaKeys.empty() && state_.Settings.ShowMessage) {
        status_->ShowMessage("ダウンロードが完了しました。"_t);
    }
}

void Download::ReportDataError(const std::exception& error) {
    result_.Outcome = DownloadOutcome::Failed;
    status_->SetCaption("データエラー"_t);
    status_->SetBar(0, 100);
    FilesInUse& files = run_.Files;
    const auto* const file_error = dynamic_cast<const FileError*>(&error);
    // A ride index or a list of work is switched too, but is none of the files of the record: it is named after them.
    std::optional<Path> other_file;
    if (file_error) {
        if (!files.FileSwitching) files.MainFile = file_error->File();
        const std::array named{files.MainFile, files.IndexFile, files.NitteiFile};
        if (std::ranges::count(named, file_error->File()) == 0) other_file = file_error->File();
        run_.Log.Add("ファイル書込失敗:"_t,
                     other_file ? std::vector{files.MainFile, *other_file} : std::vector{files.MainFile});
    }
    Text message = Format(
        "[ データエラー ]\n\nファイルが破損しているか、書込に失敗しました。\n"
        "何度も同じエラーが表示される場合は、再セットアップを行って下さい。\n"
        "再セットアップの方法は、マニュアル「２－３　セットアップ」をご覧下さい。\n\n"
        "破損、書込失敗の可能性があるファイル\n1:{}\n2:{}\n3:{}",
        ToText(files.MainFile), ToText(files.IndexFile), ToText(files.NitteiFile));
    if (other_file) message += "\n4:" + ToText(*other_file);
    status_->ShowMessage(message);
}

void Download::SettleAfterError() {
    try {
        SettleInterruptedDownload(roots_);
    } catch (const FileError&) {
        // The user has just been told that files fail, and the program's next start tries again.
    }
}

void Download::End() {
    if (run_.StoreBroken) {
        status_->ShowMessage(
            "ファイル破損、または書込の失敗により、データ更新が正常に行えませんでした。\n"
            "再セットアップ後も改善されない場合は、サポートまでお知らせ下さい。"_t);
    }
    try {
        run_.Log.Save(roots_);
    } catch (const FileError& error) {
        if (result_.Outcome != DownloadOutcome::Failed) status_->ShowMessage(Text::FromUtf8(error.what()));
    }
    if (!state_.Settings.NoVersionCheck) CheckVersion(state_.Deploy, status_.Panel(), request_.Http);
    status_->DisableCancel();
    status_->UncheckCancel();
    status_->SetLabel2("");
}

}  // namespace

DownloadResult DataDownload(AppState& state, JVLinkConnection& connection, DownloadProgress& progress,
                            const DownloadRequest& request) {
    // The files that it holds and writes come and go by the hundred.
    KeepLargeBlocksInHeap();
    return Download(state, connection, progress, request).Run();
}

}  // namespace sorvan
