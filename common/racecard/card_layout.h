// A layout made ready for showing: zoomed, with each table's items at hand in painting order.
#pragma once

#include <span>

#include "common/racecard/cde_layout.h"
#include "common/racecard/race_card_model.h"

namespace sorvan {

struct LayoutZoom {
    double GridScale = 1.0;
    int FontPlus = 0;  // points
};

// Where a click leads: a CdeLink, or the person that a trainer or jockey item names.
enum class CardLink { None, RaceResult, Horse, KakoResult, KakoCard, Trainer, Jockey };

struct CardLayout : CdeLayout {
    // By table number.
    std::array<int, kMaxLayoutTables> TableFirstItem{};
    std::array<int, kMaxLayoutTables> TableItemCount{};
    int FukuSize = 0;           // of the silks: 64, 50 or 32 pixels; 0 when the layout shows none
    bool HasYosouItem = false;  // the prediction has to be run

    // A table that the layout lacks is hidden and empty.
    const CdeTableRecord& Table(int number) const;
    // From the back to the front.
    std::span<const CdeItemRecord> ItemsOf(int table) const;
    // The link at a point of one of the table's cells.
    CardLink LinkAt(int table, int x, int y) const;
};

// The items must be grouped by table, as they are in a file.
CardLayout PrepareLayout(CdeLayout layout, LayoutZoom zoom = {});

// For a race without a prediction, hides the tables that hold nothing but prediction items and odds or body
// weights that nobody has yet.
void HideTablesWithoutData(CardLayout& layout, const RaceCardModel& model);

}  // namespace sorvan
