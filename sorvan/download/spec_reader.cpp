#include "sorvan/download/spec_reader.h"

#include <thread>

namespace sorvan {
namespace {

constexpr int kRecordsPerLabel = 10;

// While JV-Link is busy with the network.
void Idle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class SpecReader {
public:
    SpecReader(DownloadRun& run, HeldFiles& files, StoreTransaction& transaction, const DataSpec& spec,
               TextView from_time)
        : run_(run),
          files_(files),
          transaction_(transaction),
          link_(run.Connection.Link()),
          status_(run.Status),
          spec_(spec),
          from_time_(from_time),
          option_(from_time == kNeverFetched ? spec.FirstOption : spec.Option),
          subject_(spec.Label + "情報データ"_t) {}

    SpecEnd Fetch();

private:
    int Open();
    SpecEnd WaitForFiles();
    SpecEnd Read();
    SpecEnd ReadRecords(const MergeContext& context);
    bool IsUnused(TextView record) const;
    void Merge(const MergeContext& context, TextView record);
    void FinishFile();
    // Only the first has a blank behind the subject.
    Text ReadingCaption(int files_read, int percent, TextView gap = {}) const {
        return Format("{}{}{}:{:3}％完了", subject_, gap, CountOf(files_read, opened_.ReadCount), percent);
    }
    SpecEnd Stop(Text caption);
    SpecEnd Cancel(TextView regular_caption);
    SpecEnd Fail(JVPhase phase, int code, TextView caption);

    DownloadRun& run_;
    HeldFiles& files_;
    StoreTransaction& transaction_;
    JVLink& link_;
    DownloadStatus& status_;
    const DataSpec& spec_;
    TextView from_time_;
    OpenOption option_;
    Text subject_;

    JVOpenResult opened_;
    int read_file_count_ = 0;
    int file_record_count_ = 0;
    std::int64_t total_kilobytes_ = 0;
    std::int64_t finished_kilobytes_ = 0;
};

SpecEnd SpecReader::Stop(Text caption) {
    status_->SetCaption(caption);
    run_.StopCaption = std::move(caption);
    return SpecEnd::Aborted;
}

SpecEnd SpecReader::Cancel(TextView regular_caption) {
    return Stop(option_ == OpenOption::Setup ? "セットアップを中止しました"_t : regular_caption);
}

SpecEnd SpecReader::Fail(JVPhase phase, int code, TextView caption) {
    run_.Connection.ShowJVError(phase, code);
    return Stop(caption + IntToText(code));
}

SpecEnd SpecReader::Fetch() {
    status_->SetCaption(subject_ + " 取得中..."_t);
    status_.SetLabels(spec_.Slot == kScheduleSlot ? "接続中..."_t : TextView(), "");
    status_->ProcessMessages();

    const int code = Open();
    if (code == jv::kMaintenance) return SpecEnd::Aborted;
    if (code == jv::kOpenCancelled) return Stop("ダウンロードを中止しました"_t);
    if (code != 0 && code != jv::kNoData) return Fail(JVPhase::Open, code, "ダウンロードエラー:"_t);
    if (code == jv::kNoData || opened_.ReadCount == 0) return SpecEnd::Done;

    run_.DataOpened = true;
    return WaitForFiles() == SpecEnd::Done ? Read() : SpecEnd::Aborted;
}

int SpecReader::Open() {
    run_.Connection.SetParentWindow();
    opened_ = link_.JVOpen(spec_.Name, from_time_, static_cast<int>(option_));
    if (opened_.Code == jv::kNoServiceKey) {
        link_.JVSetUIProperties();
        opened_ = link_.JVOpen(spec_.Name, from_time_, static_cast<int>(option_));
    }
    return opened_.Code;
}

SpecEnd SpecReader::WaitForFiles() {
    const int total = opened_.DownloadCount;
    status_->SetBar(0, total);
    status_->SetCaption(subject_ + " ダウンロード中..."_t);
    int count = 0;
    while (count < total) {
        status_.KeepAlive();
        if (status_->IsCancelled()) return Cancel("ダウンロードを中止しました"_t);
        const int earlier_count = std::exchange(count, link_.JVStatus());
        if (count < 0) return Fail(JVPhase::Status, count, "ダウンロードエラー:"_t);
        if (count >= total) break;
        status_.SetLabels("ダウンロード中..."_t, CountOf(count, total));
        status_->SetBar(count, total);
        if (count == earlier_count) Idle();
    }
    status_.SetLabels("ダウンロード完了"_t, CountOf(count, total));
    status_->SetBar(total, total);
    return SpecEnd::Done;
}

SpecEnd SpecReader::Read() {
    total_kilobytes_ = link_.TotalReadKilobytes();
    status_->SetCaption(ReadingCaption(0, 0, " "));
    status_.SetLabels("", "");
    status_->SetBar(0, 100);

    const MergeContext context{.Roots = run_.Roots,
                               .Settings = run_.Settings,
                               .Files = files_,
                               .Findings = run_.Findings,
                               .IsSetup = option_ == OpenOption::Setup,
                               .IsRaceSpec = spec_.Name == "RACE"};
    if (ReadRecords(context) == SpecEnd::Aborted) return SpecEnd::Aborted;

    files_.Save([this] { status_.KeepAlive(); });
    AdvanceFromTime(run_.Roots, transaction_, spec_.Slot, opened_.LastFileTimestamp);
    transaction_.Seal();
    status_->SetCaption(subject_ + CountOf(read_file_count_, opened_.ReadCount) + "読込完了"_t);
    status_.SetLabels("", "");
    status_->SetBar(100, 100);
    return SpecEnd::Done;
}

SpecEnd SpecReader::ReadRecords(const MergeContext& context) {
    for (;;) {
        status_.KeepAlive();
        if (status_->IsCancelled() || run_.StoreBroken) return Cancel("データ読込を中止しました。"_t);

        const JVReadResult read = link_.JVRead();
        if (read.Code == 0) return SpecEnd::Done;
        if (read.Code > 0 && IsUnused(read.Record)) {
            status_.SetLabels("未使用データ：スキップ処理中"_t, "");
            link_.JVSkip();
            FinishFile();
        } else if (read.Code > 0) {
            Merge(context, WithoutLineEnd(read.Record));
        } else if (read.Code == jv::kEndOfFile) {
            FinishFile();
        } else if (read.Code == jv::kStillDownloading) {
            Idle();
        } else if (read.Code != jv::kReadAgain) {
            const Text file_name = read.FileName;
            const SpecEnd end = Fail(JVPhase::Read, read.Code, "データ読込エラー:"_t);
            if (IsDamagedFile(read.Code)) link_.JVFiledelete(file_name);
            return end;
        }
    }
}

// The store keeps no counts of votes ("H1", "H6"), and odds only while they are asked for: the file of such a record is
// skipped whole.
bool SpecReader::IsUnused(TextView record) const {
    return record.StartsWith("H1") || record.StartsWith("H6") || (record.StartsWith("O") && !run_.OddsDownload);
}

void SpecReader::Merge(const MergeContext& context, TextView record) {
    try {
        if (MergeRecord(context, record, run_.Log) == Merged::Stored &&
            (++file_record_count_ % kRecordsPerLabel == 0 || record.StartsWith("YS"))) {
            status_.ShowStored(DescribeMerge(record), file_record_count_, context.Files.InUse().MainFile);
        }
    } catch (const BrokenIndex& broken) {
        run_.Log.Add(broken.Message, broken.Files);
        run_.StoreBroken = true;
    }
    context.Files.Trim(record.Bytes().size());
}

void SpecReader::FinishFile() {
    ++read_file_count_;
    file_record_count_ = 0;
    finished_kilobytes_ += link_.FinishedFileBytes() / 1024;
    const int percent =
        total_kilobytes_ <= 0
            ? 0
            : static_cast<int>(std::min<std::int64_t>(finished_kilobytes_ * 100 / total_kilobytes_, 100));
    status_->SetBar(percent, 100);
    status_->SetCaption(ReadingCaption(read_file_count_, percent));
}

}  // namespace

SpecEnd FetchSpec(DownloadRun& run, HeldFiles& files, StoreTransaction& transaction, const DataSpec& spec,
                  TextView from_time) {
    SpecEnd end = SpecEnd::Aborted;
    try {
        end = SpecReader(run, files, transaction, spec, from_time).Fetch();
    } catch (...) {
        run.Connection.JVLinkClose();
        throw;
    }
    run.Connection.JVLinkClose();
    return end;
}

}  // namespace sorvan
