// The items that each cell of a card shows, with their texts and colours. A cell is formatted once.
#pragma once

#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "common/racecard/card_geometry.h"
#include "common/racecard/item_formatter.h"

namespace sorvan {

// The items that are more than a text on a background.
enum class ItemRole {
    Plain,
    Wakuban,
    Umaban,
    Bamei,
    Blinker,
    Norikae,
    Kigou,
    Fukushoku,
    Placings,
    TitleText,
    RestMarker,
    KakoKyakusitu,
};

struct CellItem {
    const CdeItemRecord* Record = nullptr;
    ItemRole Role = ItemRole::Plain;
    Text Shown;
    ItemColors Colors;
};

// The layout and the model must outlive it, and what the items show must not change meanwhile.
class CardFormatter {
public:
    CardFormatter(const CardLayout& layout, const RaceCardModel& model);

    // From the back to the front.
    std::span<const CellItem> ItemsOf(const CardCell& cell) const;

private:
    struct DecodedItem {
        ItemFormatter Formatter;
        ItemRole Role;
    };

    std::vector<CellItem> FormatCell(const CardCell& cell) const;
    bool Shows(const CardCell& cell, ItemRole role) const;

    const CardLayout& layout_;
    const RaceCardModel& model_;
    std::vector<std::vector<DecodedItem>> tables_;
    mutable std::map<std::tuple<CardGrid, int, int, int>, std::vector<CellItem>> cells_;
};

// What a cell of the title line says: its table's name, "前走" or "２走前". Empty when the table isn't listed.
Text GetTitleCaption(const CardLayout& layout, const CardCell& cell);

}  // namespace sorvan
