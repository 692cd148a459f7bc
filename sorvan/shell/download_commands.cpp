#include "sorvan/shell/download_commands.h"

#include <chrono>

#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/download/download_status.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/shell/download_needs.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr int kAllMonths = 12;
// A race card that is built sooner opens without a panel flickering up.
constexpr std::chrono::milliseconds kPanelDelay{100};

// The same bar and words for the cards of a download and for the runners of one card.
void ShowCardProgress(DownloadPanel& panel, int step, int count) {
    panel.SetBar(step, count);
    panel.SetCaption(DenmaProgressCaption(step, count));
}

}  // namespace

class DownloadCommands::Job {
public:
    Job(DownloadCommands& owner, PanelForm form, TextView caption)
        : owner_(owner),
          state_(owner.services_.State),
          was_busy_(std::exchange(state_.Busy, true)),
          was_downloading_(std::exchange(state_.Downloading, true)) {
        owner_.menus_.Toolbar().setEnabled(false);
        owner_.panel_.ShowDownloadPanel(form, caption);
    }
    ~Job() {
        owner_.panel_.Hide();
        owner_.menus_.Toolbar().setEnabled(true);
        state_.Downloading = was_downloading_;
        state_.Busy = was_busy_;
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

private:
    DownloadCommands& owner_;
    AppState& state_;
    bool was_busy_;
    bool was_downloading_;
};

DownloadCommands::DownloadCommands(const Services& services, JVLink& jvlink, MainMenus& menus, QWidget& area)
    : services_(services), menus_(menus), panel_(area), connection_(jvlink, services.State.Deploy, panel_) {}

std::optional<DownloadResult> DownloadCommands::Download(DownloadKind kind) {
    if (!connection_.JVLinkInit()) return std::nullopt;
    services_.Store.CheckFilesAgain();
    AppState& state = services_.State;
    const Job job(*this, PanelForm::Full, "データダウンロード"_t);

    // The very first download is a set-up, also when the user comes to it without the set-up page.
    const bool is_setup = kind == DownloadKind::Setup || !FileExists(services_.Store.Paths().FromTimes());
    if (state.KakoDataMonths == 0) state.KakoDataMonths = kAllMonths;
    DownloadResult result = DataDownload(state, connection_, panel_, {.IsSetup = is_setup, .Http = HttpGet});
    // A download that never got as far as the watched horses leaves the news of the last one showing.
    if (result.WatchedHorsesChanged || result.Succeeded() || result.Outcome == DownloadOutcome::Stopped) {
        menus_.SetButtonIcon(Lamp::Check, result.WatchedHorsesChanged);
    }

    if (!result.MakeDenmaKeys.empty()) {
        // From the outcome, not the caption, which the version check may have taken over since.
        const bool owes_message = state.Settings.ShowMessage && result.Outcome == DownloadOutcome::Complete;
        ReportFileErrors([&] { BuildRaceCards(result.MakeDenmaKeys); });
        // Not over a panel that still says the cards are being built.
        panel_.Hide();
        if (owes_message) ShowMessage("ダウンロードが完了しました。"_t);
    }
    return result;
}

// Whatever is left out is built when its race card is opened.
void DownloadCommands::BuildRaceCards(const Lines& race_keys) {
    const WorkingCursor cursor(panel_);
    DownloadStatus status(panel_);
    panel_.ShowDownloadPanel(PanelForm::CancellableBar, "出馬表データ作成"_t);
    const int count = static_cast<int>(race_keys.size());
    for (int number = 0; const Text& key : race_keys) {
        ShowCardProgress(panel_, ++number, count);
        status.KeepAlive();
        if (panel_.IsCancelled()) return;

        const Lines race_data = services_.Store.GetRaceData(key);
        if (race_data.empty()) continue;
        const DenmaBuild build = MakeDenmaData(services_.Store, race_data, {.SetupDate = services_.State.SetupDate});
        if (!build.Succeeded()) return ShowMessage(build.Message);
    }
}

DenmaProgress DownloadCommands::MakeCardProgress() {
    using Clock = std::chrono::steady_clock;
    const auto job = std::make_shared<std::optional<Job>>();
    return [this, job, due = Clock::now() + kPanelDelay](int runner, int count) {
        if (Clock::now() < due) return;
        if (!*job) job->emplace(*this, PanelForm::Bar, "出馬表データ作成"_t);
        ShowCardProgress(panel_, runner, count);
        panel_.ProcessMessages();
    };
}

std::unique_ptr<SearchProgress> DownloadCommands::MakeSearchProgress() {
    class Search : public SearchProgress {
    public:
        explicit Search(DownloadPanel& panel) : panel_(panel) {
            panel_.ShowDownloadPanel(PanelForm::CancellableBar, {});
        }
        ~Search() override { panel_.Hide(); }
        Search(const Search&) = delete;
        Search& operator=(const Search&) = delete;

        bool Step(TextView caption, int position, int maximum) override {
            panel_.SetCaption(caption);
            panel_.SetBar(position, maximum);
            panel_.ProcessMessages();
            return !panel_.IsCancelled();
        }

    private:
        DownloadPanel& panel_;
    };
    return std::make_unique<Search>(panel_);
}

std::optional<Lines> DownloadCommands::FindMeetings() const {
    std::optional<Lines> meetings = ListLatestMeetings(services_.Store, Now());
    if (!meetings) ShowNoData(MissingData::Race);
    return meetings;
}

std::optional<DownloadOutcome> DownloadCommands::DownloadSokuhou() {
    services_.Store.CheckFilesAgain();
    const std::optional<Lines> meetings = FindMeetings();
    if (!meetings) return std::nullopt;
    std::optional<RaceDayRequest> needs;
    {
        const WaitCursor wait;
        needs = GetSokuhouNeeds(services_.Store, *meetings, Now());
    }
    if (!needs) {
        ShowMessage("速報データをダウンロード可能なレースはありません。"_t);
        return std::nullopt;
    }
    return FetchRaceDay(*needs, PanelForm::Full);
}

bool DownloadCommands::RefreshTodaySchedule(PanelForm form) {
    // A day file that can't be read must not keep the schedule from opening, nor the program from starting.
    Lines dates;
    ReportFileErrors([&] { dates = GetUnfinishedDates(services_.Store, FindMeetings().value_or(Lines()), Today()); });
    return !dates.empty() && FetchRaceDay({.Dates = dates}, form).has_value();
}

std::optional<DownloadOutcome> DownloadCommands::FetchRaceDay(const RaceDayRequest& request, PanelForm form) {
    if (!connection_.JVLinkInit()) return std::nullopt;
    // Every download shows what other programs have changed since, not only those that the menus start.
    services_.Store.CheckFilesAgain();
    const Job job(*this, form, form == PanelForm::Full ? "速報データダウンロード"_t : "速報データ ダウンロード中..."_t);
    const SokuhouResult result = SokuhouDownload(services_.State, connection_, panel_, request);
    menus_.SetButtonIcon(Lamp::Henkou, result.Changed);
    return result.Outcome;
}

}  // namespace sorvan
