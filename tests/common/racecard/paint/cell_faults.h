// Where the texts and pictures of a cell lie, for the tests of the card and the page.
#pragma once

#include <QRect>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/racecard/paint/item_placement.h"

namespace sorvan::cell_faults {

// What the items of a cell cover with texts and pictures.
inline std::vector<std::pair<Text, QRect>> CoveredBoxes(std::span<const CellItem> items, const CellPlacement& place) {
    std::vector<std::pair<Text, QRect>> boxes;
    for (const CellItem& item : items) {
        const CdeItemRecord& record = *item.Record;
        QRect box;
        for (const PlacedText& text : place.TextsOf(item)) box |= text.Box;
        if (item.Role == ItemRole::Fukushoku) box = place.SilksRect(record);
        if (item.Role == ItemRole::Kigou) box = place.SymbolRect(record, 0, 3) | place.SymbolRect(record, 2, 3);
        if (!box.isEmpty()) boxes.emplace_back(record.Code + " " + item.Shown, box);
    }
    return boxes;
}

// The texts and pictures of a cell that leave it or touch one another.
inline void AddFaults(std::set<std::string>& faults, std::span<const CellItem> items, const CellPlacement& place) {
    const auto boxes = CoveredBoxes(items, place);
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
        if (!place.Inner().contains(box->second)) faults.insert(ToUtf8(box->first + " leaves its cell"));
        for (auto other = boxes.begin(); other != box; ++other) {
            if (other->second.intersects(box->second)) faults.insert(ToUtf8(box->first + " on " + other->first));
        }
    }
}

// A cell of `card_size` on the card placed as a page at `scale` draws it: a pixel larger, and a sideways card's last
// row a pixel short at its foot.
inline CellPlacement PrintedPlacement(const CardLayout& layout, const CardCell& cell, QSize card_size, double scale) {
    const QSize size(static_cast<int>(card_size.width() * scale) + 1, static_cast<int>(card_size.height() * scale) + 1);
    QRect inner = GetInnerRect(cell, size);
    if (cell.InLastRow && !layout.LayoutHeader.Tate) inner.setHeight(inner.height() - 1);
    return CellPlacement(layout, cell, inner, scale);
}

}  // namespace sorvan::cell_faults
