// The two boxes of the menu strip that choose a meeting day and one of its races.
#pragma once

#include <QWidget>

#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class SteppedBox;

class RaceSelectors : public QWidget {
    Q_OBJECT

public:
    explicit RaceSelectors(const Services& services);

    // Offers the meetings around the race and selects it, without opening it.
    void SetDenmaKaisai(TextView race_key, RaceSource source);

signals:
    void RaceChosen(const sorvan::RaceCardRequest& request);

private:
    void FillRaces();
    void MeetingChosen();
    void ReportRace();

    const Services services_;
    SteppedBox* meeting_box_;
    SteppedBox* race_box_;
    RaceSource source_ = RaceSource::RaceDay;
    std::vector<SelectorItem> meetings_;
    std::vector<SelectorItem> races_;
};

}  // namespace sorvan
