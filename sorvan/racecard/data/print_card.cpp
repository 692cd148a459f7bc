#include "sorvan/racecard/data/print_card.h"

#include "common/racecard/cde_file.h"
#include "sorvan/racecard/data/layout_values.h"

namespace sorvan {

std::optional<CardLayout> ReadPrintLayout(const Path& file, Text& message) {
    std::optional<CdeLayout> layout = ReadCardLayout(file, message);
    if (!layout) return std::nullopt;
    return PrepareLayout(std::move(*layout));
}

std::optional<PrintCard> LoadPrintCard(const DataStore& store, const AppState& state, TextView race_key,
                                       const CardLayout& layout, Text& message) {
    RaceLoad load = LoadRace(store, state, race_key, RaceSource::RaceDay);
    message = std::move(load.Message);
    if (!load.Model) return std::nullopt;
    PrintCard card{.Model = std::move(*load.Model), .Layout = layout, .Geometry = {}};
    ApplyPrintLayoutToRace(store, card.Layout, card.Model);
    card.Geometry = SetDenmaGridPrint(card.Layout, card.Model);
    return card;
}

}  // namespace sorvan
