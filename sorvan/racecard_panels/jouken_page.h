// The race card's tab of results by condition: every runner's record over its past races that match one condition.
#pragma once

#include "platform/ui/string_grid.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard_panels/data/jouken_rows.h"
#include "sorvan/windows/services.h"

class QComboBox;

namespace sorvan {

class JoukenGrid : public StringGrid {
public:
    explicit JoukenGrid(const Services& services);

    // Reads the store: throws FileError.
    void SetJouken(const RaceCardModel& model, int condition);
    // Before the card changes.
    void Forget() { memo_.Forget(); }

private:
    void DrawJoukenCell(const CellPaint& cell) const;
    void DrawWakuCell(const CellPaint& cell, const CardRunner& runner) const;
    Color InkOf(const CellPaint& cell, const CardRunner& runner) const;

    const Services services_;
    const RaceCardModel* model_ = nullptr;
    JoukenMemo memo_;
};

class JoukenPage : public CardPage {
public:
    explicit JoukenPage(const Services& services);

    void RaceLoaded(const RaceCardModel& model, BetMarks marks) override;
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
