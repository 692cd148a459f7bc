// What a tab of the race-card screen shows. A tab is greyed until RaceCardScreen::AddPage gives it its page.
#pragma once

#include <QWidget>

#include "common/racecard/race_card_model.h"

namespace sorvan {

// In the order of the tab strip.
enum class CardTab { Denmahyou, Odds, Sankou, KakoKekka, Jouken, Hanro, Seiseki };
inline constexpr int kCardTabCount = 7;

// Of the bet panel: an update of the race on the card keeps them.
enum class BetMarks { Keep, Clear };

// A page applies the user's zoom to its own controls. The model that it is given stays at its address as long as the
// page lives, and changes only before a call of RaceLoaded.
class CardPage : public QWidget {
public:
    using QWidget::QWidget;

    // A race has come onto the card, whichever tab is current: forget the last one.
    virtual void RaceLoaded(const RaceCardModel& /*model*/, BetMarks /*marks*/) {}
    // The user has chosen the tab, or a race has opened under it: fill the page. False refuses the switch.
    virtual bool Enter(const RaceCardModel& model) = 0;
    // What stands on the menu strip while the page is shown. The strip takes it over.
    virtual QWidget* MenuControls() { return nullptr; }
};

}  // namespace sorvan
