// The main window's side of the downloads: its commands, and what the screens do afterwards.

#include <QStackedWidget>

#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/shell/main_form.h"
#include "sorvan/shell/schedule/schedule_screen.h"

namespace sorvan {

void TMainForm::ConnectDownloadCommands() {
    ConnectUnlessBusy("MI_Download", [this] { Download(DownloadKind::Regular); });
    ConnectUnlessBusy("MI_Sokuhou", [this] {
        const std::optional<DownloadOutcome> outcome = downloads_.DownloadSokuhou();
        if (!outcome || P_Back->currentWidget() != GP_Nittei) return;
        GP_Nittei->ClearYears();
        // Not after one that failed, nor straight after one the user stopped.
        OpenSchedule(*outcome == DownloadOutcome::Complete || *outcome == DownloadOutcome::NothingNew);
    });
}

void TMainForm::Download(DownloadKind kind) {
    if (Ending) return;
    const std::optional<DownloadResult> result = downloads_.Download(kind);
    if (!result) return;
    if (result->WatchedHorsesChanged) RequestReload(SubWindowKind::Check);
    GP_Nittei->ClearYears();
    // A download that the user stopped is still followed by the day's news, which the automatic download is for.
    if (P_Back->currentWidget() == GP_Nittei || result->SetupDone)
        OpenSchedule(result->Succeeded() || result->Cancelled);
}

bool TMainForm::RefreshTodaySchedule() {
    const bool is_blank = P_Back->currentWidget() != GP_Nittei && P_Back->currentWidget() != P_DenmaBack;
    const PanelForm form = state_.Settings.SokuhouInfo || is_blank ? PanelForm::Banner : PanelForm::Hidden;
    return !Ending && state_.Settings.AutoDownload && downloads_.RefreshTodaySchedule(form);
}

void TMainForm::FetchRaceDay(const RaceDayRequest& request) {
    const bool has_banner = state_.Settings.SokuhouInfo && request.MayShowBanner;
    downloads_.FetchRaceDay(request, has_banner ? PanelForm::Banner : PanelForm::Hidden);
}

}  // namespace sorvan
