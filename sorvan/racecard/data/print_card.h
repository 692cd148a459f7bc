// A race loaded for a printed page or a text: in horse-number order, with the print layout applied.
#pragma once

#include "common/racecard/card_geometry.h"
#include "sorvan/racecard/data/race_loader.h"

namespace sorvan {

struct PrintCard {
    RaceCardModel Model;
    CardLayout Layout;
    CardGeometry Geometry;
};

// Read once for a whole run, and unzoomed: paper is not a screen. Empty, with the reason in `message`, when the
// file is damaged or can't be read.
std::optional<CardLayout> ReadPrintLayout(const Path& file, Text& message);

// Builds the race into its day's card file when it has to. Nothing for a race that isn't stored or is cancelled, or
// whose card can't be made; `message` then says why, if there is anything to tell. Throws FileError.
std::optional<PrintCard> LoadPrintCard(const DataStore& store, const AppState& state, TextView race_key,
                                       const CardLayout& layout, Text& message);

}  // namespace sorvan
