#include "sorvan/racecard/race_selectors.h"

#include <QHBoxLayout>

#include "common/records/keys.h"
#include "platform/ui/message_box.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/stepped_box.h"

namespace sorvan {
namespace {

std::vector<SelectorItem> ItemsOrMessage(const std::function<SelectorList()>& list_items) {
    SelectorList list;
    ReportFileErrors([&] { list = list_items(); });
    if (!list.Message.IsEmpty()) ShowMessage(list.Message);
    return std::move(list.Items);
}

void Fill(SteppedBox& box, const std::vector<SelectorItem>& items) {
    Lines captions;
    for (const SelectorItem& item : items) captions.push_back(item.Caption);
    box.SetItems(captions);
}

// The first item when none has the key.
int IndexOf(const std::vector<SelectorItem>& items, TextView key) {
    const auto found = std::ranges::find_if(items, [&](const SelectorItem& item) { return item.Key == key; });
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

}  // namespace

RaceSelectors::RaceSelectors(const Services& services)
    : services_(services),
      meeting_box_(new SteppedBox(services.State, "DenmaKaisai", kMeetingCaptionLength)),
      race_box_(new SteppedBox(services.State, "DenmaRace", kRaceCaptionLength)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(4);
    row->addWidget(meeting_box_);
    row->addWidget(race_box_);
    connect(meeting_box_, &SteppedBox::Chosen, this, &RaceSelectors::MeetingChosen);
    connect(race_box_, &SteppedBox::Chosen, this, &RaceSelectors::ReportRace);
}

void RaceSelectors::SetDenmaKaisai(TextView race_key, RaceSource source) {
    source_ = source;
    meetings_ = ItemsOrMessage([&] { return ListMeetings(services_.Store, race_key, source); });
    Fill(*meeting_box_, meetings_);
    meeting_box_->SetIndex(IndexOf(meetings_, RaceKeyView(race_key).KaisaiKey()));
    FillRaces();
    race_box_->SetIndex(IndexOf(races_, race_key));
}

void RaceSelectors::FillRaces() {
    races_.clear();
    if (!meetings_.empty()) {
        const SelectorItem& meeting = meetings_.at(static_cast<std::size_t>(meeting_box_->Index()));
        races_ = ItemsOrMessage([&] { return ListRaces(services_.Store, meeting.Key, source_); });
    }
    Fill(*race_box_, races_);
}

// The race keeps its place in the list.
void RaceSelectors::MeetingChosen() {
    const int place = race_box_->Index();
    FillRaces();
    race_box_->SetIndex(place);
    if (!races_.empty()) ReportRace();
}

void RaceSelectors::ReportRace() {
    const SelectorItem& race = races_.at(static_cast<std::size_t>(race_box_->Index()));
    emit RaceChosen(
        {.RaceKey = race.Key, .ResultsFinal = race.ResultsFinal, .Special = source_ == RaceSource::Registrations});
}

}  // namespace sorvan
