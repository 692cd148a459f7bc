// The race card's tab with the result of the race on the card.
#pragma once

#include "sorvan/racecard/card_page.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class ResultView;

class ResultPage : public CardPage {
public:
    explicit ResultPage(const Services& services);

    bool Enter(const RaceCardModel& model) override;

private:
    ResultView* view_;
};

}  // namespace sorvan
