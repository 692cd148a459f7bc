// The race card's tab of results by condition: every runner's record over its past races that match one condition.
#pragma once

#include "platform/ui/string_grid.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/windows/services.h"

class QComboBox;

namespace sorvan {

class JoukenGrid : public StringGrid {
public:
    explicit JoukenGrid(const Services& services);

    // Reads the store: throws FileError.
    void SetJouken(const RaceCardModel& model, int condition);

private:
    void DrawJoukenCell(const CellPaint& cell) const;
    void DrawWakuCell(const CellPaint& cell, const CardRunner& runner) const;
    Color InkOf(const CellPaint& cell, const CardRunner& runner) const;

    const Services services_;
    const RaceCardModel* model_ = nullptr;
};

class JoukenPage : public CardPage {
public:
    explicit JoukenPage(const Services& services);

    bool Enter(const RaceCardModel& model) override;
    QWidget* MenuControls() override { return BX_Jouken; }

private:
    void Fill();

    const Services services_;
    const RaceCardModel* model_ = nullptr;
    JoukenGrid* SG_Jouken;
    QComboBox* BX_Jouken;
};

}  // namespace sorvan
