// The race on the card, in its layout and with its colouring. No widget is needed to load or change it.
#pragma once

#include <optional>

#include "common/racecard/paint/card_painter.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/racecard/logic/run_coloring.h"

namespace sorvan {

struct LayoutChoice {
    Text Name;
    std::optional<OrderMode> Order;  // the layout's own when there is none
    CardGridOptions Grid;
};

// What reads or writes a file throws FileError. A returned text is a message for the user.
class TDenmaForm {
public:
    TDenmaForm(const AppState& state, const DataStore& store) : state_(state), store_(store) {}

    // Takes the race with its saved colouring. A layout has to be loaded before the card is shown. When the colouring
    // can't be read, the race is taken all the same, in the default colouring, and the FileError is thrown.
    void SetRace(RaceCardModel model);
    // The layout in force stays when the new one is damaged or missing, and the text says so.
    [[nodiscard]] Text LoadCDE(const LayoutChoice& choice);
    void ReloadCheckGroups();
    void TakeColorSettings();

    void ChooseColoring(IrowakeMode mode);
    [[nodiscard]] Text PickRace(const CardCell& cell);
    void ClearPicks();
    // Only what the user has changed, and never over a saved colouring that couldn't be read.
    void SaveColoring();

    // Only such a cell gets the selection frame and follows its links.
    bool IsSelectable(const CardCell& cell) const;
    // Empty where the cell shows none.
    KakoLine PastRunAt(const CardCell& cell) const;

    RaceCardModel Model;
    CardLayout Layout;
    CardGeometry Geometry;
    CardHighlights Highlights;

private:
    const AppState& state_;
    const DataStore& store_;
    bool FusenChanged = false;
    // The race's saved colouring is there but couldn't be read.
    bool coloring_unread_ = false;
};

}  // namespace sorvan
