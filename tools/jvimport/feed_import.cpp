#include "tools/jvimport/feed_import.h"

#include "platform/clock.h"
#include "platform/jvlink/folder_link.h"
#include "sorvan/download/data_download.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

struct MessageCollector : DownloadProgress {
    void ShowMessage(TextView message) override { Messages.emplace_back(message); }

    Lines Messages;
};

void LoadState(AppState& state) {
    state.Groupe = DefaultGroupes();
    if (const auto groupes = ReadFile(GroupeFile(state.Roots))) DecodeGroupes(*groupes, state.Groupe);
    const Lines setup = ReadLines(StorePaths(state.Roots).SetupDate());
    if (!setup.empty()) state.SetupDate = setup.front();
    state.KakoDataMonths = 12;
    state.Settings.NoVersionCheck = true;
}

}  // namespace

ImportResult ImportFeed(const ImportOptions& options) {
    const FixedClock clock(options.Today + "120000");
    AppState state(std::filesystem::absolute(options.ProgramFolder).lexically_normal());
    LoadState(state);
    state.Settings.HanroDownload = options.All;

    FolderLink link(options.Feed);
    MessageCollector panel;
    JVLinkConnection connection(link, state.Deploy, panel);
    if (!connection.JVLinkInit()) return {false, std::move(panel.Messages)};
    if (options.RaceDay) {
        const RaceDayRequest request{.Dates = {options.Today}, .RaceKeys = options.RaceKeys};
        const DownloadOutcome outcome = SokuhouDownload(state, connection, panel, request).Outcome;
        return {outcome == DownloadOutcome::Complete || outcome == DownloadOutcome::NothingNew,
                std::move(panel.Messages)};
    }
    const DownloadRequest request{.IsSetup = !FileExists(StorePaths(state.Roots).FromTimes()),
                                  .WholeFeed = options.All};
    const bool succeeded = DataDownload(state, connection, panel, request).Succeeded();
    return {succeeded, std::move(panel.Messages)};
}

}  // namespace sorvan
