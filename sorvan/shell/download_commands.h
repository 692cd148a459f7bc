// Runs the downloads for the main window: under the busy flags, with the toolbar disabled and the panel showing.
#pragma once

#include "sorvan/download/data_download.h"
#include "sorvan/shell/download_panel.h"
#include "sorvan/shell/main_menus.h"
#include "sorvan/store/denma_builder.h"
#include "sorvan/windows/services.h"

namespace sorvan {

enum class DownloadKind { Regular, Setup };

// All report their own failures, and leave the busy flags as they found them.
class DownloadCommands {
public:
    // The panel lies over `area`.
    DownloadCommands(const Services& services, JVLink& jvlink, MainMenus& menus, QWidget& area);

    // Then builds the race cards that it brought. Empty when JV-Link refused to start.
    std::optional<DownloadResult> Download(DownloadKind kind);

    bool JVLinkInit() { return connection_.JVLinkInit(); }
    // How the race-day download ended; empty when none ran.
    std::optional<DownloadOutcome> DownloadSokuhou();
    // Whether a race-day download ran.
    bool RefreshTodaySchedule(PanelForm form);
    std::optional<DownloadOutcome> FetchRaceDay(const RaceDayRequest& request, PanelForm form);

    // Shows the panel once the build has taken a noticeable time, until it is destroyed.
    DenmaProgress MakeCardProgress();
    // The caller keeps the busy flag.
    std::unique_ptr<SearchProgress> MakeSearchProgress();
    // As the cancel box does, if a download runs that can be cancelled.
    void Cancel() { panel_.Cancel(); }

private:
    class Job;

    std::optional<Lines> FindMeetings() const;
    void BuildRaceCards(const Lines& race_keys);

    const Services services_;
    MainMenus& menus_;
    DownloadPanel panel_;
    JVLinkConnection connection_;
};

}  // namespace sorvan
