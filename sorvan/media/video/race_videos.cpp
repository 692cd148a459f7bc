#include "sorvan/media/video/race_videos.h"

#include "common/records/race_line.h"
#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/media/logic/video_address.h"
#include "sorvan/media/video/jrv_form.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr int kFirstWidth = 640;

}  // namespace

RaceVideos::RaceVideos(const Services& services, std::function<QPoint()> corner)
    : services_(services), corner_(std::move(corner)) {}

RaceVideos::~RaceVideos() {
    CloseAll();
}

bool RaceVideos::IsUsed() const {
    return services_.State.Settings.JRV && !services_.State.Video.JRVContentsUrl.IsEmpty();
}

int RaceVideos::PoolSize() const {
    return std::clamp(services_.State.AtStart.JRVMax, 1, 2);
}

void RaceVideos::PlayRace(TextView race_key, TextView horse_ids) {
    const DataStore& store = services_.Store;
    const Lines race_data = store.GetRaceData(race_key);
    if (race_data.empty()) return ShowNoData(MissingData::Race);

    std::optional<Lines> schedule;
    if (const CheckedPath file = store.Paths().YearSchedule(race_key); file && FileExists(*file)) {
        const SharedFile lines = store.File(file);
        schedule.emplace(lines->AllLines().begin(), lines->AllLines().end());
    }
    const AppState& state = services_.State;
    const VideoAddress video = BuildVideoAddress({.RaceKey = race_key,
                                                  .RaceLine = race_data.front(),
                                                  .Today = Today(),
                                                  .High = state.Settings.JRVHigh,
                                                  .ContentsUrl = state.Video.JRVContentsUrl,
                                                  .Schedule = schedule ? &*schedule : nullptr});
    if (video.Result == VideoAddress::Outcome::Refused) return ShowMessage(video.Message);
    if (video.Result == VideoAddress::Outcome::Silent) return;
    if (!video.Notice.IsEmpty()) ShowMessage(video.Notice);

    const WaitCursor wait;
    if (state.Settings.JRVExternal) return OpenUrlOrSay(video.Address);
    OpenJRV({.Address = video.Address, .RaceData = MarkRunners(race_data, horse_ids)});
}

void RaceVideos::OpenJRV(const VideoHandOver& hand_over) {
    const Text heading = VideoRaceHeading(hand_over.RaceData.front());
    const int pool = PoolSize();
    std::optional<int> chosen;
    for (int slot = 0; slot < pool && !chosen; ++slot) {
        const TJRVForm* form = Window(slot);
        if (JRVSlotOpen[static_cast<std::size_t>(slot)] && form != nullptr && form->Heading() == heading) chosen = slot;
    }
    for (int slot = 0; slot < pool && !chosen; ++slot) {
        if (!JRVSlotOpen[static_cast<std::size_t>(slot)]) chosen = slot;
    }
    const int slot = chosen.value_or(JRVActive == -1 ? 0 : JRVActive);
    TJRVForm*& form = JRVForms[static_cast<std::size_t>(slot)];
    if (form == nullptr) {
        form = new TJRVForm(services_, slot);
        form->move(corner_() - QPoint(kFirstWidth, 0));
        connect(form, &TJRVForm::Activated, this, [this](int activated) { JRVActive = activated; });
        connect(form, &TJRVForm::Hidden, this,
                [this](int hidden) { JRVSlotOpen[static_cast<std::size_t>(hidden)] = false; });
        connect(form, &QObject::destroyed, this, [this, slot] { JRVForms[static_cast<std::size_t>(slot)] = nullptr; });
    }
    JRVActive = slot;
    JRVSlotOpen[static_cast<std::size_t>(slot)] = true;
    form->SetJRV(hand_over);
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

std::vector<TJRVForm*> RaceVideos::ShownWindows() const {
    std::vector<TJRVForm*> shown;
    std::ranges::copy_if(JRVForms, std::back_inserter(shown),
                         [](const TJRVForm* form) { return form != nullptr && form->isVisible(); });
    return shown;
}

void RaceVideos::CloseAll() {
    for (TJRVForm*& form : JRVForms) {
        if (form == nullptr) continue;
        TJRVForm* closing = std::exchange(form, nullptr);
        closing->CloseForGood();
        delete closing;
    }
    JRVSlotOpen = {};
}

}  // namespace sorvan
