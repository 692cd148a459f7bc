// The race card's tab of slope training: a runner chosen in the side list, and its gallops.
#pragma once

#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard/runner_list.h"

class QCheckBox;
class QComboBox;

namespace sorvan {

class HanroGrid;

class HanroPage : public CardPage {
public:
    HanroPage(const Services& services, RunnerList& runners);

    void RaceLoaded(const RaceCardModel& model, BetMarks marks) override;
    bool Enter(const RaceCardModel& model) override;
    QWidget* MenuControls() override { return menu_controls_; }

private:
    bool IsShown() const;
    // The list's current runner, unless it is scratched.
    void ShowRunner();

    const Services services_;
    RunnerList& SG_DenmaS;
    const RaceCardModel* model_ = nullptr;
    QWidget* P_HanroS;
    HanroGrid* SG_Hanro;
    QWidget* menu_controls_;
    QComboBox* BX_HanroKikan;
    QCheckBox* BB_HanroSaisoku;
};

}  // namespace sorvan
