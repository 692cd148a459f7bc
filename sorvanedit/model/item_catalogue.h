// The items that a layout can place, one list for each item class, each line a code followed by its label.
#pragma once

#include <span>
#include <string_view>

#include "platform/text.h"

namespace sorvanedit {

// The lines of class 0 (race information), 1 (runners) or 2 (past runs); empty for any other class.
std::span<const sorvan::Text> CatalogueLines(int item_class);

// The label of an item code; empty for a code the catalogue doesn't list.
sorvan::TextView ItemLabel(sorvan::TextView code);

// A line that heads a group of the palette rather than naming an item.
bool IsGroupHeading(sorvan::TextView line);

// The class of the items that a table of this kind takes: 0, 1 or 2.
int ItemClassOfTable(int table_kind);

}  // namespace sorvanedit
