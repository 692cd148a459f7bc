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
        ShowScheduleAfter(*outcome);
    });
}

void TMainForm::Download(DownloadKind kind) {
    if (Ending) return;
    const std::optional<DownloadResult> result = downloads_.Download(kind);
    if (!result) return;
    if (result->WatchedHorsesChanged) RequestReload(SubWindowKind::Check);
    GP_Nittei->ClearYears();
    if (P_Back->currentWidget() == GP_Nittei || result->SetupDone) ShowScheduleAfter(result->Outcome);
}

void TMainForm::ShowScheduleAfter(DownloadOutcome outcome) {
    OpenSchedule(outcome == DownloadOutcome::Complete || outcome == DownloadOutcome::NothingNew);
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
