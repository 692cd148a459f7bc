// The race card's tab of the race's earlier runnings.
#pragma once

#include "platform/ui/string_grid.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class KakoKekkaGrid : public StringGrid {
public:
    explicit KakoKekkaGrid(const Services& services);

    // The runners of `model` are marked in the list, and in the results opened from it.
    void SetRows(const RaceCardModel& model, const std::vector<Lines>& rows);
    // Marks the runners and jockeys of `model` in the rows as they stand.
    void SetRunners(const RaceCardModel& model);

private:
    void DrawKakoKekkaCell(const CellPaint& cell) const;
    Color InkOf(int col, const Text& text) const;
    void KakoKekkaMouseDown(const GridMouse& mouse);

    const Services services_;
    Text horse_ids_;  // of the race on the card, each followed by "*"
    Lines jockeys_;   // their short names as the jockey cells hold them
};

// The search runs when the tab is first chosen for a race; it can be cancelled, and keeps what it has found.
class KakoKekkaPage : public CardPage {
public:
    explicit KakoKekkaPage(const Services& services);

    void RaceLoaded(const RaceCardModel& model, BetMarks marks) override;
    bool Enter(const RaceCardModel& model) override;

private:
    // False when nothing was found.
    bool SetKakoKekka(const RaceCardModel& model);

    const Services services_;
    KakoKekkaGrid* SG_KakoKekka;
    Text filled_for_;  // the race key whose runnings the grid holds
};

}  // namespace sorvan
