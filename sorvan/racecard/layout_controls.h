// The controls of the card's own page: the layout, its fixed part and the order of the runners.
#pragma once

#include "common/controls/buttons.h"
#include "sorvan/racecard/denma_form.h"

class QComboBox;

namespace sorvan {

class LayoutControls : public QWidget {
    Q_OBJECT

public:
    explicit LayoutControls(const AppState& state);

    bool HasLayouts() const { return !names_.empty(); }
    const LayoutChoice& Choice() const { return choice_; }
    // `order` is the one in force, which is by horse number when the race doesn't allow the chosen one.
    void Show(LayoutChoice choice, OrderMode order, const RaceCardModel& model);
    // The next card opens in the next layout: without a card the user can't reach the box to leave a damaged one.
    void PassOverLayout();
    // Offers the layouts as the list names them now, which the layout editor may have changed meanwhile. The chosen one
    // stays offered until another is chosen.
    void ReadLayoutList();

signals:
    // Never while the program is busy. The controls move only when the choice is shown.
    void Chosen(const sorvan::LayoutChoice& choice);

private:
    void Choose(const std::function<void(LayoutChoice&)>& change);
    void ShowLayoutName();

    const AppState& state_;
    Lines names_;
    LayoutChoice choice_;
    QComboBox* BX_Denma;
    TGradationSwitch* GS_Kotei;
    std::array<TGradationSwitch*, 3> GS_DenmaJyun{};  // in the order of OrderMode
};

}  // namespace sorvan
